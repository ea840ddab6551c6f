/*
 * Checks the settings dialog from both sides: what its controls show for given mdlCSS values, and
 * what closing it writes back and asks of the main window. Before each test or data row, init
 * resets the shared state, sets known mdlCSS values and installs fake services that log the
 * dialog's requests in g_calls. A test then sets its own values before it builds the dialog or
 * opens it through mnuSetting_Click, because the controls are filled on opening. After OK or
 * Cancel it compares mdlCSS and the exact, ordered g_calls list.
 */
#include "core/common/mdlcss.h"
#include "mainwindow/dlgsetting.h"
#include "fakeservices.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

namespace {

// Every call the dialog makes into the main window, in order.
QStringList g_calls;
// The answer SiteOpen gives. The hook reads it at call time, so a test may change it after the
// services are installed.
bool g_siteOpen = false;

// The main window's side, recording.
std::unique_ptr<kvtest::FakeServices> recordingServices()
{
    g_calls.clear();
    auto services = std::make_unique<kvtest::FakeServices>();
    auto &h = services->on;
    h.SetPaneLayout = [] { g_calls << QStringLiteral("SetPaneLayout"); };
    // Logs the sizes as they stand in mdlCSS when the call arrives, so an entry such as "fonts 14
    // 8 13 15" also proves the dialog stored the new sizes before it asked for them to be applied.
    h.ApplyFontSizes = [] {
        g_calls << QStringLiteral("fonts %1 %2 %3 %4")
                       .arg(mdlCSS::RTFontSize)
                       .arg(mdlCSS::ListFontSize)
                       .arg(mdlCSS::TVFontSize)
                       .arg(mdlCSS::SBFontSize);
    };
    h.SetWBFontSize = [](int size) { g_calls << QStringLiteral("zoom %1").arg(size); };
    h.Form_Resize = [] { g_calls << QStringLiteral("Form_Resize"); };
    // A question rather than an action, so it leaves no entry and the expected lists don't show
    // it.
    h.SiteOpen = [] { return g_siteOpen; };
    h.SetFileView = [] { g_calls << QStringLiteral("SetFileView"); };
    h.ShowHelpFile = [] { g_calls << QStringLiteral("help"); };
    return services;
}

} // namespace

class tst_SettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loadShowsSharedState_data();
    void loadShowsSharedState();
    void tabsShowTheirContainer_data();
    void tabsShowTheirContainer();
    void okAppliesAtOnce();
    void zoomRows_data();
    void zoomRows();
    void siteViewAndCancel_data();
    void siteViewAndCancel();
    void helpPicture();

private:
    std::unique_ptr<kvtest::FakeServices> m_services;
};

void tst_SettingsDialog::init()
{
    kvtest::resetSharedState();
    // Four different sizes, so that a mix-up between the lists shows. Tests that leave the sizes
    // alone rely on them, as in "fonts 10 9 11 12".
    mdlCSS::RTFontSize = 10;
    mdlCSS::ListFontSize = 9;
    mdlCSS::TVFontSize = 11;
    mdlCSS::SBFontSize = 12;
    mdlCSS::ShowSiteView = 1;
    mdlCSS::TVWidthIndex = 1;
    g_siteOpen = false;
    // Destroys the old services before the new ones are built; the assignment alone would build
    // first and destroy afterwards.
    m_services.reset();
    m_services = recordingServices();
}

void tst_SettingsDialog::loadShowsSharedState_data()
{
    QTest::addColumn<int>("showSiteView");
    QTest::addColumn<int>("widthIndex");
    QTest::addColumn<int>("rtSize");
    QTest::addColumn<int>("keyType");
    QTest::addColumn<int>("codeDialog");
    QTest::addColumn<int>("previewShown");
    QTest::addColumn<QString>("widthText");
    QTest::addColumn<QString>("rtText");
    QTest::newRow("stored values") << 1 << 4 << 15 << 1 << -1 << -1 << "3500" << "15";
    // Values the lists don't offer: width index 7 falls back to "3000" and is filed as 2, while
    // size 20 shows as empty text and must still be 20 after OK.
    QTest::newRow("hand-edited values") << 0 << 7 << 20 << 0 << 0 << 0 << "3000" << "";
}

void tst_SettingsDialog::loadShowsSharedState()
{
    QFETCH(int, showSiteView);
    QFETCH(int, widthIndex);
    QFETCH(int, rtSize);
    QFETCH(int, keyType);
    QFETCH(int, codeDialog);
    QFETCH(int, previewShown);
    QFETCH(QString, widthText);
    QFETCH(QString, rtText);
    mdlCSS::ShowSiteView = showSiteView;
    mdlCSS::TVWidthIndex = widthIndex;
    mdlCSS::RTFontSize = rtSize;
    mdlCSS::StyleKeyType = keyType;
    mdlCSS::TagKeyType = keyType;
    mdlCSS::ShowCodeDialog = codeDialog;
    mdlCSS::PreviewShown = previewShown;
    // A value other than 0, so that the 0 checked below has to come from opening the dialog.
    mdlCSS::SiteViewTicked = -1;

    kv::dlgSetting d;
    QCOMPARE(d.windowTitle(), QStringLiteral("環境設定"));
    QCOMPARE(d.CheckShowSiteView->isChecked(), showSiteView == 1);
    QCOMPARE(d.cmbTVWidth->currentText(), widthText);
    QCOMPARE(d.cmdRTFontSize->currentText(), rtText);
    QCOMPARE(d.cmbListFontSize->currentText(), QStringLiteral("9"));
    QCOMPARE(d.cmbTVFontSize->currentText(), QStringLiteral("11"));
    QCOMPARE(d.cmbSBFontSize->currentText(), QStringLiteral("12"));
    // The zoom list can be used only with PreviewShown at -1, which is why the zoom tests set it
    // first.
    QCOMPARE(d.cmbWBFontSize->isEnabled(), previewShown == -1);
    // The preview's own zoom until one is chosen.
    QCOMPARE(d.cmbWBFontSize->currentText(), QStringLiteral("中"));
    QVERIFY(d.OptionStyle[keyType]->isChecked());
    QVERIFY(d.OptionTug[keyType]->isChecked());
    QCOMPARE(d.CheckCode->isChecked(), codeDialog != 0);
    QCOMPARE(mdlCSS::SiteViewTicked, 0);

    // OK without a change keeps the stored size and files the width.
    g_calls.clear();
    d.OKButton_Click();
    QCOMPARE(mdlCSS::RTFontSize, rtSize);
    QCOMPARE(mdlCSS::TVWidthIndex, widthIndex > 4 ? 2 : widthIndex);
    QCOMPARE(mdlCSS::ShowCodeDialog, codeDialog != 0 ? 1 : 0);
    // Joined into one string because contains on the list itself would match only a whole entry,
    // and "zoom" is just the start of one.
    QVERIFY(!g_calls.join(',').contains(QStringLiteral("zoom")));
}

void tst_SettingsDialog::tabsShowTheirContainer_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("container");
    QTest::newRow("general") << 0 << "picGeneralContainer";
    QTest::newRow("font sizes") << 1 << "picFontContainer";
    QTest::newRow("keys") << 2 << "picKeyContainer";
    QTest::newRow("dialogs") << 3 << "picCallDlg";
}

void tst_SettingsDialog::tabsShowTheirContainer()
{
    QFETCH(int, tab);
    QFETCH(QString, container);
    kv::dlgSetting d;
    // Child widgets count as visible only once their window is shown.
    d.show();
    QCOMPARE(d.TabStripSetting->count(), 4);
    QVERIFY(d.picGeneralContainer->isVisible());
    // Goes to another tab first, as QTabBar signals only a real change. Tab 0 is reached from 3
    // and tab 1 from 2; 3 - tab never equals tab.
    d.TabStripSetting->setCurrentIndex(3 - tab);
    d.TabStripSetting->setCurrentIndex(tab);
    for (QWidget *page : {d.picGeneralContainer, d.picFontContainer, d.picKeyContainer, d.picCallDlg})
        QCOMPARE(page->isVisible(), page->objectName() == container);
}

void tst_SettingsDialog::okAppliesAtOnce()
{
    mdlCSS::PreviewShown = -1;
    // Set up before mnuSetting_Click, since it works the dialog while that call is still running.
    kvtest::ModalScript modal([](QDialog *dlg) {
        auto *d = qobject_cast<kv::dlgSetting *>(dlg);
        d->cmdRTFontSize->setCurrentText(QStringLiteral("14"));
        d->cmbListFontSize->setCurrentText(QStringLiteral("8"));
        d->cmbTVFontSize->setCurrentText(QStringLiteral("13"));
        d->cmbSBFontSize->setCurrentText(QStringLiteral("15"));
        d->cmbWBFontSize->setCurrentText(QStringLiteral("最小"));
        d->cmbTVWidth->setCurrentText(QStringLiteral("3250"));
        d->OptionStyle[1]->setChecked(true);
        d->OptionTug[1]->setChecked(true);
        d->CheckCode->setChecked(true);
        d->CheckShowSiteView->setChecked(false);
        kvtest::pressOk(d);
        return d->result();
    });
    // With a site open, SetFileView is still absent from the expected calls, because here the site
    // view gets unticked.
    g_siteOpen = true;
    kv::dlgSetting::mnuSetting_Click(nullptr);
    QCOMPARE(modal.count(), 1);
    QCOMPARE(g_calls, QStringList({"SetPaneLayout", "fonts 14 8 13 15", "zoom 0", "Form_Resize"}));
    QCOMPARE(mdlCSS::ShowSiteView, 0);
    QCOMPARE(mdlCSS::StyleKeyType, 1);
    QCOMPARE(mdlCSS::TagKeyType, 1);
    QCOMPARE(mdlCSS::ShowCodeDialog, 1);
    QCOMPARE(mdlCSS::TVWidthIndex, 3);

    // Reopened, the preview list shows the zoom chosen.
    QString row;
    // Only copies the text out: a failing QCOMPARE returns from the function it stands in, which
    // here would be the script and not the test.
    kvtest::ModalScript again([&](QDialog *dlg) {
        row = qobject_cast<kv::dlgSetting *>(dlg)->cmbWBFontSize->currentText();
        kvtest::pressCancel(dlg);
        return dlg->result();
    });
    kv::dlgSetting::mnuSetting_Click(nullptr);
    QCOMPARE(row, QStringLiteral("最小"));
}

void tst_SettingsDialog::zoomRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("level");
    QTest::newRow("largest") << "最大" << 4;
    QTest::newRow("large") << "大" << 3;
    QTest::newRow("medium") << "中" << 2;
    QTest::newRow("small") << "小" << 1;
    QTest::newRow("smallest") << "最小" << 0;
}

void tst_SettingsDialog::zoomRows()
{
    QFETCH(QString, row);
    QFETCH(int, level);
    mdlCSS::PreviewShown = -1;
    auto zooms = [] { return g_calls.filter(QStringLiteral("zoom")); };
    // Another zoom first, so that the row is a change.
    const QString other = level == 4 ? QStringLiteral("最小") : QStringLiteral("最大");
    {
        // For "large" the first dialog files 最大, the second opens with it and switches to 大,
        // giving "zoom 3", and the third opens with 大 and sends no zoom. The choice thus has to
        // outlive each dialog.
        kv::dlgSetting d;
        d.cmbWBFontSize->setCurrentText(other);
        d.OKButton_Click();
    }
    g_calls.clear();
    {
        kv::dlgSetting d;
        QCOMPARE(d.cmbWBFontSize->currentText(), other);
        // On a list that can't be edited, setCurrentText ignores an unknown text, so a missing row
        // is caught here first.
        QVERIFY(d.cmbWBFontSize->findText(row) >= 0);
        d.cmbWBFontSize->setCurrentText(row);
        d.OKButton_Click();
        QCOMPARE(zooms(), QStringList{QStringLiteral("zoom %1").arg(level)});
    }
    // The zoom shown again and kept: nothing to set.
    g_calls.clear();
    kv::dlgSetting d;
    QCOMPARE(d.cmbWBFontSize->currentText(), row);
    d.OKButton_Click();
    QCOMPARE(zooms(), QStringList());
}

void tst_SettingsDialog::siteViewAndCancel_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("siteOpen");
    QTest::addColumn<QStringList>("calls");
    // Ticking the site view takes effect even on Cancel: Form_Resize comes either way, SetFileView
    // only with a site open. OK puts the pane layout and the fonts before them.
    QTest::newRow("ticked, cancel, site open") << false << true << QStringList{"Form_Resize", "SetFileView"};
    QTest::newRow("ticked, cancel, no site") << false << false << QStringList{"Form_Resize"};
    QTest::newRow("ticked, OK, site open")
        << true << true << QStringList{"SetPaneLayout", "fonts 10 9 11 12", "Form_Resize", "SetFileView"};
}

void tst_SettingsDialog::siteViewAndCancel()
{
    QFETCH(bool, ok);
    QFETCH(bool, siteOpen);
    QFETCH(QStringList, calls);
    // Overrides the 1 from init, so that ticking the box is a real change.
    mdlCSS::ShowSiteView = 0;
    mdlCSS::StyleKeyType = 0;
    g_siteOpen = siteOpen;
    kvtest::ModalScript modal([&](QDialog *dlg) {
        auto *d = qobject_cast<kv::dlgSetting *>(dlg);
        d->CheckShowSiteView->setChecked(true);
        d->OptionStyle[1]->setChecked(true);
        if (ok)
            kvtest::pressOk(d);
        else
            kvtest::pressCancel(d);
        return d->result();
    });
    kv::dlgSetting::mnuSetting_Click(nullptr);
    QCOMPARE(g_calls, calls);
    // Set by the tick under OK and Cancel alike, whereas ShowSiteView and StyleKeyType change only
    // with OK.
    QCOMPARE(mdlCSS::SiteViewTicked, -1);
    QCOMPARE(mdlCSS::ShowSiteView, ok ? 1 : 0);
    QCOMPARE(mdlCSS::StyleKeyType, ok ? 1 : 0);
    QCOMPARE(mdlCSS::RTFontSize, 10);
}

void tst_SettingsDialog::helpPicture()
{
    kv::dlgSetting d;
    d.show();
    QCOMPARE(d.picHelp->toolTip(), QStringLiteral("ヘルプ(F1)"));
    QTest::mouseClick(d.picHelp, Qt::LeftButton);
    QTest::keyClick(&d, Qt::Key_F1);
    // One entry for the click and one for F1. The list was empty from init, so this also shows
    // that opening the dialog logs nothing.
    QCOMPARE(g_calls, QStringList({"help", "help"}));
    QVERIFY(d.isVisible());
}

QTEST_MAIN(tst_SettingsDialog)
#include "tst_settingsdialog.moc"

// The main window as a whole, after its load: local sites, the site tree and
// its file commands, the picture and page previews, the settings dialog and
// the browser list, down to the settings file written at shut-down.
#include "core/common/mdlcss.h"
#include "core/files/programfolder.h"
#include "editor/designpane.h"
#include "editor/inputsupport.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/preview.h"
#include "mainwindow/sitedialogs.h"
#include "mainwindow/sites.h"
#include "programhome.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using kvtest::typeAndOk;

namespace {

// Entry 0 of the site box, current while the open folder was not chosen from the registered sites.
// The registered sites follow it, so table slot 0 is entry 1.
const QString NotRegistered = QStringLiteral("(未登録)");
// Extra entry after the registered sites, found at a start whose settings file names a folder
// under [Site] P.
const QString LastSite = QStringLiteral("[最後に使用したサイト]");

// Picks a row of a combo box by its text. The text is looked up first because index -1 would just
// clear the box. A failed check leaves this function alone, not the calling test, which goes on
// with the old row selected.
void chooseRow(QDialog *d, const char *list, const QString &row)
{
    auto *c = d->findChild<QComboBox *>(QLatin1String(list));
    QVERIFY2(c && c->findText(row) >= 0, list);
    c->setCurrentIndex(c->findText(row));
}

} // namespace

// Each test builds its folders, writes a settings file if it needs registered sites, and then
// starts the window; the file has to be there before start(), since the site box is filled from
// it. Answers for message boxes and file dialogs are queued before the action that raises them,
// because the action runs through to its end inside trigger() or the emitted signal.
class tst_SiteRoad : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newSiteRegisteredAndOfferedAtNextStart();
    void settingsReadBackAsWritten();
    void switchSitesWithSavePrompt_data();
    void switchSitesWithSavePrompt();
    void placeholderChoosesRegisteredFolder();
    void registrationRemovedAndVanishedSiteDropped();
    void treeFollowsTheDisk();
    void deleteOpenDocumentFromTree();
    void rightClickActsOnItsRow_data();
    void rightClickActsOnItsRow();
    void renameOpenDocument();
    void cancelledDeleteOrRenameKeepsEdit_data();
    void cancelledDeleteOrRenameKeepsEdit();
    void copyPasteAndNewFolder();
    void pictureNodeOpensPreview_data();
    void pictureNodeOpensPreview();
    void secondPictureShownInPreview_data();
    void secondPictureShownInPreview();
    void settingsAppliedToPanesAndWritten();
    void settingsDialogOnFreshSettings();
    void browserListRebuildsBrowserMenu();
    void previewTabShowsSavedPage();

private:
    std::unique_ptr<kv::frmMain> start();
    // Reads the file from disk at each call. The settings are written when the window closes, so
    // tests call this after w->close().
    QString iniText() const { return QString::fromUtf8(kvtest::readFile(m_home->iniPath())); }
    // A folder under the test's data folder (the trash lives there too).
    QString makeSite(const QString &name, const QMap<QString, QByteArray> &files);
    // Writes a settings file that registers the given sites.
    void registerSites(const QList<QPair<QString, QString>> &sites);
    void pick(kv::frmMain *w, int entry);
    QTreeWidgetItem *select(kv::frmMain *w, const QString &key);
    void clickNode(kv::frmMain *w, const QString &key);
    // Right-clicks the selected node and runs an entry of the pop-up menu.
    void popup(kv::frmMain *w, const QString &key, const char *entry);
    QAction *popupEntry(kv::frmMain *w, const char *entry);

    // Held by pointer so that init() can build a new home for each test function and data row.
    std::unique_ptr<kvtest::ProgramHome> m_home;
    // Hands out queued answers in the order they were queued and records the boxes shown. Its
    // count runs on through a test until clear() is called.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    // Supplies the path that the next folder or file dialog returns, and keeps the requests with
    // their titles.
    std::unique_ptr<kvtest::CommonDialogScript> m_files;
};

void tst_SiteRoad::init()
{
    // The mdlCSS variables are static and live as long as the process, so values set by one test
    // would otherwise reach the next window.
    kvtest::resetSharedState();
    m_home = std::make_unique<kvtest::ProgramHome>();
    QVERIFY(m_home->isValid());
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_files = std::make_unique<kvtest::CommonDialogScript>();
}

// Runs after the test function has returned, when its local window is already destroyed; the
// scripts and the home folder therefore outlive the window that uses them. They go in the reverse
// order of their creation.
void tst_SiteRoad::cleanup()
{
    m_files.reset();
    m_boxes.reset();
    m_home.reset();
}

// The caller owns the window. Tests that start the program twice keep the first window in a block
// of its own, so it is gone before the second one loads the settings.
std::unique_ptr<kv::frmMain> tst_SiteRoad::start()
{
    return kvtest::startMainWindow();
}

// Takes paths relative to the site, such as css/s.css, and creates the folders they need. An empty
// map gives an empty folder. The result ends with a slash, the form in which
// mdlCSS::LocalSiteFolder and the site tables hold a folder, so callers can compare it directly or
// append a file name.
QString tst_SiteRoad::makeSite(const QString &name, const QMap<QString, QByteArray> &files)
{
    const QString root = m_home->path(QStringLiteral("data/sites/") + name);
    QDir().mkpath(root);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + u'/' + it.key();
        QDir().mkpath(QFileInfo(path).path());
        kvtest::writeFile(path, it.value());
    }
    return root + u'/';
}

// Writes one numbered line for each site: its name, a slash, and the folder with its own slashes.
// The numbers start at 0, while the site box shows the first site as entry 1. P stays empty, so no
// last site is offered.
void tst_SiteRoad::registerSites(const QList<QPair<QString, QString>> &sites)
{
    QByteArray ini = "[State]\r\nW=11000\r\nH=8652\r\n[Site]\r\nP=\r\n[LS]\r\n";
    for (int i = 0; i < sites.size(); ++i)
        ini += QByteArray::number(i) + '=' + (sites[i].first + u'/' + sites[i].second).toUtf8() + "\r\n";
    kvtest::writeFile(m_home->iniPath(), ini);
}

// Chooses an entry the way a user does. QComboBox sends activated() for user input but not for
// setCurrentIndex(), so the signal has to be emitted by hand or the window would not hear of the
// choice.
void tst_SiteRoad::pick(kv::frmMain *w, int entry)
{
    w->cmbLocalSite->setCurrentIndex(entry);
    emit w->cmbLocalSite->activated(entry);
}

// Makes a node current without clicking it, so no document is opened. Keys are built from the path
// below the site plus an X: a.html is a.htmlX and the folder css is css/X. The top node is rt, or
// noFolder while no site is loaded. Returns null when the tree has no such key.
QTreeWidgetItem *tst_SiteRoad::select(kv::frmMain *w, const QString &key)
{
    QTreeWidgetItem *node = w->Sites->FindNode(key);
    if (node)
        w->tvwFile->setCurrentItem(node);
    return node;
}

// Emits the click signal itself instead of sending a mouse event, so the row need not be visible
// on screen. A missing node fails the test but returns from this helper alone.
void tst_SiteRoad::clickNode(kv::frmMain *w, const QString &key)
{
    QTreeWidgetItem *node = select(w, key);
    QVERIFY2(node, qPrintable(key));
    emit w->tvwFile->itemClicked(node, 0);
}

// Searches the menu's direct entries by object name, not by their visible text, and returns null
// when there is none.
QAction *tst_SiteRoad::popupEntry(kv::frmMain *w, const char *entry)
{
    for (QAction *a : w->Sites->mnuTvwFile->actions())
        if (a->objectName() == QLatin1String(entry))
            return a;
    return nullptr;
}

// Selects the row, opens the menu with a real mouse press and then triggers the entry directly.
// Tests of what the right-click itself selects cannot use this helper, since the row is already
// current when the press arrives.
void tst_SiteRoad::popup(kv::frmMain *w, const QString &key, const char *entry)
{
    QTreeWidgetItem *node = select(w, key);
    QVERIFY2(node, qPrintable(key));
    QWidget *viewport = w->tvwFile->viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, w->tvwFile->visualItemRect(node).center());
    // The press has returned with the menu still up, so the menu must be opened without waiting
    // for a choice.
    QVERIFY(w->Sites->mnuTvwFile->isVisible());
    // Triggering an action from code does not close the menu that holds it, so the menu is hidden
    // first.
    w->Sites->mnuTvwFile->hide();
    QAction *a = popupEntry(w, entry);
    // A disabled action ignores trigger(), and the test would then go on as if the command had
    // run.
    QVERIFY2(a && a->isEnabled(), entry);
    a->trigger();
}

// First start, a new site made with the File menu, registered under a name,
// written at shut-down and offered as the last site at the next start.
void tst_SiteRoad::newSiteRegisteredAndOfferedAtNextStart()
{
    const QString parent = makeSite(QStringLiteral("parent"), {});
    const QString folder = parent + QStringLiteral("newsite/");
    {
        auto w = start();
        QCOMPARE(kvtest::itemTexts(w->cmbLocalSite), QStringList{NotRegistered});
        QCOMPARE(kv::SiteManager::NodeKey(w->tvwFile->topLevelItem(0)), QStringLiteral("noFolder"));
        QVERIFY(!w->mnuRegistFolder->isEnabled());
        QVERIFY(!w->mnuDeleteFolder->isEnabled());

        // The file dialog supplies the parent folder and the dlgNewFolder box the name, which
        // together give parent/newsite/.
        m_files->answerFile(parent);
        // One handler serves both boxes and tells them apart by object name. Its count grows
        // across the test: 1 after the folder is made, 2 after it is registered. A dialog that is
        // not expected is answered with Rejected.
        kvtest::ModalScript dialogs([](QDialog *d) {
            if (d->objectName() == QLatin1String("dlgNewFolder"))
                return typeAndOk(d, "txtNewFolder", QStringLiteral("newsite"));
            if (d->objectName() == QLatin1String("dlgNewLS"))
                return typeAndOk(d, "txtNewLS", QStringLiteral("マイサイト"));
            return int(QDialog::Rejected);
        });
        w->mnuNewFolder->trigger();
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(mdlCSS::LocalSiteFolder, folder);
        // SiteOpen is -1 once a site's tree is loaded. After the next start below it is 0, because
        // the folder is remembered but its tree is not loaded until the author picks it.
        QCOMPARE(w->Sites->SiteOpen, -1);
        QCOMPARE(w->tvwFile->topLevelItem(0)->text(0), QStringLiteral("newsite"));
        QCOMPARE(w->cmbLocalSite->currentText(), NotRegistered);
        QCOMPARE(w->StatusBar1->panelText(3), QStringLiteral("ローカルサイト: ") + folder);
        QVERIFY(w->mnuRegistFolder->isEnabled());

        w->mnuRegistFolder->trigger();
        QCOMPARE(dialogs.count(), 2);
        QCOMPARE(kvtest::itemTexts(w->cmbLocalSite), (QStringList{NotRegistered, QStringLiteral("マイサイト")}));
        // Registering fills slot 0 of the name and folder tables and makes the new entry 1
        // current, which also enables the command that removes a registration.
        QCOMPARE(w->cmbLocalSite->currentIndex(), 1);
        QCOMPARE(w->Sites->SiteNames[0], QStringLiteral("マイサイト"));
        QCOMPARE(w->Sites->SiteFolders[0], folder);
        QVERIFY(w->mnuDeleteFolder->isEnabled());
        QVERIFY(w->close());
        QCOMPARE(m_boxes->count(), 0);
    }
    const QString ini = iniText();
    QVERIFY2(ini.contains(QStringLiteral("[Site]\r\nP=") + folder + QStringLiteral("\r\n")), qPrintable(ini));
    // The unused slot 1 is written as 1=/, so the check also shows that nothing but the one site
    // was registered.
    QVERIFY2(ini.contains(QStringLiteral("[LS]\r\n0=マイサイト/") + folder + QStringLiteral("\r\n1=/\r\n")),
             qPrintable(ini));

    auto w = start();
    QCOMPARE(kvtest::itemTexts(w->cmbLocalSite), (QStringList{NotRegistered, QStringLiteral("マイサイト"), LastSite}));
    QCOMPARE(w->cmbLocalSite->currentIndex(), 0);
    QCOMPARE(kv::SiteManager::NodeKey(w->tvwFile->topLevelItem(0)), QStringLiteral("noFolder"));
    QCOMPARE(w->Sites->SiteOpen, 0);
    // Entry 2 is the last site, not the registration in entry 1. The same folder opens, yet the
    // delete command stays disabled, because the choice did not come from a registered entry.
    pick(w.get(), 2);
    QCOMPARE(mdlCSS::LocalSiteFolder, folder);
    QCOMPARE(w->tvwFile->topLevelItem(0)->text(0), QStringLiteral("newsite"));
    QCOMPARE(w->Sites->SiteOpen, -1);
    QVERIFY(!w->mnuDeleteFolder->isEnabled());
    QCOMPARE(m_boxes->count(), 0);
}

void tst_SiteRoad::settingsReadBackAsWritten()
{
    // A line break in a folder would split [Site] P over two lines, and the
    // line after it would be read as a section of its own.
    const QString broken = makeSite(QStringLiteral("two\n[KeyType]"), {});
    const QString plain = makeSite(QStringLiteral("plain"), {});
    {
        auto w = start();
        m_files->answerFile(broken);
        w->mnuSiteFolder->trigger();
        // The folder is refused with a message and does not become the open site, so it cannot
        // reach the settings file.
        QCOMPARE(m_boxes->count(), 1);
        QCOMPARE(m_boxes->last().text, QStringLiteral("名前に改行を含むフォルダはローカルサイトに指定できません."));
        QCOMPARE(m_boxes->last().title, QStringLiteral("ローカルサイトの指定"));
        QVERIFY(mdlCSS::LocalSiteFolder.isEmpty());

        // Both names are typed into one run of the box. The first OK raises a message and leaves
        // the box open, the second is accepted, so dialogs.count() rises by one and the message
        // count by one as well.
        kvtest::ModalScript dialogs([](QDialog *d) {
            if (d->objectName() != QLatin1String("dlgNewLS"))
                return int(QDialog::Rejected);
            // The dialog stays open for a name with a line break.
            if (typeAndOk(d, "txtNewLS", QStringLiteral("a\nb")) == QDialog::Accepted)
                return int(QDialog::Accepted);
            return typeAndOk(d, "txtNewLS", QStringLiteral(" \u3000マイサイト"));
        });
        m_files->answerFile(broken);
        w->mnuNewFolder->trigger();
        // The parent folder is refused before any name is asked for, so the script has seen no
        // dialog yet.
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(m_boxes->count(), 2);
        QCOMPARE(m_boxes->last().text, QStringLiteral("名前に改行を含むフォルダの中には作成できません."));
        QCOMPARE(m_boxes->last().title, QStringLiteral("新規ローカルサイト作成"));
        QVERIFY(QDir(broken).isEmpty());

        m_files->answerFile(plain);
        w->mnuSiteFolder->trigger();
        QCOMPARE(mdlCSS::LocalSiteFolder, plain);
        w->mnuRegistFolder->trigger();
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(m_boxes->count(), 3);
        QCOMPARE(m_boxes->last().text, QStringLiteral("サイト名に改行は使用できません"));
        QCOMPARE(m_boxes->last().title, QStringLiteral("サイト名登録"));
        // The half-width and full-width blanks in front of the name are kept, not trimmed.
        QCOMPARE(w->Sites->SiteNames[0], QStringLiteral(" \u3000マイサイト"));
        QVERIFY(w->close());
    }
    const QString ini = iniText();
    // The quotes go round the whole value, name and folder together. The next start reads the name
    // back with its leading blanks.
    QVERIFY2(ini.contains(QStringLiteral("[LS]\r\n0=\" \u3000マイサイト/") + plain + QStringLiteral("\"\r\n")),
             qPrintable(ini));
    // The settings have one [KeyType] section of their own; a second one could come only from the
    // text in the refused folder's name.
    QCOMPARE(ini.count(QStringLiteral("[KeyType]")), 1);

    auto w = start();
    QCOMPARE(kvtest::itemTexts(w->cmbLocalSite), (QStringList{NotRegistered, QStringLiteral(" \u3000マイサイト"), LastSite}));
    QCOMPARE(w->Sites->SiteFolders[0], plain);
    QCOMPARE(mdlCSS::LocalSiteFolder, plain);
}

void tst_SiteRoad::switchSitesWithSavePrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("switched");
    // Only No leads on to the other site. Yes saves and then stays, so the author has to choose
    // the site again.
    QTest::newRow("cancel keeps the open site") << int(kv::vbCancel) << false;
    QTest::newRow("yes saves and keeps the open site") << int(kv::vbYes) << false;
    QTest::newRow("no drops the changes and switches") << int(kv::vbNo) << true;
}

void tst_SiteRoad::switchSitesWithSavePrompt()
{
    QFETCH(int, answer);
    QFETCH(bool, switched);
    const QString a = makeSite(QStringLiteral("a"), {{QStringLiteral("a.html"), "<p>a</p>"}});
    const QString b = makeSite(QStringLiteral("b"), {{QStringLiteral("b.html"), "<p>b</p>"}});
    registerSites({{QStringLiteral("Alpha"), a}, {QStringLiteral("Beta"), b}});
    auto w = start();
    pick(w.get(), 1);
    QCOMPARE(mdlCSS::LocalSiteFolder, a);
    QCOMPARE(w->Sites->SiteComboIndex, 1);

    w->rtxDesign->setText(QStringLiteral("changed"));
    // Setting the text in code counts as an edit; DocModified is -1 for a changed document and 0
    // for an unchanged one. Without the edit no prompt would appear.
    QCOMPARE(w->DocModified, -1);
    m_boxes->answer(answer);
    // Used in the Yes row alone: the document was never loaded from a file, so saving has to ask
    // for a name. In the other rows the answer stays in the queue.
    m_files->answerFile(a + QStringLiteral("saved.html"));
    pick(w.get(), 2);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("変更保存確認"));
    QCOMPARE(mdlCSS::LocalSiteFolder, switched ? b : a);
    // pick() has already moved the box to Beta before the prompt appears, so a refused switch has
    // to put it back to Alpha. SiteComboIndex holds the entry that was last accepted.
    QCOMPARE(w->cmbLocalSite->currentText(), switched ? QStringLiteral("Beta") : QStringLiteral("Alpha"));
    QCOMPARE(w->Sites->SiteComboIndex, switched ? 2 : 1);
    QCOMPARE(w->tvwFile->topLevelItem(0)->text(0), switched ? QStringLiteral("b") : QStringLiteral("a"));
    QCOMPARE(w->rtxDesign->Text() == QStringLiteral("changed"), !switched);
    QCOMPARE(QFileInfo::exists(a + QStringLiteral("saved.html")), answer == kv::vbYes);
    QVERIFY(w->mnuDeleteFolder->isEnabled());
}

void tst_SiteRoad::placeholderChoosesRegisteredFolder()
{
    const QString a = makeSite(QStringLiteral("a"), {{QStringLiteral("a.html"), "<p>a</p>"}});
    const QString b = makeSite(QStringLiteral("b"), {});
    registerSites({{QStringLiteral("Alpha"), a}, {QStringLiteral("Beta"), b}});
    auto w = start();
    // The slash at the end is cut off to try a folder path without one. The program has to add it
    // again, or the comparison with the registered folder would fail and the box would stay on the
    // first entry.
    m_files->answerFile(b.chopped(1));
    // Clicking the placeholder row asks for a folder, where a click on a file row opens that file.
    clickNode(w.get(), QStringLiteral("noFolder"));
    QCOMPARE(m_files->requests().size(), 1);
    QCOMPARE(m_files->requests().first().title, QStringLiteral("ローカルサイトを指定して下さい"));
    QCOMPARE(mdlCSS::LocalSiteFolder, b);
    QCOMPARE(w->cmbLocalSite->currentText(), QStringLiteral("Beta"));
    // The known folder selects its existing entry; no second one is added.
    QCOMPARE(kvtest::itemTexts(w->cmbLocalSite), (QStringList{NotRegistered, QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    QCOMPARE(w->tvwFile->topLevelItem(0)->text(0), QStringLiteral("b"));
    QVERIFY(w->mnuRegistFolder->isEnabled());
    QVERIFY(w->mnuDeleteFolder->isEnabled());
    QCOMPARE(m_boxes->count(), 0);
}

void tst_SiteRoad::registrationRemovedAndVanishedSiteDropped()
{
    const QString a = makeSite(QStringLiteral("a"), {{QStringLiteral("a.html"), "<p>a</p>"}});
    const QString gone = makeSite(QStringLiteral("gone"), {});
    const QString c = makeSite(QStringLiteral("c"), {});
    registerSites({{QStringLiteral("Alpha"), a}, {QStringLiteral("Gone"), gone}, {QStringLiteral("Gamma"), c}});
    // The folder disappears before the window starts, yet its entry is still offered. It is
    // checked when the author picks it.
    QVERIFY(QDir(gone).removeRecursively());
    {
        auto w = start();
        pick(w.get(), 1);
        clickNode(w.get(), QStringLiteral("a.htmlX"));

        // Removing the registration of the open site keeps the site open.
        m_boxes->answer(kv::vbYes);
        w->mnuDeleteFolder->trigger();
        QCOMPARE(m_boxes->last().title, QStringLiteral("サイトの登録削除"));
        // The box falls back to its first entry, but the tree, the open document and the folder
        // remain as they were.
        QCOMPARE(w->cmbLocalSite->currentText(), NotRegistered);
        QVERIFY(!w->mnuDeleteFolder->isEnabled());
        QCOMPARE(mdlCSS::LocalSiteFolder, a);
        QCOMPARE(mdlCSS::CurrentFilePath, a + QStringLiteral("a.html"));
        QVERIFY(w->Sites->FindNode(QStringLiteral("a.htmlX")));

        // A site whose folder has vanished leaves the list and the tables.
        m_boxes->clear();
        // Removing Alpha has moved Gone from entry 2 to entry 1, so the same index now reaches the
        // vanished site.
        pick(w.get(), 1);
        QCOMPARE(m_boxes->count(), 1);
        QCOMPARE(m_boxes->last().title, QStringLiteral("サイトのチェック"));
        QVERIFY(m_boxes->last().text.contains(gone));
        QCOMPARE(kvtest::itemTexts(w->cmbLocalSite), (QStringList{NotRegistered, QStringLiteral("Gamma")}));
        // The failed choice also closes the site that was open, so the settings file below has an
        // empty P.
        QCOMPARE(mdlCSS::LocalSiteFolder, QString());
        QCOMPARE(kv::SiteManager::NodeKey(w->tvwFile->topLevelItem(0)), QStringLiteral("noFolder"));
        QVERIFY(w->close());
    }
    const QString ini = iniText();
    QVERIFY2(ini.contains(QStringLiteral("[Site]\r\nP=\r\n")), qPrintable(ini));
    // Gamma was written as number 2 at the start; the remaining sites move up and it ends as
    // number 0.
    QVERIFY2(ini.contains(QStringLiteral("[LS]\r\n0=Gamma/") + c + QStringLiteral("\r\n1=/\r\n")), qPrintable(ini));
}

// A file found missing leaves the tree after its message; what changed on
// disk meanwhile shows when the window is activated again. The open folders
// and the selection stay.
void tst_SiteRoad::treeFollowsTheDisk()
{
    const QString site = makeSite(QStringLiteral("disk"), {{QStringLiteral("a.html"), "<p>a</p>"},
                                                          {QStringLiteral("b.html"), "<p>b</p>"},
                                                          {QStringLiteral("css/s.css"), "p{}"},
                                                          {QStringLiteral("img/p.png"), "x"}});
    registerSites({{QStringLiteral("Disk"), site}});
    auto w = start();
    pick(w.get(), 1);
    // The refresh hangs on the window being activated, so the test makes sure the window is active
    // first. It can then lose the activation and regain it below.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // One folder is opened and img stays closed, so a rebuilt tree can be checked for keeping both
    // states.
    w->Sites->FindNode(QStringLiteral("css/X"))->setExpanded(true);
    // Lists the node keys from top to bottom, with the contents of a folder right after it. The
    // iterator also visits nodes inside closed folders, so the list does not depend on what is
    // expanded.
    auto keys = [&w] {
        QStringList k;
        for (QTreeWidgetItemIterator it(w->tvwFile); *it; ++it)
            k << kv::SiteManager::NodeKey(*it);
        return k;
    };

    QVERIFY(QFile::remove(site + QStringLiteral("a.html")));
    clickNode(w.get(), QStringLiteral("a.htmlX"));
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("ファイル a.html は見つかりませんでした.")});
    // The comparison is repeated for a while, since the tree need not be rebuilt by the time the
    // click returns.
    QTRY_COMPARE(keys(), (QStringList{"rt", "css/X", "css/s.cssX", "img/X", "img/p.pngX", "b.htmlX"}));
    QVERIFY(w->Sites->FindNode(QStringLiteral("css/X"))->isExpanded());
    QVERIFY(!w->Sites->FindNode(QStringLiteral("img/X"))->isExpanded());
    // The clicked node is gone: the folder that held it is selected.
    QCOMPARE(kv::SiteManager::NodeKey(w->tvwFile->currentItem()), QStringLiteral("rt"));

    // Changes made elsewhere while the author works in another program.
    select(w.get(), QStringLiteral("css/s.cssX"));
    // A second top-level window takes the activation away, as another program would.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(QFile::remove(site + QStringLiteral("b.html")));
    QVERIFY(QDir(site).mkpath(QStringLiteral("new")));
    QVERIFY(kvtest::writeFile(site + QStringLiteral("new/n.html"), "<p>n</p>"));
    QVERIFY(kvtest::writeFile(site + QStringLiteral("c.html"), "<p>c</p>"));
    // Nothing is picked up while the main window is inactive: the deleted b.html is still listed
    // and the new files are not.
    QCOMPARE(keys(), (QStringList{"rt", "css/X", "css/s.cssX", "img/X", "img/p.pngX", "b.htmlX"}));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The new folder is placed after css and img and before the files of the site.
    QTRY_COMPARE(keys(), (QStringList{"rt", "css/X", "css/s.cssX", "img/X", "img/p.pngX", "new/X", "new/n.htmlX",
                                      "c.htmlX"}));
    QVERIFY(w->Sites->FindNode(QStringLiteral("css/X"))->isExpanded());
    QCOMPARE(kv::SiteManager::NodeKey(w->tvwFile->currentItem()), QStringLiteral("css/s.cssX"));
    QVERIFY(w->tvwFile->currentItem()->isSelected());
    // After the refresh the keyboard focus is in the editor, not in the tree. The count of 1 below
    // means that b.html left the tree without a message, as nobody had clicked it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->rtxDesign));
    QCOMPARE(m_boxes->count(), 1);
}

void tst_SiteRoad::deleteOpenDocumentFromTree()
{
    const QString site = makeSite(QStringLiteral("del"), {{QStringLiteral("index.html"), "<p>index</p>"},
                                                         {QStringLiteral("other.css"), "p {}"}});
    registerSites({{QStringLiteral("Del"), site}});
    auto w = start();
    pick(w.get(), 1);
    clickNode(w.get(), QStringLiteral("index.htmlX"));
    QCOMPARE(mdlCSS::CurrentFilePath, site + QStringLiteral("index.html"));
    QCOMPARE(w->rtxDesign->Text(), QStringLiteral("<p>index</p>"));

    // The pop-up offers what the selected node allows.
    select(w.get(), QStringLiteral("rt"));
    // Sets the enabled state of the entries for the current node without opening the menu. The
    // site's top node cannot be deleted but can take a new folder.
    w->Sites->PrepareFileMenu();
    QVERIFY(!popupEntry(w.get(), "mnuDelete")->isEnabled());
    QVERIFY(popupEntry(w.get(), "mnuTvwNewFolder")->isEnabled());

    // The delete question comes first; the save prompt only once it goes
    // ahead, and its Cancel deletes nothing.
    w->rtxDesign->setText(QStringLiteral("<p>edited</p>"));
    // The answers are used in the order of the boxes: Yes to the delete question, then Cancel to
    // the save prompt.
    m_boxes->answer(kv::vbYes);
    m_boxes->answer(kv::vbCancel);
    popup(w.get(), QStringLiteral("index.htmlX"), "mnuDelete");
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->shown().at(0).title, QStringLiteral("削除の確認"));
    QCOMPARE(m_boxes->last().title, QStringLiteral("変更保存確認"));
    QVERIFY(QFileInfo::exists(site + QStringLiteral("index.html")));
    QCOMPARE(w->rtxDesign->Text(), QStringLiteral("<p>edited</p>"));

    // Resets the count, so the 2 expected below stands for the second attempt alone.
    m_boxes->clear();
    m_boxes->answer(kv::vbYes);
    m_boxes->answer(kv::vbNo);
    popup(w.get(), QStringLiteral("index.htmlX"), "mnuDelete");
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->last().title, QStringLiteral("変更保存確認"));
    QVERIFY(!QFileInfo::exists(site + QStringLiteral("index.html")));
    // The file is moved to the trash below the test's own data folder, not erased.
    QVERIFY(QFileInfo::exists(m_home->path(QStringLiteral("data/Trash/files/index.html"))));
    // With its file gone the document is replaced by a new one: default text, no path, the title
    // of a new document and no pending change.
    QCOMPARE(w->rtxDesign->Text(), kv::DefaultHtmlDocument());
    QCOMPARE(mdlCSS::CurrentFilePath, QString());
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [新規]"));
    QCOMPARE(w->DocModified, 0);
    QVERIFY(!w->Sites->FindNode(QStringLiteral("index.htmlX")));
    QVERIFY(w->Sites->FindNode(QStringLiteral("other.cssX")));
}

// A right-click on a row that is not selected selects it before the menu
// acts: the entry chosen in the menu works on the row the author clicked.
void tst_SiteRoad::rightClickActsOnItsRow_data()
{
    QTest::addColumn<QString>("clicked");   // the key of the row right-clicked
    QTest::addColumn<QString>("gone");      // the file that goes to the trash
    QTest::newRow("another file than the open one") << QStringLiteral("b.cssX") << QStringLiteral("b.css");
    QTest::newRow("a file in a folder") << QStringLiteral("sub/c.txtX") << QStringLiteral("sub/c.txt");
}

void tst_SiteRoad::rightClickActsOnItsRow()
{
    QFETCH(QString, clicked);
    QFETCH(QString, gone);
    const QString site = makeSite(QStringLiteral("right"), {{QStringLiteral("a.html"), "<p>a</p>"},
                                                           {QStringLiteral("b.css"), "p {}"},
                                                           {QStringLiteral("sub/c.txt"), "c"}});
    registerSites({{QStringLiteral("Right"), site}});
    auto w = start();
    pick(w.get(), 1);
    // The press below aims at the row's rectangle, and a row inside a closed folder has none to
    // aim at.
    w->tvwFile->expandAll();
    // Opens and selects a different file, so a command that worked on the old selection would hit
    // a.html.
    clickNode(w.get(), QStringLiteral("a.htmlX"));
    QTreeWidgetItem *selected = w->tvwFile->currentItem();
    QCOMPARE(kv::SiteManager::NodeKey(selected), QStringLiteral("a.htmlX"));

    QTreeWidgetItem *row = w->Sites->FindNode(clicked);
    QVERIFY(row);
    // Sent straight to the row, not through popup(), because popup() would select the row
    // beforehand and hide the behaviour under test.
    QTest::mousePress(w->tvwFile->viewport(), Qt::RightButton, {}, w->tvwFile->visualItemRect(row).center());
    QMenu *menu = w->Sites->mnuTvwFile;
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(w->tvwFile->currentItem(), row);
    QVERIFY(row->isSelected());
    QVERIFY(!selected->isSelected());

    QAction *del = popupEntry(w.get(), "mnuDelete");
    QVERIFY(del->isEnabled());
    m_boxes->answer(kv::vbYes);
    // Chooses the entry with a mouse click on the menu, which also closes it. The results are
    // polled because the command may run after the click returns.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(del).center());
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("削除の確認"));
    QVERIFY2(m_boxes->last().text.contains(QFileInfo(gone).fileName()), qPrintable(m_boxes->last().text));
    QVERIFY(!QFileInfo::exists(site + gone));
    QVERIFY(QFileInfo::exists(m_home->path(QStringLiteral("data/Trash/files/")) + QFileInfo(gone).fileName()));
    // The file selected before the right-click must still be there.
    QVERIFY(QFileInfo::exists(site + QStringLiteral("a.html")));
}

void tst_SiteRoad::renameOpenDocument()
{
    const QString site = makeSite(QStringLiteral("ren"), {{QStringLiteral("sub/page.html"), "<p>page</p>"}});
    registerSites({{QStringLiteral("Ren"), site}});
    auto w = start();
    pick(w.get(), 1);
    clickNode(w.get(), QStringLiteral("sub/page.htmlX"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [sub/page.html]"));
    w->rtxDesign->setText(QStringLiteral("<p>edited</p>"));

    // The new name first, then the save prompt; No drops the edit and the
    // renamed file is loaded.
    m_boxes->answer(kv::vbNo);
    int dialogs = 0;
    int boxesBeforeName = -1;
    // Records how many message boxes had appeared when the name was asked for. The expected 0,
    // with one box in the end, fixes the order: first the name, then the save prompt.
    kvtest::ModalScript names([&](QDialog *d) {
        boxesBeforeName = m_boxes->count();
        ++dialogs;
        return typeAndOk(d, "txtNewName", QStringLiteral("moved.html"));
    });
    popup(w.get(), QStringLiteral("sub/page.htmlX"), "mnuRename");
    QCOMPARE(dialogs, 1);
    QCOMPARE(boxesBeforeName, 0);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("変更保存確認"));
    QVERIFY(!QFileInfo::exists(site + QStringLiteral("sub/page.html")));
    QVERIFY(QFileInfo::exists(site + QStringLiteral("sub/moved.html")));
    QCOMPARE(mdlCSS::CurrentFilePath, site + QStringLiteral("sub/moved.html"));
    // The text on disk, not the edit: answering No dropped the change before the renamed file was
    // loaded.
    QCOMPARE(w->rtxDesign->Text(), QStringLiteral("<p>page</p>"));
    QCOMPARE(w->DocModified, 0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [moved.html]"));
    QVERIFY(w->Sites->FindNode(QStringLiteral("sub/moved.htmlX")));
    QVERIFY(!w->Sites->FindNode(QStringLiteral("sub/page.htmlX")));
}

// A delete or rename that does not happen leaves the edited document as it
// was: still modified, so quitting asks for it again.
void tst_SiteRoad::cancelledDeleteOrRenameKeepsEdit_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("newName");     // "" cancels the name box
    QTest::addColumn<QStringList>("titles");  // the boxes shown
    const QString del = QStringLiteral("削除の確認");
    const QString save = QStringLiteral("変更保存確認");
    // A No to the delete question ends the command before the save prompt, so one title is
    // expected. With Yes and then Cancel both boxes appear.
    QTest::newRow("delete question No") << QByteArray("mnuDelete") << QList<int>{kv::vbNo} << QString()
                                        << QStringList{del};
    QTest::newRow("delete, save prompt Cancel") << QByteArray("mnuDelete") << QList<int>{kv::vbYes, kv::vbCancel}
                                                << QString() << QStringList{del, save};
    QTest::newRow("rename Escape") << QByteArray("mnuRename") << QList<int>{} << QString() << QStringList{};
    QTest::newRow("rename, save prompt Cancel") << QByteArray("mnuRename") << QList<int>{kv::vbCancel}
                                                << QStringLiteral("moved.html") << QStringList{save};
    // The taken name is reported without a save prompt: the single box carries the title of the
    // rename command.
    QTest::newRow("rename onto a taken name") << QByteArray("mnuRename") << QList<int>{}
                                              << QStringLiteral("other.html")
                                              << QStringList{QStringLiteral("名前の変更")};
}

void tst_SiteRoad::cancelledDeleteOrRenameKeepsEdit()
{
    QFETCH(QByteArray, entry);
    QFETCH(QList<int>, answers);
    QFETCH(QString, newName);
    QFETCH(QStringList, titles);
    const QString site = makeSite(QStringLiteral("keep"), {{QStringLiteral("page.html"), "<p>page</p>"},
                                                          {QStringLiteral("other.html"), "<p>other</p>"}});
    registerSites({{QStringLiteral("Keep"), site}});
    auto w = start();
    pick(w.get(), 1);
    clickNode(w.get(), QStringLiteral("page.htmlX"));
    w->rtxDesign->setText(QStringLiteral("<p>edited</p>"));
    QCOMPARE(w->DocModified, -1);

    for (int a : answers)
        m_boxes->answer(a);
    kvtest::ModalScript names([&](QDialog *d) {
        // An empty name in the data row stands for Escape. The delete rows pass one too, but they
        // open no name box.
        if (newName.isEmpty()) {
            d->reject();
            return int(QDialog::Rejected);
        }
        return typeAndOk(d, "txtNewName", newName);
    });
    popup(w.get(), QStringLiteral("page.htmlX"), entry.constData());
    QCOMPARE(m_boxes->titles(), titles);
    // Neither the edit nor a rename may have reached the disk.
    QCOMPARE(kvtest::readFile(site + QStringLiteral("page.html")), QByteArray("<p>page</p>"));
    QVERIFY(!QFileInfo::exists(site + QStringLiteral("moved.html")));
    QCOMPARE(w->rtxDesign->Text(), QStringLiteral("<p>edited</p>"));
    QCOMPARE(w->DocModified, -1);

    m_boxes->clear();
    m_boxes->answer(kv::vbCancel);
    // close() returns false when the prompt is cancelled. The prompt appears only for a changed
    // document, so this also proves that the edit is still known as unsaved.
    QVERIFY(!w->close());
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("変更保存確認"));
}

void tst_SiteRoad::copyPasteAndNewFolder()
{
    const QString site = makeSite(QStringLiteral("cp"), {{QStringLiteral("sub/pic.txt"), "text"}});
    registerSites({{QStringLiteral("Cp"), site}});
    auto w = start();
    pick(w.get(), 1);

    select(w.get(), QStringLiteral("rt"));
    w->Sites->PrepareFileMenu();
    // Nothing has been copied yet, so there is nothing to paste.
    QVERIFY(!popupEntry(w.get(), "mnuFilePaste")->isEnabled());
    popup(w.get(), QStringLiteral("sub/pic.txtX"), "mnuFileCopy");
    // Copying notes the full path of the source file. Pasting on the top node then places the file
    // directly in the site folder under its own name.
    QCOMPARE(mdlCSS::FileClipboard, site + QStringLiteral("sub/pic.txt"));
    popup(w.get(), QStringLiteral("rt"), "mnuFilePaste");
    QCOMPARE(kvtest::readFile(site + QStringLiteral("pic.txt")), QByteArray("text"));
    QVERIFY(w->Sites->FindNode(QStringLiteral("pic.txtX")));
    QCOMPARE(m_boxes->count(), 0);

    // A second paste asks before replacing; No keeps the file.
    kvtest::writeFile(site + QStringLiteral("pic.txt"), "mine");
    m_boxes->answer(kv::vbNo);
    popup(w.get(), QStringLiteral("rt"), "mnuFilePaste");
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(kvtest::readFile(site + QStringLiteral("pic.txt")), QByteArray("mine"));

    kvtest::ModalScript dialogs([](QDialog *d) { return typeAndOk(d, "txtNewFolder", QStringLiteral("made")); });
    popup(w.get(), QStringLiteral("sub/X"), "mnuTvwNewFolder");
    QCOMPARE(dialogs.count(), 1);
    QVERIFY(QFileInfo(site + QStringLiteral("sub/made")).isDir());
    // The folder is made below the node the menu was opened on, so its key is sub/made/X and its
    // parent is sub/X.
    QTreeWidgetItem *made = w->Sites->FindNode(QStringLiteral("sub/made/X"));
    QVERIFY(made);
    QCOMPARE(kv::SiteManager::NodeImage(made), 1);
    QCOMPARE(kv::SiteManager::NodeKey(made->parent()), QStringLiteral("sub/X"));
}

void tst_SiteRoad::pictureNodeOpensPreview_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("png") << QStringLiteral("img/a.png") << QByteArray("PNG") << QSize(40, 20);
    // The extension in capitals checks that a picture is recognised whatever the case of its name.
    QTest::newRow("jpeg") << QStringLiteral("img/b.JPG") << QByteArray("JPEG") << QSize(33, 17);
}

void tst_SiteRoad::pictureNodeOpensPreview()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    const QString site = makeSite(QStringLiteral("pic"), {{QStringLiteral("index.html"), "<p>x</p>"}});
    QDir().mkpath(site + QStringLiteral("img"));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A real encoded picture is needed, because the preview shows its size in pixels. It has to
    // exist before the site is picked and its tree is built.
    QVERIFY(image.save(site + name, format.constData()));
    registerSites({{QStringLiteral("Pic"), site}});
    auto w = start();
    pick(w.get(), 1);
    const QString before = w->rtxDesign->Text();

    clickNode(w.get(), name + u'X');
    kv::dlgPicPreview *preview = w->Sites->PicPreview();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("画像プレビュー [") + name + u']');
    // For the first row this reads 40(横)×20(縦) ピクセル.
    QCOMPARE(preview->StatusPanel1->text(), QStringLiteral("%1(横)×%2(縦) ピクセル").arg(size.width()).arg(size.height()));
    QCOMPARE(preview->Picture1->pixmap().size(), size);
    // A click on a picture leaves the editor as it was: same text and still no current file.
    QCOMPARE(w->rtxDesign->Text(), before);
    QCOMPARE(mdlCSS::CurrentFilePath, QString());
    QCOMPARE(m_boxes->count(), 0);

    // The window's shut-down closes the preview.
    QVERIFY(w->close());
    QVERIFY(!w->Sites->PicPreview());
}

// Clicking another picture in the tree shows it in the preview, also when
// the click in the main window closed the preview first.
void tst_SiteRoad::secondPictureShownInPreview_data()
{
    QTest::addColumn<bool>("mainActivated");
    QTest::newRow("main window activated by the click") << true;
    QTest::newRow("preview still active") << false;
}

void tst_SiteRoad::secondPictureShownInPreview()
{
    QFETCH(bool, mainActivated);
    const QString site = makeSite(QStringLiteral("pics"), {});
    QImage a(40, 20, QImage::Format_RGB32), b(30, 60, QImage::Format_RGB32);
    a.fill(Qt::red);
    b.fill(Qt::blue);
    QVERIFY(a.save(site + QStringLiteral("a.png"), "PNG"));
    QVERIFY(b.save(site + QStringLiteral("b.png"), "PNG"));
    registerSites({{QStringLiteral("Pics"), site}});
    auto w = start();
    pick(w.get(), 1);
    clickNode(w.get(), QStringLiteral("a.pngX"));
    // The preview may be deleted while the test still refers to it; QPointer then becomes null
    // instead of dangling.
    QPointer<kv::dlgPicPreview> first = w->Sites->PicPreview();
    QVERIFY(first);
    // The preview must really be active, or activating the main window would not take the
    // activation from it and close it.
    QVERIFY(QTest::qWaitForWindowActive(first.data()));
    if (mainActivated) {
        // The click activates the main window, which closes the preview; the
        // click itself arrives before the closed window is deleted.
        w->activateWindow();
        QCoreApplication::processEvents();
        QVERIFY(w->isActiveWindow());
        // Closed but not yet deleted: the object still exists and is hidden. The second click
        // below falls into this gap.
        QVERIFY(first && !first->isVisible());
    }
    clickNode(w.get(), QStringLiteral("b.pngX"));
    kv::dlgPicPreview *preview = w->Sites->PicPreview();
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->windowTitle(), QStringLiteral("画像プレビュー [b.png]"));
    // The pictures differ in size, 40 by 20 against 30 by 60, so a preview still showing the first
    // one would fail here.
    QCOMPARE(preview->Picture1->pixmap().size(), QSize(30, 60));
    // Carries out deletions that are still pending. If the window showing b.png were the one
    // marked for deletion, it would vanish here and the two checks below would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w->Sites->PicPreview());
    QVERIFY(w->Sites->PicPreview()->isVisible());
    QCOMPARE(m_boxes->count(), 0);
}

void tst_SiteRoad::settingsAppliedToPanesAndWritten()
{
    const QString site = makeSite(QStringLiteral("set"), {{QStringLiteral("a.html"), "<p>a</p>"}});
    registerSites({{QStringLiteral("Set"), site}});
    auto w = start();
    pick(w.get(), 1);
    QCOMPARE(mdlCSS::PaneState, 0);
    QVERIFY(w->tvwFile->isVisible());

    // The handler works on the open dialog and presses OK at the end. cmdRTFontSize is a combo box
    // in spite of its prefix, and the name has to be used as it stands.
    kvtest::ModalScript dialogs([](QDialog *d) {
        d->findChild<QCheckBox *>(QStringLiteral("CheckShowSiteView"))->setChecked(false);
        chooseRow(d, "cmdRTFontSize", QStringLiteral("14"));
        chooseRow(d, "cmbListFontSize", QStringLiteral("9"));
        chooseRow(d, "cmbTVFontSize", QStringLiteral("13"));
        chooseRow(d, "cmbSBFontSize", QStringLiteral("10"));
        chooseRow(d, "cmbTVWidth", QStringLiteral("3500"));
        kvtest::pressOk(d);
        return d->result();
    });
    w->mnuSetting->trigger();
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(w->rtxDesign->font().pointSize(), 14);
    // The casts bring the lists to one pointer type, which the braced list needs for its elements.
    for (QWidget *list : {static_cast<QWidget *>(w->inputSupport->listTag),
                          static_cast<QWidget *>(w->inputSupport->listProperty),
                          static_cast<QWidget *>(w->inputSupport->listValue)})
        QCOMPARE(list->font().pointSize(), 9);
    for (QWidget *tree : {static_cast<QWidget *>(w->tvwFile), static_cast<QWidget *>(w->tvwCSS),
                          static_cast<QWidget *>(w->cmbLocalSite)})
        QCOMPARE(tree->font().pointSize(), 13);
    QCOMPARE(w->StatusBar1->label(3)->font().pointSize(), 10);
    // 3 is the pane state with the site view hidden; it is 0 before this and again after the view
    // returns.
    QCOMPARE(mdlCSS::PaneState, 3);
    QVERIFY(!w->tvwFile->isVisible());
    // The width is given in twips, 15 to a pixel: 3500 / 15 is 233.33, so 233 pixels are expected.
    QCOMPARE(w->picCntnrView->width(), qRound(3500 / 15.0));

    // Ticking the box again shows the site view with the open site's tree
    // rebuilt from the disk.
    kvtest::writeFile(site + QStringLiteral("late.html"), "<p>late</p>");
    kvtest::ModalScript again([](QDialog *d) {
        // click() toggles, which ticks the box because the first dialog left it unticked.
        d->findChild<QCheckBox *>(QStringLiteral("CheckShowSiteView"))->click();
        kvtest::pressOk(d);
        return d->result();
    });
    w->mnuSetting->trigger();
    QCOMPARE(mdlCSS::ShowSiteView, 1);
    QCOMPARE(mdlCSS::PaneState, 0);
    QVERIFY(w->tvwFile->isVisible());
    QVERIFY(w->Sites->FindNode(QStringLiteral("late.htmlX")));
    // The second OK took over the values shown in the dialog, so the font chosen in the first one
    // has to survive it.
    QCOMPARE(w->rtxDesign->font().pointSize(), 14);
    QVERIFY(w->close());

    const QString ini = iniText();
    // The pane width is stored as W=4, the number of the chosen row, not as 3500.
    for (const char *line : {"RT=14\r\n", "LS=9\r\n", "TV=13\r\n", "SB=10\r\n", "[SV]\r\nS=1\r\nW=4\r\n"})
        QVERIFY2(ini.contains(QLatin1String(line)), line);
}

// First start without a settings file: every control of 環境設定 shows the
// default of its setting (Shift_JIS notice on, site view shown, 3000 twips,
// size 11, both list keys, the preview at its own zoom).
void tst_SiteRoad::settingsDialogOnFreshSettings()
{
    // A settings file left in the home folder would hide the defaults.
    QVERIFY(!QFileInfo::exists(m_home->iniPath()));
    auto w = start();
    // The states are gathered as text and compared at once, so a wrong default is reported with
    // its control's name.
    QStringList shown;
    kvtest::ModalScript dialogs([&](QDialog *d) {
        auto ticked = [d](const char *name) {
            return d->findChild<QCheckBox *>(QLatin1String(name))->isChecked() ? QStringLiteral("on")
                                                                                : QStringLiteral("off");
        };
        shown << QStringLiteral("CheckShowSiteView ") + ticked("CheckShowSiteView");
        for (const char *list : {"cmbTVWidth", "cmdRTFontSize", "cmbListFontSize", "cmbTVFontSize",
                                 "cmbSBFontSize", "cmbWBFontSize"})
            shown << QString::fromLatin1(list) + u' ' + d->findChild<QComboBox *>(QLatin1String(list))->currentText();
        // The buttons of a group share one object name and are told apart by their Index property.
        // A group with none or two of them checked would change the length of the list.
        for (const char *options : {"OptionStyle", "OptionTug"}) {
            for (QRadioButton *b : d->findChildren<QRadioButton *>(QLatin1String(options)))
                if (b->isChecked())
                    shown << QString::fromLatin1(options) + u' ' + b->property("Index").toString();
        }
        shown << QStringLiteral("CheckCode ") + ticked("CheckCode");
        // Cancel closes the dialog without applying anything; the test just reads it.
        kvtest::pressCancel(d);
        return d->result();
    });
    w->mnuSetting->trigger();
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(shown, (QStringList{"CheckShowSiteView on", "cmbTVWidth 3000", "cmdRTFontSize 11",
                                 "cmbListFontSize 11", "cmbTVFontSize 11", "cmbSBFontSize 11",
                                 "cmbWBFontSize 中", "OptionStyle 0", "OptionTug 0", "CheckCode on"}));
}

void tst_SiteRoad::browserListRebuildsBrowserMenu()
{
    const QString program = m_home->path(QStringLiteral("programs/fox"));
    kvtest::writeFile(program, "#!/bin/sh\n");
    auto w = start();
    // Queued now because the path button inside the dialog opens the file dialog while the script
    // below is running.
    m_files->answerFile(program);
    kvtest::ModalScript dialogs([](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("cmdPath"))->click();
        d->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Fox"));
        d->findChild<QPushButton *>(QStringLiteral("cmdAdd"))->click();
        kvtest::pressOk(d);
        return d->result();
    });
    w->mnuAddWB->trigger();
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(mdlCSS::BrowserNames[0], QStringLiteral("Fox"));
    QCOMPARE(mdlCSS::BrowserPaths[0], program);

    // A separator has no text of its own, so it is noted as a dash to check its place as well.
    QStringList shown;
    for (QAction *a : w->mnuBrowser->actions())
        shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(shown, (QStringList{QStringLiteral("InternetExplorer"), QStringLiteral("Fox"), QStringLiteral("-"),
                                 QStringLiteral("登録ブラウザの追加/削除(&A)...")}));
    // value() gives null for an empty list instead of failing, but the menu's contents were
    // checked above, so this compares two real actions.
    QCOMPARE(w->mnuWB.value(0), w->mnuBrowser->actions().value(0));
    QVERIFY(w->close());
    QVERIFY(iniText().contains(QStringLiteral("[WB]\r\n0=Fox/") + program + QStringLiteral("\r\n1=/\r\n")));
}

void tst_SiteRoad::previewTabShowsSavedPage()
{
    const QString site = makeSite(QStringLiteral("pv"), {{QStringLiteral("page.html"),
                                                         "<html><head><title>Seen</title></head><body>x</body></html>"}});
    registerSites({{QStringLiteral("Pv"), site}});
    auto w = start();
    pick(w.get(), 1);
    clickNode(w.get(), QStringLiteral("page.htmlX"));
    QCOMPARE(mdlCSS::CurrentFilePath, site + QStringLiteral("page.html"));

    QWebEngineView *view = w->Preview->wbPreview;
    QVERIFY(view);
    // Created before the tab is changed, so a load that finishes early is not missed.
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    w->TabDesign->setCurrentIndex(1);
    QVERIFY(view->isVisible());
    QVERIFY(!w->rtxDesign->isVisible());
    // The preview loads a temporary copy, not the page itself. It lies in the page's own folder,
    // so relative links lead to the same files.
    const QString copy = site + QStringLiteral("kvn0temp.html");
    QVERIFY(QFileInfo::exists(copy));
    // Waits up to 20 seconds for the web engine. The signal's argument tells whether the load
    // succeeded, so it is checked separately.
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(view->url(), QUrl::fromLocalFile(copy));
    QCOMPARE(view->title(), QStringLiteral("Seen"));
    QCOMPARE(mdlCSS::PreviewShown, -1);

    // The settings dialog's zoom reaches the page shown.
    kvtest::ModalScript dialogs([](QDialog *d) {
        chooseRow(d, "cmbWBFontSize", QStringLiteral("最小"));
        kvtest::pressOk(d);
        return d->result();
    });
    w->mnuSetting->trigger();
    // The zoom changes on the page already shown; 最小 stands for a factor of 0.8.
    QCOMPARE(view->zoomFactor(), 0.8);

    w->TabDesign->setCurrentIndex(0);
    QVERIFY(!view->isVisible());
    QVERIFY(w->rtxDesign->isVisible());
    // Going back to the editor removes the temporary copy, so it does not stay behind in the
    // author's site.
    QVERIFY(!QFileInfo::exists(copy));
    QCOMPARE(m_boxes->count(), 0);

    // A new HTML document selects the first node of both trees.
    select(w.get(), QStringLiteral("page.htmlX"));
    w->findChild<QAction *>(QStringLiteral("mnuNewHtml"))->trigger();
    QCOMPARE(w->rtxDesign->Text(), kv::DefaultHtmlDocument());
    QCOMPARE(w->tvwFile->currentItem(), w->tvwFile->topLevelItem(0));
    QCOMPARE(w->tvwCSS->currentItem(), w->tvwCSS->topLevelItem(0));
}

// Written out in place of the usual QTEST_MAIN because Qt WebEngine needs shared OpenGL contexts,
// and that attribute has to be set before the QApplication is created. The return value of qExec()
// becomes the exit code and is 0 when no test fails.
int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_SiteRoad t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_siteroad.moc"

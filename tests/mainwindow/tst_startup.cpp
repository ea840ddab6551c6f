/*
 * Runs Kovane's main window through start, use and shutdown, and checks the settings file, message
 * boxes and shell calls that result. init() gives a test its own program home, message box script
 * and shell handler, and cleanup() takes them away again. Between the two, most tests call
 * start(), act on the window and compare the exact bytes of the ini file, the shared mdlCSS values
 * or the recorded texts. Because mdlCSS and the shell handler are shared by the whole process,
 * they have to be reset or restored between runs.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "core/files/programfolder.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmpopupmenu.h"
#include "mainwindow/sites.h"
#include "platform/shell.h"
#include "platform/singleinstance.h"
#include "fakeservices.h"
#include "programhome.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Qt Test calls the private slots by name: init() and cleanup() run around every test function and
// every data row, and a slot ending in _data fills the table for the test of the same name.
// Renaming one half of such a pair breaks the link.
class tst_Startup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartAndShutdown();
    void damagedFileFallsBackToDefaults();
    void olderFileTakenOverOnce();
    void windowSizeWrittenBack_data();
    void windowSizeWrittenBack();
    void cancelAtSavePromptKeepsRunning();
    void writeFailureReportedAndProgramEnds();
    void secondInstanceRefused();
    void splashKeepsMainWindowDisabled_data();
    void splashKeepsMainWindowDisabled();
    void helpAndReadme_data();
    void helpAndReadme();
    void versionBoxAndWebSite();
    void destroyedWhileShown_data();
    void destroyedWhileShown();
    void modifiedStateAfterStart_data();
    void modifiedStateAfterStart();

private:
    std::unique_ptr<kv::frmMain> start();
    // The path helpers read m_home, so they work only between init() and cleanup().
    QString iniPath() const { return m_home->iniPath(); }
    QString programFolder() const { return m_home->programFolder(); }
    QString olderPath() const { return m_home->path(QStringLiteral("programs/Kovane/kovane.ini")); }

    std::unique_ptr<kvtest::ProgramHome> m_home;
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    QStringList m_opened;
    // Handler that was active before init() installed the recording one; cleanup() puts it back.
    kv::platform::ShellHandler m_previousShell;
};

// Exact bytes that a first start writes, including CRLF and key order. Tests also compare against
// it later to prove that nothing has been written since the start.
static const QByteArray DefaultFile = "[State]\r\nW=11000\r\nH=8652\r\n[Site]\r\nP=\r\n[FontSize]\r\nRT=11\r\n"
                                      "[KeyType]\r\nS=0\r\nT=0\r\n";

// The pane, list, tree and status bar font sizes.
static QList<int> fontSizes()
{
    return {mdlCSS::RTFontSize, mdlCSS::ListFontSize, mdlCSS::TVFontSize, mdlCSS::SBFontSize};
}

// Builds a section of unregistered slots. An entry is a name and a path joined by a slash, so an
// empty one is a lone slash: emptySlots("LS", 2) gives "[LS]", "0=/" and "1=/", each ended by
// CRLF.
static QByteArray emptySlots(const char *section, int count)
{
    QByteArray out = QByteArray("[") + section + "]\r\n";
    for (int i = 0; i < count; ++i)
        out += QByteArray::number(i) + "=/\r\n";
    return out;
}

void tst_Startup::init()
{
    // The globals outlive a window, so values left by the previous test would otherwise pass for
    // values read from the file.
    kvtest::resetSharedState();
    m_home = std::make_unique<kvtest::ProgramHome>();
    QVERIFY(m_home->isValid());
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_opened.clear();
    // Records the target instead of opening it and answers true, which stands for a successful
    // launch. The lambda captures this, so it must not stay installed after the test object is
    // gone.
    m_previousShell = kv::platform::setShellHandler([this](const QString &t) {
        m_opened << t;
        return true;
    });
}

void tst_Startup::cleanup()
{
    // The handler goes first, while the objects set up by init() still exist.
    kv::platform::setShellHandler(m_previousShell);
    m_boxes.reset();
    m_home.reset();
}

std::unique_ptr<kv::frmMain> tst_Startup::start()
{
    return kvtest::startMainWindow();
}

void tst_Startup::firstStartAndShutdown()
{
    auto w = start();
    QVERIFY(w->isEnabled());
    // The defaults are on disk as soon as the window is up, not first at shutdown.
    QCOMPARE(kvtest::readFile(iniPath()), DefaultFile);
    // The file holds twips, 15 to a pixel here: 11000 / 15 = 733.3 gives 733 and 8652 / 15 = 576.8
    // gives 577, so the result is rounded, not cut off.
    QCOMPARE(w->size(), QSize(733, 577));
    QCOMPARE(fontSizes(), (QList<int>{11, 11, 11, 11}));
    QCOMPARE(mdlCSS::ShowSiteView, 1);
    QCOMPARE(mdlCSS::TVWidthIndex, 2);
    QCOMPARE(mdlCSS::ShowCodeDialog, 1);
    QCOMPARE(mdlCSS::LocalSiteFolder, QString());
    QCOMPARE(mdlCSS::UserDataFolder, m_home->path(QStringLiteral("data/ZR Ardentis/Kovane")));
    QCOMPARE(mdlCSS::ProgramFilesFolder, m_home->path(QStringLiteral("programs")));
    QCOMPARE(w->FormLoading, 0);
    QCOMPARE(w->StatusBar1->panelText(3), QStringLiteral("まず最初にローカルサイトを指定もしくは新規作成して下さい !!"));
    QCOMPARE(w->StatusBar1->panelText(4), QStringLiteral("Shift_JIS"));
    QCOMPARE(w->rtxDesign->Text(), kv::DefaultHtmlDocument());
    QCOMPARE(kv::DefaultHtmlDocument().count(QLatin1String("\r\n")), 17);
    QCOMPARE(w->rtxDesign->SelStart(), 0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [新規]"));
    QCOMPARE(w->DocModified, 0);
    QCOMPARE(m_boxes->count(), 0);
    // Without a local site there is nothing to register, so the command is off;
    // olderFileTakenOverOnce() checks the opposite case.
    QVERIFY(!w->mnuRegistFolder->isEnabled());

    QVERIFY(w->close());
    // Closing completes the file: missing keys are added behind the existing ones of their section
    // and missing sections follow at the end. W stays 11000 although 733 pixels would convert back
    // to 10995, so an untouched window must not be recalculated.
    const QByteArray expected = "[State]\r\nW=11000\r\nH=8652\r\n[Site]\r\nP=\r\n"
                                "[FontSize]\r\nRT=11\r\nLS=11\r\nTV=11\r\nSB=11\r\n"
                                "[KeyType]\r\nS=0\r\nT=0\r\n[DlgType]\r\nC=1\r\n"
                                + emptySlots("WB", 10) + emptySlots("LS", 20) + "[SV]\r\nS=1\r\nW=2\r\n";
    QCOMPARE(kvtest::readFile(iniPath()), expected);
    // Shutdown also releases the undo history and clears the shared pointer.
    QCOMPARE(mdlCSS::TextHistory, nullptr);
    QCOMPARE(m_boxes->count(), 0);
}

void tst_Startup::damagedFileFallsBackToDefaults()
{
    // Mixes kinds of damage: a missing W, text in place of numbers, a fraction, values out of
    // range, an empty value, entries without a slash or a name, and a gap in the numbered sites.
    // The sections are also in another order than the program writes them.
    kvtest::writeFile(iniPath(), "[State]\r\nH=abc\r\n[Site]\r\nP=/home/a/site/\r\n"
                                 "[FontSize]\r\nRT=x11\r\nLS=12.6\r\nTV=99999\r\nSB=\r\n"
                                 "[SV]\r\nW=300\r\nS=0\r\n"
                                 "[WB]\r\n0=no slash\r\n1=Firefox/usr/bin/firefox\r\n2=/\r\n3=  /blank name\r\n"
                                 "4=Chromium/usr/bin/chromium\r\n"
                                 "[LS]\r\n0=サイト/home/a/site/\r\n2=unreached/x/\r\n"
                                 "[KeyType]\r\nS=1\r\nT=-1\r\n[DlgType]\r\nC=0\r\n");
    auto w = start();
    QCOMPARE(w->IniWidth, 11000);
    QCOMPARE(w->IniHeight, 8652);
    QCOMPARE(mdlCSS::LocalSiteFolder, QStringLiteral("/home/a/site/"));
    // "x11", 99999 and the empty value each fall back to 11, while 12.6 is accepted and rounded to
    // 13.
    QCOMPARE(fontSizes(), (QList<int>{11, 13, 11, 11}));
    // 300 is no valid width index, so the default 2 is used, while S=0 from the same section is
    // kept. One bad value does not discard its neighbours.
    QCOMPARE(mdlCSS::TVWidthIndex, 2);
    QCOMPARE(mdlCSS::ShowSiteView, 0);
    QCOMPARE(mdlCSS::StyleKeyType, 1);
    QCOMPARE(mdlCSS::TagKeyType, 0);
    QCOMPARE(mdlCSS::ShowCodeDialog, 0);
    const QStringList names(mdlCSS::BrowserNames.begin(), mdlCSS::BrowserNames.end());
    // An unusable browser entry leaves its own slot empty and reading goes on: slots 0, 2 and 3
    // are blank, yet Chromium is still found in slot 4.
    QCOMPARE(names.mid(0, 6), QStringList({"", "Firefox", "", "", "Chromium", ""}));
    QCOMPARE(mdlCSS::BrowserPaths[1], QStringLiteral("usr/bin/firefox"));
    QCOMPARE(mdlCSS::BrowserPaths[3], QString());
    QCOMPARE(w->Sites->SiteNames[0], QStringLiteral("サイト"));
    // The entry is split at its first slash and that slash is dropped, so "サイト/home/a/site/"
    // yields the folder "home/a/site/" without a leading slash.
    QCOMPARE(w->Sites->SiteFolders[0], QStringLiteral("home/a/site/"));
    // Key 1 is missing from the site list, and the entry behind that gap is not taken over, unlike
    // in the browser list, where blank entries are passed over.
    QCOMPARE(w->Sites->SiteNames[2], QString());
    // The last site is only offered: the site stays closed.
    QCOMPARE(w->Sites->SiteOpen, 0);
    QCOMPARE(m_boxes->count(), 0);
    // A blank name is no registration, in memory or in the file.
    w->Sites->SiteNames[5] = QStringLiteral("   ");
    w->Sites->SiteFolders[5] = QStringLiteral("/srv/x/");
    QVERIFY(w->close());
    const QByteArray written = kvtest::readFile(iniPath());
    // Rejected entries are written back as empty slots: "no slash" and the blank name both become
    // a lone slash.
    QVERIFY(written.contains("[WB]\r\n0=/\r\n1=Firefox/usr/bin/firefox\r\n2=/\r\n3=/\r\n4=Chromium/usr/bin/chromium\r\n"));
    // Slot 4 of the browser section holds Chromium, so this run of empty slots can only come from
    // the site section. It proves that the blank name in slot 5 was dropped together with its
    // folder.
    QVERIFY(written.contains("\r\n4=/\r\n5=/\r\n6=/\r\n"));
    // The bad width is replaced by 2, and W stays in front of S as in the damaged file, whereas a
    // new section has S first. Existing keys are updated in place.
    QVERIFY(written.contains("[SV]\r\nW=2\r\nS=0\r\n"));
}

void tst_Startup::olderFileTakenOverOnce()
{
    // RT=0 is outside the accepted range and the file has no [SV] section, so the takeover has to
    // cope with both.
    const QByteArray older = "[State]\r\nW=9000\r\nH=6000\r\n[Site]\r\nP=C:\\site\\\r\n[FontSize]\r\nRT=0\r\nLS=14\r\n"
                             "[LS]\r\n0=old/C:\\site\\\r\n";
    kvtest::writeFile(olderPath(), older);
    {
        auto w = start();
        // While the program runs, the per-user file holds plain defaults although the older values
        // are already in memory; they reach that file at close.
        QCOMPARE(kvtest::readFile(iniPath()), DefaultFile);
        // 9000 / 15 = 600 and 6000 / 15 = 400.
        QCOMPARE(w->size(), QSize(600, 400));
        QCOMPARE(mdlCSS::RTFontSize, 11);
        QCOMPARE(mdlCSS::ListFontSize, 14);
        // An older file without [SV] gives width index 0, not the 2 of a first start.
        QCOMPARE(mdlCSS::TVWidthIndex, 0);
        QCOMPARE(mdlCSS::LocalSiteFolder, QStringLiteral("C:\\site\\"));
        QCOMPARE(w->Sites->SiteNames[0], QStringLiteral("old"));
        QVERIFY(w->mnuRegistFolder->isEnabled());
        QVERIFY(w->close());
    }
    // The older file is only read; its bytes must be the same after a full run.
    QCOMPARE(kvtest::readFile(olderPath()), older);
    const QByteArray taken = kvtest::readFile(iniPath());
    QVERIFY(taken.startsWith("[State]\r\nW=9000\r\nH=6000\r\n[Site]\r\nP=C:\\site\\\r\n[FontSize]\r\nRT=11\r\nLS=14\r\n"));
    QVERIFY(taken.contains("[LS]\r\n0=old/C:\\site\\\r\n1=/\r\n"));

    // From now on the per-user file alone is read.
    kvtest::writeFile(olderPath(), "[FontSize]\r\nLS=20\r\n");
    // Clears the 14 left in memory by the first run. Without this the checks below would pass even
    // if the file were not read.
    kvtest::resetSharedState();
    auto w = start();
    QCOMPARE(mdlCSS::ListFontSize, 14);
    QCOMPARE(w->Sites->SiteNames[0], QStringLiteral("old"));
}

void tst_Startup::windowSizeWrittenBack_data()
{
    QTest::addColumn<bool>("maximise");
    QTest::addColumn<QByteArray>("state");
    // 800 * 15 = 12000 and 600 * 15 = 9000.
    QTest::newRow("resized window in twips") << false << QByteArray("[State]\r\nW=12000\r\nH=9000\r\n");
    // 11001 and 8653 are no multiples of 15, so a size converted from pixels could not reproduce
    // them: 733 * 15 is 10995. The row passes only if the stored numbers are kept as they are.
    QTest::newRow("maximised window keeps the old size") << true << QByteArray("[State]\r\nW=11001\r\nH=8653\r\n");
}

void tst_Startup::windowSizeWrittenBack()
{
    QFETCH(bool, maximise);
    QFETCH(QByteArray, state);
    kvtest::writeFile(iniPath(), "[State]\r\nW=11001\r\nH=8653\r\n");
    auto w = start();
    if (maximise)
        w->setWindowState(Qt::WindowMaximized);
    else
        w->resize(800, 600);
    QVERIFY(w->close());
    QVERIFY(kvtest::readFile(iniPath()).startsWith(state));
}

void tst_Startup::cancelAtSavePromptKeepsRunning()
{
    auto w = start();
    kvtest::FakeServices fake(*w);
    // 2 is the answer for Cancel and 0 lets the shutdown go on. The hook captures the variable by
    // reference, so changing it below changes the next answer.
    int answer = 2;
    QStringList steps;
    fake.on.ConfirmSaveChanges = [&] { steps << "prompt"; return answer; };
    fake.on.UnloadPopupMenu = [&] { steps << "popup"; };
    fake.on.DelTempFiles = [&] { steps << "temp"; };
    // The last step throws after recording itself, to show that a failing step does not keep the
    // program from ending.
    fake.on.CloseModelessWindows = [&] { steps << "windows"; throw std::runtime_error("gone"); };
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    // A cancelled close must leave no trace: the settings are unwritten, the undo history is alive
    // and no step after the prompt has run.
    QCOMPARE(kvtest::readFile(iniPath()), DefaultFile);
    QVERIFY(mdlCSS::TextHistory != nullptr);
    QCOMPARE(steps, QStringList({"prompt"}));

    answer = 0;
    QAction *end = w->findChild<QAction *>(QStringLiteral("mnuEnd"));
    QVERIFY(end);
    end->trigger();
    QVERIFY(!w->isVisible());
    // The first "prompt" belongs to the cancelled close. The other four are the complete shutdown
    // in its required order, with the question before anything is torn down.
    QCOMPARE(steps, QStringList({"prompt", "prompt", "popup", "temp", "windows"}));
    // [SV] is the last section written, so finding it at the end shows that the file was finished
    // despite the exception.
    QVERIFY(kvtest::readFile(iniPath()).endsWith("[SV]\r\nS=1\r\nW=2\r\n"));
}

void tst_Startup::writeFailureReportedAndProgramEnds()
{
    auto w = start();
    // Redirected after the start into a folder that does not exist, so that loading succeeds and
    // only the write at close fails.
    mdlCSS::IniPath = m_home->path(QStringLiteral("gone/kovane.ini"));
    // The close is still accepted: a settings file that cannot be written is reported once but
    // does not hold the program open.
    QVERIFY(w->close());
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("エラー情報"));
    QVERIFY(m_boxes->last().text.contains(QStringLiteral("場所: Main.SetIni")));
    QVERIFY(m_boxes->last().text.contains(mdlCSS::IniPath));
    QCOMPARE(kvtest::readFile(iniPath()), DefaultFile);
}

void tst_Startup::secondInstanceRefused()
{
    // The returned object holds the instance lock for as long as it lives, so it has to be kept in
    // a variable. The second call fails even though it comes from the same process.
    auto first = kv::CheckPreviousInstance();
    QVERIFY(first);
    QCOMPARE(m_boxes->count(), 0);
    QVERIFY(!kv::CheckPreviousInstance());
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("すでに起動しています."));
    QCOMPARE(m_boxes->last().title, QStringLiteral("Kovane Sheetwise"));
    QCOMPARE(m_boxes->last().icon(), int(kv::vbInformation));
    first.reset();
    QVERIFY(kv::CheckPreviousInstance());

    // A lock left by a run that crashed does not block the next start.
    QProcess gone;
    // Runs a short process to its end to obtain the id of a process that no longer exists.
    gone.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    // The lock file has process id, program name and host name on separate lines. The host must be
    // this machine, since only here can the id be recognised as dead.
    const QByteArray lock = QByteArray::number(pid) + "\nkovane\n"
                            + QSysInfo::machineHostName().toUtf8() + "\n";
    QVERIFY(kvtest::writeFile(kv::PerUserFolder() + QStringLiteral("/kovane.lock"), lock));
    QVERIFY(kv::CheckPreviousInstance());
    QCOMPARE(m_boxes->count(), 1);
}

void tst_Startup::splashKeepsMainWindowDisabled_data()
{
    QTest::addColumn<bool>("click");
    QTest::newRow("closes after its time") << false;
    QTest::newRow("closes at a click on a label") << true;
}

void tst_Startup::splashKeepsMainWindowDisabled()
{
    QFETCH(bool, click);
    // Must be set before Form_Load() brings up the splash. With 600000 the timer cannot fire
    // within the few seconds that QTRY_VERIFY waits, so in the click row only the click can have
    // closed it.
    kv::dlgSplash::Interval = click ? 600000 : 50;
    kv::frmMain w;
    w.Form_Load();
    kv::dlgSplash *splash = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("dlgSplash") && t->isVisible())
            splash = qobject_cast<kv::dlgSplash *>(t);
    QVERIFY(splash);
    // Becomes null when the splash is destroyed, so the wait below asks for more than a hidden
    // window.
    QPointer<kv::dlgSplash> guard(splash);
    QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(splash->Label2->text(), QStringLiteral("Ver2.21"));
    // Until the splash is gone the main window is neither shown nor usable; both change once it
    // closes.
    QVERIFY(!w.isEnabled());
    QVERIFY(!w.isVisible());
    if (click)
        QTest::mouseClick(splash->Label4, Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
    QVERIFY(w.isVisible());
    QVERIFY(w.isEnabled());
}

void tst_Startup::helpAndReadme_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // One message covers a missing help file. A help file that exists but cannot be opened gets
    // the separate noBrowser text, while the readme uses a single text for both failures.
    const QString help = QStringLiteral("ヘルプファイル(kovane.html)が存在しないか\r\nもしくはシステムが HTMLヘルプに対応していません");
    QTest::addColumn<QString>("noBrowser");
    const QString noBrowser = QStringLiteral("ヘルプを表示するブラウザを起動できませんでした.\r\nブラウザが設定されているか確認して下さい.");
    const QString readme = QStringLiteral("readme.txt が存在しないか\r\nもしくはシステム対応していません");
    QTest::newRow("F1 key") << "kovane.html" << "F1" << help << "ヘルプファイルエラー" << noBrowser;
    QTest::newRow("help command") << "kovane.html" << "mnuHelpFile" << help << "ヘルプファイルエラー" << noBrowser;
    QTest::newRow("readme command") << "readme.txt" << "mnuReadme" << readme << "Readme.txtを開く" << readme;
}

void tst_Startup::helpAndReadme()
{
    QFETCH(QString, file);
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, title);
    auto w = start();
    // F1 is sent as a real key press, which needs the active window; the other commands are
    // triggered through their action, found by object name.
    auto run = [&] {
        if (command == QLatin1String("F1")) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            QTest::keyClick(w.get(), Qt::Key_F1);
        } else {
            w->findChild<QAction *>(command)->trigger();
        }
    };
    run();
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, text);
    QCOMPARE(m_boxes->last().title, title);
    QCOMPARE(m_boxes->last().icon(), int(kv::vbCritical));
    // A missing file is noticed before the desktop is asked, so nothing reaches the shell handler.
    QVERIFY(m_opened.isEmpty());
    // The message names the file the program ships.
    QVERIFY(text.contains(file));
    QVERIFY(QFile::exists(QStringLiteral(KOVANE_SOURCE_DIR "/dist/") + file));

    // The shipped file beside the program is handed to the desktop.
    QVERIFY(QFile::copy(QStringLiteral(KOVANE_SOURCE_DIR "/dist/") + file, programFolder() + QLatin1Char('/') + file));
    run();
    // The count is still the 1 from the missing file: a successful launch shows no message.
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_opened, QStringList(programFolder() + QLatin1Char('/') + file));

    // The file is there but no program could be started for it.
    QFETCH(QString, noBrowser);
    // Replaces the recording handler with one that reports failure; cleanup() restores the
    // original in any case.
    kv::platform::setShellHandler([](const QString &) { return false; });
    run();
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->last().text, noBrowser);
    QCOMPARE(m_boxes->last().title, title);
}

void tst_Startup::versionBoxAndWebSite()
{
    auto w = start();
    QStringList seen;
    // Called with the dialog while it is open. The lambda returns an int, so the QCOMPARE macros,
    // which contain a plain return, cannot be used in it; the texts are collected and compared
    // afterwards.
    kvtest::ModalScript modal([&](QDialog *d) {
        auto *about = qobject_cast<kv::frmAbout *>(d);
        seen << d->windowTitle() << about->Label1->text() << about->lblVersion->text()
             << about->lblBuild->text() << about->OKButton->text();
        if (d->parentWidget() != w.get())
            seen << "wrong owner";
        about->OKButton->click();
        return d->result();
    });
    w->findChild<QAction *>(QStringLiteral("mnuVersion"))->trigger();
    QCOMPARE(modal.count(), 1);
    QCOMPARE(seen, QStringList({"Kovane Sheetwise バージョン情報", "Kovane Sheetwise", "Ver 2.21", "Build:35A", "O K"}));

    w->findChild<QAction *>(QStringLiteral("mnuWebSite"))->trigger();
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_opened[0].startsWith(QLatin1String("http://")));
    m_opened.clear();
    // A blank target is ignored silently: no shell call and no message.
    kv::ShellOpen(QStringLiteral("   "));
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_boxes->count(), 0);
}


// A desktop log-out destroys the window without close(): the focus leaves
// its parts while they go, and nothing may reach what is already freed (the
// sanitizer build reports any such read).
void tst_Startup::destroyedWhileShown_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("design pane") << QStringLiteral("rtxDesign");
    QTest::newRow("site tree") << QStringLiteral("tvwFile");
    QTest::newRow("style tree") << QStringLiteral("tvwCSS");
}

void tst_Startup::destroyedWhileShown()
{
    QFETCH(QString, focus);
    auto w = start();
    w->activateWindow();
    // A widget gets keyboard focus only in an active window, so this has to come before
    // setFocus().
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto *part = w->findChild<QWidget *>(focus);
    QVERIFY2(part, qPrintable(focus));
    part->setFocus(Qt::OtherFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return part->hasFocus(); }));
    QPointer<QWidget> alive(part);
    // Destroys the window directly, which bypasses the close handling, while the chosen part still
    // has the focus.
    w.reset();
    QVERIFY(alive.isNull());
    QCOMPARE(m_boxes->count(), 0);
}

// The program as started: whatever the windows wired to the pane on the
// way, the text typed, deleted, saved, undone past the save or set by code
// back to the saved text is not modified: no save prompt, save and undo off.
// Steps: "type:" keys typed, "key:Backspace", "^S" and "^Z" as pressed in
// the pane, "code:" the text set by a program ("code:new" the new document).
void tst_Startup::modifiedStateAfterStart_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("modified");
    QTest::newRow("typed and deleted") << QStringList{"type:x", "key:Backspace"} << QList<int>{-1, 0};
    // Undo works by single characters. After the save at "ab", one undo leaves "a" and typing b
    // restores the saved text, giving 0. Two more undos leave "a" and then nothing, both modified,
    // and typing ab gives 0 again. The state follows the text, not the number of edits.
    QTest::newRow("saved, undone past the save and retyped")
        << QStringList{"type:ab", "^S", "^Z", "type:b", "^Z", "^Z", "type:ab"}
        << QList<int>{-1, 0, -1, 0, -1, -1, 0};
    QTest::newRow("set back by code") << QStringList{"code:<p>", "code:new"} << QList<int>{-1, 0};
}

void tst_Startup::modifiedStateAfterStart()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, modified);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("page.html"));
    kvtest::CommonDialogScript dialogs;
    // The new document has no path yet, so the first save asks for one and gets this answer.
    dialogs.answerFile(saved);

    auto w = start();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    kv::DesignPane *pane = w->rtxDesign;
    pane->setFocus();
    QCOMPARE(w->DocModified, 0);
    // The same two commands in menu, toolbar and popup menu; all five must switch together.
    const QList<QAction *> saveAndUndo = {w->mnuSave, kvtest::toolbarButton(*w, "Save"), w->mnuUndo,
                                          w->PopupMenu()->mnuPopupUndo, kvtest::toolbarButton(*w, "Undo")};
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps[i];
        if (step.startsWith(QLatin1String("type:")))
            QTest::keyClicks(pane, step.mid(5));
        else if (step == QLatin1String("key:Backspace"))
            QTest::keyClick(pane, Qt::Key_Backspace);
        else if (step.startsWith(QLatin1Char('^')))
            QTest::keyClick(pane, step.at(1).toLatin1(), Qt::ControlModifier);
        else if (step == QLatin1String("code:new"))
            pane->setText(kv::DefaultHtmlDocument());
        else
            pane->setText(step.mid(5));
        const QByteArray where = (QString::number(i) + QLatin1Char(' ') + step).toUtf8();
        QVERIFY2(step != QLatin1String("^S") || QFile::exists(saved), where.constData());
        QVERIFY2(w->DocModified == modified[i], where.constData());
        // Save and undo are on exactly while the text is modified (-1). After a save the undo
        // commands are therefore off, yet Ctrl+Z pressed in the pane still goes back past the
        // save, as the second row relies on.
        for (QAction *a : saveAndUndo)
            QVERIFY2(a->isEnabled() == (modified[i] == -1), (where + ' ' + a->objectName().toUtf8()).constData());

        // What 終了 asks first; Cancel keeps the program running.
        kvtest::MsgBoxScript prompt({kv::vbCancel});
        const int answer = w->Svc().ConfirmSaveChanges();
        if (modified[i] == -1) {
            QCOMPARE(answer, 2);
            QCOMPARE(prompt.count(), 1);
            // Until the first save there is no path, and the prompt shows the placeholder for a
            // new document.
            const QString name = mdlCSS::CurrentFilePath.isEmpty() ? QStringLiteral("[新規]") : saved;
            QCOMPARE(prompt.last().text, name + QStringLiteral(" は変更されています.\r\n保存しますか?"));
        } else {
            QCOMPARE(answer, 0);
            QVERIFY2(prompt.count() == 0, where.constData());
        }
    }
    // Back at the saved text, 終了 ends the program without a question.
    w->findChild<QAction *>(QStringLiteral("mnuEnd"))->trigger();
    QVERIFY(!w->isVisible());
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"

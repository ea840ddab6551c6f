/*
 * Drives PreviewController through its two ways of showing a document: inside the window, by
 * writing a temporary copy and loading it into the web view, and outside, by handing the saved
 * file to a chosen browser. The document, its path, its encoding and the browser table are mdlCSS
 * globals, so each test sets those first and then calls the controller. Outward effects go through
 * FakeServices hooks, message boxes are counted by a MsgBoxScript, and a shell script plays the
 * external browser and records its arguments. Pages are loaded by the real web engine, hence the
 * long timeouts.
 */
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "mainwindow/preview.h"
#include "fakeservices.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// Marks the bytes with the code type they were asked for.
QByteArray fakeEncode(const QString &text, int codeType)
{
    // The text "a" with type 3 becomes "<3>a", so one comparison covers both the content and the
    // encoding asked for.
    return "<" + QByteArray::number(codeType) + ">" + text.toUtf8();
}

// Skipping empty parts drops the piece after the final newline, so "1\n/x\n" gives two entries.
QStringList readLines(const QString &path)
{
    return QString::fromUtf8(kvtest::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Each test gets a new folder, buffer, host widget, controller and service set from init(). The
// controller holds on to several of them, so cleanup() takes them down in a fixed order.
class tst_Preview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void previewCopyBytes_data();
    void previewCopyBytes();
    void unwritableFolderReportsError();
    void previewTabShowsStyledPage();
    void firstPreviewKeepsItsWindow();
    void zoomLevels_data();
    void zoomLevels();
    void zoomOutOfRangeReportsError();
    void zoomHoldsAcrossPreviews();
    void delTempFilesKeepsPaths();
    void browserMenuFromTable();
    void browserRefusals_data();
    void browserRefusals();
    void fakeBrowserGetsExactPath_data();
    void fakeBrowserGetsExactPath();
    void defaultBrowserGetsFileUrl();
    void defaultBrowserFailureReportsError();

private:
    QString writeFakeBrowser(const QString &record);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<kv::PlainEditBuffer> m_buffer;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<kv::PreviewController> m_preview;
    std::unique_ptr<kvtest::FakeServices> m_services;
    // Counts calls of the SelectSourceTab service. It goes up when a browser was started and stays
    // at 0 after a refusal or failure.
    int m_sourceTabSelected = 0;
};

void tst_Preview::init()
{
    kvtest::resetSharedState();
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed check in init() makes Qt Test skip the test body, so no test runs without its
    // folder.
    QVERIFY(m_dir->isValid());
    mdlCSS::UserDataFolder = m_dir->filePath(QStringLiteral("user"));
    QDir().mkpath(mdlCSS::UserDataFolder);
    // The line break and the non-ASCII text make changes to line ends or encoding visible in the
    // written bytes.
    m_buffer = std::make_unique<kv::PlainEditBuffer>(QStringLiteral("<html>\r\n本文</html>"));
    // A borrowed pointer: m_buffer stays the owner, and cleanup() clears the global before freeing
    // the buffer.
    mdlCSS::rtxDesign = m_buffer.get();
    m_host = std::make_unique<QWidget>();
    m_preview = std::make_unique<kv::PreviewController>(m_host.get());
    // Plain assignment would build the new object before destroying the old one. Resetting first
    // makes sure that two service sets never overlap.
    m_services.reset();
    m_services = std::make_unique<kvtest::FakeServices>();
    m_preview->setServices(*m_services);
    m_sourceTabSelected = 0;
    m_services->on.SelectSourceTab = [this] { ++m_sourceTabSelected; };
}

void tst_Preview::cleanup()
{
    // The controller goes first because it was built on the host widget and given the services.
    m_preview.reset();
    m_services.reset();
    m_host.reset();
    mdlCSS::rtxDesign = nullptr;
    m_buffer.reset();
    m_dir.reset();
}

// The copy is kvn0temp.html in the document's own folder, or temp.html in the user folder for a
// document that was never saved. Type 4 is encoded as 3, which leaves out the byte order mark.
// Unknown type 9 falls back to 0, and so does the unsaved document even though its type is 3.
void tst_Preview::previewCopyBytes_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<int>("encodedAs");
    QTest::newRow("Shift_JIS") << "site/a.html" << 0 << "site/kvn0temp.html" << 0;
    QTest::newRow("EUC-JP") << "site/a.html" << 1 << "site/kvn0temp.html" << 1;
    QTest::newRow("ISO-2022-JP") << "site/sub/a.html" << 2 << "site/sub/kvn0temp.html" << 2;
    QTest::newRow("UTF-8") << "site/a.html" << 3 << "site/kvn0temp.html" << 3;
    QTest::newRow("UTF-8 with mark written without") << "site/a.html" << 4 << "site/kvn0temp.html" << 3;
    QTest::newRow("unrecognised as Shift_JIS") << "site/a.html" << 9 << "site/kvn0temp.html" << 0;
    QTest::newRow("never saved as Shift_JIS") << "" << 3 << "user/temp.html" << 0;
}

void tst_Preview::previewCopyBytes()
{
    QFETCH(QString, document);
    QFETCH(int, codeType);
    QFETCH(QString, copy);
    QFETCH(int, encodedAs);
    m_services->on.EncodeForPreview = fakeEncode;
    mdlCSS::CodeType = codeType;
    // An empty column leaves CurrentFilePath as the reset left it, which stands for a document
    // never saved.
    if (!document.isEmpty())
        mdlCSS::CurrentFilePath = m_dir->filePath(document);
    const QString copyPath = m_dir->filePath(copy);
    // A stale, longer copy must not leave its tail behind.
    QVERIFY(kvtest::writeFile(copyPath, QByteArray(200, 'x')));

    kvtest::MsgBoxScript boxes;
    m_preview->ShowPreview();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(kvtest::readFile(copyPath), fakeEncode(m_buffer->Text(), encodedAs));
    // A loaded machine may take a while to start the page.
    QTRY_COMPARE_WITH_TIMEOUT(m_preview->wbPreview->url(), QUrl::fromLocalFile(copyPath), 30000);
    // PreviewShown is -1 after success; the error test below expects it to stay 0.
    QCOMPARE(mdlCSS::PreviewShown, -1);
    // The path is recorded only for a copy beside a saved document. The one in the user folder
    // leaves PreviewTempPath empty.
    QCOMPARE(m_preview->PreviewTempPath, document.isEmpty() ? QString() : copyPath);
}

void tst_Preview::unwritableFolderReportsError()
{
    kvtest::MsgBoxScript boxes;
    // The parent folders do not exist and ShowPreview does not create them, so opening the copy
    // for writing fails.
    mdlCSS::CurrentFilePath = m_dir->filePath(QStringLiteral("missing/folder/a.html"));
    m_preview->ShowPreview();
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.last().text.contains(QStringLiteral("Main.ShowPreview")));
    QCOMPARE(mdlCSS::PreviewShown, 0);

    // A never saved document without the per-user folder writes nothing.
    boxes.clear();
    mdlCSS::CurrentFilePath.clear();
    // Joining an empty folder with the file name would give "/temp.html" in the root folder, which
    // is the path checked at the end.
    mdlCSS::UserDataFolder.clear();
    m_preview->ShowPreview();
    QCOMPARE(boxes.count(), 1);
    QVERIFY(!QFile::exists(QStringLiteral("/temp.html")));
}

void tst_Preview::previewTabShowsStyledPage()
{
    // A folder name that breaks an address built by joining text.
    const QString folder = m_dir->filePath(QStringLiteral("my site #1 100% ?"));
    // In an address, # starts the fragment, ? starts the query and % starts an escape, so each of
    // them would cut or alter a path that was not encoded.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(kvtest::writeFile(folder + QStringLiteral("/style.css"), "body { color: rgb(1, 2, 3); }"));
    mdlCSS::CurrentFilePath = folder + QStringLiteral("/page.html");
    mdlCSS::DocKind = 0;
    // The relative style sheet link resolves only if the page is loaded from the document's own
    // folder, so the colour read later proves where the copy lies.
    m_buffer->setText(QStringLiteral("<html><head><title>見本ページ</title>\r\n"
                                     "<link rel=\"stylesheet\" href=\"style.css\"></head>\r\n"
                                     "<body>本文</body></html>"));
    m_host->resize(400, 300);
    m_host->show();
    // Keyboard focus needs an active window, and the status panel check below depends on focus.
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    StatusPanels panels;
    // Panel 1 starts with a text so that its clearing can be seen.
    panels.setPanelText(1, QStringLiteral("3行目"));
    mdlCSS::StatusBar1 = &panels;

    // The spy is connected before ShowPreview() so that no load signal is missed.
    QSignalSpy loaded(m_preview->wbPreview, &QWebEngineView::loadFinished);
    m_preview->pane()->show();
    m_preview->ShowPreview();
    m_preview->pane()->setFocus();
    // wait() reports only signals that arrive while it waits. The count covers a load that had
    // finished before.
    QVERIFY(loaded.wait(60000) || loaded.count() > 0);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(m_preview->wbPreview->title(), QStringLiteral("見本ページ"));
    // The preview has the focus, so no line number is shown.
    QCOMPARE(panels.panelText(1), QString());

    QVariant color;
    // The script runs in another process and answers through the callback, so the colour stays
    // invalid until the event loop has delivered the result.
    m_preview->wbPreview->page()->runJavaScript(
        QStringLiteral("getComputedStyle(document.body).color"), [&](const QVariant &v) { color = v; });
    QTRY_VERIFY_WITH_TIMEOUT(color.isValid(), 10000);
    QCOMPARE(color.toString(), QStringLiteral("rgb(1, 2, 3)"));

    // The copy beside the document lives until the temporary files go.
    const QString copy = m_preview->PreviewTempPath;
    QVERIFY(QFile::exists(copy));
    m_preview->DelTempFiles();
    QVERIFY(!QFile::exists(copy));
    // The panels are a local object, so the global pointer to them is cleared before they go out
    // of scope.
    mdlCSS::StatusBar1 = nullptr;
}

// The engine starts with the first preview, after the window has shown; the
// view's stand-in surface, there before the show, has the window made for a
// render widget, so the first preview neither makes the window again (black,
// placed anew) nor takes the activation from it.
void tst_Preview::firstPreviewKeepsItsWindow()
{
    QVERIFY(!m_host->isVisible());
    // The view gets a focus proxy once the engine has made its render widget; none here means that
    // the engine has not started for this view.
    QVERIFY(!m_preview->wbPreview->focusProxy());
    QVERIFY(m_preview->wbPreview->findChild<QQuickWidget *>());
    m_host->resize(400, 300);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    // Id, handle and surface type are taken after the show and before the first preview. A window
    // that was made again would differ in at least one of them.
    const WId id = m_host->winId();
    const QWindow *handle = m_host->windowHandle();
    const auto surface = handle->surfaceType();

    mdlCSS::DocKind = 0;
    QSignalSpy loaded(m_preview->wbPreview, &QWebEngineView::loadFinished);
    m_preview->pane()->show();
    m_preview->ShowPreview();
    QVERIFY(loaded.wait(60000) || loaded.count() > 0);
    // CurrentFilePath was not set, so the page comes from temp.html in the user folder.
    QTRY_COMPARE_WITH_TIMEOUT(m_preview->wbPreview->url(),
                              QUrl::fromLocalFile(mdlCSS::UserDataFolder + QStringLiteral("/temp.html")), 30000);
    QCOMPARE(m_host->winId(), id);
    QCOMPARE(m_host->windowHandle(), handle);
    QCOMPARE(handle->surfaceType(), surface);
    QVERIFY(m_host->isActiveWindow());
}

void tst_Preview::zoomLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("factor");
    QTest::newRow("smallest") << 0 << 0.8;
    QTest::newRow("small") << 1 << 0.9;
    QTest::newRow("medium") << 2 << 1.0;
    QTest::newRow("large") << 3 << 1.2;
    QTest::newRow("largest") << 4 << 1.4;
}

void tst_Preview::zoomLevels()
{
    QFETCH(int, level);
    QFETCH(double, factor);
    kvtest::MsgBoxScript boxes;
    // Starts from another level so that a call without effect cannot pass. Medium equals the
    // view's default factor of 1.0, so that row starts from level 4, the others from level 2.
    m_preview->SetWBFontSize(level == 2 ? 4 : 2);
    m_preview->SetWBFontSize(level);
    QCOMPARE(m_preview->wbPreview->zoomFactor(), factor);
    QCOMPARE(boxes.count(), 0);
}

// Level 5 is one past the last. It is reported in a box and the factor stays at the 0.9 set by
// level 1.
void tst_Preview::zoomOutOfRangeReportsError()
{
    kvtest::MsgBoxScript boxes;
    m_preview->SetWBFontSize(1);
    m_preview->SetWBFontSize(5);
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.last().text.contains(QStringLiteral("main.SetWBFontSize")));
    QCOMPARE(m_preview->wbPreview->zoomFactor(), 0.9);
}

// The level is chosen before any page exists and must survive the first load as well as a second
// one.
void tst_Preview::zoomHoldsAcrossPreviews()
{
    mdlCSS::CurrentFilePath = m_dir->filePath(QStringLiteral("a.html"));
    m_host->show();
    m_preview->SetWBFontSize(4);
    for (int i = 0; i < 2; ++i) {
        // A new spy for each round starts at zero, so the first load cannot count for the second.
        QSignalSpy loaded(m_preview->wbPreview, &QWebEngineView::loadFinished);
        m_preview->ShowPreview();
        QVERIFY(loaded.wait(60000) || loaded.count() > 0);
        QCOMPARE(m_preview->wbPreview->zoomFactor(), 1.4);
    }
}

// Deleting the files leaves both path fields filled, so a later call meets paths whose files are
// gone. That call, and one with an empty path, must pass quietly.
void tst_Preview::delTempFilesKeepsPaths()
{
    const QString preview = m_dir->filePath(QStringLiteral("kvn0temp.html"));
    const QString conv = m_dir->filePath(QStringLiteral("kvn1temp.html"));
    QVERIFY(kvtest::writeFile(preview, "p"));
    QVERIFY(kvtest::writeFile(conv, "c"));
    m_preview->PreviewTempPath = preview;
    m_preview->ConvTempPath = conv;
    m_preview->DelTempFiles();
    QVERIFY(!QFile::exists(preview));
    QVERIFY(!QFile::exists(conv));
    QCOMPARE(m_preview->PreviewTempPath, preview);
    QCOMPARE(m_preview->ConvTempPath, conv);
    // Missing files and empty paths are no failure.
    m_preview->DelTempFiles();
    m_preview->PreviewTempPath.clear();
    m_preview->DelTempFiles();
}

void tst_Preview::browserMenuFromTable()
{
    mdlCSS::BrowserNames[0] = QStringLiteral("Firefox");
    mdlCSS::BrowserNames[1] = QStringLiteral("Chromium");
    // Slot 2 is empty, and the menu stops at the first empty name, so this entry must not appear.
    mdlCSS::BrowserNames[3] = QStringLiteral("behind a gap");
    QMenu menu;
    m_preview->attachBrowserMenu(&menu);
    QStringList texts;
    for (QAction *a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, QStringList({"InternetExplorer", "Firefox", "Chromium", "-",
                                 "登録ブラウザの追加/削除(&A)..."}));
    // One fixed entry plus two from the table. Entry 0 is the default browser and entry n belongs
    // to table slot n - 1; the separator and the last item are not counted.
    QCOMPARE(m_preview->mnuWB().size(), 3);

    // Rebuilt from the table in place, before the separator.
    mdlCSS::BrowserNames[0] = QStringLiteral("Opera");
    // Clearing slot 1 moves the gap forward, so the list shrinks to one browser and no old entry
    // may stay behind.
    mdlCSS::BrowserNames[1].clear();
    m_preview->SetWBMenu();
    texts.clear();
    for (QAction *a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, QStringList({"InternetExplorer", "Opera", "-", "登録ブラウザの追加/削除(&A)..."}));
}

// Writes an executable shell script that stores the number of its arguments and then each argument
// on its own line. The blank in the script's name also checks that a program path is not split.
QString tst_Preview::writeFakeBrowser(const QString &record)
{
    const QString script = m_dir->filePath(QStringLiteral("fake browser"));
    // The output goes to a .part file that is renamed when complete, so a test that sees the
    // record can read it whole.
    const QByteArray body = "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                            + record.toUtf8() + "'.part\nmv '" + record.toUtf8() + "'.part '"
                            + record.toUtf8() + "'\n";
    kvtest::writeFile(script, body);
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// In the text column @ stands for the temporary folder. The first four rows use a working program,
// so the refusal comes from the document; the last three have a good document and an unusable
// program. A changed file is named relative to the site folder if one is set, as in sub/a.html,
// and by its full path otherwise.
void tst_Preview::browserRefusals_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("docKind");
    QTest::addColumn<int>("modified");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    const QString check = QStringLiteral("ブラウザで確認");
    const QString changed = QStringLiteral("変更保存確認");
    const QString external = QStringLiteral("外部プログラム");
    const QString notFound = QStringLiteral("指定されたプログラム Fake が見つかりませんでした.");
    QTest::newRow("never saved") << "" << 0 << 0 << "" << "fake" << check
                                 << QStringLiteral("ファイルを保存して下さい.") << int(kv::vbInformation);
    QTest::newRow("not HTML") << "site/a.css" << 1 << 0 << "" << "fake" << check
                              << QStringLiteral("HTMLファイルではありません.") << int(kv::vbInformation);
    QTest::newRow("modified in a site") << "site/sub/a.html" << 0 << -1 << "site/" << "fake" << changed
                                        << QStringLiteral("sub/a.html は変更されています.\r\n上書き保存してください.")
                                        << int(kv::vbInformation);
    QTest::newRow("modified without site") << "site/a.html" << 0 << -1 << "" << "fake" << changed
                                           << QStringLiteral("@site/a.html は変更されています.\r\n上書き保存してください.")
                                           << int(kv::vbInformation);
    QTest::newRow("program removed") << "site/a.html" << 0 << 0 << "" << "gone" << external << notFound
                                     << int(kv::vbCritical);
    QTest::newRow("program not executable") << "site/a.html" << 0 << 0 << "" << "plain" << external
                                            << notFound << int(kv::vbCritical);
    QTest::newRow("program is a folder") << "site/a.html" << 0 << 0 << "" << "folder" << external
                                         << notFound << int(kv::vbCritical);
}

void tst_Preview::browserRefusals()
{
    QFETCH(QString, document);
    QFETCH(int, docKind);
    QFETCH(int, modified);
    QFETCH(QString, site);
    QFETCH(QString, program);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, icon);
    const QString record = m_dir->filePath(QStringLiteral("record.txt"));
    const QString fake = writeFakeBrowser(record);
    const QString plain = m_dir->filePath(QStringLiteral("plain"));
    // Written without the execute permission that writeFakeBrowser() sets, so the file exists but
    // cannot be started.
    QVERIFY(kvtest::writeFile(plain, "#!/bin/sh\n"));
    const QString programs[][2] = {{"fake", fake},
                                   {"gone", m_dir->filePath(QStringLiteral("gone"))},
                                   {"plain", plain},
                                   {"folder", m_dir->path()}};
    for (const auto &p : programs)
        if (p[0] == program)
            mdlCSS::BrowserPaths[0] = p[1];
    mdlCSS::BrowserNames[0] = QStringLiteral("Fake");
    if (!document.isEmpty())
        mdlCSS::CurrentFilePath = m_dir->filePath(document);
    if (!site.isEmpty())
        mdlCSS::LocalSiteFolder = m_dir->filePath(site);
    mdlCSS::DocKind = docKind;
    m_services->on.DocModified = [&] { return modified; };
    text.replace(QLatin1Char('@'), m_dir->path() + QLatin1Char('/'));

    kvtest::MsgBoxScript boxes;
    // Entry 1 starts the program in slot 0, the one filled above.
    m_preview->mnuWB_Click(1);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, title);
    QCOMPARE(boxes.last().text, text);
    QCOMPARE(boxes.last().icon(), icon);
    QCOMPARE(m_sourceTabSelected, 0);
    // A program started in spite of the refusal would need a moment to write its record, so
    // checking at once would prove nothing.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(record));
}

// These names would be split, unquoted or executed if the command went through a shell.
void tst_Preview::fakeBrowserGetsExactPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "page.html";
    QTest::newRow("blank") << "my page.html";
    QTest::newRow("quotes") << "it's \"quoted\".html";
    QTest::newRow("command substitution") << "$(touch pwned) `touch pwned2`.html";
}

void tst_Preview::fakeBrowserGetsExactPath()
{
    QFETCH(QString, name);
    const QString record = m_dir->filePath(QStringLiteral("record.txt"));
    mdlCSS::BrowserNames[0] = QStringLiteral("Other");
    mdlCSS::BrowserNames[1] = QStringLiteral("Fake");
    // A path that cannot run sits in slot 0, so mixing up menu position and table slot would fail
    // instead of passing by chance.
    mdlCSS::BrowserPaths[0] = QStringLiteral("/nonexistent");
    mdlCSS::BrowserPaths[1] = writeFakeBrowser(record);
    mdlCSS::CurrentFilePath = m_dir->filePath(name);
    QVERIFY(kvtest::writeFile(mdlCSS::CurrentFilePath, "<html></html>"));
    QMenu menu;
    m_preview->attachBrowserMenu(&menu);

    kvtest::MsgBoxScript boxes;
    m_preview->mnuWB().at(2)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    // One argument, equal to the full path. Split at the blank, "my page.html" would have been
    // recorded as 2 arguments.
    QCOMPARE(readLines(record), QStringList({"1", mdlCSS::CurrentFilePath}));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(m_sourceTabSelected, 1);
    // A shell would have run touch and left this file in the working directory or beside the page,
    // so both places are checked.
    QVERIFY(!QFile::exists(QStringLiteral("pwned")));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("pwned"))));
}

void tst_Preview::defaultBrowserGetsFileUrl()
{
    // The # and % must be escaped in the URL, and toLocalFile() has to give back the same path.
    mdlCSS::CurrentFilePath = m_dir->filePath(QStringLiteral("a #1%.html"));
    QList<QUrl> opened;
    // Returning true reports a successful start, which is what lets the source tab be selected
    // afterwards.
    m_services->on.OpenDefaultBrowser = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    kvtest::MsgBoxScript boxes;
    m_preview->mnuWB_Click(0);
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(mdlCSS::CurrentFilePath)});
    QCOMPARE(opened.first().toLocalFile(), mdlCSS::CurrentFilePath);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(m_sourceTabSelected, 1);
}

// A false result from the service leads to one message box and leaves the source tab alone.
void tst_Preview::defaultBrowserFailureReportsError()
{
    mdlCSS::CurrentFilePath = m_dir->filePath(QStringLiteral("a.html"));
    m_services->on.OpenDefaultBrowser = [](const QUrl &) { return false; };
    kvtest::MsgBoxScript boxes;
    m_preview->mnuWB_Click(0);
    // Said plainly, not as an unexpected error.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("既定のブラウザを起動できませんでした.\r\nブラウザが設定されているか確認して下さい."));
    QCOMPARE(boxes.last().title, QStringLiteral("ブラウザで確認"));
    QCOMPARE(boxes.last().icon(), int(kv::vbCritical));
    QCOMPARE(m_sourceTabSelected, 0);
}

int main(int argc, char *argv[])
{
    // Web engine views need shared OpenGL contexts, and the attribute takes effect only if set
    // before the application object exists. That is why main() is written out instead of using
    // QTEST_MAIN.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_Preview t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_preview.moc"

/*
 * Drives the document commands of a real main form against files in a temporary folder, and checks
 * what ends up on disk, in the editor and in the shared mdlCSS values. init() builds a fresh form
 * for each data row, with scripted message boxes and file dialogs in place of the user, and open()
 * plays a click in the site tree. A typical test writes a file from page() and encoded(), opens
 * it, edits through the design pane, runs a command and compares state() with a literal or an
 * earlier snapshot. Answers must be queued before the command that uses them, because the command
 * runs to its end in one call.
 */
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "editor/designpane.h"
#include "mainwindow/dlgencode.h"
#include "mainwindow/documents.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/sites.h"
#include "fakeservices.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <memory>

using kv::DocumentManager;

namespace {

// The body holds text that is awkward to encode: in Shift_JIS the second byte of 表 is 0x5C, a
// backslash, and the kana are half-width. <p> stands on the seventh CRLF line, and the messages in
// refusedEncoding_data() rely on that, so a line added above it means changing them too.
QString page(const QString &charset)
{
    return QStringLiteral("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=")
           + charset
           + QStringLiteral("\">\r\n<title>日本語のページ</title>\r\n</head>\r\n<body>\r\n"
                            "<p>ｶﾀｶﾅと漢字「表」～</p>\r\n</body>\r\n</html>\r\n");
}

// Code types are 0 Shift_JIS, 1 EUC-JP, 2 ISO-2022-JP, 3 UTF-8 and 4 UTF-8 with a byte-order mark.
// The mark is put in front of EncodeText()'s bytes here, so type 4 gives EF BB BF and then the
// text.
QByteArray encoded(const QString &text, int codeType)
{
    QByteArray b = kv::EncodeText(text, codeType).bytes;
    return codeType == 4 ? QByteArray("\xEF\xBB\xBF") + b : b;
}

} // namespace

class tst_Documents : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newDocuments();
    void roundTrip_data();
    void roundTrip();
    void savePrompt_data();
    void savePrompt();
    void refusedEncoding_data();
    void refusedEncoding();
    void failedWrite_data();
    void failedWrite();
    void failedLoad();
    void unreadableFileChangesNothing();
    void undecodableBytesToldOnce();
    void openDialog();
    void saveAsDialog();
    void encodeCommand();

private:
    QString site() const { return m_dir->path() + QStringLiteral("/site/"); }
    void open(const QString &name);
    // Snapshot of what a refused or failed command must leave alone. It is filled by position from
    // brace lists, so the order of the members has to match state() and the literals in the tests.
    // Values outside it, such as SelStart and XhtmlMode, need checks of their own.
    struct State
    {
        QString path, text, caption, panel;
        int kind, code, modified;
        // Both QCOMPARE and the plain QVERIFY(state() == before) go through this operator, so a
        // new member has no effect until it is compared here.
        bool operator==(const State &o) const
        {
            return path == o.path && text == o.text && caption == o.caption && panel == o.panel && kind == o.kind
                   && code == o.code && modified == o.modified;
        }
    };
    State state() const
    {
        // Panel 4 of the status bar shows the label of the encoding. DocModified is -1 or 0 and is
        // kept as an int, so the tests compare the exact value.
        return {mdlCSS::CurrentFilePath, m_main->rtxDesign->Text(), m_main->windowTitle(),
                m_main->StatusBar1->panelText(4), mdlCSS::DocKind, mdlCSS::CodeType, m_main->DocModified};
    }
    DocumentManager &docs() { return *m_main->Documents; }

    // Not reset in cleanup(): the folder stays until the next init() replaces it or the test
    // object is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<kv::frmMain> m_main;
    std::unique_ptr<kvtest::FakeServices> m_services;
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kvtest::CommonDialogScript> m_files;
    QStringList m_selectedNodes;
};

// QtTest calls this before each test function and each data row, on the same object, so the shared
// state and the recorded nodes must be cleared here. The two scripts are made before the form and
// dropped after it, which keeps them in place for its whole life. The site settings come before
// SetDefaultHtml(), which leaves the test with an unmodified HTML document that has no file.
void tst_Documents::init()
{
    kvtest::resetSharedState();
    m_dir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(site());
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_files = std::make_unique<kvtest::CommonDialogScript>();
    m_main = std::make_unique<kv::frmMain>();
    m_services = std::make_unique<kvtest::FakeServices>(*m_main);
    mdlCSS::LocalSiteFolder = site();
    mdlCSS::MyDocumentsFolder = m_dir->path();
    // Flags of this kind are -1 for true and 0 for false. With 0 the open command refuses to
    // start, as openDialog() shows.
    m_main->Sites->SiteOpen = -1;
    m_selectedNodes.clear();
    m_services->on.SelectFileNode = [this](const QString &p) { m_selectedNodes << p; };
    docs().SetDefaultHtml();
}

// The reverse of the order in init(): the fake services were built on *m_main, so they have to go
// before the form does.
void tst_Documents::cleanup()
{
    m_services.reset();
    m_main.reset();
    m_files.reset();
    m_boxes.reset();
}

// Builds the node that the site tree would hand over and runs the click handler. The name is
// relative to the site: "dir/page.html" gives the text "page.html" and the full path
// "site\dir\page.html". Without a slash lastIndexOf() is -1, so mid(0) keeps the whole name.
void tst_Documents::open(const QString &name)
{
    kv::FileNode node;
    node.text = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    node.fullPath = QStringLiteral("site\\") + QString(name).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // roundTrip() expects to find this number again in FileNodeIndex.
    node.index = 5;
    docs().tvwFile_NodeClick(node);
}

void tst_Documents::newDocuments()
{
    // A style sheet is opened first so that there is a path, a text and a DocKind of 1 to put
    // back. Straight after init() the reset below would change nothing and prove nothing.
    kvtest::writeFile(site() + QStringLiteral("a.css"), "p { color : red ; }\r\n");
    open(QStringLiteral("a.css"));
    QCOMPARE(mdlCSS::DocKind, 1);

    docs().SetDefaultHtml();
    QCOMPARE(m_main->rtxDesign->Text(), kv::DefaultHtmlDocument());
    // The parentheses around State{...} are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    QCOMPARE(state(), (State{QString(), kv::DefaultHtmlDocument(), QStringLiteral("Kovane Sheetwise  [新規]"),
                             QStringLiteral("Shift_JIS"), 0, 0, 0}));
    QCOMPARE(m_main->rtxDesign->SelStart(), 0);

    docs().NewCssDocument();
    QCOMPARE(state(), (State{QString(), QStringLiteral("@charset \"Shift_JIS\";\r\n"),
                             QStringLiteral("Kovane Sheetwise  [新規(CSS)]"), QStringLiteral("Shift_JIS"), 1, 0, 0}));
    // The caret stands at the end of the text: 8 characters for @charset, 1 blank, 11 for the
    // quoted name, 1 semicolon and 2 for CRLF make 23. saveAsDialog() relies on this when it types
    // a rule.
    QCOMPARE(m_main->rtxDesign->SelStart(), 23);

    // Not modified: the new-document commands go on without a question.
    docs().mnuNewHtml_Click();
    QCOMPARE(mdlCSS::DocKind, 0);
    QCOMPARE(m_boxes->count(), 0);
}

void tst_Documents::roundTrip_data()
{
    QTest::addColumn<int>("fileCode");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("panel");
    // Code type after the first save. It differs from fileCode only in the last row, where 4
    // becomes 3 because the mark is not written back.
    QTest::addColumn<int>("savedCode");
    QTest::newRow("Shift_JIS") << 0 << QStringLiteral("Shift_JIS") << QStringLiteral("Shift_JIS") << 0;
    // The panel has short labels of its own, EUC for EUC-JP and JIS for ISO-2022-JP, while the
    // charset column is the name that goes into the page.
    QTest::newRow("EUC-JP") << 1 << QStringLiteral("EUC-JP") << QStringLiteral("EUC") << 1;
    QTest::newRow("ISO-2022-JP") << 2 << QStringLiteral("iso-2022-jp") << QStringLiteral("JIS") << 2;
    QTest::newRow("UTF-8") << 3 << QStringLiteral("utf-8") << QStringLiteral("UTF-8") << 3;
    QTest::newRow("UTF-8 with byte-order mark") << 4 << QStringLiteral("utf-8") << QStringLiteral("UTF-8") << 3;
}

// Takes one file through opening, an unchanged save, an edited save and a reopening. The expected
// bytes come from encoded() on the same text, so a save is checked on disk and not just through
// the editor.
void tst_Documents::roundTrip()
{
    QFETCH(int, fileCode);
    QFETCH(QString, charset);
    QFETCH(QString, panel);
    QFETCH(int, savedCode);
    const QString text = page(charset);
    const QString path = site() + QStringLiteral("dir/page.html");
    const QByteArray original = encoded(text, fileCode);
    kvtest::writeFile(path, original);

    open(QStringLiteral("dir/page.html"));
    QCOMPARE(state(), (State{path, text, QStringLiteral("Kovane Sheetwise  [dir/page.html]"), panel, 0, fileCode, 0}));
    QCOMPARE(mdlCSS::FileNodeIndex, 5);
    QCOMPARE(m_main->rtxDesign->SelStart(), 0);
    QCOMPARE(m_boxes->count(), 0);

    // Unchanged: the same bytes (a byte-order mark is dropped).
    docs().mnuSave_Click();
    // mid(3) cuts off the three bytes of the mark. In the other rows the file has to be byte for
    // byte what was opened.
    QCOMPARE(kvtest::readFile(path), fileCode == 4 ? original.mid(3) : original);
    QCOMPARE(mdlCSS::CodeType, savedCode);
    // A single entry means that the save selected the file in the tree and the opening before it
    // did not.
    QCOMPARE(m_selectedNodes, QStringList{path});

    // Edited: the new text in the document's encoding.
    auto *pane = m_main->rtxDesign;
    // 表 occurs once in page(), so replacing this one selected character gives the same text as the
    // replace() over the whole page further down.
    const int at = int(text.indexOf(QStringLiteral("表")));
    pane->setSelStart(at);
    pane->setSelLength(1);
    pane->setSelText(QStringLiteral("裏面"));
    QCOMPARE(m_main->DocModified, -1);
    docs().mnuSave_Click();
    const QString edited = QString(text).replace(QStringLiteral("表"), QStringLiteral("裏面"));
    QCOMPARE(kvtest::readFile(path), encoded(edited, savedCode));
    QCOMPARE(state(), (State{path, edited, QStringLiteral("Kovane Sheetwise  [dir/page.html]"), panel, 0, savedCode, 0}));

    // Reopened: the edited text, and no conversion copy beside the file.
    docs().SetDefaultHtml();
    open(QStringLiteral("dir/page.html"));
    QCOMPARE(m_main->rtxDesign->Text(), edited);
    QCOMPARE(mdlCSS::CodeType, savedCode);
    QVERIFY(!QFile::exists(site() + QStringLiteral("dir/kvn1temp.html")));
    QCOMPARE(m_boxes->count(), 0);
}

void tst_Documents::savePrompt_data()
{
    QTest::addColumn<bool>("saved");          // the document has a file
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAsPath");  // answer of the save dialog
    // What ConfirmSaveChanges() returns: 1 after a successful save, 0 after No, and 2 when the
    // caller has to stop. Cancel, a cancelled save dialog and, as refusedEncoding() shows, a
    // refused save all give 2.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("modifiedAfter");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes writes the file") << true << int(kv::vbYes) << QString() << 1 << 0 << true;
    // The caller drops the changes when it replaces the text; until then the
    // text stays modified (a later step may still stop).
    QTest::newRow("no lets the caller go on") << true << int(kv::vbNo) << QString() << 0 << -1 << false;
    QTest::newRow("cancel stops") << true << int(kv::vbCancel) << QString() << 2 << -1 << false;
    QTest::newRow("yes on a new document saves as") << false << int(kv::vbYes) << QStringLiteral("new.html") << 1 << 0
                                                    << true;
    QTest::newRow("yes then cancelled save dialog stops") << false << int(kv::vbYes) << QString() << 2 << -1 << false;
}

// Works on one of two documents: an EUC-JP file opened from the site, or the new page left by
// init(), which is Shift_JIS and has no path yet. Both are edited, so the prompt has a reason to
// appear.
void tst_Documents::savePrompt()
{
    QFETCH(bool, saved);
    QFETCH(int, answer);
    QFETCH(QString, saveAsPath);
    QFETCH(int, result);
    QFETCH(int, modifiedAfter);
    QFETCH(bool, written);
    const QByteArray original = encoded(page(QStringLiteral("EUC-JP")), 1);
    QString path = site() + QStringLiteral("page.html");
    if (saved) {
        kvtest::writeFile(path, original);
        open(QStringLiteral("page.html"));
    } else {
        path = site() + saveAsPath;
        // A null string makes the scripted save dialog come back as cancelled.
        m_files->answerFile(saveAsPath.isEmpty() ? QString() : path);
    }
    // The last save was in another encoding: the prompt writes the document's own.
    mdlCSS::SaveCodeType = 3;
    m_main->rtxDesign->setSelStart(0);
    m_main->rtxDesign->setSelText(QStringLiteral("<!-- 追記 -->"));
    const QString text = m_main->rtxDesign->Text();
    m_boxes->answer(answer);

    QCOMPARE(docs().ConfirmSaveChanges(), result);
    // The first box is the prompt itself, whatever the save may show after it.
    const kv::MsgBoxRequest box = m_boxes->shown().first();
    // A document without a file goes by [新規], the same name as in the window caption.
    QCOMPARE(box.text, (saved ? QStringLiteral("page.html") : QStringLiteral("[新規]"))
                           + QStringLiteral(" は変更されています.\r\n保存しますか?"));
    QCOMPARE(box.title, QStringLiteral("変更保存確認"));
    QCOMPARE(box.style, int(kv::vbYesNoCancel | kv::vbQuestion));
    QCOMPARE(m_main->DocModified, modifiedAfter);
    QCOMPARE(m_main->rtxDesign->Text(), text);
    // Type 1 is expected for the opened file and 0 for the new one. Had the prompt used the 3 in
    // SaveCodeType, the Japanese text would be UTF-8 on disk and the bytes would differ.
    if (written)
        QCOMPARE(kvtest::readFile(path), encoded(text, saved ? 1 : 0));
    else
        QCOMPARE(kvtest::readFile(path), saved ? original : QByteArray());
}

void tst_Documents::refusedEncoding_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("message");
    QTest::newRow("Hangul in Shift_JIS") << 0 << QStringLiteral("한")
                                         << QStringLiteral("文字コード Shift_JIS では保存できない文字が 1 文字あります.\r\n"
                                                           "7 行目: 「한」(U+D55C)\r\nファイルは保存されていません.");
    // The emoji takes two UTF-16 units in the QString, yet it must count as one character and
    // appear as U+1F600, not as its surrogates.
    QTest::newRow("emoji in EUC-JP") << 1 << QStringLiteral("😀")
                                     << QStringLiteral("文字コード EUC-JP では保存できない文字が 1 文字あります.\r\n"
                                                       "7 行目: 「😀」(U+1F600)\r\nファイルは保存されていません.");
    // 丂 belongs to JIS X 0212, while ISO-2022-JP with ESC $ B reaches JIS X 0208, which does not
    // have it.
    QTest::newRow("JIS X 0212 in ISO-2022-JP") << 2 << QStringLiteral("丂")
                                               << QStringLiteral("文字コード ISO-2022-JP では保存できない文字が 1 文字あります.\r\n"
                                                                 "7 行目: 「丂」(U+4E02)\r\nファイルは保存されていません.");
    // Written as it is, ESC $ B would switch the reader's mode.
    QTest::newRow("ESC in ISO-2022-JP") << 2 << QStringLiteral("\u001B$B")
                                        << QStringLiteral("文字コード ISO-2022-JP では保存できない文字が 1 文字あります.\r\n"
                                                          "7 行目: 「」(U+001B)\r\nファイルは保存されていません.");
}

void tst_Documents::refusedEncoding()
{
    QFETCH(int, code);
    QFETCH(QString, character);
    QFETCH(QString, message);
    const QString path = site() + QStringLiteral("page.html");
    // The page declares the charset x, which names no encoding, and still the message has to name
    // the row's encoding after the file is opened.
    const QByteArray original = encoded(page(QStringLiteral("x")), code);
    kvtest::writeFile(path, original);
    open(QStringLiteral("page.html"));
    auto *pane = m_main->rtxDesign;
    // 3 is the length of <p>, so the character lands right behind the tag.
    pane->setSelStart(int(pane->Text().indexOf(QStringLiteral("<p>"))) + 3);
    pane->setSelText(character);
    const State before = state();
    m_boxes->clear();

    docs().mnuSave_Click();
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, message);
    QCOMPARE(m_boxes->last().title, QStringLiteral("ファイルの保存"));
    // The refusal has to come before the file is touched. A write that stopped halfway would cost
    // the author the last good copy.
    QCOMPARE(kvtest::readFile(path), original);
    QVERIFY(state() == before);
    QCOMPARE(m_main->DocModified, -1);
    // The save prompt does not count it as saved.
    m_boxes->answer(kv::vbYes);
    // Yes runs into the same refusal, so the result is 2 and the caller must not replace the text.
    QCOMPARE(docs().ConfirmSaveChanges(), 2);
}

void tst_Documents::failedWrite_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("below");    // save as: the folder the new file goes into
    QTest::addColumn<QString>("reason");   // the box's last line
    // The rows take the last line of the box from three sources: an English text from Qt, the
    // system's text for ENOTDIR, and the program's own Japanese text for a missing path. Asking
    // qt_error_string() keeps the second row free of the system's wording.
    QTest::newRow("save onto a folder") << false << QString() << QStringLiteral("Filename refers to a directory");
    QTest::newRow("save as below a file") << true << QStringLiteral("file") << qt_error_string(ENOTDIR);
    QTest::newRow("save as into a missing folder")
        << true << QStringLiteral("gone") << QStringLiteral("ファイルまたはフォルダが見つかりません.");
}

void tst_Documents::failedWrite()
{
    QFETCH(bool, saveAs);
    QFETCH(QString, below);
    QFETCH(QString, reason);
    const QString path = site() + QStringLiteral("page.html");
    kvtest::writeFile(path, encoded(page(QStringLiteral("EUC-JP")), 1));
    open(QStringLiteral("page.html"));
    m_main->rtxDesign->setSelStart(0);
    m_main->rtxDesign->setSelText(QStringLiteral("x"));
    QString target = path;
    if (saveAs) {
        // Written in both save-as rows. In one it is the supposed parent folder of file/new.html,
        // in the other it just lies beside page.html while the folder "gone" is missing, so the
        // listing at the end names it in both.
        kvtest::writeFile(site() + QStringLiteral("file"), "x");
        target = site() + below + QStringLiteral("/new.html");
        m_files->answerFile(target);
    } else {
        // The file was replaced by a folder behind the program's back.
        QFile::remove(path);
        QDir().mkpath(path);
    }
    // Taken after the edit, with modified at -1, so a failed save that cleared the flag would be
    // noticed.
    const State before = state();
    m_boxes->clear();

    if (saveAs)
        QVERIFY(!docs().SaveFileAs());
    else
        QVERIFY(!docs().WriteFile());
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("ファイルの保存"));
    QCOMPARE(m_boxes->last().text, QStringLiteral("ファイルを保存できませんでした.\r\n") + target + QStringLiteral("\r\n") + reason);
    QVERIFY(state() == before);
    // The plain files left in the site, sorted by name. After the plain save the list is empty
    // because page.html is now a folder. A temporary file left behind by the failed write would
    // show up here.
    const QStringList files = saveAs ? QStringList{"file", "page.html"} : QStringList{};
    QCOMPARE(QDir(site()).entryList(QDir::Files), files);
}

// A file the author may not read, clicked in the site tree: said plainly,
// before any save prompt, and the edited document stays as it was.
void tst_Documents::unreadableFileChangesNothing()
{
    const QString locked = site() + QStringLiteral("locked.html");
    kvtest::writeFile(locked, "<p>secret</p>");
    // Without permission bits an ordinary user cannot open the file, and the block below is passed
    // over with locked.html in place.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (QFile(locked).open(QIODevice::ReadOnly)) {
        // Root reads every file: a write-only attribute of the kernel is
        // refused even to root. Every bus has one; the platform bus is
        // always there.
        QFile::remove(locked);
        for (const char *attribute : {"/sys/bus/platform/uevent", "/sys/bus/pci/rescan"}) {
            if (!QFileInfo(QLatin1String(attribute)).isFile())
                continue;
            // locked.html becomes a link to the attribute, so the name clicked later stays the
            // same. If this attribute can be read after all, remove() takes away the link, not its
            // target, and the next one is tried.
            QFile::link(QLatin1String(attribute), locked);
            if (!QFile(locked).open(QIODevice::ReadOnly))
                break;
            QFile::remove(locked);
        }
        // QFileInfo follows the link. There is no file here when neither attribute exists or each
        // one could be opened.
        if (!QFileInfo(locked).isFile())
            QSKIP("no file here that this user cannot read");
    }
    kvtest::writeFile(site() + QStringLiteral("page.html"), "<p>page</p>");
    open(QStringLiteral("page.html"));
    m_main->rtxDesign->setSelStart(0);
    m_main->rtxDesign->setSelText(QStringLiteral("x"));
    const State before = state();
    QCOMPARE(before.modified, -1);

    m_boxes->clear();
    open(QStringLiteral("locked.html"));
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("ファイルを開く"));
    QVERIFY2(m_boxes->last().text.startsWith(QStringLiteral("ファイル locked.html を読み込めませんでした.\r\n")),
             qPrintable(m_boxes->last().text));
    QCOMPARE(m_boxes->last().icon(), int(kv::vbCritical));
    QVERIFY(state() == before);
}

void tst_Documents::failedLoad()
{
    const QString path = site() + QStringLiteral("page.html");
    kvtest::writeFile(path, encoded(page(QStringLiteral("EUC-JP")), 1));
    open(QStringLiteral("page.html"));
    m_main->rtxDesign->setSelStart(0);
    m_main->rtxDesign->setSelText(QStringLiteral("x"));
    // Set by hand, since page() is not XHTML. A load that resets the flag before it fails would be
    // caught below, where it is checked apart from State.
    mdlCSS::XhtmlMode = -1;
    const State before = state();

    // A folder cannot be read as a document.
    QDir().mkpath(site() + QStringLiteral("folder.css"));
    m_boxes->clear();
    // This call passes the path and needs no dialog. The text is modified, yet the one box that
    // appears is the load error and not the save prompt.
    QVERIFY(!docs().OpenFile(site() + QStringLiteral("folder.css")));
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("ファイルを開く"));
    QVERIFY2(m_boxes->last().text.contains(QStringLiteral("folder.css を読み込めませんでした.\r\n")),
             qPrintable(m_boxes->last().text));
    QVERIFY(state() == before);
    QCOMPARE(mdlCSS::XhtmlMode, -1);

    // A file gone from the site: its own message, and no save prompt for a
    // load that cannot happen.
    m_boxes->clear();
    // Should the prompt appear, this No would let it pass, and the count below would then be 2.
    m_boxes->answer(kv::vbNo);
    open(QStringLiteral("gone.css"));
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("ファイル gone.css は見つかりませんでした."));
    QCOMPARE(m_boxes->last().title, QStringLiteral("ファイルが見つかりませんでした"));
    QCOMPARE(mdlCSS::CurrentFilePath, path);
    QCOMPARE(mdlCSS::DocKind, 0);

    // Other kinds are not opened, pictures never ask the prompt.
    m_main->rtxDesign->setSelText(QStringLiteral("y"));
    QString shown;
    m_services->on.ShowImagePreview = [&](const QString &p) { shown = p; };
    m_boxes->clear();
    // Neither file exists on disk. The picture goes to the preview service in spite of its
    // upper-case extension, and x.php is passed over without a box.
    open(QStringLiteral("img/a.PNG"));
    open(QStringLiteral("x.php"));
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(shown, site() + QStringLiteral("img/a.PNG"));
    QCOMPARE(mdlCSS::CurrentFilePath, path);
}

void tst_Documents::undecodableBytesToldOnce()
{
    // ISO-2022-JP with an unassigned cell: the rest is kept and the author told once.
    QByteArray bytes = encoded(page(QStringLiteral("iso-2022-jp")), 2);
    // ESC $ B switches to JIS X 0208, 29 21 and 29 22 are cells 1 and 2 of row 9 (0x29 - 0x20),
    // and ESC ( B goes back to ASCII. Each cell becomes one U+FFFD in the text, and the kana after
    // them must survive.
    bytes.insert(bytes.indexOf("<p>") + 3, "\x1B$B\x29\x21\x29\x22\x1B(B");
    kvtest::writeFile(site() + QStringLiteral("bad.html"), bytes);
    open(QStringLiteral("bad.html"));
    QCOMPARE(mdlCSS::CodeType, 2);
    // Two bad cells, but one box.
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("文字コード変換"));
    QVERIFY(m_main->rtxDesign->Text().contains(QStringLiteral("<p>\uFFFD\uFFFDｶﾀｶﾅ")));
}

void tst_Documents::openDialog()
{
    // No charset is declared here, so code type 3 in the state further down has to be found
    // without a declaration.
    const QString xhtml = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n<p>あ</p>\r\n");
    const QString outside = m_dir->path() + QStringLiteral("/out/x.xhtml");
    kvtest::writeFile(outside, xhtml.toUtf8());

    // Without a site nothing happens.
    m_main->Sites->SiteOpen = 0;
    // The refusal comes before the file dialog, which is why no request is recorded.
    QVERIFY(!docs().OpenFile());
    QCOMPARE(m_boxes->last().text, QStringLiteral("ローカルサイトが指定されていません."));
    QCOMPARE(m_files->requests().size(), 0);
    m_main->Sites->SiteOpen = -1;

    // A file outside the site: No leaves everything, Yes copies it in.
    m_files->answerFile(outside);
    m_boxes->answer(kv::vbNo);
    QVERIFY(!docs().OpenFile());
    QCOMPARE(m_files->requests().last().title, QStringLiteral("ファイルを開く"));
    QCOMPARE(m_files->requests().last().directory, site());
    QCOMPARE(m_files->requests().last().filter,
             QStringLiteral("HTMLファイル,CSSファイル (*.html *.htm *.xhtml *.css);;すべてのファイル (*)"));
    QCOMPARE(m_boxes->last().text, QStringLiteral("サイト外のファイルが選択されました.\r\nローカルサイトにコピーしますか?"));
    QCOMPARE(mdlCSS::CurrentFilePath, QString());

    int rebuilt = 0;
    m_services->on.SetFileView = [&] { ++rebuilt; };
    m_files->answerFile(outside);
    m_boxes->answer(kv::vbYes);
    QVERIFY(docs().OpenFile());
    QCOMPARE(mdlCSS::CurrentFilePath, site() + QStringLiteral("x.xhtml"));
    QCOMPARE(kvtest::readFile(site() + QStringLiteral("x.xhtml")), xhtml.toUtf8());
    QCOMPARE(rebuilt, 1);
    QCOMPARE(mdlCSS::XhtmlMode, -1);
    QCOMPARE(state(), (State{site() + QStringLiteral("x.xhtml"), xhtml, QStringLiteral("Kovane Sheetwise  [x.xhtml]"),
                             QStringLiteral("UTF-8"), 0, 3, 0}));

    // The open dialog asks the save prompt before it replaces an edited document.
    m_main->rtxDesign->setSelText(QStringLiteral("z"));
    m_boxes->clear();
    m_boxes->answer(kv::vbCancel);
    QVERIFY(!docs().OpenFile());
    QCOMPARE(m_boxes->last().title, QStringLiteral("変更保存確認"));
    QCOMPARE(m_main->DocModified, -1);

    // The temporary names are refused.
    m_main->DocState.setModified(false);
    kvtest::writeFile(site() + QStringLiteral("kvn1temp.html"), "a");
    m_boxes->clear();
    QVERIFY(!docs().OpenFile(site() + QStringLiteral("kvn1temp.html")));
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(mdlCSS::CurrentFilePath, site() + QStringLiteral("x.xhtml"));
}

void tst_Documents::saveAsDialog()
{
    docs().NewCssDocument();
    // The caret stands behind the @charset line after NewCssDocument(), so the rule is added after
    // it.
    m_main->rtxDesign->setSelText(QStringLiteral("p { color : red ; }"));

    // Outside the site and the temporary names: nothing written.
    m_files->answerFile(m_dir->path() + QStringLiteral("/out.css"));
    m_files->answerFile(site() + QStringLiteral("kvn0temp.html"));
    QVERIFY(!docs().SaveFileAs());
    QCOMPARE(m_boxes->last().text, QStringLiteral("サイトの外には保存できません."));
    QVERIFY(!docs().SaveFileAs());
    QVERIFY(!QFile::exists(site() + QStringLiteral("kvn0temp.html")));
    QCOMPARE(mdlCSS::CurrentFilePath, QString());
    // The CSS entry leads the filter list because the current document is a style sheet.
    QVERIFY(m_files->requests().first().filter.startsWith(
        QStringLiteral("CSSファイル(*.css) (*.css);;HTMLファイル(*.html) (*.html *.htm *.xhtml);;")));

    int rebuilt = 0;
    m_services->on.SetFileView = [&] { ++rebuilt; };
    // Chooses the encoding of the next save, 1 for EUC-JP, while the document itself is still
    // Shift_JIS. The dialog's title shows the choice as [EUC].
    mdlCSS::SaveCodeType = 1;
    m_files->answerFile(site() + QStringLiteral("sub/s.css"));
    // The folder has to exist beforehand: a missing one makes the save fail, as failedWrite()
    // checks.
    QDir().mkpath(site() + QStringLiteral("sub"));
    QVERIFY(docs().SaveFileAs());
    QCOMPARE(m_files->requests().last().title, QStringLiteral("ファイル名を付けて保存[EUC]"));
    QCOMPARE(m_files->requests().last().directory, site());
    QCOMPARE(rebuilt, 1);
    QCOMPARE(m_selectedNodes, QStringList{site() + QStringLiteral("sub/s.css")});
    // The style sheet declares Shift_JIS but is written as EUC-JP: the check
    // offers the fix before the write, and the file holds it.
    QCOMPARE(m_boxes->last().text, QStringLiteral("文字コードと宣言に矛盾があります.\r\n修正しますか?[EUC-JP]"));
    // No reply was queued for the offer, and the corrected first line shows that the script's
    // default accepts it.
    QCOMPARE(m_main->rtxDesign->Text(), QStringLiteral("@charset \"EUC-JP\";\r\np { color : red ; }"));
    QCOMPARE(kvtest::readFile(site() + QStringLiteral("sub/s.css")),
             QByteArray("@charset \"EUC-JP\";\r\np { color : red ; }"));
    QCOMPARE(m_main->DocModified, 0);
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Kovane Sheetwise  [sub/s.css]"));

    // Without a site: any folder, the full path in the caption and the prompt.
    m_main->Sites->SiteOpen = 0;
    mdlCSS::SaveCodeType = 1;
    const QString anywhere = m_dir->path() + QStringLiteral("/any.css");
    m_files->answerFile(anywhere);
    QVERIFY(docs().SaveFileAs());
    // The folder that init() put in MyDocumentsFolder, and not site/sub/, where the current file
    // lies. The proposed name is still that of the current file.
    QCOMPARE(m_files->requests().last().directory, m_dir->path());
    QCOMPARE(m_files->requests().last().fileName, QStringLiteral("s.css"));
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Kovane Sheetwise  [") + anywhere + QStringLiteral("]"));
    m_main->rtxDesign->setSelText(QStringLiteral("x"));
    m_boxes->answer(kv::vbCancel);
    QCOMPARE(docs().ConfirmSaveChanges(), 2);
    QVERIFY(m_boxes->last().text.startsWith(anywhere + QStringLiteral(" は変更されています.")));
}

void tst_Documents::encodeCommand()
{
    const QString path = site() + QStringLiteral("u.html");
    kvtest::writeFile(path, encoded(page(QStringLiteral("utf-8")), 4));
    open(QStringLiteral("u.html"));
    QCOMPARE(mdlCSS::CodeType, 4);

    // Cancel: no save dialog.
    QString shownEntry;
    {
        // Notes the entry shown at the start, then cancels. The braces end this script's life
        // before the second one is made.
        kvtest::ModalScript modal([&](QDialog *d) {
            shownEntry = d->findChild<QComboBox *>(QStringLiteral("Combo1"))->currentText();
            kvtest::pressCancel(d);
            return int(QDialog::Rejected);
        });
        docs().mnuEncode_Click();
    }
    // A type 4 document is shown as UTF-8, the same label that its status bar panel has.
    QCOMPARE(shownEntry, QStringLiteral("UTF-8"));
    QCOMPARE(mdlCSS::EncodeCancelled, -1);
    QCOMPARE(m_files->requests().size(), 0);

    // Shift_JIS chosen: written as Shift_JIS through the save dialog, and the
    // charset declaration is offered for correction.
    kvtest::ModalScript modal([](QDialog *d) {
        // Entry 0 is Shift_JIS, as the bytes checked below confirm.
        d->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(0);
        kvtest::pressOk(d);
        return int(QDialog::Accepted);
    });
    m_files->answerFile(path);
    m_boxes->clear();
    m_boxes->answer(kv::vbYes);
    docs().mnuEncode_Click();
    QCOMPARE(m_files->requests().last().title, QStringLiteral("ファイル名を付けて保存"));
    QCOMPARE(m_files->requests().last().fileName, QStringLiteral("u.html"));
    // Checks two things in one: the charset line was corrected before the write, and the bytes are
    // Shift_JIS. The dialog answered with u.html itself, so the old file is overwritten.
    QCOMPARE(kvtest::readFile(path), encoded(page(QStringLiteral("Shift_JIS")), 0));
    QCOMPARE(mdlCSS::CodeType, 0);
    QCOMPARE(m_main->StatusBar1->panelText(4), QStringLiteral("Shift_JIS"));
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("文字コードと宣言に矛盾があります.\r\n修正しますか?[Shift_JIS]"));
    QCOMPARE(m_main->rtxDesign->Text(), page(QStringLiteral("Shift_JIS")));
    QCOMPARE(m_main->DocModified, 0);
    QCOMPARE(mdlCSS::SjisChosen, 0);
}

// QTEST_MAIN supplies main() with the application object that the form's widgets need. The class
// has Q_OBJECT inside a .cpp, so the generated .moc must be included after it.
QTEST_MAIN(tst_Documents)
#include "tst_documents.moc"

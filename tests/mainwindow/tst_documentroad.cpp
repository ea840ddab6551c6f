// The author's road through the whole main window: start, pick a site,
// open documents from the site tree, edit, save, Save As, the save prompt,
// the new-document commands and the encoding dialog.
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/files/programfolder.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/sites.h"
#include "programhome.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// An XHTML page that declares EUC-JP. The Japanese paragraph gives bytes that differ between the
// encodings, and the one CSS rule gives the style tree its single child "p".
const QString Euc = QStringLiteral(
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
    "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\" />\r\n"
    "<style type=\"text/css\">\r\n<!--\r\np {\r\n    color : red ;\r\n}\r\n-->\r\n</style>\r\n</head>\r\n"
    "<body>\r\n<p>日本語の段落</p>\r\n</body>\r\n</html>");

// Builds an HTML 4.01 page that differs only in its declared charset, so the expected text after a
// corrected declaration is the same page built with the other name.
QString htmlPage(const QString &charset)
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<html>\r\n<head>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=")
           + charset
           + QStringLiteral("\">\r\n<style type=\"text/css\">\r\n<!--\r\nh1 {\r\n    margin : 0 ;\r\n}\r\n-->\r\n"
                            "</style>\r\n</head>\r\n<body>\r\n<h1>見出し</h1>\r\n</body>\r\n</html>");
}

// Calls htmlPage while the globals are set up, which works because the function needs no other
// global.
const QString Utf8 = htmlPage(QStringLiteral("utf-8"));
const QString Css = QStringLiteral("@charset \"Shift_JIS\";\r\ndiv {\r\n    width : 10px ;\r\n}\r\n");

// Gives the bytes a file must hold for a text. The code types are 0 for Shift_JIS, 1 for EUC-JP, 2
// for ISO-2022-JP and 3 for UTF-8.
QByteArray bytesOf(const QString &text, int codeType) { return kv::EncodeText(text, codeType).bytes; }

// The message shown when an opened file is recognised as EUC, UTF-8 or JIS. Opening a Shift_JIS
// file shows none.
QString notice(const char *encoding)
{
    return QStringLiteral("このファイルの文字コードは %1 のようです.").arg(QLatin1String(encoding));
}

// The name is the file name, or "[新規]" for a document that was not saved yet.
QString prompt(const QString &name)
{
    return name + QStringLiteral(" は変更されています.\r\n保存しますか?");
}

} // namespace

// Runs the real main window on a temporary program folder with a small site in it. Message boxes
// and file dialogs are answered from queues, so an answer has to be queued before the action that
// opens the box. The queues also record what was shown, and comparing these records proves that no
// further box appeared. The helpers contain QVERIFY and QCOMPARE, which by default return from the
// helper only: after a failure inside one, the calling test goes on.
class tst_DocumentRoad : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startAndPickSite();
    void openFromTree_data();
    void openFromTree();
    void typeSaveAndSaveAs();
    void savePromptOnOpen_data();
    void savePromptOnOpen();
    void savePromptNoThenNothingReplaced_data();
    void savePromptNoThenNothingReplaced();
    void savePromptOnClose_data();
    void savePromptOnClose();
    void newDocumentCommands_data();
    void newDocumentCommands();
    void encodingDialog_data();
    void encodingDialog();
    void declarationsCorrectedBeforeTheWrite_data();
    void declarationsCorrectedBeforeTheWrite();
    void pastedJisFormsSaved_data();
    void pastedJisFormsSaved();
    void refusalListsEveryCharacter();
    void linkedSheetFromStyleTree();
    void commandsFollowDocumentKind_data();
    void commandsFollowDocumentKind();
    void focusStaysAfterTreeRebuild_data();
    void focusStaysAfterTreeRebuild();
    void caretStaysWhereTheAuthorTypes_data();
    void caretStaysWhereTheAuthorTypes();

private:
    // Without an argument this gives the folder with its trailing slash, the form in which the
    // program keeps LocalSiteFolder.
    QString site(const QString &rel = QString()) const { return m_home->path(QStringLiteral("site/") + rel); }
    void pickSite();
    void clickNode(const QString &name);
    void type(const QString &keys);
    // Opens the site's file from the tree, types into it and returns the
    // edited text; the boxes shown so far are forgotten.
    QString openAndEdit(const QString &name);
    // Save and undo of the menu and the toolbar agree and are all `on`.
    void verifySaveUndo(bool on);

    // The order matters: members are destroyed from the last to the first, so the window goes
    // before the scripts that answer it and before the folder its files are in.
    std::unique_ptr<kvtest::ProgramHome> m_home;
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kvtest::CommonDialogScript> m_files;
    std::unique_ptr<kv::frmMain> w;
};

// Builds the site and the settings first, then the scripts, then the window. The window reads the
// registered site at its start, and a box shown during the start already needs a script to answer
// it.
void tst_DocumentRoad::init()
{
    kvtest::resetSharedState();
    m_home = std::make_unique<kvtest::ProgramHome>();
    QVERIFY(m_home->isValid());

    // The files cover one encoding each: EUC-JP for the XHTML page, UTF-8 for the HTML page and
    // Shift_JIS for the style sheet.
    QVERIFY(kvtest::writeFile(site(QStringLiteral("euc.html")), bytesOf(Euc, 1)));
    QVERIFY(kvtest::writeFile(site(QStringLiteral("utf8.html")), bytesOf(Utf8, 3)));
    QVERIFY(kvtest::writeFile(site(QStringLiteral("style.css")), bytesOf(Css, 0)));
    // A UTF-8 file that declares Shift_JIS.
    QVERIFY(kvtest::writeFile(site(QStringLiteral("wrong.html")), bytesOf(htmlPage(QStringLiteral("Shift_JIS")), 3)));
    // The registered site, as the settings keep it.
    QVERIFY(kvtest::writeFile(m_home->iniPath(),
                              (QStringLiteral("[LS]\r\n0=作業サイト/") + site() + QStringLiteral("\r\n")).toUtf8()));

    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_files = std::make_unique<kvtest::CommonDialogScript>();
    w = kvtest::startMainWindow();
    QVERIFY(w->isEnabled());
}

void tst_DocumentRoad::cleanup()
{
    // The pointer is empty if init stopped before the window was made. Clearing the modified flag
    // leaves nothing unsaved to ask about while the window goes away.
    if (w)
        w->DocState.setModified(false);
    w.reset();
    m_files.reset();
    m_boxes.reset();
    m_home.reset();
}

// Chooses the registered site as a user would and checks that it is open. Tests call this before
// clickNode, because the site tree has no file nodes until a site is chosen.
void tst_DocumentRoad::pickSite()
{
    QComboBox *list = w->cmbLocalSite;
    const int entry = list->findText(QStringLiteral("作業サイト"));
    // findText gives -1 for a missing entry, and index 0 is not the registered site either.
    QVERIFY(entry > 0);
    list->setCurrentIndex(entry);
    // Qt emits activated only for a choice made by the user, so after setCurrentIndex the test has
    // to emit it itself.
    emit list->activated(entry);
    QCOMPARE(mdlCSS::LocalSiteFolder, site());
    QCOMPARE(w->Sites->SiteOpen, -1);
}

void tst_DocumentRoad::clickNode(const QString &name)
{
    QTreeWidget *tree = w->tvwFile;
    // The tree finds its nodes by a key, which for the files used here is the name with an "X"
    // behind it: "euc.html" is found as "euc.htmlX".
    QTreeWidgetItem *node = w->Sites->FindNode(name + QLatin1Char('X'));
    QVERIFY2(node, qPrintable(name));
    // The row has to be scrolled into view first, otherwise its rectangle may lie outside the
    // viewport and the click would miss it.
    tree->scrollToItem(node);
    const QRect r = tree->visualItemRect(node);
    QVERIFY(r.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

// Types in front of "</body>" with real key events. The place is looked up at each call, so a
// second call continues behind the first: "abc" and then "de" give "abcde</body>". The document
// must contain "</body>", since a failed search would give -1 as the caret.
void tst_DocumentRoad::type(const QString &keys)
{
    // Inside the body, before "</body>".
    const QString text = w->rtxDesign->Text();
    w->rtxDesign->setSelStart(int(text.indexOf(QStringLiteral("</body>"))));
    // An existing selection would be replaced by the first key.
    w->rtxDesign->setSelLength(0);
    QTest::keyClicks(w->rtxDesign, keys);
}

QString tst_DocumentRoad::openAndEdit(const QString &name)
{
    pickSite();
    // Answers the encoding notice that opening an EUC or UTF-8 file brings up.
    m_boxes->answer(kv::vbOK);
    clickNode(name);
    type(QStringLiteral("x"));
    m_boxes->clear();
    return w->rtxDesign->Text();
}

// Save and Undo are compared together with the modified flag, because all of them must change in
// step: -1 goes with enabled commands, 0 with disabled ones.
void tst_DocumentRoad::verifySaveUndo(bool on)
{
    QCOMPARE(w->mnuSave->isEnabled(), on);
    QCOMPARE(w->Toolbar1ButtonByKey(QStringLiteral("Save"))->isEnabled(), on);
    QCOMPARE(w->mnuUndo->isEnabled(), on);
    QCOMPARE(w->Toolbar1ButtonByKey(QStringLiteral("Undo"))->isEnabled(), on);
    QCOMPARE(w->DocModified, on ? -1 : 0);
}

// Checks the state right after the start and again after the site is chosen. Choosing a site fills
// the file tree and the status bar, but leaves the new document, its title and its unmodified
// state alone.
void tst_DocumentRoad::startAndPickSite()
{
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [新規]"));
    // Panel 4 shows the encoding and panel 3 the hint or the site folder.
    QCOMPARE(w->StatusBar1->panelText(4), QStringLiteral("Shift_JIS"));
    QCOMPARE(w->StatusBar1->panelText(3), QStringLiteral("まず最初にローカルサイトを指定もしくは新規作成して下さい !!"));
    QCOMPARE(w->rtxDesign->Text(), kv::DefaultHtmlDocument());
    QCOMPARE(mdlCSS::DocKind, 0);
    QCOMPARE(mdlCSS::CurrentFilePath, QString());
    verifySaveUndo(false);
    QCOMPARE(w->StyleTree()->topLevelItemCount(), 1);
    QCOMPARE(w->StyleTree()->topLevelItem(0)->text(0), QStringLiteral("新しい文書"));
    QCOMPARE(w->StyleTree()->currentItem(), w->StyleTree()->topLevelItem(0));
    // No site is open yet, so the file tree has no node for the page.
    QCOMPARE(w->Sites->FindNode(QStringLiteral("euc.htmlX")), nullptr);

    pickSite();
    QCOMPARE(w->StatusBar1->panelText(3), QStringLiteral("ローカルサイト: ") + site());
    QVERIFY(w->Sites->FindNode(QStringLiteral("euc.htmlX")));
    QCOMPARE(w->tvwFile->currentItem(), w->tvwFile->topLevelItem(0));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [新規]"));
    verifySaveUndo(false);
    QCOMPARE(m_boxes->count(), 0);
}

void tst_DocumentRoad::openFromTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");        // the text in the pane afterwards
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<int>("docKind");
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<bool>("htmlCommands");   // tag buttons, empty-element and DOCTYPE commands
    QTest::addColumn<QString>("firstRule");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("modified");       // the charset declaration was corrected

    // The columns in order: recognised as EUC with code type 1, an HTML document, XHTML mode on,
    // tag commands on, first rule "p", one notice, not modified.
    QTest::newRow("EUC-JP XHTML page") << "euc.html" << Euc << "EUC" << 1 << 0 << -1 << true << "p"
                                       << QStringList{notice("EUC")} << false;
    QTest::newRow("UTF-8 HTML page") << "utf8.html" << Utf8 << "UTF-8" << 3 << 0 << 0 << true << "h1"
                                     << QStringList{notice("UTF-8")} << false;
    // A style sheet has document kind 1 and switches the tag commands off. Its encoding is
    // Shift_JIS, so no box is expected.
    QTest::newRow("style sheet") << "style.css" << Css << "Shift_JIS" << 0 << 1 << 0 << false << "div"
                                 << QStringList() << false;
    // The bytes are UTF-8 but the page declares Shift_JIS. After the answer Yes the text equals
    // the Utf8 page, which was built with the right declaration, and the document counts as
    // modified.
    QTest::newRow("declaration corrected at open")
        << "wrong.html" << Utf8 << "UTF-8" << 3 << 0 << 0 << true << "h1"
        << QStringList{notice("UTF-8"), QStringLiteral("文字コードと宣言に矛盾があります.\r\n修正しますか?[utf-8]")}
        << true;
}

// Opens one file with a click and compares everything that depends on it: boxes, path, text,
// title, status bar, encoding, document kind, XHTML mode, commands, style tree and caret.
void tst_DocumentRoad::openFromTree()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, panel);
    QFETCH(int, codeType);
    QFETCH(int, docKind);
    QFETCH(int, xhtml);
    QFETCH(bool, htmlCommands);
    QFETCH(QString, firstRule);
    QFETCH(QStringList, boxes);
    QFETCH(bool, modified);
    pickSite();
    // The XHTML mode of the previous document must not leak into the next.
    mdlCSS::XhtmlMode = xhtml == -1 ? 0 : -1;
    // The first answer is for the encoding notice, the second for the question about the
    // declaration. Rows with fewer boxes leave answers unused, which does no harm, since the list
    // of shown texts is compared exactly.
    m_boxes->answer(kv::vbOK);
    m_boxes->answer(kv::vbYes);

    clickNode(name);
    QCOMPARE(m_boxes->texts(), boxes);
    QCOMPARE(mdlCSS::CurrentFilePath, site(name));
    QCOMPARE(w->rtxDesign->Text(), text);
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [") + name + QLatin1Char(']'));
    QCOMPARE(w->StatusBar1->panelText(4), panel);
    QCOMPARE(mdlCSS::CodeType, codeType);
    QCOMPARE(mdlCSS::DocKind, docKind);
    QCOMPARE(mdlCSS::XhtmlMode, xhtml);
    QCOMPARE(w->Toolbar1ButtonByKey(QStringLiteral("Br"))->isEnabled(), htmlCommands);
    QCOMPARE(w->mnuEmpty->isEnabled(), htmlCommands);
    QCOMPARE(w->mnuDocType->isEnabled(), htmlCommands);
    // The wizard menu is on for pages and for style sheets alike.
    QVERIFY(w->mnuWizard->menuAction()->isEnabled());

    kv::CssTreeView *tree = w->StyleTree();
    QCOMPARE(tree->topLevelItem(0)->text(0), name);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), firstRule);
    // A newly opened document starts with the caret at the top and nothing selected.
    QCOMPARE(w->rtxDesign->SelStart(), 0);
    QCOMPARE(w->rtxDesign->SelLength(), 0);
    QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("1行目"));
    // A corrected declaration leaves the document modified, and saving it
    // must then be possible.
    verifySaveUndo(modified);
    // No temporary page with either of these names may be left in the author's site folder after
    // opening.
    QVERIFY(!QFile::exists(site(QStringLiteral("kvn1temp.html"))));
    QVERIFY(!QFile::exists(site(QStringLiteral("kvn0temp.html"))));
}

// Follows one document through open, edit, Save, a second edit and Save As. The expected text is
// built beside the editor, so both the pane and the files are compared with a value that does not
// come from the program.
void tst_DocumentRoad::typeSaveAndSaveAs()
{
    pickSite();
    m_boxes->answer(kv::vbOK);
    clickNode(QStringLiteral("euc.html"));
    verifySaveUndo(false);

    type(QStringLiteral("abc"));
    verifySaveUndo(true);
    // replace changes a string in place, so it works on a copy of the constant.
    const QString edited = QString(Euc).replace(QStringLiteral("</body>"), QStringLiteral("abc</body>"));
    QCOMPARE(w->rtxDesign->Text(), edited);

    w->mnuSave->trigger();
    QCOMPARE(kvtest::readFile(site(QStringLiteral("euc.html"))), bytesOf(edited, 1));
    verifySaveUndo(false);
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [euc.html]"));
    QCOMPARE(w->StatusBar1->panelText(4), QStringLiteral("EUC"));
    // Behind the typed letters, where the author goes on.
    QCOMPARE(w->rtxDesign->SelStart(), int(edited.indexOf(QStringLiteral("abc</body>"))) + 3);
    QCOMPARE(w->tvwFile->currentItem(), w->Sites->FindNode(QStringLiteral("euc.htmlX")));
    // The document has a path already, so Save must not have opened a file dialog.
    QCOMPARE(m_files->requests().size(), 0);

    // Save As: a new file in the site, shown in the tree, the old one kept.
    type(QStringLiteral("de"));
    const QString second = QString(edited).replace(QStringLiteral("</body>"), QStringLiteral("de</body>"));
    // The dialog opens and is answered while trigger() runs, so the answer has to be queued before
    // it.
    m_files->answerFile(site(QStringLiteral("copy.html")));
    w->mnuSaveAs->trigger();
    QCOMPARE(m_files->requests().size(), 1);
    const kv::platform::FileDialogRequest req = m_files->requests().first();
    QCOMPARE(req.kind, kv::platform::FileDialogRequest::Save);
    // The dialog names the current encoding in its title, and it starts in the site folder with
    // the present file name.
    QCOMPARE(req.title, QStringLiteral("ファイル名を付けて保存[EUC]"));
    QCOMPARE(req.directory, site());
    QCOMPARE(req.fileName, QStringLiteral("euc.html"));
    QCOMPARE(kvtest::readFile(site(QStringLiteral("copy.html"))), bytesOf(second, 1));
    // The old file still holds the first save: "abc" without "de".
    QCOMPARE(kvtest::readFile(site(QStringLiteral("euc.html"))), bytesOf(edited, 1));
    QCOMPARE(mdlCSS::CurrentFilePath, site(QStringLiteral("copy.html")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [copy.html]"));
    QVERIFY(w->Sites->FindNode(QStringLiteral("copy.htmlX")));
    QCOMPARE(w->StyleTree()->topLevelItem(0)->text(0), QStringLiteral("copy.html"));
    verifySaveUndo(false);
    // The notice at opening is the only box of the whole road; saving asked nothing.
    QCOMPARE(m_boxes->texts(), QStringList{notice("EUC")});
}

void tst_DocumentRoad::savePromptOnOpen_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("shown");       // the document afterwards
    QTest::addColumn<bool>("modified");
    // Yes does not go on to open the clicked file: the edited page is saved and stays in the
    // window, and the author has to click again.
    QTest::newRow("yes saves and ends the command") << int(kv::vbYes) << true << "euc.html" << false;
    QTest::newRow("no drops the changes and opens") << int(kv::vbNo) << false << "utf8.html" << false;
    QTest::newRow("cancel keeps the document") << int(kv::vbCancel) << false << "euc.html" << true;
}

// Edits one page and clicks on another. The outcome is read from three places: the file on disk,
// the document in the window and the modified state.
void tst_DocumentRoad::savePromptOnOpen()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    QFETCH(QString, shown);
    QFETCH(bool, modified);
    const QString edited = openAndEdit(QStringLiteral("euc.html"));

    m_boxes->answer(answer);
    // Meant for the encoding notice of utf8.html, which appears only if the No answer lets that
    // file open.
    m_boxes->answer(kv::vbOK);
    clickNode(QStringLiteral("utf8.html"));
    QVERIFY(m_boxes->count() >= 1);
    QCOMPARE(m_boxes->shown().first().text, prompt(QStringLiteral("euc.html")));
    QCOMPARE(m_boxes->shown().first().title, QStringLiteral("変更保存確認"));
    // Only Yes may touch the file; after No and Cancel it still holds the original bytes.
    QCOMPARE(kvtest::readFile(site(QStringLiteral("euc.html"))), bytesOf(written ? edited : Euc, 1));
    QCOMPARE(mdlCSS::CurrentFilePath, site(shown));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [") + shown + QLatin1Char(']'));
    QCOMPARE(w->rtxDesign->Text(), shown == QLatin1String("utf8.html") ? Utf8 : edited);
    QCOMPARE(mdlCSS::DocKind, 0);
    verifySaveUndo(modified);
}

// "No" lets the command go on, but the edit is dropped only when a document
// really replaces it: a command that stops later keeps it modified.
void tst_DocumentRoad::savePromptNoThenNothingReplaced_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("open dialog cancelled") << QStringLiteral("open");
    QTest::newRow("file gone from the tree") << QStringLiteral("gone");
    QTest::newRow("site folder picker cancelled") << QStringLiteral("site");
}

void tst_DocumentRoad::savePromptNoThenNothingReplaced()
{
    QFETCH(QString, how);
    const QString edited = openAndEdit(QStringLiteral("euc.html"));

    // In the "gone" case the first box is the report of the missing file, so this answer goes to
    // that box.
    m_boxes->answer(kv::vbNo);
    if (how == QLatin1String("open")) {
        // An empty answer cancels the dialog, here for a file and below for the site folder.
        m_files->answerFile(QString());
        w->findChild<QAction *>(QStringLiteral("mnuOpen"))->trigger();
    } else if (how == QLatin1String("gone")) {
        // The file is removed after the tree was filled, so its node is still there to be clicked.
        QVERIFY(QFile::remove(site(QStringLiteral("utf8.html"))));
        clickNode(QStringLiteral("utf8.html"));
    } else {
        m_files->answerFile(QString());
        w->Sites->GetNewSiteFolder();
    }
    // A vanished file is reported before any save prompt.
    QCOMPARE(m_boxes->shown().first().title, how == QLatin1String("gone") ? QStringLiteral("ファイルが見つかりませんでした")
                                                                      : QStringLiteral("変更保存確認"));
    QCOMPARE(w->rtxDesign->Text(), edited);
    QCOMPARE(mdlCSS::CurrentFilePath, site(QStringLiteral("euc.html")));
    verifySaveUndo(true);

    // Closing the window asks again, which proves that the earlier No did not throw away the
    // modified state. Cancel then keeps the window open, so close() returns false.
    m_boxes->clear();
    m_boxes->answer(kv::vbCancel);
    QVERIFY(!w->close());
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("変更保存確認"));
}

void tst_DocumentRoad::savePromptOnClose_data()
{
    QTest::addColumn<bool>("fresh");          // a never saved document
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs");      // the save dialog's answer ("" cancels it)
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes saves and closes") << false << int(kv::vbYes) << QString() << true << true;
    QTest::newRow("no closes without saving") << false << int(kv::vbNo) << QString() << true << false;
    QTest::newRow("cancel keeps the window open") << false << int(kv::vbCancel) << QString() << false << false;
    QTest::newRow("new document, saved through the dialog")
        << true << int(kv::vbYes) << QStringLiteral("new.html") << true << true;
    // Yes alone is not enough to close: when the save dialog is cancelled nothing was written, and
    // closing would lose the text.
    QTest::newRow("new document, save dialog cancelled keeps the window open")
        << true << int(kv::vbYes) << QString() << false << false;
}

// Closes the window with unsaved text. A fresh document is the one the program starts with; it has
// no path, so Yes leads to the save dialog. The other rows use utf8.html, which is saved without a
// dialog.
void tst_DocumentRoad::savePromptOnClose()
{
    QFETCH(bool, fresh);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    pickSite();
    const QString name = fresh ? QStringLiteral("new.html") : QStringLiteral("utf8.html");
    if (!fresh) {
        m_boxes->answer(kv::vbOK);
        clickNode(name);
    }
    type(QStringLiteral("x"));
    const QString edited = w->rtxDesign->Text();
    m_boxes->clear();
    if (fresh)
        m_files->answerFile(saveAs.isEmpty() ? QString() : site(saveAs));

    m_boxes->answer(answer);
    QCOMPARE(w->close(), closed);
    QCOMPARE(w->isVisible(), !closed);
    // value(0) gives an empty string if no box was shown, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(m_boxes->texts().value(0), prompt(fresh ? QStringLiteral("[新規]") : name));
    QCOMPARE(m_files->requests().size(), fresh ? 1 : 0);
    // A new document is written as Shift_JIS (0), the opened page as UTF-8 (3). Without a save the
    // new file does not exist and reads as empty bytes, while the old page keeps its content.
    QCOMPARE(kvtest::readFile(site(name)), written ? bytesOf(edited, fresh ? 0 : 3) : fresh ? QByteArray() : bytesOf(Utf8, 3));
    if (!closed) {
        QCOMPARE(w->rtxDesign->Text(), edited);
        verifySaveUndo(true);
        // The undo history must still exist after a refused close, because the author goes on
        // editing.
        QVERIFY(mdlCSS::TextHistory);
    }
}

// Menu and toolbar are listed separately, because both ways have to ask the same question and end
// in the same state.
void tst_DocumentRoad::newDocumentCommands_data()
{
    QTest::addColumn<QString>("command");     // menu item, or "Toolbar1:" and a button key
    QTest::addColumn<bool>("css");
    QTest::addColumn<int>("answer");          // to the save prompt; 0: not modified
    QTest::newRow("menu, new HTML") << "mnuNewHtml" << false << 0;
    QTest::newRow("menu, new style sheet") << "mnuNewCss" << true << 0;
    QTest::newRow("toolbar, new HTML") << "Toolbar1:NewHtml" << false << 0;
    QTest::newRow("toolbar, new style sheet") << "Toolbar1:NewCss" << true << 0;
    QTest::newRow("menu, new HTML after No") << "mnuNewHtml" << false << int(kv::vbNo);
    QTest::newRow("toolbar, new style sheet after No") << "Toolbar1:NewCss" << true << int(kv::vbNo);
    QTest::newRow("menu, new HTML after Yes") << "mnuNewHtml" << false << int(kv::vbYes);
    QTest::newRow("toolbar, new style sheet after Yes") << "Toolbar1:NewCss" << true << int(kv::vbYes);
}

// Opens a page, edits it if the row has an answer, and runs the command. After Yes the page is
// saved and stays open; otherwise the new document replaces it and resets path, kind, encoding and
// commands.
void tst_DocumentRoad::newDocumentCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, css);
    QFETCH(int, answer);
    pickSite();
    m_boxes->answer(kv::vbOK);
    clickNode(QStringLiteral("euc.html"));
    if (answer != 0)
        type(QStringLiteral("x"));
    const QString edited = w->rtxDesign->Text();
    // Moves the selection away from the first node, so that the check at the end shows that the
    // command itself moved it back.
    w->tvwFile->setCurrentItem(w->Sites->FindNode(QStringLiteral("euc.htmlX")));
    m_boxes->clear();
    // For an unmodified document the queued 0 is not used, and the count of boxes below proves it.
    m_boxes->answer(answer);

    if (command.startsWith(QLatin1String("Toolbar1:")))
        w->Toolbar1ButtonByKey(command.mid(9))->trigger();
    else
        w->findChild<QAction *>(command)->trigger();

    QCOMPARE(m_boxes->count(), answer != 0 ? 1 : 0);
    if (answer == kv::vbYes) {
        // Yes saves the document and ends the command.
        QCOMPARE(kvtest::readFile(site(QStringLiteral("euc.html"))), bytesOf(edited, 1));
        QCOMPARE(w->rtxDesign->Text(), edited);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [euc.html]"));
        verifySaveUndo(false);
        return;
    }
    // A new style sheet starts with its charset line.
    const QString text = css ? QStringLiteral("@charset \"Shift_JIS\";\r\n") : kv::DefaultHtmlDocument();
    QCOMPARE(w->rtxDesign->Text(), text);
    QCOMPARE(w->windowTitle(), css ? QStringLiteral("Kovane Sheetwise  [新規(CSS)]")
                                   : QStringLiteral("Kovane Sheetwise  [新規]"));
    QCOMPARE(mdlCSS::CurrentFilePath, QString());
    QCOMPARE(mdlCSS::DocKind, css ? 1 : 0);
    // The page before was EUC-JP (1); a new document goes back to Shift_JIS and must not inherit
    // that.
    QCOMPARE(mdlCSS::CodeType, 0);
    QCOMPARE(w->StatusBar1->panelText(4), QStringLiteral("Shift_JIS"));
    // In a style sheet the caret goes behind the charset line, where the first rule belongs; in a
    // page it stays at the top.
    QCOMPARE(w->rtxDesign->SelStart(), css ? int(text.size()) : 0);
    QCOMPARE(w->Toolbar1ButtonByKey(QStringLiteral("Br"))->isEnabled(), !css);
    QCOMPARE(w->mnuDocType->isEnabled(), !css);
    QVERIFY(w->mnuWizard->menuAction()->isEnabled());
    QVERIFY(w->Toolbar2ButtonByKey(QStringLiteral("Page"))->isEnabled());
    verifySaveUndo(false);
    // The first nodes of both trees are selected.
    QCOMPARE(w->StyleTree()->topLevelItemCount(), 1);
    QCOMPARE(w->StyleTree()->currentItem(), w->StyleTree()->topLevelItem(0));
    QCOMPARE(w->tvwFile->currentItem(), w->tvwFile->topLevelItem(0));
    // After No, and also without any edit, the file on disk is untouched.
    QCOMPARE(kvtest::readFile(site(QStringLiteral("euc.html"))), bytesOf(Euc, 1));
}

void tst_DocumentRoad::encodingDialog_data()
{
    QTest::addColumn<int>("entry");           // -1: Cancel
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("question");    // charset question after the write, answered Yes
    QTest::addColumn<QString>("textAfter");
    // Cancel leaves the encoding, the text and the disk as they were, and no question follows.
    QTest::newRow("cancel") << -1 << 3 << "UTF-8" << QString() << Utf8;
    QTest::newRow("EUC-JP, declaration corrected")
        << 1 << 1 << "EUC" << QStringLiteral("文字コードと宣言に矛盾があります.\r\n修正しますか?[EUC-JP]")
        << htmlPage(QStringLiteral("EUC-JP"));
    QTest::newRow("Shift_JIS, declaration corrected")
        << 0 << 0 << "Shift_JIS" << QStringLiteral("文字コードと宣言に矛盾があります.\r\n修正しますか?[Shift_JIS]")
        << htmlPage(QStringLiteral("Shift_JIS"));
}

// Saves the UTF-8 page through the encoding dialog under another name. The script acts while
// trigger() runs, so what it saw is kept in shownEntry and compared afterwards.
void tst_DocumentRoad::encodingDialog()
{
    QFETCH(int, entry);
    QFETCH(int, codeType);
    QFETCH(QString, panel);
    QFETCH(QString, question);
    QFETCH(QString, textAfter);
    pickSite();
    m_boxes->answer(kv::vbOK);
    clickNode(QStringLiteral("utf8.html"));
    m_boxes->clear();

    QString shownEntry;
    kvtest::ModalScript modal([&](QDialog *d) {
        auto *combo = d->findChild<QComboBox *>(QStringLiteral("Combo1"));
        shownEntry = combo->currentText();
        if (entry < 0) {
            kvtest::pressCancel(d);
            return int(QDialog::Rejected);
        }
        combo->setCurrentIndex(entry);
        kvtest::pressOk(d);
        return int(QDialog::Accepted);
    });
    const QString target = site(QStringLiteral("saved.html"));
    // After Cancel no file dialog may follow, so no answer is queued for one.
    if (entry >= 0)
        m_files->answerFile(target);
    m_boxes->answer(kv::vbYes);
    w->mnuEncode->trigger();

    QCOMPARE(modal.count(), 1);
    // The dialog opens with the encoding of the current document selected.
    QCOMPARE(shownEntry, QStringLiteral("UTF-8"));
    QCOMPARE(m_files->requests().size(), entry < 0 ? 0 : 1);
    QCOMPARE(m_boxes->texts(), question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(mdlCSS::CodeType, codeType);
    QCOMPARE(w->StatusBar1->panelText(4), panel);
    QCOMPARE(w->rtxDesign->Text(), textAfter);
    if (entry < 0) {
        QVERIFY(!QFile::exists(target));
        verifySaveUndo(false);
        return;
    }
    // Corrected before the write: one save writes the file that declares
    // its own encoding.
    QCOMPARE(kvtest::readFile(target), bytesOf(textAfter, codeType));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [saved.html]"));
    verifySaveUndo(false);
}

// 文字コードを指定して保存 → UTF-8 on a Shift_JIS page: the meta element and
// a leading XML declaration are checked against the encoding about to be
// written, and the one save writes what the author answered.
void tst_DocumentRoad::declarationsCorrectedBeforeTheWrite_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("written");   // the text in the file, as UTF-8
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n");
    const QString xhtml = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\">\r\n<head>\r\n%1"
        "<title>お知らせ</title>\r\n</head>\r\n<body>\r\n<p>営業時間のご案内</p>\r\n</body>\r\n</html>\r\n");
    const QString meta = QStringLiteral(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%2\" />\r\n");
    // arg fills only the place holder in xhtml, so the result still has %1 for the xml declaration
    // and %2 for the meta element. A later both.arg(a, b) sets these two in that order.
    const QString both = xml + xhtml.arg(meta);
    QTest::newRow("meta and xml declaration, Yes")
        << both.arg(QStringLiteral("Shift_JIS"), QStringLiteral("Shift_JIS")) << int(kv::vbYes)
        << both.arg(QStringLiteral("utf-8"), QStringLiteral("utf-8"));
    // After No the page keeps declaring Shift_JIS although its bytes are written as UTF-8: the
    // answer of the author decides.
    QTest::newRow("meta and xml declaration, No")
        << both.arg(QStringLiteral("Shift_JIS"), QStringLiteral("Shift_JIS")) << int(kv::vbNo)
        << both.arg(QStringLiteral("Shift_JIS"), QStringLiteral("Shift_JIS"));
    // The quotes are swapped on copies, since replace works in place. The meta element already
    // says "UTF-8" and has to stay in capitals, which shows that names are compared without regard
    // to case and that only the wrong declaration is rewritten.
    QTest::newRow("xml declaration in single quotes, meta already right")
        << QString(both).replace(u'"', u'\'').arg(QStringLiteral("shift_jis"), QStringLiteral("UTF-8"))
        << int(kv::vbYes) << QString(both).replace(u'"', u'\'').arg(QStringLiteral("utf-8"), QStringLiteral("UTF-8"));
    // An empty argument removes the place of the meta element, so the xml declaration alone has to
    // bring up the question.
    QTest::newRow("xml declaration, no meta")
        << xml.arg(QStringLiteral("Shift_JIS")) + xhtml.arg(QString()) << int(kv::vbYes)
        << xml.arg(QStringLiteral("utf-8")) + xhtml.arg(QString());
}

void tst_DocumentRoad::declarationsCorrectedBeforeTheWrite()
{
    QFETCH(QString, page);
    QFETCH(int, answer);
    QFETCH(QString, written);
    // The page goes to disk as Shift_JIS, whatever it declares.
    QVERIFY(kvtest::writeFile(site(QStringLiteral("notice.html")), bytesOf(page, 0)));
    pickSite();
    clickNode(QStringLiteral("notice.html"));
    QCOMPARE(mdlCSS::CodeType, 0);
    QCOMPARE(m_boxes->count(), 0);

    kvtest::ModalScript modal([&](QDialog *d) {
        d->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("UTF-8"));
        kvtest::pressOk(d);
        return int(QDialog::Accepted);
    });
    // The same name as before, so the save replaces the file that was opened.
    m_files->answerFile(site(QStringLiteral("notice.html")));
    m_boxes->answer(answer);
    w->mnuEncode->trigger();

    // One question covers both declarations, even where both are wrong.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("文字コードと宣言に矛盾があります.\r\n修正しますか?[utf-8]")});
    const QByteArray bytes = kvtest::readFile(site(QStringLiteral("notice.html")));
    QCOMPARE(QString::fromUtf8(bytes), written);
    // Decoding can hide a byte order mark or a malformed sequence, so the raw bytes are compared
    // as well.
    QCOMPARE(bytes, written.toUtf8());
    QCOMPARE(w->rtxDesign->Text(), written);
    QCOMPARE(mdlCSS::CodeType, 3);
    QCOMPARE(w->StatusBar1->panelText(4), QStringLiteral("UTF-8"));
    verifySaveUndo(false);
    // A declaration the author kept is asked about again at the next save;
    // a corrected one is not.
    m_boxes->answer(kv::vbNo);
    type(QStringLiteral("x"));
    w->mnuSave->trigger();
    // The boxes were not cleared, so the question from the first save is in the count: 1 means
    // that no further one came, 2 that it was asked again.
    QCOMPARE(m_boxes->count(), answer == kv::vbYes ? 1 : 2);
    verifySaveUndo(false);
}

// The JIS forms most Unicode sources give (the wave dash above all),
// pasted into a page and saved: written as code page 932 writes them, in
// Shift_JIS and in the JIS row and cell for EUC-JP and ISO-2022-JP.
void tst_DocumentRoad::pastedJisFormsSaved_data()
{
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QByteArray>("bytes");   // of 〜‖−¢£¬ in the file
    // fromHex skips the blanks, which only separate the two-byte characters for the reader.
    QTest::newRow("Shift_JIS") << 0 << QStringLiteral("Shift_JIS")
                               << QByteArray::fromHex("8160 8161 817c 8191 8192 81ca");
    QTest::newRow("EUC-JP") << 1 << QStringLiteral("EUC-JP")
                            << QByteArray::fromHex("a1c1 a1c2 a1dd a1f1 a1f2 a2cc");
    // ISO-2022-JP is a stateful encoding: one escape sequence switches to the two-byte set before
    // the characters and another returns to ASCII behind them.
    QTest::newRow("ISO-2022-JP") << 2 << QStringLiteral("iso-2022-jp")
                                 << QByteArray("\x1b$B!A!B!]!q!r\"L\x1b(B");
}

// Pastes the characters into a page of the given encoding, saves it and looks for the exact bytes
// in the file.
void tst_DocumentRoad::pastedJisFormsSaved()
{
    QFETCH(int, codeType);
    QFETCH(QString, charset);
    QFETCH(QByteArray, bytes);
    // The page declares the same encoding it is written in, so neither opening nor saving has a
    // reason to ask about the declaration.
    QVERIFY(kvtest::writeFile(site(QStringLiteral("price.html")), bytesOf(htmlPage(charset), codeType)));
    pickSite();
    clickNode(QStringLiteral("price.html"));
    QCOMPARE(mdlCSS::CodeType, codeType);
    m_boxes->clear();

    // The "x" in front is plain ASCII in all three encodings and marks where the pasted bytes have
    // to begin.
    const QString pasted = QStringLiteral("x\u301C\u2016\u2212\u00A2\u00A3\u00AC");
    QGuiApplication::clipboard()->setText(pasted);
    const QString text = w->rtxDesign->Text();
    w->rtxDesign->setSelStart(int(text.indexOf(QStringLiteral("</body>"))));
    w->mnuPaste->trigger();
    // The pane keeps the characters as they were pasted; only the written bytes use the other
    // forms.
    QVERIFY(w->rtxDesign->Text().contains(pasted));
    w->mnuSave->trigger();

    QCOMPARE(m_boxes->count(), 0);
    verifySaveUndo(false);
    const QByteArray file = kvtest::readFile(site(QStringLiteral("price.html")));
    // The bytes must stand exactly between the "x" and "</body>". On failure the whole file is
    // printed in hex, since its text would not be readable.
    QVERIFY2(file.contains("x" + bytes + "</body>"), file.toHex().constData());
}

// A save the encoding cannot hold writes nothing and names every character
// that cannot be saved with its line: the first twenty, then how many more.
void tst_DocumentRoad::refusalListsEveryCharacter()
{
    QVERIFY(kvtest::writeFile(site(QStringLiteral("menu.html")), bytesOf(htmlPage(QStringLiteral("Shift_JIS")), 0)));
    pickSite();
    clickNode(QStringLiteral("menu.html"));
    m_boxes->clear();

    // The first line holds two characters that Shift_JIS lacks, and each of the 22 further lines
    // holds one, which makes 24. The Japanese letters beside them can be saved and must not be
    // listed.
    QString pasted = QStringLiteral("Caf\u00E9 \U0001F375\r\n");
    for (int i = 0; i < 22; ++i)
        pasted += QStringLiteral("\U0001F35C ラーメン\r\n");
    QGuiApplication::clipboard()->setText(pasted);
    const QString text = w->rtxDesign->Text();
    const int at = int(text.indexOf(QStringLiteral("</body>")));
    // The paste starts at "</body>", so the line breaks before it plus one give the line of the
    // first character.
    const int firstLine = int(text.left(at).count(QStringLiteral("\r\n"))) + 1;
    w->rtxDesign->setSelStart(at);
    w->mnuPaste->trigger();
    const QString edited = w->rtxDesign->Text();
    w->mnuSave->trigger();

    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("ファイルの保存"));
    QStringList lines{QStringLiteral("文字コード Shift_JIS では保存できない文字が 24 文字あります."),
                      QStringLiteral("%1 行目: 「\u00E9」(U+00E9)").arg(firstLine),
                      QStringLiteral("%1 行目: 「\U0001F375」(U+1F375)").arg(firstLine)};
    // Two of the twenty listed characters are in the first line, so 18 lines follow and 24 - 20 =
    // 4 are left for the closing remark. A character outside the basic plane takes two units in a
    // QString but counts once.
    for (int i = 0; i < 18; ++i)
        lines << QStringLiteral("%1 行目: 「\U0001F35C」(U+1F35C)").arg(firstLine + 1 + i);
    lines << QStringLiteral("ほかに 4 文字あります.") << QStringLiteral("ファイルは保存されていません.");
    QCOMPARE(m_boxes->last().text.split(QStringLiteral("\r\n")), lines);
    // The file still has its old bytes, and the edited text stays in the pane as modified, so no
    // work is lost.
    QCOMPARE(kvtest::readFile(site(QStringLiteral("menu.html"))), bytesOf(htmlPage(QStringLiteral("Shift_JIS")), 0));
    QCOMPARE(w->rtxDesign->Text(), edited);
    verifySaveUndo(true);
}

// Opens a style sheet through its link in the style tree and not through the site tree, and
// expects the same treatment of encoding, title and document kind.
void tst_DocumentRoad::linkedSheetFromStyleTree()
{
    // ISO-2022-JP with an unassigned cell: read like the other opens, the
    // author told once that those characters are lost on saving.
    QByteArray sheet = bytesOf(QStringLiteral("/* 表 */\r\ndiv {\r\n    width : 1px ;\r\n}\r\n"), 2);
    sheet.insert(0, "\x1B$B\x29\x21\x1B(B");
    QVERIFY(kvtest::writeFile(site(QStringLiteral("bad.css")), sheet));
    // The link goes in front of the style element of the UTF-8 page, so the style tree gets a
    // second top-level item for the sheet.
    const QString page = QString(Utf8).replace(
        QStringLiteral("<style"), QStringLiteral("<link rel=\"stylesheet\" href=\"bad.css\">\r\n<style"));
    QVERIFY(kvtest::writeFile(site(QStringLiteral("linking.html")), bytesOf(page, 3)));
    pickSite();
    m_boxes->answer(kv::vbOK);
    clickNode(QStringLiteral("linking.html"));
    m_boxes->clear();

    kv::CssTreeView *tree = w->StyleTree();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *link = tree->topLevelItem(1);
    QCOMPARE(link->text(0), QStringLiteral("bad.css"));
    tree->scrollToItem(link);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(link).center());
    // The sheet may be opened only after the click has returned, so the test lets the event loop
    // run until the path has changed.
    QVERIFY(QTest::qWaitFor([] { return mdlCSS::CurrentFilePath.endsWith(QLatin1String("bad.css")); }));

    QCOMPARE(mdlCSS::CurrentFilePath, site(QStringLiteral("bad.css")));
    QCOMPARE(mdlCSS::CodeType, 2);
    QCOMPARE(mdlCSS::DocKind, 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("Kovane Sheetwise  [bad.css]"));
    QCOMPARE(w->StatusBar1->panelText(4), QStringLiteral("JIS"));
    // The unassigned cell was read as one replacement character, and the text behind it is intact.
    QVERIFY(w->rtxDesign->Text().startsWith(QStringLiteral("\uFFFD/* 表 */")));
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->shown().at(0).text, notice("ISO-2022-JP(JIS)"));
    QCOMPARE(m_boxes->shown().at(1).title, QStringLiteral("文字コード変換"));
    // Reading with a loss does not count as a change, so there is nothing to save yet.
    verifySaveUndo(false);
}

// The heading button with its drop-down and the wizard menu follow the
// document kind, also after the window was disabled and enabled again (as
// every rebuild of the style tree does).
void tst_DocumentRoad::commandsFollowDocumentKind_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("tags");
    QTest::addColumn<bool>("wizard");
    QTest::newRow("page") << QStringLiteral("utf8.html") << true << true;
    QTest::newRow("style sheet") << QStringLiteral("style.css") << false << true;
    // A script is neither a page nor a style sheet, so the wizard menu is off as well.
    QTest::newRow("script") << QStringLiteral("script.js") << false << false;
}

void tst_DocumentRoad::commandsFollowDocumentKind()
{
    QFETCH(QString, file);
    QFETCH(bool, tags);
    QFETCH(bool, wizard);
    // Written before the site is chosen, because the tree lists the files it finds then.
    QVERIFY(kvtest::writeFile(site(QStringLiteral("script.js")), "var a = 1;\r\n"));
    pickSite();
    clickNode(file);
    QCOMPARE(mdlCSS::CurrentFilePath, site(file));
    QAction *h = w->Toolbar1ButtonByKey(QStringLiteral("H"));
    // The drop-down button is a widget of its own. Its enabled flag is compared besides that of
    // its action, since the two could drift apart.
    auto *button = qobject_cast<QToolButton *>(w->Toolbar1->widgetForAction(h));
    QVERIFY(button && button->menu());
    // The first round checks the state after opening, the second the state after the window was
    // disabled and enabled once.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(h->isEnabled(), tags);
        QCOMPARE(button->isEnabled(), tags);
        QCOMPARE(w->mnuWizard->menuAction()->isEnabled(), wizard);
        QCOMPARE(w->mnuDocType->isEnabled(), tags);
        w->setEnabled(false);
        w->setEnabled(true);
    }
}

// Every rebuild of the style tree disables the window for a moment: the
// keyboard focus comes back where it was, so typing goes on.
void tst_DocumentRoad::focusStaysAfterTreeRebuild_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("how");
    QTest::newRow("save from the pane") << QStringLiteral("rtxDesign") << QStringLiteral("save");
    QTest::newRow("style view from the pane") << QStringLiteral("rtxDesign") << QStringLiteral("view");
    QTest::newRow("style view from the site tree") << QStringLiteral("tvwFile") << QStringLiteral("view");
}

// Gives the focus to one part of the window, changes the text, forces a rebuild of the style tree
// and expects the focus on the same part.
void tst_DocumentRoad::focusStaysAfterTreeRebuild()
{
    QFETCH(QString, focus);
    QFETCH(QString, how);
    pickSite();
    clickNode(QStringLiteral("style.css"));
    w->activateWindow();
    // Without an active window the application has no focus widget, and the last key below would
    // have no target.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto *part = w->findChild<QWidget *>(focus);
    QVERIFY(part);
    part->setFocus(Qt::MouseFocusReason);
    QCOMPARE(w->focusWidget(), part);
    w->rtxDesign->setSelStart(0);
    // The keys are sent straight to the pane, so the text changes while the focus stays on the
    // part under test.
    QTest::keyClicks(w->rtxDesign, QStringLiteral("a"));
    if (how == QLatin1String("save"))
        w->mnuSave->trigger();
    else
        w->StyleTree()->SetCssView();
    QVERIFY(w->isEnabled());
    QCOMPARE(w->focusWidget(), part);
    if (part == w->rtxDesign) {
        // The next key reaches the text (at the caret the rebuild left).
        const QString before = w->rtxDesign->Text();
        // Sent to the widget that really has the keyboard focus, not to the pane by name. The
        // letter may land anywhere, so only the length is compared.
        QTest::keyClick(QApplication::focusWidget(), 'b');
        QCOMPARE(w->rtxDesign->Text().size(), before.size() + 1);
    }
}

// The first column is a word that the test handles itself, the name of a menu item, or a button
// key of the style toolbar. The second is the file expected on disk, and the third tells whether
// the text above the caret grows.
void tst_DocumentRoad::caretStaysWhereTheAuthorTypes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("written");     // the file the command writes, "" none
    QTest::addColumn<bool>("linked");         // a link element goes into the head
    QTest::newRow("上書き保存 by Ctrl+S") << "save" << "long.html" << false;
    QTest::newRow("名前を付けて保存") << "saveAs" << "copy.html" << false;
    QTest::newRow("文字コードを指定して保存") << "encode" << "sjis.html" << false;
    QTest::newRow("外部CSSへの参照を挿入") << "mnuCSSLink" << "" << true;
    QTest::newRow("link button of the style toolbar") << "Insert" << "" << true;
    QTest::newRow("スタイルビュー更新") << "mnuStyleview" << "" << false;
    QTest::newRow("refresh button of the style toolbar") << "SetView" << "" << false;
    QTest::newRow("preview and back") << "preview" << "" << false;
}

// The author types deep in a long page, selects backwards, runs a command
// and goes on: the view, the selection and its direction are as he left
// them, and the next letter lands where he typed.
void tst_DocumentRoad::caretStaysWhereTheAuthorTypes()
{
    QFETCH(QString, how);
    QFETCH(QString, written);
    QFETCH(bool, linked);
    // 300 numbered paragraphs make the page long enough to scroll, and the number in each line
    // tells the lines apart.
    QString paragraphs;
    for (int i = 1; i <= 300; ++i)
        paragraphs += QStringLiteral("<p>%1</p>\r\n").arg(i);
    const QString page = htmlPage(QStringLiteral("Shift_JIS")).replace(QStringLiteral("<h1>見出し</h1>\r\n"), paragraphs);
    QVERIFY(kvtest::writeFile(site(QStringLiteral("long.html")), bytesOf(page, 0)));
    pickSite();
    clickNode(QStringLiteral("long.html"));
    QCOMPARE(w->rtxDesign->Text(), page);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->rtxDesign->setFocus();

    // The caret goes between "250" and "</p>", far below the first screen.
    const int at = int(page.indexOf(QStringLiteral("250</p>"))) + 3;
    w->rtxDesign->setSelStart(at);
    QTest::keyClicks(w->rtxDesign, QStringLiteral("abc"));
    // After "abc" the caret is at + 3. Two steps back with Shift put it at + 1 and leave the fixed
    // end at + 3, so "bc" is selected backwards.
    QTest::keyClick(w->rtxDesign, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(w->rtxDesign, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(w->rtxDesign->SelText(), QStringLiteral("bc"));
    const QString typed = QString(page).insert(at, QStringLiteral("abc"));
    QCOMPARE(w->rtxDesign->Text(), typed);
    QVERIFY(w->rtxDesign->verticalScrollBar()->value() > 0);
    // The text of the top line stands for the scroll position. A line number would change when a
    // link is added above, the text does not.
    const QString topLine = w->rtxDesign->cursorForPosition(QPoint(0, 0)).block().text();
    m_boxes->clear();

    // Used by the "encode" row only. Entry 0 is Shift_JIS, which the page declares already, so no
    // question follows.
    kvtest::ModalScript encoding([](QDialog *d) {
        d->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(0);
        kvtest::pressOk(d);
        return int(QDialog::Accepted);
    });
    // Answers the chooser that the two link rows open; the other rows leave it unused.
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [](QDialog *d) {
        kvtest::child<QLineEdit>(d, QStringLiteral("txtURL"))->setText(QStringLiteral("css/extra.css"));
        return kvtest::pressOk(d);
    });
    if (how == QLatin1String("save")) {
        QTest::keyClick(w->rtxDesign, Qt::Key_S, Qt::ControlModifier);
    } else if (how == QLatin1String("saveAs")) {
        m_files->answerFile(site(written));
        w->mnuSaveAs->trigger();
    } else if (how == QLatin1String("encode")) {
        m_files->answerFile(site(written));
        w->mnuEncode->trigger();
    } else if (how == QLatin1String("preview")) {
        // Goes to the preview and back at once; the pane must return with its view and selection
        // intact.
        w->TabDesign->setCurrentIndex(1);
        w->TabDesign->setCurrentIndex(0);
    } else if (how == QLatin1String("mnuCSSLink")) {
        w->mnuCSSLink->trigger();
    } else if (how == QLatin1String("mnuStyleview")) {
        w->mnuStyleview->trigger();
    } else {
        w->Toolbar2ButtonByKey(how)->trigger();
    }
    QCOMPARE(m_boxes->count(), 0);
    if (!written.isEmpty())
        QCOMPARE(kvtest::readFile(site(written)), bytesOf(typed, 0));

    const QString link = QStringLiteral("<link rel=\"stylesheet\" href=\"css/extra.css\" type=\"text/css\">\r\n");
    // The link line has 62 characters including its line break, so in the linked rows everything
    // below the head moves by 62.
    const int shift = linked ? int(link.size()) : 0;
    // The selection starts at + 1, behind the "a". With a link that makes at + 63.
    QCOMPARE(w->rtxDesign->SelStart(), at + 1 + shift);
    QCOMPARE(w->rtxDesign->SelText(), QStringLiteral("bc"));
    QCOMPARE(w->rtxDesign->cursorForPosition(QPoint(0, 0)).block().text(), topLine);
    // The typed letters contain no line break, so counting in the original page gives the line; an
    // inserted link adds one.
    QCOMPARE(w->StatusBar1->panelText(1),
             QString::number(page.left(at).count(QLatin1Char('\n')) + 1 + (linked ? 1 : 0)) + QStringLiteral("行目"));
    QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->rtxDesign));

    // The selection still grows from its far end, and typing replaces it.
    QTest::keyClick(w->rtxDesign, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(w->rtxDesign->SelText(), QStringLiteral("abc"));
    QTest::keyClicks(w->rtxDesign, QStringLiteral("Z"));
    // The "Z" replaces all of "abc", so it is put into the original page. It has to go in before
    // the link, because the link would shift the position.
    QString expected = QString(page).insert(at, QLatin1Char('Z'));
    if (linked)
        expected.replace(QStringLiteral("<style"), link + QStringLiteral("<style"));
    QCOMPARE(w->rtxDesign->Text(), expected);
}

QTEST_MAIN(tst_DocumentRoad)
#include "tst_documentroad.moc"

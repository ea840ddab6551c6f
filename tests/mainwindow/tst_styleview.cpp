/*
 * Runs the style tree inside a started main window. Pages are put straight into the editor or
 * opened from a site folder on disk; then the tree is rebuilt or clicked, or a style command is
 * run, and the editor text, status panels, menus and message boxes are compared. Tree nodes carry
 * an image number: 4 for the document, 1 for a selector, 2 for a property and 3 for a linked
 * sheet. init builds home folder, message script and window anew for each row. A click may take
 * effect later, so the tests poll for its first result before they read the rest.
 */
#include "core/values/captions.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/files/programfolder.h"
#include "core/text/texthistory.h"
#include "core/values/valuetable.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "editor/inputsupport.h"
#include "mainwindow/documents.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/preview.h"
#include "mainwindow/sites.h"
#include "editorfixture.h"
#include "programhome.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <memory>

using kv::CssTreeView;
using kvtest::findNode;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Puts the links before the style element, both in the head.
QString page(const QString &rules, const QString &links = QString())
{
    return kvtest::htmlPage(links + kvtest::styleElement(rules));
}

// The click tests compare selected text literally, for example "margin : 0 ;", so the spacing in
// here matters.
const QString Rules = QStringLiteral("p { color : red ; }\r\nh1 { margin : 0 ; padding : 2px ; }\r\n");
const QString MainLink = QStringLiteral("<link rel=\"stylesheet\" href=\"css/main.css\" type=\"text/css\">\r\n");
// No test writes css/none.css, so this link leads to a missing file.
const QString MissingLink = QStringLiteral("<link rel=\"stylesheet\" href=\"css/none.css\" type=\"text/css\">\r\n");

// Every node in tree order as "image|text|parent text".
QStringList rows(QTreeWidget *tree)
{
    // The iterator goes depth first, so a rule's properties follow it directly. For "p { color :
    // red ; }" this gives "1|p|index.html" and then "2|color|p"; a top-level node ends with an
    // empty third field.
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        out << QString::number(CssTreeView::imageOf(*it)) + u'|' + (*it)->text(0) + u'|'
                   + ((*it)->parent() ? (*it)->parent()->text(0) : QString());
    return out;
}

// The nodes that Rules alone produces. doc is the text of the document node: the file name, or
// 新しい文書 for a page that was never saved.
QStringList ruleRows(const QString &doc)
{
    return {"4|" + doc + "|", "1|p|" + doc, "2|color|p", "1|h1|" + doc, "2|margin|h1", "2|padding|h1"};
}

} // namespace

class tst_StyleView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void treeAfterLoadAndRebuild_data();
    void treeAfterLoadAndRebuild();
    void nodeClickSelects_data();
    void nodeClickSelects();
    void linkedSheet_data();
    void linkedSheet();
    void linkedSheetEncodings_data();
    void linkedSheetEncodings();
    void treePopup();
    void styleCommands_data();
    void styleCommands();
    void typedKeysOpenLists_data();
    void typedKeysOpenLists();

private:
    // An empty rel gives the site folder itself.
    QString site(const QString &rel = QString()) const { return m_home->path(QStringLiteral("site/") + rel); }
    void hold(const QString &text);
    void openFromSite(const QString &rel);
    void click(QTreeWidgetItem *node);
    CssTreeView *tree() const { return m_main->StyleTree(); }

    // Held by pointer so that init can build them afresh for each row and cleanup can choose the
    // order in which they go.
    std::unique_ptr<kvtest::ProgramHome> m_home;
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_StyleView::init()
{
    kvtest::resetSharedState();
    m_home = std::make_unique<kvtest::ProgramHome>();
    QVERIFY(m_home->isValid());
    QDir().mkpath(site(QStringLiteral("css")));
    // Has to exist before the window starts, so that a box shown during start-up is answered by
    // the script. The clear at the end drops whatever was recorded until then.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(m_main->isEnabled());
    // The tests send keys and check focus, which needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_boxes->clear();
}

void tst_StyleView::cleanup()
{
    // The window goes first, while the message script and the home folder it works with still
    // exist.
    m_main.reset();
    m_boxes.reset();
    m_home.reset();
}

// A never saved HTML document held in the pane.
void tst_StyleView::hold(const QString &text)
{
    m_main->rtxDesign->setText(text);
    // No file is opened here, so the kind is set by hand. MarkSaved comes after the text, so that
    // only later edits count as changes.
    mdlCSS::DocKind = 0;
    m_main->MarkSaved();
}

void tst_StyleView::openFromSite(const QString &rel)
{
    // Neither SetFileView nor OpenSiteFile is handed the site folder, so it has to be in the
    // shared state before they run.
    mdlCSS::LocalSiteFolder = site();
    m_main->Sites->SiteOpen = -1;
    m_main->Sites->SetFileView();
    m_main->Svc().OpenSiteFile(site(rel));
}

// A click as the author makes it; the tree handles it once the view is done.
void tst_StyleView::click(QTreeWidgetItem *node)
{
    kvtest::clickNode(m_main.get(), node);
}

void tst_StyleView::treeAfterLoadAndRebuild_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("boxes");
    QTest::newRow("opened from the site") << "open" << 1;
    QTest::newRow("style menu entry") << "mnuStyleview" << 1;
    QTest::newRow("toolbar button") << "SetView" << 1;
    QTest::newRow("selector pop-up") << "mnuRenew1" << 1;
    QTest::newRow("property pop-up") << "mnuRenew2" << 1;
}

// One rebuild per command: the duplicate notice comes exactly once.
void tst_StyleView::treeAfterLoadAndRebuild()
{
    QFETCH(QString, how);
    QFETCH(int, boxes);
    // P repeats p in capitals, which brings up the duplicate notice. A rebuild only reports this
    // and merges nothing, so the tree lists both rules.
    const QString text = page(Rules + "P { color : blue ; }\r\n", MainLink);
    const QString doc = how == "open" ? QStringLiteral("index.html") : QStringLiteral("新しい文書");
    QStringList expected = ruleRows(doc);
    // The link stands before the style element in the page but comes last in the tree, as a
    // top-level node of its own.
    expected << "1|P|" + doc << "2|color|P" << "3|css/main.css|";
    if (how == "open") {
        QVERIFY(kvtest::writeFile(site(QStringLiteral("index.html")), text.toUtf8()));
        openFromSite(QStringLiteral("index.html"));
    } else {
        hold(text);
        // Setting the text does not fill in the linked sheet's top-level node, so the rows
        // compared below have to come from the command.
        QCOMPARE(tree()->topLevelItemCount(), 1);
        m_main->rtxDesign->setSelStart(int(text.indexOf(QLatin1String("<body"))));
        if (how == "SetView") {
            m_main->Toolbar2ButtonByKey(how)->trigger();
        } else if (how == "mnuStyleview") {
            m_main->mnuStyleview->trigger();
        } else {
            // The two refresh entries belong to the tree's own pop-up menus and are looked up
            // among the tree's children.
            tree()->findChild<QAction *>(how)->trigger();
        }
    }
    QCOMPARE(rows(tree()), expected);
    QCOMPARE(m_boxes->count(), boxes);
    QCOMPARE(m_boxes->last().title, QStringLiteral("重複セレクタチェック"));
    QVERIFY(tree()->documentNode()->isExpanded());
    // A document opened starts at the top; a refresh leaves the caret
    // where the author had it.
    QCOMPARE(m_main->rtxDesign->SelStart(), how == "open" ? 0 : int(text.indexOf(QLatin1String("<body"))));
    QVERIFY(m_main->isEnabled());
    // A busy cursor that was not taken back would still show up here as an override cursor.
    QVERIFY(!QApplication::overrideCursor());
}

void tst_StyleView::nodeClickSelects_data()
{
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("panel2");
    QTest::addColumn<QString>("more");         // rules after the common ones
    // A selector node selects its complete rule and leaves panel 2 empty. A property node selects
    // its declaration including the semicolon and shows the property's caption.
    QTest::newRow("selector") << 1 << "h1" << "h1 { margin : 0 ; padding : 2px ; }" << "" << "";
    QTest::newRow("property") << 2 << "padding" << "padding : 2px ;" << kv::GetPropertyCaption("padding") << "";
    QTest::newRow("property of the first rule") << 2 << "color" << "color : red ;"
                                                << kv::GetPropertyCaption("color") << "";
    // Wider than the tree: the row's centre lies outside the view.
    const QString longSelector = "div#" + QString(300, u'w') + " p.note";
    const QString longRule = longSelector + " { letter-spacing : 2px ; }";
    QTest::newRow("selector wider than the tree") << 1 << longSelector << longRule << "" << longRule + CRLF;
    QTest::newRow("property under a selector wider than the tree")
        << 2 << "letter-spacing" << "letter-spacing : 2px ;" << kv::GetPropertyCaption("letter-spacing")
        << longRule + CRLF;
}

void tst_StyleView::nodeClickSelects()
{
    QFETCH(int, image);
    QFETCH(QString, node);
    QFETCH(QString, selected);
    QFETCH(QString, panel2);
    QFETCH(QString, more);
    hold(page(Rules + more));
    m_main->mnuStyleview->trigger();
    QVERIFY(tree()->isVisible());
    // Panel 2 gets an old text and the menu entry is switched off, so the checks below can pass
    // only if the click changes both.
    m_main->StatusBar1->setPanelText(2, QStringLiteral("old"));
    m_main->mnuStyleProperty->setEnabled(false);

    click(findNode(tree(), image, node));
    // Polls because the click may be handled later. The checks that follow read their values once,
    // so the handler has to set them together with the selection.
    QTRY_COMPARE(m_main->rtxDesign->SelText(), selected);
    QCOMPARE(m_main->StatusBar1->panelText(2), panel2);
    QVERIFY(m_main->mnuCopy->isEnabled());
    QVERIFY(m_main->PopupMenu()->mnuPopupCut->isEnabled());
    // The rule lies in the head.
    QVERIFY(m_main->mnuStyleProperty->isEnabled());
    QVERIFY(!m_main->mnuTagStyle->isEnabled());
    QVERIFY(tree()->isEnabled());

    // A click on the document node takes the selection away again.
    click(tree()->documentNode());
    QTRY_COMPARE(m_main->rtxDesign->SelLength(), 0);
    QCOMPARE(m_main->rtxDesign->SelStart(), 0);
    QCOMPARE(m_main->StatusBar1->panelText(2), QString());
}

void tst_StyleView::linkedSheet_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message");
    // Of the three answers only No goes on to the sheet; Yes and Cancel both keep the page loaded.
    QTest::newRow("modified, No: the sheet opens") << "css/main.css" << int(kv::vbNo) << true << "";
    QTest::newRow("modified, Cancel: the page stays") << "css/main.css" << int(kv::vbCancel) << false << "";
    QTest::newRow("modified, Yes: saved, the page stays") << "css/main.css" << int(kv::vbYes) << false << "";
    // The save prompt comes before the search for the file, so this row expects two boxes: the
    // prompt, then the message about the missing sheet.
    QTest::newRow("missing sheet") << "css/none.css" << int(kv::vbNo) << false
                                   << "ファイル css/none.css は見つかりませんでした.";
}

void tst_StyleView::linkedSheet()
{
    QFETCH(QString, link);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    QFETCH(QString, message);
    const QString sheet = QStringLiteral("@charset \"UTF-8\";\r\nbody { color : #333 ; }\r\n.note { margin : 1em ; }\r\n");
    QVERIFY(kvtest::writeFile(site(QStringLiteral("css/main.css")), sheet.toUtf8()));
    QVERIFY(kvtest::writeFile(site(QStringLiteral("index.html")), page(Rules, MainLink + MissingLink).toUtf8()));
    openFromSite(QStringLiteral("index.html"));
    QCOMPARE(mdlCSS::CurrentFilePath, site(QStringLiteral("index.html")));
    // Typing in the body makes the page modified, with -1 as true, and leaves the rules and links
    // in the head as they were.
    m_main->rtxDesign->setSelStart(int(m_main->rtxDesign->Text().indexOf(QLatin1String("<p>x"))));
    QTest::keyClick(m_main->rtxDesign, Qt::Key_Z);
    QCOMPARE(m_main->DocModified, -1);
    const QString before = m_main->rtxDesign->Text();
    m_boxes->clear();
    m_boxes->answer(answer);

    click(findNode(tree(), 3, link));
    QTRY_VERIFY(m_boxes->count() >= 1);
    // The wait above ends with the first box. This pause gives a second box or the loading of the
    // sheet time to arrive before the counts are read.
    QTest::qWait(20);
    QCOMPARE(m_boxes->shown().first().title, QStringLiteral("変更保存確認"));
    if (!message.isEmpty()) {
        QCOMPARE(m_boxes->count(), 2);
        QCOMPARE(m_boxes->last().text, message);
        QCOMPARE(m_boxes->last().title, QStringLiteral("ファイルが見つかりませんでした"));
    } else {
        QCOMPARE(m_boxes->count(), 1);
    }
    // Staying means that path, kind and the typed text are unchanged and the link node is still
    // there for another click.
    if (!opens) {
        QCOMPARE(mdlCSS::CurrentFilePath, site(QStringLiteral("index.html")));
        QCOMPARE(mdlCSS::DocKind, 0);
        QCOMPARE(m_main->rtxDesign->Text(), before);
        QVERIFY(findNode(tree(), 3, link));
        return;
    }
    QCOMPARE(mdlCSS::CurrentFilePath, site(QStringLiteral("css/main.css")));
    QCOMPARE(mdlCSS::DocKind, 1);
    QCOMPARE(m_main->rtxDesign->Text(), sheet);
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Kovane Sheetwise  [css/main.css]"));
    // The sheet consists of ASCII characters only, so its bytes do not show which encoding was
    // used. The panel is expected to say Shift_JIS although the @charset line names UTF-8.
    QCOMPARE(m_main->StatusBar1->panelText(4), QStringLiteral("Shift_JIS"));
    QCOMPARE(m_main->DocModified, 0);
    // Loading must not count as an undo step, or Undo could bring the page's text back under the
    // sheet's path.
    QVERIFY(!m_main->mnuUndo->isEnabled());
    QVERIFY(!m_main->mnuSave->isEnabled());
    QCOMPARE(rows(tree()), (QStringList{"4|main.css|", "1|body|main.css", "2|color|body", "1|.note|main.css",
                                        "2|margin|.note"}));
    // The sheet was opened through the style tree, so the file list must not keep an entry
    // selected, such as that of the page just left.
    QVERIFY(m_main->tvwFile->selectedItems().isEmpty());
    // An unchanged sheet needs no save prompt when the author goes back.
    QCOMPARE(m_main->Documents->ConfirmSaveChanges(), 0);
}

void tst_StyleView::linkedSheetEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("panel4");
    QTest::addColumn<QStringList>("notices");
    const QString sheet = QStringLiteral("/* 見出し */\r\nh1 { color : red ; }\r\n");
    const QString told = QStringLiteral("文字コードのチェック");
    // The Japanese comment gives bytes by which the encoding can be told, unlike the ASCII sheet
    // in linkedSheet. Both rows that decode expect one notice about the check.
    QTest::newRow("UTF-8") << kv::EncodeText(sheet, 3).bytes << "UTF-8" << QStringList{told};
    QTest::newRow("EUC-JP") << kv::EncodeText(sheet, 1).bytes << "EUC" << QStringList{told};
    // In Shift_JIS 0x82 opens a two-byte character that a space cannot complete, and in UTF-8 it
    // cannot stand alone.
    QTest::newRow("bytes that do not decode")
        << QByteArray("/* \x82 */\r\nh1 { color : red ; }\r\n") << "(不明)"
        << QStringList{"文字コード変換"};
}

// A linked sheet is read in its own encoding, as an opened document is.
void tst_StyleView::linkedSheetEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, panel4);
    QFETCH(QStringList, notices);
    QVERIFY(kvtest::writeFile(site(QStringLiteral("css/main.css")), bytes));
    QVERIFY(kvtest::writeFile(site(QStringLiteral("index.html")), page(Rules, MainLink).toUtf8()));
    openFromSite(QStringLiteral("index.html"));
    // Opening the page may have shown boxes of its own; only those for the sheet are to be
    // compared.
    m_boxes->clear();
    click(findNode(tree(), 3, QStringLiteral("css/main.css")));
    QTRY_COMPARE(mdlCSS::DocKind, 1);
    QCOMPARE(m_main->StatusBar1->panelText(4), panel4);
    // Compares the complete list, so an additional or repeated notice fails the row.
    QCOMPARE(m_boxes->titles(), notices);
    // The text is compared only where decoding worked. For the broken sheet the test leaves open
    // what replaces the bad byte, but it still requires the h1 rule in the tree below.
    if (notices.size() == 1 && notices.first() == QStringLiteral("文字コードのチェック"))
        QCOMPARE(m_main->rtxDesign->Text(), QStringLiteral("/* 見出し */\r\nh1 { color : red ; }\r\n"));
    QCOMPARE(rows(tree()), (QStringList{"4|main.css|", "1|h1|main.css", "2|color|h1"}));
}

void tst_StyleView::treePopup()
{
    hold(page(Rules));
    m_main->mnuStyleview->trigger();
    // Typing leaves the tree as it was until "更新(&N)".
    m_main->rtxDesign->setSelStart(int(m_main->rtxDesign->Text().indexOf(QLatin1String("-->"))));
    // Lands before the closing comment mark, that is inside the style element and behind h1. The
    // margin clicked next lies in front of it and has not moved, so the outdated tree still has to
    // select the right text.
    m_main->rtxDesign->setSelText(QStringLiteral("em { color : red ; }\r\n"));
    QVERIFY(!findNode(tree(), 1, QStringLiteral("em")));

    click(findNode(tree(), 2, QStringLiteral("margin")));
    QTRY_COMPARE(m_main->rtxDesign->SelText(), QStringLiteral("margin : 0 ;"));
    // The node just clicked is the current one. It is a property, so the right button has to bring
    // up mnuTvwCss2.
    const QPoint at = tree()->viewport()->mapToGlobal(tree()->visualItemRect(tree()->currentItem()).center());
    tree()->MouseDown(Qt::RightButton, at);
    QTRY_VERIFY(tree()->mnuTvwCss2->isVisible());
    tree()->mnuTvwCss2->hide();

    // Another button takes the editor's pop-up menu away.
    QMenu *editorMenu = m_main->PopupMenu()->mnuPopup;
    editorMenu->popup(at);
    QTRY_VERIFY(editorMenu->isVisible());
    tree()->MouseDown(Qt::LeftButton, at);
    QTRY_VERIFY(!editorMenu->isVisible());

    tree()->mnuRenew2->trigger();
    QVERIFY(findNode(tree(), 1, QStringLiteral("em")));
    // color now occurs in both p and em, but no selector is repeated, so the rebuild has nothing
    // to report.
    QCOMPARE(m_boxes->count(), 0);
}

void tst_StyleView::styleCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("changes");

    const QString menuQuestion = QStringLiteral("ご注意: 「スタイルの適化(アジャスト)」\r\n"
                                                "○スタイル内の既存のコメント(/*  */)は削除されます.\r\n"
                                                "○クラス/ID 名の大文字・小文字は区別しません.\r\n"
                                                "○プロパティの無い、空のセレクタブロックは削除されます.");
    // The toolbar's wording differs only in the line about comments. "は削除されます." also ends the last
    // line, so the pattern takes in the start of the following line to match just the first place.
    // replace changes its string, hence the copy.
    const QString barQuestion = QString(menuQuestion).replace(QStringLiteral("は削除されます.\r\n○クラス"),
                                                              QStringLiteral("はすべて(!)削除されます.\r\n○クラス"));
    // 0 means that no answer is scripted, as linking opens the chooser without a question.
    QTest::newRow("link from the menu") << "mnuCSSLink" << 0 << "" << true;
    QTest::newRow("link from the toolbar") << "Insert" << 0 << "" << true;
    QTest::newRow("adjust from the menu") << "mnuOrderCss" << int(kv::vbOK) << menuQuestion << true;
    QTest::newRow("adjust from the toolbar") << "Order" << int(kv::vbOK) << barQuestion << true;
    QTest::newRow("adjust from the menu, Cancel") << "mnuOrderCss" << int(kv::vbCancel) << menuQuestion << false;
    QTest::newRow("adjust from the toolbar, Cancel") << "Order" << int(kv::vbCancel) << barQuestion << false;
}

void tst_StyleView::styleCommands()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, changes);
    const bool link = command == "mnuCSSLink" || command == "Insert";
    const QString text = page(Rules + "P { color : blue ; }\r\n");
    hold(text);
    QWidget *chooserOwner = nullptr;
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [&](QDialog *d) {
        chooserOwner = d->parentWidget();
        kvtest::child<QLineEdit>(d, QStringLiteral("txtURL"))->setText(QStringLiteral("css/extra.css"));
        return kvtest::pressOk(d);
    });
    // The preview is shown, with its copy on disk.
    const QString temp = m_home->path(QStringLiteral("kvn0temp.html"));
    // Gives the command a preview copy to remove; the path has to be known to the Preview object
    // as well.
    QVERIFY(kvtest::writeFile(temp, "x"));
    m_main->Preview->PreviewTempPath = temp;
    {
        // With signals blocked, moving to tab 1 does not set off what the window does on a tab
        // change. Only the index differs when the command starts.
        const QSignalBlocker block(m_main->TabDesign);
        m_main->TabDesign->setCurrentIndex(1);
    }
    if (answer)
        m_boxes->answer(answer);
    // The author was in the body.
    m_main->rtxDesign->setSelStart(int(text.indexOf(QLatin1String("<body"))));

    // Menu entries are found by object name and toolbar buttons by key. In the data, the menu
    // names are the ones that begin with "mnu".
    if (command.startsWith(QLatin1String("mnu")))
        m_main->findChild<QAction *>(command)->trigger();
    else
        m_main->Toolbar2ButtonByKey(command)->trigger();

    // These checks run for the Cancel rows too: going back to tab 0 and deleting the preview copy
    // do not depend on the answer.
    QCOMPARE(m_main->TabDesign->currentIndex(), 0);
    QVERIFY(!QFile::exists(temp));
    QCOMPARE(chooser.count(), link ? 1 : 0);
    QCOMPARE(chooserOwner, link ? m_main.get() : nullptr);
    // The adjust tool asks once; the link leaves the duplicate, and the one
    // rebuild names it once.
    QStringList asked;
    // The duplicate notice is listed by its title, as its text is not spelled out here. The others
    // are listed by text, which tells the menu's question from the toolbar's.
    for (const auto &b : m_boxes->shown())
        asked << (b.title == QStringLiteral("重複セレクタチェック") ? b.title : b.text);
    // After Cancel the page still holds p and P, so a rebuild would add the duplicate notice; one
    // entry means that none ran. After OK the rules are merged and there is nothing to report.
    QCOMPARE(asked, QStringList{link ? QStringLiteral("重複セレクタチェック") : question});
    if (!changes) {
        QCOMPARE(m_main->rtxDesign->Text(), text);
        QVERIFY(!m_main->mnuUndo->isEnabled());
        return;
    }
    const QString after = m_main->rtxDesign->Text();
    QVERIFY(after != text);
    if (link) {
        // The link has to stand directly before the style element, with its line break in between.
        QVERIFY(after.contains(QStringLiteral("<link rel=\"stylesheet\" href=\"css/extra.css\" type=\"text/css\">\r\n<style")));
        QVERIFY(findNode(tree(), 3, QStringLiteral("css/extra.css")));
    } else {
        QVERIFY(after.contains(QStringLiteral("/*重複プロパティ１行削除*/")));
        QVERIFY(!after.contains(QStringLiteral("P {")));
        // The merged page has the nodes of Rules alone: blue has replaced red in p, the second P
        // is gone, and the marker is a comment that gets no node.
        QCOMPARE(rows(tree()), ruleRows(QStringLiteral("新しい文書")));
    }
    // The link goes into the head and the caret stays with the author's
    // text; the adjust tool starts again at the top.
    if (link)
        QVERIFY(after.mid(m_main->rtxDesign->SelStart()).startsWith(QLatin1String("<body")));
    else
        QCOMPARE(m_main->rtxDesign->SelStart(), 0);
    // The command must not leave the text it inserted or rewrote selected, as the next key typed
    // would replace it.
    QCOMPARE(m_main->rtxDesign->SelLength(), 0);
    // The window's focus widget: a scripted chooser may leave the window
    // itself inactive under the offscreen platform.
    QCOMPARE(m_main->focusWidget(), static_cast<QWidget *>(m_main->rtxDesign));
    QVERIFY(m_main->isEnabled());
    QCOMPARE(m_main->DocModified, -1);
    QVERIFY(m_main->mnuUndo->isEnabled());
    // One undo step brings the document back.
    m_main->mnuUndo->trigger();
    QCOMPARE(m_main->rtxDesign->Text(), text);
}

void tst_StyleView::typedKeysOpenLists_data()
{
    // The caret goes right behind this text. The last column is what the page has to contain once
    // a property is chosen and ":" is typed: in the head the property starts a new line indented
    // by four spaces, in the body it follows on the same line after a space.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("; in the head, color") << "p { color : red" << ";" << "col" << "color"
                                          << "red;\r\n    color :";
    QTest::newRow("; in the head, font-weight") << "p { color : red" << ";" << "font-w" << "font-weight"
                                                << "red;\r\n    font-weight :";
    QTest::newRow("{ in the head, margin-top") << "h1 " << "{" << "margin-t" << "margin-top"
                                               << "h1 {\r\n    margin-top :";
    QTest::newRow("F12 in the body, float") << "<p>" << "F12" << "fl" << "float" << "<p> float :";
}

void tst_StyleView::typedKeysOpenLists()
{
    QFETCH(QString, where);
    QFETCH(QString, trigger);
    QFETCH(QString, search);
    QFETCH(QString, property);
    QFETCH(QString, inserted);
    const QString text = page(QStringLiteral("p { color : red }\r\nh1 \r\n"));
    hold(text);
    kv::DesignPane *pane = m_main->rtxDesign;
    kv::InputSupport *is = m_main->inputSupport;
    // The first occurrence plus its length: for "h1 " this is the place behind the blank, where
    // "{" is typed.
    const int at = int(text.indexOf(where)) + int(where.size());
    // The author clicks there first.
    pane->setFocus();
    pane->setSelStart(at);
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->cursorRect().center());
    // The mouse click may put the caret next to the wanted place, so it is set once more.
    pane->setSelStart(at);

    // F12 has no character and is sent by key code; the other triggers are sent as the character
    // they type.
    if (trigger == "F12")
        QTest::keyClick(pane, Qt::Key_F12);
    else
        QTest::keyClick(pane, trigger.at(0).toLatin1());
    QVERIFY(is->listProperty->isVisible());
    QVERIFY(is->listProperty->hasFocus());
    QCOMPARE(is->listProperty->count(), 96);
    // The list opens on an entry that no row looks for, so the search has to move it.
    QCOMPARE(is->listProperty->currentItem()->text(), QStringLiteral("background"));
    // Letters typed in the list move it to the matching entry, for example "font-w" to
    // font-weight. Panel 2 has to follow with the caption before anything is chosen.
    QTest::keyClicks(is->listProperty, search);
    QCOMPARE(is->listProperty->currentItem()->text(), property);
    QCOMPARE(m_main->StatusBar1->panelText(2), kv::GetPropertyCaption(property));
    // Return takes the entry and closes the list. The pane has to get the focus back so that the
    // author can go on typing with ":".
    QTest::keyClick(is->listProperty, Qt::Key_Return);
    QVERIFY(!is->listProperty->isVisible());
    QVERIFY(pane->hasFocus());

    QTest::keyClick(pane, ':');
    QVERIFY(is->listValue->isVisible());
    QStringList offered;
    for (int i = 0; i < is->listValue->count(); ++i)
        offered << is->listValue->item(i)->text();
    // The values offered have to be those of the property just chosen, complete and in the same
    // order.
    QCOMPARE(offered, kv::ListValueItems(property));
    QVERIFY(pane->Text().contains(inserted));
    QTest::keyClick(is->listValue, Qt::Key_Escape);
    QVERIFY(!is->listValue->isVisible());
    // The document changed once per typed or written piece; nothing else.
    QCOMPARE(m_boxes->count(), 0);
}

QTEST_MAIN(tst_StyleView)
#include "tst_styleview.moc"

/*
 * Tests the tree that shows a style sheet as document, selectors and properties, with linked
 * sheets beside the document. Most tests put text into a shared buffer, call SetCssView to build
 * the tree, then click nodes and compare what becomes selected in the buffer. Services such as
 * loading or save prompts are replaced by fakes, and message boxes are caught by a script, so
 * outcomes are read from counters and call lists. mdlCSS holds pointers and state that outlive a
 * test; init resets them before each one. The last tests cover the search for the head element on
 * which HTML documents depend.
 */
#include "core/values/captions.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/css/ordercss.h"
#include "core/files/pathservices.h"
#include "core/css/styleblock.h"
#include "editor/csstreeview.h"
#include "core/values/dispatchtable.h"
#include "core/values/valuetarget.h"
#include "fakeservices.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using kv::CssTreeView;
using kvtest::childTexts;

namespace {

// A generated sheet that looks like a real one, with what the tree must
// show and what a click must select.
struct Sheet
{
    QString text;
    QStringList selectors;          // as the tree shows them
    QStringList ruleTexts;          // as a selector click selects them
    QList<QStringList> properties;  // names as shown
    QList<QStringList> declTexts;   // as a property click selects them
};

// Writes the source text and the expected results side by side. Only the rules from the switch are
// recorded; what stands in @media, @font-face or comments goes into the text alone, so a tree that
// showed any of it would have too many selectors.
Sheet realisticSheet(int rules)
{
    Sheet s;
    // The two imports use the url() form and the plain string form with a medium. Both are
    // expected as linked sheets beside the document, not as rules.
    s.text = QStringLiteral("@charset \"Shift_JIS\";\r\n@import url(\"base.css\");\r\n@import 'print.css' print;\r\n"
                            "/* ==== layout ==== */\r\n");
    for (int i = 0; i < rules; ++i) {
        const QString n = QString::number(i);
        // With 360 rules this gives nine @media blocks, at i = 10, 50 and so on to 330. Their
        // inner rules would confuse a search that looks only for the next brace.
        if (i % 40 == 10)
            s.text += QStringLiteral("@media print {\r\n  .noprint%1 { display: none; }\r\n  body { color: black; }\r\n}\r\n").arg(n);
        if (i % 50 == 20)
            s.text += QStringLiteral("@font-face {\r\n  font-family: \"F%1\";\r\n  src: url(f@2x.woff);\r\n}\r\n").arg(n);
        // A rule inside a comment must neither appear as a node nor shift the clicks on the rules
        // after it.
        if (i % 30 == 5)
            s.text += QStringLiteral("/* #old%1 { color: red; } */\r\n").arg(n);
        QString written;
        QString shown;
        switch (i % 6) {
        case 0: written = shown = QStringLiteral("#box") + n; break;
        case 1: written = shown = QStringLiteral(".item") + n + QStringLiteral(" a:hover"); break;
        case 2:
            // A line break after the comma disappears in the shown name, while the tab in the next
            // case becomes a blank. The rule text keeps what was written, so names shown and text
            // selected differ here.
            written = QStringLiteral("div.c%1,\r\np.c%1").arg(n);
            shown = QStringLiteral("div.c%1,p.c%1").arg(n);
            break;
        case 3:
            written = QStringLiteral("h1.t%1,\th2.t%1").arg(n);
            shown = QStringLiteral("h1.t%1, h2.t%1").arg(n);
            break;
        // The "}" stands inside a quoted attribute value and must not end anything.
        case 4: written = shown = QStringLiteral("a[title=\"x}%1\"]").arg(n); break;
        default:
            // The comment belongs to the selected rule but not to the shown selector, and it
            // repeats the selector's name to catch a search that stops at the first match.
            written = QStringLiteral("p.k%1 /* note: p.k%1 */").arg(n);
            shown = QStringLiteral("p.k%1").arg(n);
            break;
        }
        // Padded to four digits, so rule 7 gets "#120007" and every rule up to 9999 has its own
        // colour. A selection taken from the wrong rule therefore differs in its text.
        QStringList decls{QStringLiteral("color : #12%1;").arg(i % 10000, 4, 10, QLatin1Char('0')),
                          QStringLiteral("background: url(img@2x.png) no-repeat;"),
                          QStringLiteral("font-family: \"ＭＳ Ｐゴシック\", sans-serif;")};
        QStringList names{QStringLiteral("color"), QStringLiteral("background"), QStringLiteral("font-family")};
        // Written in capitals but shown in lower case; the selected declaration keeps the
        // capitals.
        if (i % 3 == 0) {
            decls << QStringLiteral("MARGIN: 0 auto !important;");
            names << QStringLiteral("margin");
        }
        QString body;
        QStringList selected;
        for (const QString &d : decls) {
            body += QStringLiteral("    ") + d + QStringLiteral("\r\n");
            selected << d;
        }
        if (i % 4 == 1) {
            // last declaration without ";": selected up to the "}"
            body += QStringLiteral("    width: 10px\r\n");
            // The line break before the "}" is part of the expected selection, since there is no
            // ";" to end it. The indentation in front of the name is not.
            selected << QStringLiteral("width: 10px\r\n");
            names << QStringLiteral("width");
        }
        const QString rule = written + QStringLiteral(" {\r\n") + body + QStringLiteral("}");
        s.text += rule + QStringLiteral("\r\n");
        s.selectors << shown;
        s.ruleTexts << rule;
        s.properties << names;
        s.declTexts << selected;
    }
    return s;
}

QStringList topTexts(const QTreeWidget &t)
{
    QStringList out;
    for (int i = 0; i < t.topLevelItemCount(); ++i)
        out << t.topLevelItem(i)->text(0);
    return out;
}

} // namespace

class tst_CssTree : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and data row. The buffer and the panels are members used by
    // all tests, so the text is emptied here and the shared pointers are set again after the
    // reset.
    void init()
    {
        kvtest::resetSharedState();
        mdlCSS::rtxDesign = &m_buf;
        mdlCSS::StatusBar1 = &m_panels;
        m_buf.setText(QString());
    }
    void realisticSheetShowsEveryRule();
    void clickSelectsExactlyThatNode();
    void ideographicSpaceInNames_data();
    void ideographicSpaceInNames();
    void htmlLinksImportsAndKeys();
    void duplicateNotice_data();
    void duplicateNotice();
    void occurrences_data();
    void occurrences();
    void rebuildFailures_data();
    void rebuildFailures();
    void busyWhileRebuilding();
    void documentNode_data();
    void documentNode();
    void popupMenus_data();
    void popupMenus();
    void sortAndRenew();
    void linkedSheetRefusals_data();
    void linkedSheetRefusals();
    void linkedSheetOpen_data();
    void linkedSheetOpen();
    void modernSheetSurvivesTreeAndAdjust();
    void headTags_data();
    void headTags();
    void headFollowsEdits();

private:
    // Sets the kind, 1 for a style sheet and 0 for HTML, together with the text. It does not build
    // a tree; each test calls SetCssView itself, often after further setup.
    void load(int kind, const QString &text)
    {
        mdlCSS::DocKind = kind;
        m_buf.setText(text);
    }
    kv::PlainEditBuffer m_buf;
    StatusPanels m_panels;
};

void tst_CssTree::realisticSheetShowsEveryRule()
{
    const Sheet s = realisticSheet(360);
    load(1, s.text);
    kvtest::MsgBoxScript boxes;
    QWidget main;
    // Owned by main and deleted with it. The parent window is needed here because SetCssView
    // disables it for the time of the rebuild, and its state is checked below.
    auto *tree = new CssTreeView(&main);
    tree->SetCssView();
    // The generated selectors are all different, so no notice about duplicates may come up.
    QCOMPARE(boxes.count(), 0);
    QVERIFY(main.isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(topTexts(*tree), (QStringList{"新しい文書", "base.css", "print.css"}));
    QTreeWidgetItem *doc = tree->documentNode();
    QVERIFY(doc->isExpanded());
    QCOMPARE(CssTreeView::imageOf(doc), int(CssTreeView::Document));
    QCOMPARE(CssTreeView::imageOf(tree->topLevelItem(1)), int(CssTreeView::LinkedSheet));
    // The key of a linked sheet joins "K", its number from 0 and the link as written.
    QCOMPARE(tree->topLevelItem(1)->data(0, CssTreeView::KeyRole).toString(), QStringLiteral("K0base.css"));
    QCOMPARE(childTexts(doc), s.selectors);
    for (int i = 0; i < doc->childCount(); ++i) {
        QCOMPARE(childTexts(doc->child(i)), s.properties[i]);
        // The document node is open after a rebuild, but the rules below it stay closed.
        QVERIFY(!doc->child(i)->isExpanded());
    }
    for (int img = 1; img <= 4; ++img)
        QVERIFY(!CssTreeView::nodeIcon(img).pixmap(16, 16).toImage().isNull());
    QVERIFY(!doc->icon(0).isNull());
}

void tst_CssTree::clickSelectsExactlyThatNode()
{
    const Sheet s = realisticSheet(360);
    load(1, s.text);
    QWidget main;
    main.resize(400, 600);
    auto *tree = new CssTreeView(&main);
    tree->resize(400, 600);
    int sourceTab = 0;
    int copyCut = 0;
    // Records the calls the tree makes to its surroundings; only the entries assigned below do
    // anything for this test.
    kvtest::FakeServices fake;
    tree->setServices(fake);
    fake.on.SelectSourceTab = [&] { ++sourceTab; };
    fake.on.EnableCopyCut = [&] { ++copyCut; };
    tree->SetCssView();
    QTreeWidgetItem *doc = tree->documentNode();
    for (int i = 0; i < doc->childCount(); ++i) {
        QTreeWidgetItem *sel = doc->child(i);
        tree->NodeClick(sel);
        // Compared for each of the 360 rules and each declaration, so an offset that drifts after
        // a comment, an at-rule or a changed blank shows at the first rule behind it.
        QCOMPARE(m_buf.SelText(), s.ruleTexts[i]);
        for (int j = 0; j < sel->childCount(); ++j) {
            tree->NodeClick(sel->child(j));
            QCOMPARE(m_buf.SelText(), s.declTexts[i][j]);
        }
    }
    // The two services are expected equally often over all clicks. The panel then still shows the
    // caption of the property clicked last.
    QCOMPARE(sourceTab, copyCut);
    QCOMPARE(m_panels.panelText(2), kv::GetPropertyCaption(s.properties.last().last()));

    // Real clicks on a few nodes, the last rules included.
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // These rules cover a plain selector, one with a tab, one with a brace in a string, and rule
    // 5, which has a comment behind its selector, a commented-out rule before it and a last
    // declaration without ";".
    for (int i : {0, 3, 4, 5, doc->childCount() - 1}) {
        QTreeWidgetItem *sel = doc->child(i);
        sel->setExpanded(true);
        QTreeWidgetItem *prop = sel->child(sel->childCount() - 1);
        for (QTreeWidgetItem *node : {sel, prop}) {
            // The node must lie within the viewport, or the centre of its rectangle would not be a
            // point that can be clicked. The rule was expanded above for the same reason.
            tree->scrollToItem(node);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
            const QString expected = node == sel ? s.ruleTexts[i] : s.declTexts[i].last();
            QTRY_COMPARE(m_buf.SelText(), expected);
        }
    }
    // The document node stands for no piece of text, so a click on it takes the caret to the start
    // and drops the selection.
    tree->NodeClick(doc);
    QCOMPARE(m_buf.SelStart(), 0);
    QCOMPARE(m_buf.SelLength(), 0);
}

// A name written with an ideographic space is shown as the work area reads
// it, and clicking it selects its declaration.
void tst_CssTree::ideographicSpaceInNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("declarations");
    // The space behind the name is left out of the node's text, yet the selection has to include
    // it, as it lies between the name and the colon in the source.
    QTest::newRow("after the name") << "p { color\u3000: red ; }" << QStringList{"color"}
                                    << QStringList{"color\u3000: red ;"};
    QTest::newRow("around the name") << "p {\u3000color\u3000\u3000: red; margin : 0; }"
                                     << QStringList{"color", "margin"}
                                     << QStringList{"color\u3000\u3000: red;", "margin : 0;"};
    // Inside a name the ideographic space shows as an ordinary blank. The shown name is then no
    // longer found literally in the source, so the click cannot rely on a plain search for it.
    QTest::newRow("inside the name") << "p { col\u3000or: red; }" << QStringList{"col or"}
                                     << QStringList{"col\u3000or: red;"};
}

void tst_CssTree::ideographicSpaceInNames()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, declarations);
    load(1, text);
    CssTreeView tree;
    kvtest::FakeServices fake;
    tree.setServices(fake);
    tree.SetCssView();
    QTreeWidgetItem *sel = tree.documentNode()->child(0);
    QCOMPARE(sel->childCount(), int(names.size()));
    for (int j = 0; j < sel->childCount(); ++j) {
        QCOMPARE(sel->child(j)->text(0), names[j]);
        tree.NodeClick(sel->child(j));
        QCOMPARE(m_buf.SelText(), declarations[j]);
    }
}

void tst_CssTree::htmlLinksImportsAndKeys()
{
    // Mixes links that count with ones that do not: the alternate sheet, the icon, the import in a
    // comment and the import in the body must not appear.
    load(0, QStringLiteral(
        "<html>\r\n<head>\r\n<title>t</title>\r\n"
        "<link rel=\"stylesheet\" href=\"a.css\" type=\"text/css\">\r\n"
        "<link rel='stylesheet' href='b.css'><link rel=\"alternate stylesheet\" href=\"c.css\">\r\n"
        "<link rel=\"icon\" href=\"i.ico\">\r\n"
        "<style type=\"text/css\">\r\n<!--\r\n@import url(d.css);\r\n/* @import url(x.css); */\r\n"
        "p { color: red; }\r\nP { margin: 0 }\r\n-->\r\n</style>\r\n"
        "<link rel=\"stylesheet\" href=\"e.css\" />\r\n"
        "</head>\r\n<body><p>@import y.css;</p></body></html>"));
    kvtest::MsgBoxScript boxes;
    CssTreeView tree;
    tree.SetCssView();
    // Linked sheets come first in document order, then the imports. So e.css, which follows the
    // style element, still stands before d.css from inside it.
    QCOMPARE(topTexts(tree), (QStringList{"新しい文書", "a.css", "b.css", "e.css", "d.css"}));
    QStringList keys;
    for (int i = 1; i < tree.topLevelItemCount(); ++i)
        keys << tree.topLevelItem(i)->data(0, CssTreeView::KeyRole).toString();
    QCOMPARE(keys, (QStringList{"K0a.css", "K1b.css", "K2e.css", "L0d.css"}));
    QTreeWidgetItem *doc = tree.documentNode();
    // The key of the document node after a rebuild; a tree that has not been filled yet has "rt"
    // there, as documentNode checks.
    QCOMPARE(doc->data(0, CssTreeView::KeyRole).toString(), QStringLiteral("fn"));
    QCOMPARE(childTexts(doc), (QStringList{"p", "P"}));
    QCOMPARE(doc->child(0)->data(0, CssTreeView::KeyRole).toString(), QStringLiteral("p1"));
    QCOMPARE(doc->child(1)->child(0)->data(0, CssTreeView::KeyRole).toString(), QStringLiteral("K 2P2margin"));
    // A key is what the node was made with, whatever its text becomes.
    doc->child(0)->setText(0, QStringLiteral("q"));
    doc->child(1)->child(0)->setText(0, QStringLiteral("padding"));
    QCOMPARE(doc->child(0)->data(0, CssTreeView::KeyRole).toString(), QStringLiteral("p1"));
    QCOMPARE(doc->child(1)->child(0)->data(0, CssTreeView::KeyRole).toString(), QStringLiteral("K 2P2margin"));
    QCOMPARE(doc->child(1)->child(0)->text(0), QStringLiteral("padding"));
    doc->child(0)->setText(0, QStringLiteral("p"));
    // p and P count as the same selector for the notice, although both are shown with their own
    // spelling.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("セレクタ [ p ] が重複して存在しています.\r\n"
                                               "「適化(アジャスト)」ツールを利用して解消して下さい."));
    QCOMPARE(boxes.last().title, QStringLiteral("重複セレクタチェック"));
    QCOMPARE(boxes.last().icon(), int(kv::vbInformation));
    // The second of two equal selectors selects its own rule.
    tree.NodeClick(doc->child(1));
    // A search by name alone would find the first rule; the node has to know which of the equal
    // selectors it is.
    QCOMPARE(m_buf.SelText(), QStringLiteral("P { margin: 0 }"));
}

void tst_CssTree::duplicateNotice_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("named");
    // Three equal selectors give one entry, in the spelling of the first.
    QTest::newRow("three equal selectors, one name") << "p{}\r\nP{}\r\np{}" << "[ p ]";
    QString many;
    QStringList names;
    // Makes 25 pairs that differ only in letter case. The message names the first 20 and ends with
    // an ellipsis instead of the other five.
    for (int i = 0; i < 25; ++i) {
        many += QStringLiteral(".s%1{}.S%1{}").arg(i);
        if (i < 20)
            names << QStringLiteral("[ .s%1 ]").arg(i);
    }
    QTest::newRow("more than twenty") << many << names.join(QLatin1Char(' ')) + QStringLiteral(" …");
}

void tst_CssTree::duplicateNotice()
{
    QFETCH(QString, css);
    QFETCH(QString, named);
    load(1, css);
    kvtest::MsgBoxScript boxes;
    CssTreeView tree;
    tree.SetCssView();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("セレクタ ") + named + QStringLiteral(" が重複して存在しています.\r\n"
                                                                             "「適化(アジャスト)」ツールを利用して解消して下さい."));
}

void tst_CssTree::occurrences_data()
{
    // Which rule of its name a node is goes by upper case, the notice of
    // duplicates by lower case; beyond ASCII the two differ.
    QTest::addColumn<QString>("css");
    QTest::addColumn<QList<int>>("occurrence");
    QTest::addColumn<int>("notices");
    QTest::newRow("ASCII letter case") << "p{}\r\nP{}\r\nh1{}\r\np{}" << QList<int>{1, 2, 1, 3} << 1;
    // The upper case of the sharp s is SS, so the second rule counts as occurrence 2 of the same
    // name. In lower case the two names stay different, and no notice appears.
    QTest::newRow("sharp s upper-cases to SS") << "p.\u00df{}\r\np.SS{}" << QList<int>{1, 2} << 0;
    QTest::newRow("dotless i upper-cases to I") << "p.\u0131{}\r\np.I{}\r\np.i{}" << QList<int>{1, 2, 3} << 1;
    QTest::newRow("accented letters") << "p.\u00e9{}\r\nP.\u00c9{}\r\nh1{}" << QList<int>{1, 2, 1} << 1;
}

void tst_CssTree::occurrences()
{
    QFETCH(QString, css);
    QFETCH(QList<int>, occurrence);
    QFETCH(int, notices);
    load(1, css);
    kvtest::MsgBoxScript boxes;
    CssTreeView tree;
    tree.SetCssView();
    QTreeWidgetItem *doc = tree.documentNode();
    QList<int> got;
    for (int i = 0; i < doc->childCount(); ++i)
        got << doc->child(i)->data(0, CssTreeView::OccurrenceRole).toInt();
    QCOMPARE(got, occurrence);
    QCOMPARE(boxes.count(), notices);
    // The second rule of a name selects its own rule.
    tree.NodeClick(doc->child(1));
    QCOMPARE(m_buf.SelText(), css.split(QStringLiteral("\r\n"))[1]);
}

void tst_CssTree::rebuildFailures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("top");
    QTest::addColumn<QStringList>("selectors");
    QTest::addColumn<bool>("expanded");
    // The rule before the faulty block stays in the tree, h1 behind it is not added, and the
    // document node is left closed.
    QTest::newRow("block without selector") << 1 << "p{a:b}\r\n{c:d}\r\nh1{}"
        << "有効なセレクタがないブロックがあります." << "スタイルビュー更新"
        << QStringList{"新しい文書"} << QStringList{"p"} << false;
    // Without the end of the head even the link is not listed, while in the next row, where only
    // the style element is open, a.css has already been added before the error is reported.
    QTest::newRow("head not closed") << 0 << "<html><head><link rel=\"stylesheet\" href=\"a.css\"><body>"
        << "HEADタグが閉じられていません." << "構文チェック"
        << QStringList{"新しい文書"} << QStringList{} << true;
    QTest::newRow("style not closed") << 0
        << "<html><head><link rel=\"stylesheet\" href=\"a.css\">\r\n<style type=\"text/css\">p{a:b}\r\n</head><body>"
        << "STYLEタグが閉じられていません." << "構文チェック"
        << QStringList{"新しい文書", "a.css"} << QStringList{} << true;
}

void tst_CssTree::rebuildFailures()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QStringList, top);
    QFETCH(QStringList, selectors);
    QFETCH(bool, expanded);
    load(kind, text);
    kvtest::MsgBoxScript boxes;
    QWidget main;
    auto *tree = new CssTreeView(&main);
    tree->SetCssView();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, message);
    QCOMPARE(boxes.last().title, title);
    QCOMPARE(boxes.last().icon(), int(kv::vbCritical));
    QCOMPARE(topTexts(*tree), top);
    QCOMPARE(childTexts(tree->documentNode()), selectors);
    QCOMPARE(tree->documentNode()->isExpanded(), expanded);
    // The error path has to undo the busy state just as a full rebuild does, or the window would
    // stay disabled with a wait cursor.
    QVERIFY(main.isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_CssTree::busyWhileRebuilding()
{
    // The head is left open on purpose: the error message comes up in the middle of SetCssView,
    // and its handler is the one place from which the busy state can be observed.
    load(0, QStringLiteral("<html><head><title>t</title><body>"));
    QWidget main;
    auto *tree = new CssTreeView(&main);
    bool disabled = false;
    bool waitCursor = false;
    auto previous = kv::setMsgBoxHandler([&](const kv::MsgBoxRequest &) {
        disabled = !main.isEnabled();
        waitCursor = QApplication::overrideCursor()
                     && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return int(kv::vbOK);
    });
    tree->SetCssView();
    // The handler is global and refers to locals of this test, so the previous one is put back
    // before they go out of scope.
    kv::setMsgBoxHandler(previous);
    QVERIFY(disabled);
    QVERIFY(waitCursor);
    QVERIFY(main.isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_CssTree::documentNode_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::newRow("new document") << "" << "新しい文書";
    QTest::newRow("saved file") << QString(KOVANE_SOURCE_DIR "/CMakeLists.txt") << "CMakeLists.txt";
    // A path to a file that does not exist gives an empty text, not the name for a new document.
    QTest::newRow("file gone") << "/nonexistent/folder/a.css" << "";
}

void tst_CssTree::documentNode()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    load(1, QStringLiteral("p{a:b}"));
    mdlCSS::CurrentFilePath = path;
    CssTreeView tree;
    // Before the first SetCssView the node carries the name for a new document, whatever the
    // current path is.
    QCOMPARE(tree.documentNode()->text(0), QStringLiteral("新しい文書"));
    QCOMPARE(tree.documentNode()->data(0, CssTreeView::KeyRole).toString(), QStringLiteral("rt"));
    tree.SetCssView();
    QCOMPARE(tree.documentNode()->text(0), text);
    int captions = 0;
    kvtest::FakeServices fake;
    tree.setServices(fake);
    fake.on.ShowDocumentCaption = [&] { ++captions; };
    m_buf.setSelStart(2);
    m_buf.setSelLength(2);
    tree.NodeClick(tree.documentNode());
    // The caption is asked for once whenever there is a path, also when the file behind it is
    // gone.
    QCOMPARE(captions, path.isEmpty() ? 0 : 1);
    QCOMPARE(m_buf.SelStart(), 0);
    QCOMPARE(m_buf.SelLength(), 0);
}

void tst_CssTree::popupMenus_data()
{
    QTest::addColumn<int>("node"); // 0 document, 1 selector, 2 property, 3 linked sheet
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("hidesEditorPopup"); // on a left press
    QTest::newRow("selector") << 1 << false << "mnutvwCss" << true;
    // A property has its menu only while something is selected in the buffer; the same node
    // without a selection shows none.
    QTest::newRow("property with its declaration selected") << 2 << true << "mnuTvwCss2" << true;
    QTest::newRow("property without a selection") << 2 << false << "" << true;
    QTest::newRow("document") << 0 << false << "mnuTvwCSSroot" << true;
    QTest::newRow("linked sheet") << 3 << false << "" << false;
}

void tst_CssTree::popupMenus()
{
    QFETCH(int, node);
    QFETCH(bool, selection);
    QFETCH(QString, menu);
    QFETCH(bool, hidesEditorPopup);
    load(1, QStringLiteral("@import a.css;\r\nh1 { color: red; }\r\nh2 { margin: 0; }"));
    QWidget main;
    main.resize(300, 300);
    auto *tree = new CssTreeView(&main);
    tree->resize(300, 300);
    QStringList shown;
    int hidden = 0;
    kvtest::FakeServices fake;
    tree->setServices(fake);
    // Takes the menu instead of opening it. A real pop-up would wait for the user and hold up the
    // test.
    fake.on.ShowPopupMenu = [&](QMenu *m, const QPoint &) { shown << m->objectName(); };
    fake.on.HideEditorPopup = [&] { ++hidden; };
    // The pop-up's entries open the window fitting the node.
    const QString wizardWindow = kv::FindWizard(QStringLiteral("h1"));
    const QString dialogWindow = QString::fromLatin1(kv::FindDialogRow(QStringLiteral("color"))->window);
    QString opened;
    // Replaces both windows by functions that only note their name, so a triggered entry shows
    // which window it chose. The name is captured by value because the loop variable changes.
    for (const QString &name : {wizardWindow, dialogWindow})
        kv::registerWindow(name, [&opened, name](QWidget *) {
            opened = name;
            return 0;
        });
    tree->SetCssView();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTreeWidgetItem *doc = tree->documentNode();
    QTreeWidgetItem *target = node == 0 ? doc
                              : node == 1 ? doc->child(0)
                              : node == 2 ? doc->child(0)->child(0)
                                          : tree->topLevelItem(1);
    tree->setCurrentItem(target);
    // Done after the current item is set, so the selection has the length the row asks for when
    // the button is pressed.
    m_buf.setSelStart(0);
    m_buf.setSelLength(selection ? 3 : 0);
    // The menu is the selected node's, wherever the pointer is.
    QTreeWidgetItem *other = doc->child(1);
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(other).center());
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(other).center());
    QCOMPARE(shown, menu.isEmpty() ? QStringList{} : QStringList{menu});
    // A right press over another node must not move the current item, since the entries act on
    // that item.
    QCOMPARE(tree->currentItem(), target);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(other).center());
    QCOMPARE(hidden, hidesEditorPopup ? 1 : 0);
    // The left press above landed on another node and may have made it current. The wizard and
    // dialog entries are to be tested for the target.
    tree->setCurrentItem(target);
    if (node == 1) {
        tree->mnuWizard->trigger();
        QVERIFY(!wizardWindow.isEmpty());
        QCOMPARE(opened, wizardWindow);
    } else if (node == 2) {
        tree->mnuDialog->trigger();
        QCOMPARE(opened, dialogWindow);
        // The dialog entry also leaves the property name in the shared variable from which the
        // dialog's target takes it.
        QCOMPARE(kv::PropertyNodeText, QStringLiteral("color"));
    }
}

void tst_CssTree::sortAndRenew()
{
    load(1, QStringLiteral("b{z:1;a:2}\r\na{}\r\nc{}"));
    CssTreeView tree;
    tree.SetCssView();
    QTreeWidgetItem *doc = tree.documentNode();
    // Makes the property a current, so that the first sort acts on the declarations of its rule b:
    // z and a become a and z.
    tree.setCurrentItem(doc->child(0)->child(1));
    tree.mnuCssSort2->trigger();
    QCOMPARE(childTexts(doc->child(0)), (QStringList{"a", "z"}));
    tree.mnuCssSort->trigger();
    QCOMPARE(childTexts(doc), (QStringList{"a", "b", "c"}));
    // The tree still shows a, b and c at this point. The first renewal has to replace them by b
    // and d, and the other two actions must give the same result.
    m_buf.setText(QStringLiteral("b{}\r\nd{}"));
    for (QAction *renew : {tree.mnuRenew1, tree.mnuRenew2, tree.mnuRenew3}) {
        tree.mnuCssSort1->trigger();
        renew->trigger();
        // The document node is asked for again instead of using doc, since a renewal rebuilds the
        // tree.
        QCOMPARE(childTexts(tree.documentNode()), (QStringList{"b", "d"}));
    }
    QCOMPARE(tree.mnuRenew1->text(), QStringLiteral("更新(&N)"));
}

void tst_CssTree::linkedSheetRefusals_data()
{
    QTest::addColumn<int>("confirm");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("message");
    // The answers 2 and 1 both end the attempt without a message. Only 0 lets the opening go on,
    // which the last row needs to reach the check of the link.
    QTest::newRow("save prompt cancelled") << 2 << "a.css" << "";
    QTest::newRow("save prompt saved") << 1 << "a.css" << "";
    QTest::newRow("web address") << 0 << "http://example.com/a.css" << "ローカルサイト外のファイルは編集できません.";
}

void tst_CssTree::linkedSheetRefusals()
{
    QFETCH(int, confirm);
    QFETCH(QString, link);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("index.css"));
    load(1, QStringLiteral("@import \"") + link + QStringLiteral("\";\r\np{}"));
    mdlCSS::CurrentFilePath = index;
    kvtest::MsgBoxScript boxes;
    CssTreeView tree;
    kvtest::FakeServices fake;
    tree.setServices(fake);
    fake.on.ConfirmSaveChanges = [&] { return confirm; };
    tree.SetCssView();
    tree.NodeClick(tree.topLevelItem(1));
    QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(boxes.last().text, message);
    // An unchanged path shows that the document did not change over to the linked sheet.
    QCOMPARE(mdlCSS::CurrentFilePath, index);
}

void tst_CssTree::linkedSheetOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("loadSucceeds");
    QTest::addColumn<QString>("message");
    QTest::newRow("loads") << "sub/a.css" << true << "";
    QTest::newRow("load fails") << "sub/a.css" << false << "";
    // A link to nothing and a link to a folder are told apart by their messages; the folder sub
    // exists because the test writes a.css into it.
    QTest::newRow("missing file") << "sub/none.css" << true << "ファイル sub/none.css は見つかりませんでした.";
    QTest::newRow("folder") << "sub" << true << "選択されたファイルは存在しません.";
}

void tst_CssTree::linkedSheetOpen()
{
    QFETCH(QString, link);
    QFETCH(bool, loadSucceeds);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString index = dir.path() + QStringLiteral("/index.html");
    // The path helper must resolve a document-relative link.
    QCOMPARE(kv::GetAbsolutePath(index, QStringLiteral("a.css")), dir.path() + QStringLiteral("/a.css"));
    // The loader is faked and does not read this file, but the file must exist, or the tree would
    // refuse the link before asking the loader.
    kvtest::writeFile(dir.path() + QStringLiteral("/sub/a.css"), "h3 { color: blue; }\r\n");
    load(0, QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"") + link
                + QStringLiteral("\"></head><body></body></html>"));
    mdlCSS::CurrentFilePath = index;
    mdlCSS::CodeType = 1;
    kvtest::MsgBoxScript boxes;
    CssTreeView tree;
    QStringList calls;
    kvtest::FakeServices fake;
    tree.setServices(fake);
    fake.on.ConfirmSaveChanges = [&] { calls << "confirm"; return 0; };
    // Text and encoding come back through the reference parameters. The encoding starts as 1 and
    // is given as 3 here, so the check below shows that the loaded one was taken over.
    fake.on.LoadStyleSheet = [&](const QString &, QString &text, int &code) {
        calls << "load";
        if (!loadSucceeds)
            return false;
        text = QStringLiteral("h3 { color: blue; }\r\n");
        code = 3;
        return true;
    };
    fake.on.MarkSaved = [&] { calls << "saved"; };
    fake.on.HideSiteSelection = [&] { calls << "hide"; };
    tree.SetCssView();
    tree.NodeClick(tree.topLevelItem(1));
    // value(0) gives an empty string when nothing was called, so the comparison fails instead of
    // reading past the end. The save prompt has to come before anything else.
    QCOMPARE(calls.value(0), QStringLiteral("confirm"));
    QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(boxes.last().text, message);
    const bool opened = message.isEmpty() && loadSucceeds;
    QCOMPARE(mdlCSS::CurrentFilePath, opened ? dir.path() + QStringLiteral("/sub/a.css") : index);
    // The linked file is a style sheet, so a successful opening also switches the kind from HTML
    // to CSS. After a failure path, kind, encoding and text are all as before.
    QCOMPARE(mdlCSS::DocKind, opened ? 1 : 0);
    QCOMPARE(mdlCSS::CodeType, opened ? 3 : 1);
    if (opened) {
        // The order matters as well: the document is marked as saved only after the loading has
        // succeeded.
        QCOMPARE(calls, (QStringList{"confirm", "load", "saved", "hide"}));
        QCOMPARE(tree.documentNode()->text(0), QStringLiteral("a.css"));
        QCOMPARE(childTexts(tree.documentNode()), QStringList{"h3"});
    } else {
        QVERIFY(m_buf.Text().startsWith(QLatin1String("<html>")));
    }
}

// A sheet of our own with what current style sheets hold: nesting, custom
// properties in mixed case, escaped selectors, data URIs, braces and
// brackets inside values. The tree, the clicks, the value lookup and the
// adjust tool must all read it as a browser does and lose nothing.
void tst_CssTree::modernSheetSurvivesTreeAndAdjust()
{
    QFile f(QStringLiteral(KOVANE_TEST_DATA "/modern.css"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The expected texts below contain CRLF line breaks, so the file is brought to that form
    // whatever breaks it was stored with.
    const QString css = kv::toCrlf(QString::fromUtf8(f.readAll()));
    const QStringList selectors{
        ":root", "html, body", ".card", ".\\@container", ".md\\:flex", ".w-1\\/2",
        ".content-\\[\\'x\\;y\\'\\]", ".\\31 0col", ".hover\\:bg-\\[\\#fff\\]:hover", ".logo", ".check",
        ".grid", "a[title=\"{x}\"], a[data-x='[y]']", ":is(h1, h2):not([hidden])", ".note", ".NOTE", "footer"};
    // Custom properties are case-sensitive, so pairs such as --gap and --Gap have to stay two
    // properties with two values.
    const QStringList custom{"--base-text-lineHeight-normal", "--base-text-lineheight-normal", "--gap",
                             "--Gap", "--Brand-Color", "--empty-rule", "--grid-areas", "--json"};
    const QList<QStringList> lookups{
        {":root", "--base-text-lineHeight-normal", "1.5"},
        {":root", "--base-text-lineheight-normal", "1.2"},
        {":root", "--Gap", "16px"},
        {":root", "--empty-rule", "{ color: red; background: url(x.png); }"},
        {":root", "--grid-areas", "[header;nav] [main]"},
        {":root", "--json", "{ \"a\": [1, 2, {\"b\": \"}\"}] }"},
        {".card", "padding", "var(--gap)"},
        {".card", "color", "#333"},
        {".\\@container", "container-type", "inline-size"},
        {".content-\\[\\'x\\;y\\'\\]", "content", "'x;y'"},
        {".logo", "background-image",
         "url(data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg'><style>p{fill:red}</style>"
         "<path d='M0 0h1v1z'/></svg>)"},
        {".logo", "background-repeat", "no-repeat"},
        {".check", "list-style", "url(data:image/png;base64,iVBORw0KGgo=) inside"},
        {".grid", "grid-template-areas", "\"head head\" \"nav main\""},
        {"a[title=\"{x}\"], a[data-x='[y]']", "text-decoration", "underline"},
        {".note", "color", "red !important"},
        {"footer", "color", "#666"}};

    kvtest::MsgBoxScript boxes;
    QWidget main;
    auto *tree = new CssTreeView(&main);
    // Returns a description of the first difference, or an empty string. QCOMPARE could not be
    // used in here, as it leaves the function by a plain return and this lambda has a result. It
    // is run on the sheet as read and again on the adjusted one.
    auto check = [&](const QString &text, const QStringList &shown) {
        load(1, text);
        boxes.clear();
        tree->SetCssView();
        QTreeWidgetItem *doc = tree->documentNode();
        // Also guards the lines after it: once the selectors agree, child(0) exists and is the
        // :root rule.
        if (childTexts(doc) != shown)
            return QStringLiteral("selectors: ") + childTexts(doc).join(QLatin1String(" | "));
        if (childTexts(doc->child(0)) != custom)
            return QStringLiteral("custom properties: ") + childTexts(doc->child(0)).join(QLatin1Char(' '));
        for (const QStringList &l : lookups) {
            if (kv::GetCssValue(l[0], l[1]) != l[2])
                return l.join(QLatin1String(" / ")) + QStringLiteral(" read as ") + kv::GetCssValue(l[0], l[1]);
        }
        // Every node selects its own text.
        for (int i = 0; i < doc->childCount(); ++i) {
            QTreeWidgetItem *sel = doc->child(i);
            tree->NodeClick(sel);
            const QString rule = m_buf.SelText();
            if (!rule.startsWith(sel->text(0)) || !rule.endsWith(QLatin1Char('}')))
                return QStringLiteral("rule ") + sel->text(0) + QStringLiteral(" selected as ") + rule;
            for (int j = 0; j < sel->childCount(); ++j) {
                tree->NodeClick(sel->child(j));
                // The name must be followed by a blank or a colon, so that a longer name with the
                // same beginning is not taken for it. Both forms occur, "color:" as written and
                // "color :" after adjusting.
                if (!m_buf.SelText().startsWith(sel->child(j)->text(0) + QLatin1Char(' '))
                    && !m_buf.SelText().startsWith(sel->child(j)->text(0) + QLatin1Char(':')))
                    return QStringLiteral("declaration ") + sel->child(j)->text(0) + QStringLiteral(" selected as ")
                           + m_buf.SelText();
            }
        }
        return QString();
    };
    QCOMPARE(check(css, selectors), QString());
    QCOMPARE(boxes.count(), 1); // .note and .NOTE
    QTreeWidgetItem *card = tree->documentNode()->child(2);
    // The nested rules and the nested @media block of .card are not shown as properties.
    QCOMPARE(childTexts(card), (QStringList{"padding", "border", "color"}));

    // Adjusting merges .NOTE into .note and leaves a marker line where a duplicate declaration was
    // taken out.
    const QString once = kv::OrderCssText(css);
    const QString marker = QStringLiteral("    /*重複プロパティ１行削除*/\r\n");
    // Only the later color of .note, which the browser does not apply.
    QCOMPARE(once.count(marker), 1);
    // Samples of what has to come through: both spellings of a custom property, braces and
    // brackets within values, nested rules, and at-rules that are passed on whole.
    for (const QString &kept : {
             QStringLiteral("    --base-text-lineHeight-normal : 1.5 ;\r\n    --base-text-lineheight-normal : 1.2 ;"),
             QStringLiteral("    --gap : 8px ;\r\n    --Gap : 16px ;"),
             QStringLiteral("    --empty-rule : { color: red; background: url(x.png); } ;"),
             QStringLiteral("    --grid-areas : [header;nav] [main] ;"),
             QStringLiteral("    &:hover { box-shadow: 0 0 0 1px var(--Brand-Color); }\r\n"),
             QStringLiteral("    & > .title {\r\n    font-weight: bold;\r\n    &::after { content: \"}\"; }\r\n  }\r\n"),
             QStringLiteral("    @media (min-width: 40em) {\r\n    padding: calc(var(--Gap) * 2);\r\n  }\r\n"
                            "    .icon { width: 1em; }\r\n    color : #333 ;\r\n}"),
             QStringLiteral(".note {\r\n    color : red !important ;\r\n") + marker
                 + QStringLiteral("    font-size : 14px ;\r\n    margin : 4px ;\r\n}"),
             QStringLiteral("@layer reset, theme;\r\n"),
             QStringLiteral("@supports (display: grid) {\r\n  .grid { display: grid; }\r\n}"),
             QStringLiteral("@media print {\r\n  .card { box-shadow: none; }\r\n}")})
        QVERIFY2(once.contains(kept), qPrintable(kept));
    // After the merge one selector fewer is expected, and with it the notice about duplicates goes
    // away.
    QStringList merged = selectors;
    merged.removeAll(QStringLiteral(".NOTE"));
    QCOMPARE(check(once, merged), QString());
    QCOMPARE(boxes.count(), 0);

    // A second run changes nothing but the markers, a third nothing at all.
    QString second = once;
    second.remove(marker);
    QCOMPARE(kv::OrderCssText(once), second);
    QCOMPARE(kv::OrderCssText(second), second);
}

void tst_CssTree::headTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("close");
    // Offsets count UTF-16 units from 0: 6 for "<html>", then 6, 7, 1 and 8 for the head tag and
    // the title, which puts the closing tag at 28.
    QTest::newRow("plain") << "<html><head><title>t</title></head><body>" << 6 << 28;
    // Opening takes the first tag and closing the last one, here at 25 and not at 12.
    QTest::newRow("upper and mixed case") << "<HTML><HeAd></HEAD><body></hEaD>" << 6 << 25;
    QTest::newRow("header is another element") << "<body><header></header><head></head>" << 23 << 29;
    // The two positions are found independently, so the closing one can be smaller. Whoever uses
    // them as a range has to check their order.
    QTest::newRow("close before open") << "</head><p><head>" << 10 << 0;
    // The closing tag counts only as "</head>" without a blank or break before the ">"; an opening
    // tag may have either behind its name.
    QTest::newRow("close with blank is none") << "<head></head ></HEAD\r\n>" << 0 << -1;
    QTest::newRow("cut at the end") << "<head></head" << 0 << -1;
    QTest::newRow("no tags") << "plain text < head > </ head>" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
    // Full-width letters between the brackets do not make a head tag, although they look alike.
    QTest::newRow("kana around") << "日本語<ＨＥＡＤ><head>本文</head>" << 9 << 17;
}

void tst_CssTree::headTags()
{
    // The scan agrees with the plain case-insensitive searches it replaces.
    QFETCH(QString, text);
    QFETCH(int, open);
    QFETCH(int, close);
    const kv::HeadTags tags = kv::FindHeadTags(text);
    QCOMPARE(tags.open, open);
    QCOMPARE(tags.close, close);
    // The character class behind the name keeps "<header>" from matching. Being static, the
    // expression is compiled once for all rows.
    static const QRegularExpression headStart(QStringLiteral("<head[\\s/>]"),
                                              QRegularExpression::CaseInsensitiveOption);
    QCOMPARE(tags.open, int(text.indexOf(headStart)));
    QCOMPARE(tags.close, int(text.lastIndexOf(QLatin1String("</HEAD>"), -1, Qt::CaseInsensitive)));
}

void tst_CssTree::headFollowsEdits()
{
    // The head found once is shared by the work area and the tree; every
    // edit of the buffer must make them look again.
    load(0, QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"a.css\">\r\n"
                           "<style type=\"text/css\">p { color: red; }</style></head>\r\n"
                           "<body><link rel=\"stylesheet\" href=\"z.css\"></body></html>"));
    kvtest::MsgBoxScript boxes;
    CssTreeView tree;
    // Called before the tree is built, so the tree meets a head that has already been looked up
    // for this buffer.
    kv::GetCssWorkArea(m_buf);
    tree.SetCssView();
    QCOMPARE(topTexts(tree), (QStringList{"新しい文書", "a.css"}));
    // The work area begins behind the opening style tag and still includes the closing one.
    QCOMPARE(mdlCSS::CssWorkArea, QStringLiteral("p { color: red; }</style>"));

    // The head now ends after the body's link.
    const QString closing = QStringLiteral("</head>");
    m_buf.setSelStart(int(m_buf.Text().indexOf(closing)));
    m_buf.setSelLength(int(closing.size()));
    // Deletes the selected tag. It is put back in front of "</body>", so z.css comes to lie inside
    // the head without its own text being touched.
    m_buf.setSelText(QString());
    m_buf.setSelStart(int(m_buf.Text().indexOf(QLatin1String("</body>"))));
    m_buf.setSelText(closing);
    tree.SetCssView();
    QCOMPARE(topTexts(tree), (QStringList{"新しい文書", "a.css", "z.css"}));

    // A rule added inside the style element reaches the work area and the tree.
    m_buf.setSelStart(int(m_buf.Text().indexOf(QLatin1String("</style>"))));
    m_buf.setSelText(QStringLiteral("h1 { margin: 0; }"));
    kv::GetCssWorkArea(m_buf);
    // Although the head now reaches past the style element, the work area still ends with the
    // closing style tag.
    QCOMPARE(mdlCSS::CssWorkArea, QStringLiteral("p { color: red; }h1 { margin: 0; }</style>"));
    tree.SetCssView();
    QCOMPARE(childTexts(tree.documentNode()), (QStringList{"p", "h1"}));

    // Without its closing tag the head is reported, not taken from before.
    m_buf.setSelStart(int(m_buf.Text().indexOf(closing)));
    m_buf.setSelLength(int(closing.size()));
    m_buf.setSelText(QString());
    // The edits alone must not bring up a message; the open head is reported only by the rebuild
    // that follows.
    QCOMPARE(boxes.count(), 0);
    tree.SetCssView();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("HEADタグが閉じられていません."));

    // Another buffer at the same point of its history has its own head.
    kv::PlainEditBuffer other(QStringLiteral("<head></head>"));
    QCOMPARE(kv::FindHeadTags(other).close, 6);
    // Asked after the other buffer, to show that its result of 6 is not handed out for this one.
    QCOMPARE(kv::FindHeadTags(m_buf).close, -1);
}

// Needs a full QApplication, as the tests create widgets, show windows and send mouse events.
QTEST_MAIN(tst_CssTree)
#include "tst_csstree.moc"

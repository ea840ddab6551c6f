/*
 * Checks how class and id names are gathered from a document's own style sheet and the sheets it
 * refers to, and how a chosen name is wrapped round the selected text. Table rows first drive the
 * parsing steps alone: entries of one sheet, import addresses, the outside test and the wrapping.
 * SetCmbClass is then run over small sites written to a temporary folder. It takes its input
 * partly from shared mdlCSS state (pane pointer, document kind, path), which is reset before each
 * row and which a test must set before the call.
 */
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/css/sheetclasses.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;

namespace {
// Compared letter for letter with the text of the message boxes, so a change of wording in the
// dialogs has to be made here too.
const QString Outside = QStringLiteral("ローカルサイト外のCSSファイルからは「クラス/ID」のリストを取得できません.");
const QString Missing = QStringLiteral("存在しないCSSファイルへの参照が記載されています.");
// First entry of each list SetCmbClass returns in these tests. Passed to WrapInElement, it gives
// the element without an attribute.
const QString None = QStringLiteral("(クラス/IDなし)");

// The style block is written even when style is empty, and its content sits inside an HTML
// comment, so the parser must find rules and imports there. Links go in head, ahead of the style
// block.
QString htmlWithHead(const QString &head, const QString &style = QString())
{
    return QStringLiteral("<html>\r\n<head>\r\n") + head + QStringLiteral("<style type=\"text/css\">\r\n<!--\r\n")
        + style + QStringLiteral("\r\n-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>本文</p>\r\n</body>\r\n</html>\r\n");
}

// Gives only the plain form with double quotes and lower case. Rows about other spellings of the
// tag write it out themselves.
QString link(const QString &href)
{
    return QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + href + QStringLiteral("\">\r\n");
}
} // namespace

// Qt Test finds the tests through the private slots and pairs each one with the slot of the same
// name ending in _data, so a new test must be declared here to run.
class tst_SheetClasses : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row as well as before each plain test, so DocKind or a
    // path set by one row doesn't reach the next.
    void init() { kvtest::resetSharedState(); }
    void ownSheet_data();
    void ownSheet();
    void addresses_data();
    void addresses();
    void outside_data();
    void outside();
    void wrap_data();
    void wrap();
    void linkedSheets_data();
    void linkedSheets();
    void outsideReportedAtEveryOpening();
    void otherKindsBuildNothing();
    void linkedSheetEncodings();
};

// An entry starts at the point or # after the element name and runs to the next brace. In the
// first row "div." occurs twice before the same brace, which gives ".news, div.pickup" and then
// ".pickup".
void tst_SheetClasses::ownSheet_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("selector list") << "div.news, div.pickup {color:red}" << "div" << false
                                   << QStringList{".news, div.pickup", ".pickup"};
    QTest::newRow("descendant selector") << "div.box p {}" << "div" << false << QStringList{".box p"};
    // Classes and ids are gathered in two passes, so "#top" comes last although its rule is first.
    // Duplicates stay: three div.a rules give three entries.
    QTest::newRow("three rules, classes then ids")
        << "div#top {} div.a {} p {} div.a {} div.a {}" << "div" << false
        << QStringList{".a", ".a", ".a", "#top"};
    QTest::newRow("id with a class") << "div#main.wide {}" << "div" << false << QStringList{"#main.wide"};
    // The name is matched as bare text, without a word boundary: "em" is found at the end of
    // "item", which yields ".x".
    QTest::newRow("case and word boundaries") << "DIV.note {} item.x {}" << "em" << false << QStringList{".x"};
    QTest::newRow("case of the element") << "DIV.note {}" << "div" << false << QStringList{".note"};
    // The class pass skips url(...), so "div.gif" gives nothing. The id pass does not: "div#"
    // inside the url starts an entry that runs on to the next brace, giving "#pic.gif)} div#x",
    // and the real rule then adds "#x".
    QTest::newRow("url cut for classes only")
        << "p {background:url(img/div.gif)} div.real {} p {background:url(div#pic.gif)} div#x {}" << "div" << false
        << QStringList{".real", "#pic.gif)} div#x", "#x"};
    QTest::newRow("blanks trimmed, line break kept")
        << "  div.box \r\n{}" << "div" << false << QStringList{".box \r\n"};
    QTest::newRow("pseudo-class kept in the element dialog")
        << "a.menu:hover {}" << "a" << false << QStringList{".menu:hover"};
    QTest::newRow("pseudo-class dropped in the link dialog's own sheet")
        << "a.menu {} a.menu:hover {} a#top:visited {}" << "A" << true << QStringList{".menu"};
    // The link dialog looks for "a." anywhere, so the last letter of "extra" matches and ".big" is
    // listed.
    QTest::newRow("any a followed by a point") << "div.extra.big {}" << "A" << true << QStringList{".big"};
    QTest::newRow("no brace after the name") << "div.a {} div.b" << "div" << false << QStringList{".a"};
}

void tst_SheetClasses::ownSheet()
{
    QFETCH(QString, css);
    QFETCH(QString, element);
    QFETCH(bool, link);
    QFETCH(QStringList, expected);
    // LinkDialogClasses takes no element, so the "A" in the link rows never reaches the code under
    // test.
    const SheetClassKind kind = link ? LinkDialogClasses() : ElementDialogClasses(element);
    QCOMPARE(SheetEntries(css, kind.element, kind.dropColonInOwnSheet), expected);

    // The same rules through the dialog's list of a style-sheet document.
    PlainEditBuffer pane(css);
    mdlCSS::rtxDesign = &pane;
    // Kind 1 makes the whole pane text count as the style sheet, so the same css must give the
    // same entries as the direct call, with None in front.
    mdlCSS::DocKind = 1;
    ImportList imports;
    const auto list = SetCmbClass(kind, imports);
    QVERIFY(list);
    QCOMPARE(*list, QStringList{None} + expected);
}

void tst_SheetClasses::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("links then imports in document order")
        << htmlWithHead(link("a.css") + link("../b.css"), "@import url(\"c.css\");\r\n@import 'd.css';")
        << QStringList{"a.css", "../b.css", "c.css", "d.css"};
    QTest::newRow("upper case and attributes in any order")
        << htmlWithHead("<LINK HREF=\"x.css\" REL=\"StyleSheet\">\r\n") << QStringList{"x.css"};
    // The quote style matters for rel but not for href: rel='stylesheet' is not recognised, while
    // href='y.css' in the next row is.
    QTest::newRow("rel in apostrophes adds nothing")
        << htmlWithHead("<link rel='stylesheet' href=\"x.css\">\r\n") << QStringList{};
    QTest::newRow("href in apostrophes is read")
        << htmlWithHead("<link rel=\"stylesheet\" href='y.css'>\r\n") << QStringList{"y.css"};
    QTest::newRow("unquoted values")
        << htmlWithHead("<link rel=stylesheet href=z.css>\r\n") << QStringList{"z.css"};
    // Only a rel of exactly "stylesheet" counts, so the alternate sheet and the icon are passed
    // over. A stylesheet link without href adds no empty address.
    QTest::newRow("alternate sheets, other links, no href")
        << htmlWithHead("<link rel=\"alternate stylesheet\" href=\"alt.css\">\r\n<link rel=\"icon\" href=\"i.ico\">\r\n"
                        "<link rel=\"stylesheet\">\r\n" + link("ok.css"))
        << QStringList{"ok.css"};
    QTest::newRow("import with capital URL is a url")
        << htmlWithHead(QString(), "@import URL(\"base.css\");") << QStringList{"base.css"};
    QTest::newRow("url in a file name stays")
        << "@import \"curly.css\";\r\n@import url(url.css);\r\n@import url (a-url.css);" << QStringList{"curly.css", "url.css", "a-url.css"};
    // The address as CSS reads a string or url(: quotes and escapes
    // resolved, brackets inside kept, media queries left out.
    QTest::newRow("brackets in a string")
        << "@import \"my(1).css\";\r\n@import 'a)b.css';" << QStringList{"my(1).css", "a)b.css"};
    QTest::newRow("apostrophe inside a quoted url")
        << "@import url(\"a'b.css\");\r\n@import url('c\"d.css');" << QStringList{"a'b.css", "c\"d.css"};
    QTest::newRow("brackets inside an unquoted url") << "@import url(curl(y).css);" << QStringList{"curl(y).css"};
    // In CSS, \41 is the hexadecimal code of "A" and the blank after it ends the escape, so '\41
    // .css' becomes A.css. The escaped bracket in the last import does not close the url.
    QTest::newRow("escapes") << "@import \"a\\\"b.css\";\r\n@import '\\41 .css';\r\n@import url(x\\)y.css);"
                             << QStringList{"a\"b.css", "A.css", "x)y.css"};
    QTest::newRow("media queries are no part of the address")
        << "@import url(a.css) screen;\r\n@import \"b.css\" print, screen;\r\n@import url( 'c d.css' ) tv;"
        << QStringList{"a.css", "b.css", "c d.css"};
    // Without </head> no head is found, so even a well-formed link is left out.
    QTest::newRow("head without end tag") << "<html><head>" + link("a.css") + "<body></body>" << QStringList{};
    QTest::newRow("style sheet: imports of the whole text")
        << "@import url(base.css);\r\n@import url( 'more.css' );\r\np.a {}" << QStringList{"base.css", "more.css"};
    // An import needs its semicolon to be accepted. The second one has none, so just a.css is
    // returned.
    QTest::newRow("import without semicolon ends the search")
        << "@import url(a.css);\r\n@import url(b.css)\r\n" << QStringList{"a.css"};
}

void tst_SheetClasses::addresses()
{
    QFETCH(QString, text);
    QTEST(ImportAddresses(text), "expected");
}

// The test goes by the text alone: "http" anywhere in the address makes it outside, even in
// css/http.css, and so does a leading slash. A colon by itself does not, as a:b.css shows.
void tst_SheetClasses::outside_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("outside");
    QTest::newRow("http") << "http://example.com/a.css" << true;
    QTest::newRow("https") << "HTTPS://example.com/a.css" << true;
    QTest::newRow("file") << "file:///srv/site/a.css" << true;
    QTest::newRow("protocol-relative") << "//example.com/a.css" << true;
    QTest::newRow("root-relative") << "/css/a.css" << true;
    QTest::newRow("holding http") << "css/http.css" << true;
    QTest::newRow("relative") << "css/a.css" << false;
    QTest::newRow("parent") << "../a.css" << false;
    QTest::newRow("colon in a file name, not a scheme") << "a:b.css" << false;
}

void tst_SheetClasses::outside()
{
    QFETCH(QString, address);
    QTEST(IsOutsideAddress(address), "outside");
}

void tst_SheetClasses::wrap_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no class") << "p" << None << "" << "<p></p>";
    QTest::newRow("class") << "span" << ".note" << "重要" << "<span class=\"note\">重要</span>";
    QTest::newRow("id") << "div" << "#main" << "a\r\nb" << "<div id=\"main\">a\r\nb</div>";
    // The text after the point is written unchanged, including the descendant part and the
    // trailing blank.
    QTest::newRow("compound entry written whole") << "div" << ".box p " << "x" << "<div class=\"box p \">x</div>";
    // This text differs from None by a blank. Starting with neither a point nor #, it still yields
    // the bare element.
    QTest::newRow("layout text writes the bare element") << "h3" << "(クラス/ID なし)" << "x" << "<h3>x</h3>";
}

void tst_SheetClasses::wrap()
{
    QFETCH(QString, element);
    QFETCH(QString, entry);
    QFETCH(QString, selected);
    QTEST(WrapInElement(element, entry, selected), "expected");
}

void tst_SheetClasses::linkedSheets_data()
{
    QTest::addColumn<QString>("document");   // path in the site
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("messages");

    const QString own = QStringLiteral("div.own {} a.own:hover {} a.go {}");
    // Addresses are resolved from the document's folder: ../../ climbs from pages/sub to the site
    // root. The list follows the reading order: own rules, then the linked sheet, then the import.
    QTest::newRow("link up a folder, import, own sheet first")
        << "pages/sub/page.html"
        << htmlWithHead(link("../../css/main.css"), own + "\r\n@import url(\"../../css/more.css\");") << false
        << QStringList{None, ".own", ".main", ".second,div#mainid", "#mainid", ".more"} << QStringList{};
    // Pseudo-classes are dropped from the document's own rules only: a.own:hover is missing while
    // .menu:hover from main.css is kept.
    QTest::newRow("link dialog keeps pseudo-classes of linked sheets")
        << "page.html" << htmlWithHead(link("css/main.css"), own) << true
        << QStringList{None, ".go", ".menu:hover"} << QStringList{};
    // A missing sheet ends the reading, so main.css after it adds nothing. An outside address,
    // tested further down, is reported and then skipped.
    QTest::newRow("missing sheet stops the reading")
        << "page.html" << htmlWithHead(link("css/none.css") + link("css/main.css")) << false
        << QStringList{None} << QStringList{Missing};
    QTest::newRow("capital URL is a url")
        << "page.html" << htmlWithHead(QString(), "@import URL(css/main.css);") << false
        << QStringList{None, ".main", ".second,div#mainid", "#mainid"} << QStringList{};
    QTest::newRow("folder named like a sheet is missing")
        << "page.html" << htmlWithHead(link("dir.css") + link("css/main.css")) << false
        << QStringList{None} << QStringList{Missing};
    QTest::newRow("outside sheet reported, the next one read")
        << "page.html" << htmlWithHead(link("http://example.com/x.css") + link("/abs.css") + link("css/main.css"))
        << false << QStringList{None, ".main", ".second,div#mainid", "#mainid"} << QStringList{Outside, Outside};
    // The own sheet keeps its line break (".s\r\n"), whereas main.css, which also has its brace on
    // the next line, gives plain ".main".
    QTest::newRow("style sheet importing from its folder")
        << "css/site.css" << "@import url(\"more.css\");\r\n@import main.css;\r\ndiv.s\r\n{}" << false
        << QStringList{None, ".s\r\n", ".more", ".main", ".second,div#mainid", "#mainid"} << QStringList{};
    // Without a path there is no folder to resolve against, so neither the missing nor the outside
    // sheet brings up a box.
    QTest::newRow("never saved: nothing read, nothing shown")
        << "" << htmlWithHead(link("css/none.css") + link("http://example.com/x.css"), own) << false
        << QStringList{None, ".own"} << QStringList{};
}

void tst_SheetClasses::linkedSheets()
{
    QFETCH(QString, document);
    QFETCH(QString, text);
    // Hides the link() helper inside this function. The texts were already built with it in the
    // data slot.
    QFETCH(bool, link);
    QFETCH(QStringList, messages);
    QTemporaryDir site;
    QVERIFY(site.isValid());
    // The linked file's "{" on its next line: lines are joined.
    kvtest::writeFile(site.filePath("css/main.css"),
                      "div.main\r\n{ background: url(div.x.gif) }\r\na.menu:hover { }\r\ndiv.second,div#mainid {}\r\n");
    kvtest::writeFile(site.filePath("css/more.css"), "div.more {}\n");
    // A folder with a sheet's name, for the row that expects it to be reported as missing.
    QVERIFY(QDir(site.path()).mkpath("dir.css"));

    PlainEditBuffer pane(text);
    // Any place other than the start will do, as long as the text is longer: the last check tells
    // from it whether the caret was moved.
    pane.setSelStart(40);
    mdlCSS::rtxDesign = &pane;
    mdlCSS::DocKind = document.endsWith(".css") ? 1 : 0;
    mdlCSS::CurrentFilePath = document.isEmpty() ? QString() : site.filePath(document);
    kvtest::MsgBoxScript boxes;
    ImportList imports;
    const auto list = SetCmbClass(link ? LinkDialogClasses() : ElementDialogClasses("div"), imports);
    QVERIFY(list);
    QTEST(*list, "expected");
    QStringList shown;
    for (const MsgBoxRequest &r : boxes.shown()) {
        shown << r.text;
        QCOMPARE(r.icon(), int(vbInformation));
        // The title depends on the message: a missing sheet has its own, and outside addresses use
        // the other.
        QCOMPARE(r.title, r.text == Missing ? QStringLiteral("外部CSSチェック") : QStringLiteral("外部CSSへの参照"));
    }
    QCOMPARE(shown, messages);
    // ImportLastIndex is the index of the last path, so an empty list means -1.
    QCOMPARE(imports.ImportLastIndex, int(imports.ImportPaths.size()) - 1);
    // The HTML work area is rebuilt, which moves the caret to the start.
    QCOMPARE(pane.SelStart(), mdlCSS::DocKind == 0 ? 0 : 40);
}

// One ImportList serves both openings. The box must appear again the second time, while
// ImportLastIndex stays at 1 for the two addresses: the list is filled afresh, not extended to
// index 3.
void tst_SheetClasses::outsideReportedAtEveryOpening()
{
    QTemporaryDir site;
    kvtest::writeFile(site.filePath("a.css"), "div.a {}");
    PlainEditBuffer pane(htmlWithHead(link("http://example.com/x.css") + link("a.css")));
    mdlCSS::rtxDesign = &pane;
    mdlCSS::CurrentFilePath = site.filePath("index.html");
    kvtest::MsgBoxScript boxes;
    ImportList imports;
    for (int opening = 1; opening <= 2; ++opening) {
        const auto list = SetCmbClass(ElementDialogClasses("div"), imports);
        QCOMPARE(*list, (QStringList{None, ".a"}));
        QCOMPARE(boxes.count(), opening);
        QCOMPARE(imports.ImportLastIndex, 1);
    }
    QCOMPARE(boxes.last().text, Outside);
}

// For kind 2 SetCmbClass returns no list at all, not even None. The link to a sheet that doesn't
// exist brings up no box, and the caret stays at 30, so the text was not rebuilt.
void tst_SheetClasses::otherKindsBuildNothing()
{
    QTemporaryDir site;
    PlainEditBuffer pane(htmlWithHead(link("none.css"), "div.a {}"));
    pane.setSelStart(30);
    mdlCSS::rtxDesign = &pane;
    mdlCSS::DocKind = 2;
    mdlCSS::CurrentFilePath = site.filePath("script.js");
    kvtest::MsgBoxScript boxes;
    ImportList imports;
    imports.ImportLastIndex = 4;
    QVERIFY(!SetCmbClass(ElementDialogClasses("div"), imports));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(pane.SelStart(), 30);
}

// The same rules are stored four times in different encodings. Their names are Japanese, so a
// sheet decoded wrongly would not give the expected entries.
void tst_SheetClasses::linkedSheetEncodings()
{
    // Linked sheets are decoded like documents, whatever the document's own encoding.
    QTemporaryDir site;
    const QString css = QStringLiteral("/* 見出し */\r\nh3.注意 {}\r\nh3#目次 {}\r\n");
    kvtest::writeFile(site.filePath("sjis.css"), EncodeText(css, 0).bytes);
    kvtest::writeFile(site.filePath("euc.css"), EncodeText(css, 1).bytes);
    kvtest::writeFile(site.filePath("utf8.css"), EncodeText(css, 3).bytes);
    // Same bytes as utf8.css behind the UTF-8 byte order mark, which must not disturb the reading.
    kvtest::writeFile(site.filePath("bom.css"), "\xEF\xBB\xBF" + EncodeText(css, 3).bytes);
    PlainEditBuffer pane(htmlWithHead(link("sjis.css") + link("euc.css") + link("utf8.css") + link("bom.css")));
    mdlCSS::rtxDesign = &pane;
    // The document's own code is set to the one used for utf8.css, so sjis.css and euc.css come
    // out right only if their encoding is determined separately.
    mdlCSS::CodeType = 3;
    mdlCSS::CurrentFilePath = site.filePath("index.html");
    kvtest::MsgBoxScript boxes;
    ImportList imports;
    const auto list = SetCmbClass(ElementDialogClasses("h3"), imports);
    QStringList expected{None};
    // One class and one id from each of the four sheets, in link order. Equal names from different
    // sheets are not merged.
    for (int i = 0; i < 4; ++i)
        expected << QStringLiteral(".注意") << QStringLiteral("#目次");
    QCOMPARE(*list, expected);
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(tst_SheetClasses)
#include "tst_sheetclasses.moc"

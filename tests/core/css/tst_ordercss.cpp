/*
 * Checks that ordering a style sheet moves statement at-rules to the top, merges rules that share
 * a selector, and puts block at-rules behind them. The data slots pair an input with the exact
 * text expected, and the test slots then feed the result back in, since a sheet already in order
 * must not change again except for losing its marker comments. One test also looks values up
 * through the shared mdlCSS state, before and after ordering, to show that the effective
 * declarations survive. Text with an open string, comment or bracket must come through as written.
 */
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/css/ordercss.h"
#include "core/css/styleblock.h"
#include "core/css/stylescanner.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// Stands where a surplus declaration was dropped. The indent and the line break are part of the
// constant, so removing it from a text takes out the whole line and leaves no blank one.
const QString M = QStringLiteral("    /*重複プロパティ１行削除*/\r\n");

// Selectors of the rules and keywords of the at-rules, in order.
QStringList outline(const QString &css)
{
    // Rules fill the list first and at-rules follow, whatever their places in the sheet: a
    // @charset on the first line is still listed behind the last selector.
    QStringList out;
    kv::StyleScanner sc(css);
    kv::StyleRuleSpan r;
    while (sc.nextRule(r))
        out << r.selector.trimmed();
    // The span from start to nameEnd takes in the at sign and the keyword, for example "@import"
    // without its address.
    for (const kv::StyleAtRuleSpan &a : sc.atRules())
        out << css.mid(a.start, a.nameEnd - a.start);
    return out;
}

} // namespace

class tst_OrderCss : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row, so rows start
    // from the same shared state.
    void init() { kvtest::resetSharedState(); }
    void sheet_data();
    void sheet();
    // Borrows the rows of sheet_data(). The test fetches just the css column and builds its own
    // expectation from the first run.
    void secondRunOnlyDropsMarkers_data() { sheet_data(); }
    void secondRunOnlyDropsMarkers();
    void element_data();
    void element();
    void realSheetKeepsEveryValue();
    void browserReading_data();
    void browserReading();
    void openTextStaysAsWritten_data();
    void openTextStaysAsWritten();
};

void tst_OrderCss::sheet_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("expected");

    // The output opens with a line break even when no at-rule goes to the top. The merged rule
    // takes the spelling and place of the first one, so the padding of P lands in p, ahead of h1.
    QTest::newRow("same selector merged into the first, case ignored")
        << "p { color: red }\r\nh1 { margin: 0 }\r\nP { padding: 1px }\r\n"
        << "\r\np {\r\n    color : red ;\r\n    padding : 1px ;\r\n}\r\nh1 {\r\n    margin : 0 ;\r\n}\r\n";
    // The three colours of p and P count as one property after the merge. Red and blue each leave
    // a marker in their own place, and green stays where it was read last.
    QTest::newRow("surplus declarations become markers, the last stays")
        << "p { color: red; margin: 0; COLOR: blue }\r\nP { color: green }"
        << "\r\np {\r\n" + M + "    margin : 0 ;\r\n" + M + "    color : green ;\r\n}\r\n";
    QTest::newRow("charset first, then an empty line")
        << "@charset \"Shift_JIS\";\r\nbody { margin: 0 }\r\n"
        << "@charset \"Shift_JIS\";\r\n\r\nbody {\r\n    margin : 0 ;\r\n}\r\n";
    QTest::newRow("statement at-rules to the top in order, line breaks kept")
        << "a { color: red }\r\n@import url(\"x.css\")\r\n  print;\r\n@namespace svg url(s);\r\nb { color: blue }"
        << "@import url(\"x.css\")\r\n  print;\r\n@namespace svg url(s);\r\n\r\na {\r\n    color : red ;\r\n}\r\n"
           "b {\r\n    color : blue ;\r\n}\r\n";
    QTest::newRow("block at-rules kept whole after the rules, in order")
        << "@media print {\r\n  p { color: black; }\r\n  /* keep */\r\n}\r\np { color: red }\r\n"
           "@font-face { font-family: x; src: url(x.woff) }\r\nh1 { margin: 0 }\r\n@media screen{p{color:red}}"
        << "\r\np {\r\n    color : red ;\r\n}\r\nh1 {\r\n    margin : 0 ;\r\n}\r\n"
           "@media print {\r\n  p { color: black; }\r\n  /* keep */\r\n}\r\n"
           "@font-face { font-family: x; src: url(x.woff) }\r\n@media screen{p{color:red}}\r\n";
    // Just the property name is put in lower case. The selector DIV.Box keeps its capitals, and
    // the two blanks before serif survive because the value is copied, not rebuilt.
    QTest::newRow("comments go, names lower-case, values keep case and blanks")
        << "/* head */\r\nDIV.Box { Font-Family : \"MS Gothic\",  serif ; /* why */ Color:#FFF !important }"
        << "\r\nDIV.Box {\r\n    font-family : \"MS Gothic\",  serif ;\r\n    color : #FFF !important ;\r\n}\r\n";
    QTest::newRow("at sign and comment marks inside comments and values are text")
        << "/* see @import x; */\r\np { content: \"@a; /* b */\"; background: url(a@b.png) }"
        << "\r\np {\r\n    content : \"@a; /* b */\" ;\r\n    background : url(a@b.png) ;\r\n}\r\n";
    // Neither h1 rule yields a declaration, so the selector is not written at all, not even as an
    // empty block.
    QTest::newRow("empty rules and rules without a colon vanish")
        << "p {}\r\nh1 { junk }\r\ndiv { margin: 0 }\r\nh1 {   }"
        << "\r\ndiv {\r\n    margin : 0 ;\r\n}\r\n";
    // The tab in the selector becomes a blank, while the line break after the comma goes. Around
    // the value, the line break and the ideographic space U+3000 are trimmed like blanks.
    QTest::newRow("tabs, ideographic spaces and line breaks in declarations")
        << QString::fromUtf8("ul\tli,\r\nol {\tlist-style :\r\n none\u3000; }")
        << "\r\nul li,ol {\r\n    list-style : none ;\r\n}\r\n";
    QTest::newRow("unterminated at-rule at the end goes to the top closed")
        << "p{color:red}\r\n@import url(a.css)\r\n"
        << "@import url(a.css);\r\n\r\np {\r\n    color : red ;\r\n}\r\n";
    // A missing closing brace alone is repaired. A string, comment or bracket left open is not;
    // those cases are in openTextStaysAsWritten_data().
    QTest::newRow("unclosed last rule")
        << "p { color: red }\r\nh2 { margin: 0"
        << "\r\np {\r\n    color : red ;\r\n}\r\nh2 {\r\n    margin : 0 ;\r\n}\r\n";
    // Two line breaks are also what a second run must return for a text of nothing but two line
    // breaks.
    QTest::newRow("empty sheet") << "" << "\r\n\r\n";
}

void tst_OrderCss::sheet()
{
    QFETCH(QString, css);
    QTEST(kv::OrderCssText(css), "expected");
}

void tst_OrderCss::secondRunOnlyDropsMarkers()
{
    QFETCH(QString, css);
    const QString once = kv::OrderCssText(css);
    QString withoutMarkers = once;
    withoutMarkers.remove(M);
    // Markers are comments, and a second run drops them as it drops others. In rows without
    // markers both comparisons ask the same thing: the output must already be a fixed point.
    QCOMPARE(kv::OrderCssText(once), withoutMarkers);
    QCOMPARE(kv::OrderCssText(withoutMarkers), withoutMarkers);
}

void tst_OrderCss::element_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    const QString rule = QStringLiteral("p {\r\n    color : red ;\r\n}");
    const QString tail = QStringLiteral("\r\n-->\r\n</style>");
    // The body brings its own comment marks. They must be recognised and written once, not wrapped
    // in a second pair.
    QTest::newRow("media attribute kept")
        << " type=\"text/css\" media=\"print\"" << "\r\n<!--\r\np{color:red}\r\n-->\r\n"
        << "<style type=\"text/css\" media=\"print\">\r\n<!--\r\n\r\n" + rule + tail;
    QTest::newRow("type added when missing") << "" << "p{color:red}"
        << "<style type=\"text/css\">\r\n<!--\r\n\r\n" + rule + tail;
    QTest::newRow("type in capitals not doubled") << " TYPE='text/css'\r\n  title=\"a\"" << "p{color:red}"
        << "<style TYPE='text/css'\r\n  title=\"a\">\r\n<!--\r\n\r\n" + rule + tail;
    QTest::newRow("at-rules of the element first")
        << " media=\"screen\"" << "<!--\r\np{color:red}\r\n@import \"a.css\";\r\n-->"
        << "<style type=\"text/css\" media=\"screen\">\r\n<!--\r\n@import \"a.css\";\r\n\r\n" + rule + tail;
    // The open comment runs over the end mark of the input, so the mark has to be told from the
    // comment's text and written once, after the note.
    QTest::newRow("comment left open stays before the end mark")
        << "" << "\r\n<!--\r\np{color:red}\r\n/* note\r\n-->\r\n"
        << "<style type=\"text/css\">\r\n<!--\r\n\r\n" + rule + "\r\n/* note\r\n-->\r\n</style>";
}

void tst_OrderCss::element()
{
    QFETCH(QString, attributes);
    QFETCH(QString, body);
    const QString out = kv::OrderCssElement(attributes, body);
    QTEST(out, "expected");
    // The element's own output reads back as itself.
    const int gt = int(out.indexOf(QLatin1Char('>')));
    // "<style" has 6 characters and "</style>" has 8. With the type attribute alone, the first ">"
    // is at 22, so mid(6, 16) gives the attributes with their leading blank, and the body is what
    // lies between that ">" and the last 8 characters. This holds because no row has a ">" inside
    // an attribute.
    QCOMPARE(kv::OrderCssElement(out.mid(6, gt - 6), out.mid(gt + 1, out.size() - gt - 1 - 8)), out);
}

void tst_OrderCss::realSheetKeepsEveryValue()
{
    const QString css = QStringLiteral(
        "@charset \"Shift_JIS\";\r\n"
        "/* ---- layout ---- */\r\n"
        "body {\r\n\tmargin: 0;\r\n\tpadding: 0;\r\n\tfont-family: \"ＭＳ Ｐゴシック\", sans-serif;\r\n}\r\n"
        "#header { height: 80px; background: url(img/head.png) no-repeat; }\r\n"
        "#menu li a:hover { color: #F60; text-decoration: underline }\r\n"
        "@import url(print.css) print;\r\n"
        "@media print {\r\n  #menu { display: none }\r\n}\r\n"
        "#HEADER { height: 96px; border-bottom: 1px solid #CCC }\r\n"
        ".note { }\r\n"
        "Body { color: #333; margin: 8px !important }\r\n"
        "#footer { clear: both; font-size: 80%; }\r\n");
    const QString out = kv::OrderCssText(css);
    QCOMPARE(outline(out), (QStringList{"body", "#header", "#menu li a:hover", "#footer", "@charset",
                                        "@import", "@media"}));
    // One marker is for the margin of body, replaced by the important one in Body, the other for
    // the height of #header, replaced by 96px in #HEADER.
    QCOMPARE(out.count(M), 2);

    // Every selector and property resolves to the same value before and after.
    kv::PlainEditBuffer buf;
    // The work area and the lookups take no document argument, so the buffer and the kind must be
    // set in the shared state before GetCssWorkArea() runs.
    mdlCSS::rtxDesign = &buf;
    mdlCSS::DocKind = 1;
    const QList<QPair<QString, QString>> lookups = {
        {"body", "margin"},          {"body", "color"},           {"body", "font-family"},
        {"#header", "height"},       {"#header", "background"},   {"#header", "border-bottom"},
        {"#menu li a:hover", "color"}, {"#footer", "font-size"},  {"body", "padding"}};
    QStringList before;
    QStringList after;
    for (const QString &text : {css, out}) {
        buf.setText(text);
        // Has to follow every setText(), as the lookups below must answer from the text just
        // loaded.
        kv::GetCssWorkArea();
        // Picks the list by comparing texts, which works because ordering changes this sheet. Were
        // both texts equal, after would stay empty and the comparison below would fail.
        QStringList &values = text == css ? before : after;
        for (const auto &l : lookups)
            values << kv::GetCssValue(l.first, l.second);
    }
    QCOMPARE(after, before);
    // Two empty results would compare as equal, so this makes sure that the lookups found
    // something. In Qt a null string equals an empty one.
    QVERIFY(!before.contains(QString()));
}

void tst_OrderCss::browserReading_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("expected");

    const QString b = QStringLiteral(".b {\r\n    color : red ;\r\n}\r\n");
    // Custom property names are case-sensitive in CSS: --gap and --Gap are two properties, so
    // neither becomes a marker.
    QTest::newRow("custom property names keep their case")
        << ":root { --base-text-lineHeight-normal: 1.5; --gap: 1px; --Gap: 2px }\r\n"
           "p { line-height: var(--base-text-lineHeight-normal) }"
        << "\r\n:root {\r\n    --base-text-lineHeight-normal : 1.5 ;\r\n    --gap : 1px ;\r\n    --Gap : 2px ;\r\n}\r\n"
           "p {\r\n    line-height : var(--base-text-lineHeight-normal) ;\r\n}\r\n";
    // Blanks around the value are trimmed, but the comment inside stays, because the text of a
    // custom property is kept whole.
    QTest::newRow("custom property value kept as written")
        << ".a { --Shadow :  0 0 1px\r\n    /* keep */ red ; }"
        << "\r\n.a {\r\n    --Shadow : 0 0 1px\r\n    /* keep */ red ;\r\n}\r\n";
    QTest::newRow("escaped at sign is part of a selector")
        << ".\\@container { width: 1px }\r\n.b { color: red }"
        << "\r\n.\\@container {\r\n    width : 1px ;\r\n}\r\n" + b;
    QTest::newRow("escaped quote in a selector starts no string")
        << ".content-\\[\\'x\\;y\\'\\] { content: 'x;y' }\r\n.b { color: red }"
        << "\r\n.content-\\[\\'x\\;y\\'\\] {\r\n    content : 'x;y' ;\r\n}\r\n" + b;
    QTest::newRow("nested rules kept in their place")
        << ".a { color: red; &:hover { color: blue } margin: 0 }\r\n.b { color: red }\r\n.A { & b{x:y} }"
        << "\r\n.a {\r\n    color : red ;\r\n    &:hover { color: blue }\r\n    margin : 0 ;\r\n    & b{x:y}\r\n}\r\n" + b;
    // Without the added semicolon, the colour merged in from .A would be read as part of the
    // @apply statement.
    QTest::newRow("nested at-rule without its semicolon gets one")
        << ".a { @apply --x }\r\n.A { color: red }"
        << "\r\n.a {\r\n    @apply --x;\r\n    color : red ;\r\n}\r\n";
    QTest::newRow("custom property holding braces")
        << ".a { --x: { color: red; }; margin: 0 }\r\n.b { color: red }"
        << "\r\n.a {\r\n    --x : { color: red; } ;\r\n    margin : 0 ;\r\n}\r\n" + b;
    QTest::newRow("data URI holding braces")
        << ".a { background: url(data:image/svg+xml;utf8,<svg><style>p{fill:red}</style></svg>) }\r\n.b { color: red }"
        << "\r\n.a {\r\n    background : url(data:image/svg+xml;utf8,<svg><style>p{fill:red}</style></svg>) ;\r\n}\r\n" + b;
    QTest::newRow("brackets hold semicolons")
        << ".a { --x: [a;b]; grid-template-columns: [a] 1fr [b] }"
        << "\r\n.a {\r\n    --x : [a;b] ;\r\n    grid-template-columns : [a] 1fr [b] ;\r\n}\r\n";
    QTest::newRow("an earlier important declaration wins")
        << "p { color: red !important; margin: 0; color: blue }"
        << "\r\np {\r\n    color : red !important ;\r\n    margin : 0 ;\r\n" + M + "}\r\n";
    // Priority weighs more than order. Green is the last of the two important colours, so red and
    // blue before it and black after it each leave a marker. "! important" with a blank counts as
    // a priority too.
    QTest::newRow("the last important declaration wins")
        << "p { color: red ! important } P { color: blue; color: green !IMPORTANT; color: black }"
        << "\r\np {\r\n" + M + M + "    color : green !IMPORTANT ;\r\n" + M + "}\r\n";
}

void tst_OrderCss::browserReading()
{
    QFETCH(QString, css);
    const QString once = kv::OrderCssText(css);
    QTEST(once, "expected");
    QString withoutMarkers = once;
    withoutMarkers.remove(M);
    // Comments inside a custom property must outlast this second run, while the markers go.
    QCOMPARE(kv::OrderCssText(once), withoutMarkers);
}

// Text that a browser does not close either: the tool leaves what is open
// as written, loses no declaration and settles at once.
void tst_OrderCss::openTextStaysAsWritten_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("expected");

    const QString h1 = QStringLiteral("h1 {\r\n    margin : 0 ;\r\n}");
    // The line break ends the string, so the brace still closes p. That rule is copied as it
    // stands and h1 after it is put in order.
    QTest::newRow("string left open inside a rule")
        << "p { font-family: \"MS Gothic;\r\n color: red }\r\nh1 { margin: 0 }"
        << "\r\np { font-family: \"MS Gothic;\r\n color: red }\r\n" + h1 + "\r\n";
    // Here the string takes in the closing brace before the line ends. The rule p then never
    // closes, so h1 and h2 belong to the open tail and are not reformatted either.
    QTest::newRow("string left open swallowing the rule's brace")
        << "p { font-family: \"MS Gothic; color: red }\r\nh1 { margin: 0 }\r\nh2 { margin: 1px }"
        << "\r\n\r\np { font-family: \"MS Gothic; color: red }\r\nh1 { margin: 0 }\r\nh2 { margin: 1px }";
    QTest::newRow("url left open")
        << "h1 { margin: 0 }\r\np { background: url(a.png; color: red }\r\n"
        << "\r\n" + h1 + "\r\np { background: url(a.png; color: red }\r\n";
    QTest::newRow("url left open after a block at-rule")
        << "@media print { p { color: black } }\r\np { background: url(a.png; }"
        << "\r\n@media print { p { color: black } }\r\np { background: url(a.png; }";
    QTest::newRow("comment left open at the end")
        << "p { color: red }\r\n/* h1 { margin: 0 }"
        << "\r\np {\r\n    color : red ;\r\n}\r\n/* h1 { margin: 0 }";
    QTest::newRow("comment left open inside the last rule")
        << "h1 { margin: 0 }\r\np { color: red; /* note\r\n"
        << "\r\n" + h1 + "\r\np { color: red; /* note\r\n";
    // The statement is not moved up: anything written after it would fall into the open comment.
    QTest::newRow("comment left open after an at-rule")
        << "@import url(a.css) /* note" << "\r\n\r\n@import url(a.css) /* note";
    QTest::newRow("url left open in an at-rule")
        << "p { color: red }\r\n@import url(a.css;\r\n"
        << "\r\np {\r\n    color : red ;\r\n}\r\n@import url(a.css;\r\n";
    QTest::newRow("bracket left open")
        << "p { width: calc(1px + 2px; }\r\nh1 { margin: 0 }"
        << "\r\n\r\np { width: calc(1px + 2px; }\r\nh1 { margin: 0 }";
    QTest::newRow("bracket left open in a selector")
        << "h1 { margin: 0 }\r\na[title=\"x] { color: red }\r\nh2 { margin: 0 }"
        << "\r\n" + h1 + "\r\na[title=\"x] { color: red }\r\nh2 { margin: 0 }";
    QTest::newRow("string left open at the end") << "p { content: \"abc" << "\r\n\r\np { content: \"abc";
    QTest::newRow("import inside an unfinished selector with a bracket left open")
        << "B @import url(x.css); x(" << "\r\n\r\nB @import url(x.css); x(";
    // The import is complete before the selector starts, so it may move. In the row above it
    // stands behind the B of an unfinished selector and has to stay there.
    QTest::newRow("import before the unfinished selector goes to the top")
        << "@import url(x.css); x(" << "@import url(x.css);\r\n\r\n\r\nx(";
    QTest::newRow("block at-rule inside an unfinished selector")
        << "B @media print { p { color: red } } x[" << "\r\n\r\nB @media print { p { color: red } } x[";
    QTest::newRow("import inside the open tail after a rule")
        << "h1 { margin: 0 }\r\nB @import \"y.css\"; x("
        << "\r\n" + h1 + "\r\nB @import \"y.css\"; x(";
}

void tst_OrderCss::openTextStaysAsWritten()
{
    QFETCH(QString, css);
    const QString once = kv::OrderCssText(css);
    QTEST(once, "expected");
    // No row here drops a declaration, so there are no markers to allow for and the second run
    // must match exactly.
    QCOMPARE(kv::OrderCssText(once), once);
}

// Ordering is plain text work, so a core application without a GUI is enough. The moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_OrderCss)
#include "tst_ordercss.moc"

/*
 * Tests a CSS tidier that merges rules with the same selector, moves statement at-rules to the top
 * and block at-rules behind the rules, and prints one declaration per line. Overridden
 * declarations leave a marker comment in their place. The sheet rows are used twice, once against
 * the expected text and once to show that a further run changes nothing but the markers. Other
 * tests cover a whole style element and compare property lookups before and after tidying a larger
 * sheet.
 */
#include "core/editbuffer.h"
#include "core/mdlcss.h"
#include "core/ordercss.h"
#include "core/styleblock.h"
#include "core/stylescanner.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// Holds the indent and the line break as well, so removing it takes out the whole line.
const QString M = QStringLiteral("    /*重複プロパティ１行削除*/\r\n");

// Selectors of the rules and keywords of the at-rules, in order.
QStringList outline(const QString &css)
{
    // The at-rules are appended after the loop, so they come last in the list wherever they stand
    // in the sheet.
    QStringList out;
    kv::StyleScanner sc(css);
    kv::StyleRuleSpan r;
    while (sc.nextRule(r))
        out << r.selector.trimmed();
    for (const kv::StyleAtRuleSpan &a : sc.atRules())
        out << css.mid(a.start, a.nameEnd - a.start);
    return out;
}

} // namespace

class tst_OrderCss : public QObject
{
    Q_OBJECT
private slots:
    void init() { kvtest::resetSharedState(); }
    void sheet_data();
    void sheet();
    // Shares the rows of sheet(), so a new row there must also survive a second run.
    void secondRunOnlyDropsMarkers_data() { sheet_data(); }
    void secondRunOnlyDropsMarkers();
    void element_data();
    void element();
    void realSheetKeepsEveryValue();
};

void tst_OrderCss::sheet_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("expected");

    // The merged rule keeps the place and spelling of the first selector, p and not P.
    QTest::newRow("same selector merged into the first, case ignored")
        << "p { color: red }\r\nh1 { margin: 0 }\r\nP { padding: 1px }\r\n"
        << "\r\np {\r\n    color : red ;\r\n    padding : 1px ;\r\n}\r\nh1 {\r\n    margin : 0 ;\r\n}\r\n";
    // Merging gives color three times. The first two turn into markers where they stood, and
    // green, the last, stays.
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
    QTest::newRow("comments go, names lower-case, values keep case and blanks")
        << "/* head */\r\nDIV.Box { Font-Family : \"MS Gothic\",  serif ; /* why */ Color:#FFF !important }"
        << "\r\nDIV.Box {\r\n    font-family : \"MS Gothic\",  serif ;\r\n    color : #FFF !important ;\r\n}\r\n";
    QTest::newRow("at sign and comment marks inside comments and values are text")
        << "/* see @import x; */\r\np { content: \"@a; /* b */\"; background: url(a@b.png) }"
        << "\r\np {\r\n    content : \"@a; /* b */\" ;\r\n    background : url(a@b.png) ;\r\n}\r\n";
    // Both h1 rules end up without a declaration, so the selector isn't printed at all.
    QTest::newRow("empty rules and rules without a colon vanish")
        << "p {}\r\nh1 { junk }\r\ndiv { margin: 0 }\r\nh1 {   }"
        << "\r\ndiv {\r\n    margin : 0 ;\r\n}\r\n";
    QTest::newRow("tabs, ideographic spaces and line breaks in declarations")
        << QString::fromUtf8("ul\tli,\r\nol {\tlist-style :\r\n none\u3000; }")
        << "\r\nul li,ol {\r\n    list-style : none ;\r\n}\r\n";
    // The missing semicolon must be added, because the at-rule now stands before p and would
    // otherwise swallow it.
    QTest::newRow("unterminated at-rule at the end goes to the top closed")
        << "p{color:red}\r\n@import url(a.css)\r\n"
        << "@import url(a.css);\r\n\r\np {\r\n    color : red ;\r\n}\r\n";
    QTest::newRow("unclosed last rule")
        << "p { color: red }\r\nh2 { margin: 0"
        << "\r\np {\r\n    color : red ;\r\n}\r\nh2 {\r\n    margin : 0 ;\r\n}\r\n";
    // Even an empty sheet gives two line breaks, and a second run has to turn those into the same
    // two.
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
    // Markers are comments and comments are dropped, so the second run loses exactly those lines.
    // The next check shows that the text is then stable.
    QCOMPARE(kv::OrderCssText(once), withoutMarkers);
    QCOMPARE(kv::OrderCssText(withoutMarkers), withoutMarkers);
}

void tst_OrderCss::element_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    // The rule ends without a line break because tail begins with one.
    const QString rule = QStringLiteral("p {\r\n    color : red ;\r\n}");
    const QString tail = QStringLiteral("\r\n-->\r\n</style>");
    // The body brings its own comment marks, which must not appear twice in the output.
    QTest::newRow("media attribute kept")
        << " type=\"text/css\" media=\"print\"" << "\r\n<!--\r\np{color:red}\r\n-->\r\n"
        << "<style type=\"text/css\" media=\"print\">\r\n<!--\r\n\r\n" + rule + tail;
    QTest::newRow("type added when missing") << "" << "p{color:red}"
        << "<style type=\"text/css\">\r\n<!--\r\n\r\n" + rule + tail;
    // The attribute name is found in capitals too. Quotes and the line break between attributes
    // are kept as written.
    QTest::newRow("type in capitals not doubled") << " TYPE='text/css'\r\n  title=\"a\"" << "p{color:red}"
        << "<style TYPE='text/css'\r\n  title=\"a\">\r\n<!--\r\n\r\n" + rule + tail;
    QTest::newRow("at-rules of the element first")
        << " media=\"screen\"" << "<!--\r\np{color:red}\r\n@import \"a.css\";\r\n-->"
        << "<style type=\"text/css\" media=\"screen\">\r\n<!--\r\n@import \"a.css\";\r\n\r\n" + rule + tail;
}

void tst_OrderCss::element()
{
    QFETCH(QString, attributes);
    QFETCH(QString, body);
    const QString out = kv::OrderCssElement(attributes, body);
    QTEST(out, "expected");
    // The element's own output reads back as itself.
    const int gt = int(out.indexOf(QLatin1Char('>')));
    // The opening "<style" is 6 characters long and the closing tag 8, so this cuts the output
    // back into attributes and body. The first > ends the tag only as long as no row has one
    // inside an attribute.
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
    // Body and #HEADER have merged into the earlier rules, and the empty .note is gone.
    QCOMPARE(outline(out), (QStringList{"body", "#header", "#menu li a:hover", "#footer", "@charset",
                                        "@import", "@media"}));
    // One marker stands for margin: 0 in body and one for height: 80px in #header, both overridden
    // further down.
    QCOMPARE(out.count(M), 2);

    // Every selector and property resolves to the same value before and after.
    kv::PlainEditBuffer buf;
    // GetCssWorkArea() takes no argument and works on this shared state, so the buffer has to be
    // attached before the first call.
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
        // Must follow each setText(), or the lookups could still answer from the sheet before.
        kv::GetCssWorkArea();
        // The list is picked by comparing texts, which works because tidying changes this sheet.
        // Were both equal, after would stay empty.
        QStringList &values = text == css ? before : after;
        for (const auto &l : lookups)
            values << kv::GetCssValue(l.first, l.second);
    }
    QCOMPARE(after, before);
    // Lookups that failed on both sides would also compare equal, so none may come back empty.
    QVERIFY(!before.contains(QString()));
}

QTEST_GUILESS_MAIN(tst_OrderCss)
#include "tst_ordercss.moc"

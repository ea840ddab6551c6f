/*
 * Tests the kv functions that locate, read and extend CSS in an edit buffer, for bare style sheets
 * as well as for HTML pages. Most tests load a document kind and a text, call one function and
 * compare its result with the selection, caret, text or work area it leaves behind. Functions
 * called without a buffer work on the one mdlCSS::rtxDesign points to, so init must run first.
 * GetCssValue is different: it reads mdlCSS::CssWorkArea, which has to be filled by GetCssWorkArea
 * or assigned directly before the call.
 */
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/css/styleblock.h"
#include "testpages.h"
#include "testsupport.h"

#include <QtTest>

using kvtest::htmlPage;
using kvtest::stylePage;

// QtTest pairs a slot with the slot of the same name plus _data: the data slot builds the rows,
// then the test slot runs once per row. The names must therefore stay in step.
// selectRuleOccurrence, cssValueFollowsNewWorkArea and explicitBuffer have no data slot and run
// once.
class tst_StyleBlock : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row, so globals, text
    // and selection changed by one row do not reach the next.
    void init()
    {
        kvtest::resetSharedState();
        // Has to be set again each time, since explicitBuffer leaves the pointer null after its
        // last pass.
        mdlCSS::rtxDesign = &m_buf;
        m_buf.setText(QString());
    }
    void selectRule_data();
    void selectRule();
    void selectRuleOccurrence();
    void selectProperty_data();
    void selectProperty();
    void selValue_data();
    void selValue();
    void ruleProperties_data();
    void ruleProperties();
    void workArea_data();
    void workArea();
    void cssValue_data();
    void cssValue();
    void cssValueFollowsNewWorkArea();
    void styleTag_data();
    void styleTag();
    void newRulePos_data();
    void newRulePos();
    void importPaths_data();
    void importPaths();
    void malformedInputEnds_data();
    void malformedInputEnds();
    void explicitBuffer();

private:
    // Kind 0 is read as an HTML page and kind 1 as a style sheet; a few rows use 2 for a text
    // document and 3 for a kind that yields no work area. Tests that need a certain selection set
    // it after this call, not before.
    void load(int kind, const QString &text)
    {
        mdlCSS::DocKind = kind;
        m_buf.setText(text);
    }
    // Plays the part of the design pane. The test object owns it and mdlCSS::rtxDesign only points
    // to it, so the global is valid no longer than this object lives.
    kv::PlainEditBuffer m_buf;
};

// With result 1 the selected column holds the exact text that must be selected; with result 0 it
// is not looked at, and the test checks instead that the selection did not move.
void tst_StyleBlock::selectRule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("selected");

    // The odd blanks around the colon and the CRLF line ends are deliberate: the selection has to
    // return the source as it stands, not a tidied form of it.
    const QString two = QStringLiteral("body {\r\n    color : red ;\r\n}\r\np { margin: 0; }\r\n");
    QTest::newRow("html with comment marker") << 0 << stylePage(two) << "body" << 1
                                              << "body {\r\n    color : red ;\r\n}";
    QTest::newRow("second rule") << 0 << stylePage(two) << "p" << 1 << "p { margin: 0; }";
    QTest::newRow("style tag without attributes")
        << 0 << htmlPage(QStringLiteral("<style>\r\n") + two + QStringLiteral("</style>\r\n")) << "p" << 1
        << "p { margin: 0; }";
    QTest::newRow("style without comment marker")
        << 0 << htmlPage(QStringLiteral("<style type=\"text/css\">\r\n") + two + QStringLiteral("</style>\r\n"))
        << "body" << 1 << "body {\r\n    color : red ;\r\n}";
    // Selectors match without regard to case, while the selected text keeps the spelling of the
    // source.
    QTest::newRow("selector case") << 1 << "BODY { a: b; }" << "Body" << 1 << "BODY { a: b; }";
    // The tree shows the backslash before the line break with a blank behind
    // it, as the one line reads it.
    QTest::newRow("selector with a backslash at a line end, as the tree shows it")
        << 1 << "p { a: b; }\r\n.a\\\r\nb { c: d; }" << ".a\\ b" << 1 << ".a\\\r\nb { c: d; }";
    // A plain text search would take the head named in the comment, find only " here; " between
    // its tags and miss the style element of the real head.
    QTest::newRow("head named in a comment before the document")
        << 0 << "<!-- no <head> here; </head> -->\r\n<html><head><style type=\"text/css\">\r\np { a: b; }\r\n</style></head></html>"
        << "p" << 1 << "p { a: b; }";
    // The letter p also stands in the comment, so the selection must begin at the rule behind it
    // and leave the comment out.
    QTest::newRow("comment holding the selector text before the rule")
        << 1 << "/* p is a paragraph */\r\np { a: b; }" << "p" << 1 << "p { a: b; }";
    QTest::newRow("import before the rules")
        << 1 << "@import url(a.css);\r\nh1 { a: b; }" << "h1" << 1 << "h1 { a: b; }";
    QTest::newRow("media block before the rule")
        << 1 << "@media print { p { a: b; } }\r\nh1 { c: d; }" << "h1" << 1 << "h1 { c: d; }";
    // The text "p { a: b; }" is there, but within the braces of the media block; the search
    // matches top-level rules only.
    QTest::newRow("rule inside a media block is not top level")
        << 1 << "@media print { p { a: b; } }\r\nh1 { c: d; }" << "p" << 0 << "";
    QTest::newRow("commented-out rule hides nothing")
        << 1 << "/* h1 { a: b; } */\r\nh2 { c: d; }" << "h2" << 1 << "h2 { c: d; }";
    QTest::newRow("commented-out rule is not found")
        << 1 << "/* h1 { a: b; } */\r\nh2 { c: d; }" << "h1" << 0 << "";
    QTest::newRow("first of two rules")
        << 1 << "p { a: b; }\r\np { c: d; }" << "p" << 1 << "p { a: b; }";
    // Here h1 occurs twice and neither counts: first it is a value inside the p rule, then the
    // selector of a rule whose closing brace never comes.
    QTest::newRow("unclosed last rule")
        << 1 << "p { a: h1; }\r\nh1 { c: d;" << "h1" << 0 << "";
    // The quoted brace is part of the selector. Counted as a closing brace, it would upset the
    // nesting and with it the place where h1 starts.
    QTest::newRow("brace in a quoted attribute value")
        << 1 << "a[title=\"}\"] { x: 1; }\r\nh1 { y: 2; }" << "h1" << 1 << "h1 { y: 2; }";
    // Selectors are compared in their one-line form, in which a line break vanishes: "h1,", CRLF,
    // "h2" is found as "h1,h2". The next row shows that a tab becomes a blank instead, giving "h1,
    // h2".
    QTest::newRow("selector written over two lines")
        << 1 << "h1,\r\nh2 { a: b; }" << "h1,h2" << 1 << "h1,\r\nh2 { a: b; }";
    QTest::newRow("selector with a tab as the tree shows it")
        << 1 << "h1,\th2 { a: b; }" << "h1, h2" << 1 << "h1,\th2 { a: b; }";
    // No leading line is skipped, so the text in front of the brace begins at x and is not the
    // selector p. The next row has nothing in front of p and matches.
    QTest::newRow("text document is searched whole") << 2 << "x\r\np { a: b; }" << "p" << 0 << "";
    QTest::newRow("text document single rule") << 2 << "p { a: b; }" << "p" << 1 << "p { a: b; }";
    // For an HTML page only CSS within a head counts, so a complete style element is passed over
    // when the page has no head.
    QTest::newRow("no head") << 0 << "<style type=\"text/css\">p { a: b; }</style><body>" << "p" << 0 << "";
    // Between the p rule and h1 stand the end tag of one element and the start tag of the next,
    // with no brace to part them from h1. That is why h1 is not found as a selector of its own,
    // while h2, right behind a closed rule, is.
    const QString twoElements = QStringLiteral("<style type=\"text/css\">\r\n<!--\r\np { a: b; }\r\n-->\r\n</style>\r\n"
                                               "<style type=\"text/css\">\r\n<!--\r\nh1 { c: d; }\r\nh2 { e: f; }\r\n-->\r\n</style>\r\n");
    QTest::newRow("two style elements: first rule of the second")
        << 0 << htmlPage(twoElements) << "h1" << 0 << "";
    QTest::newRow("two style elements: later rule of the second")
        << 0 << htmlPage(twoElements) << "h2" << 1 << "h2 { e: f; }";

    // In the CSS this reads .\@container. The backslash makes the at sign part of a name; taken as
    // the start of an at-rule, it would swallow the rule.
    QTest::newRow("escaped at sign in a selector")
        << 1 << ".\\@container { a: b; }\r\n.b { c: d; }" << ".\\@container" << 1 << ".\\@container { a: b; }";
    QTest::newRow("rule after an escaped at sign")
        << 1 << ".\\@container { a: b; }\r\n.b { c: d; }" << ".b" << 1 << ".b { c: d; }";
    // An escaped quote opens no string and an escaped semicolon ends no statement. If the quote
    // did open one, the braces and the .b rule behind it would be read as string text.
    QTest::newRow("escaped quote in a selector")
        << 1 << ".content-\\[\\'x\\;y\\'\\] { a: b; }\r\n.b { c: d; }" << ".content-\\[\\'x\\;y\\'\\]" << 1
        << ".content-\\[\\'x\\;y\\'\\] { a: b; }";
    QTest::newRow("rule after an escaped quote")
        << 1 << ".content-\\[\\'x\\;y\\'\\] { a: b; }\r\n.b { c: d; }" << ".b" << 1 << ".b { c: d; }";
    // The selection must end at the brace that matches the first one, not at the inner brace
    // closing &:hover.
    QTest::newRow("rule holding nested rules selected whole")
        << 1 << ".a { color: red; &:hover { color: blue } }\r\n.b { c: d; }" << ".a" << 1
        << ".a { color: red; &:hover { color: blue } }";
    QTest::newRow("rule after nested rules")
        << 1 << ".a { color: red; &:hover { color: blue } }\r\n.b { c: d; }" << ".b" << 1 << ".b { c: d; }";
    QTest::newRow("nested rule is not top level")
        << 1 << ".a { .b { c: d; } }" << ".b" << 0 << "";
    // The value of --x has braces and a semicolon of its own; the .a rule goes on until its outer
    // brace, and .b is found only if both pairs are counted.
    QTest::newRow("custom property holding braces")
        << 1 << ".a { --x: { color: red; }; }\r\n.b { c: d; }" << ".b" << 1 << ".b { c: d; }";
    // Inside an unquoted url() braces and semicolons are plain value text, so the parser must run
    // to the closing bracket before it looks for the end of the rule.
    QTest::newRow("data URI holding braces")
        << 1 << ".a { background: url(data:image/svg+xml;utf8,<style>p{fill:red}</style>) }\r\n.b { c: d; }"
        << ".b" << 1 << ".b { c: d; }";
}

// A hit must select the rule, a miss must leave the selection alone, and in neither case may the
// text change.
void tst_StyleBlock::selectRule()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, selector);
    QFETCH(int, result);
    QFETCH(QString, selected);
    load(kind, text);
    // A selection that no expected result has by chance: if SelectCssRule moves the caret on a
    // miss, the start is no longer 3.
    m_buf.setSelStart(3);
    m_buf.setSelLength(2);
    QCOMPARE(kv::SelectCssRule(selector), result);
    if (result == 1)
        QCOMPARE(m_buf.SelText(), selected);
    else
        QCOMPARE(m_buf.SelStart(), 3); // left as it was
    QCOMPARE(m_buf.Text(), text);
}

// The number behind the selector counts matching rules from 1 and defaults to the first. "P"
// counts as the second p rule because case is ignored; asking for a third gives 0. With 2 and 2
// the property lookup goes to the second color of the second rule, which is "color: y;".
void tst_StyleBlock::selectRuleOccurrence()
{
    load(1, QStringLiteral("p { a: b; }\r\nP { c: d; color: x; color: y; }\r\n"));
    QCOMPARE(kv::SelectCssRule(QStringLiteral("p"), 2), 1);
    QCOMPARE(m_buf.SelText(), QStringLiteral("P { c: d; color: x; color: y; }"));
    QCOMPARE(kv::SelectCssRule(QStringLiteral("p"), 3), 0);
    QCOMPARE(kv::SelectCssProperty(QStringLiteral("p"), QStringLiteral("color"), 2, 2), 1);
    QCOMPARE(m_buf.SelText(), QStringLiteral("color: y;"));
}

// When the property is missing, the caret column says where the caret must land, which is the spot
// where a new declaration could follow. Rows that expect a hit carry -1, which is not checked.
void tst_StyleBlock::selectProperty_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("caret"); // checked when nothing is selected

    const QString rules = QStringLiteral("body {\r\n    color : red ;\r\n    margin : 0 ;\r\n}\r\n");
    QTest::newRow("html declaration") << 0 << stylePage(rules) << "body" << "color" << 1
                                      << "color : red ;" << -1;
    QTest::newRow("property case") << 0 << stylePage(rules) << "BODY" << "MARGIN" << 1
                                   << "margin : 0 ;" << -1;
    // Without a semicolon the declaration reaches up to the closing brace, so the line break in
    // front of the brace is part of the selection.
    QTest::newRow("last declaration without semicolon")
        << 1 << "p {\r\n    margin: 0\r\n}" << "p" << "margin" << 1 << "margin: 0\r\n" << -1;
    // The comment begins with the property name; the match has to come from the declaration behind
    // it.
    QTest::newRow("comment holding the property name")
        << 1 << "p { /* color of the text */ color: red; }" << "p" << "color" << 1 << "color: red;" << -1;
    // The first semicolon lies inside the brackets of url() and does not end the declaration. This
    // row checks the selection of the declaration itself, the next one that the following
    // declaration is still found.
    QTest::newRow("semicolon inside url")
        << 1 << "p { background: url(data:a;b); color: red; }" << "p" << "background" << 1
        << "background: url(data:a;b);" << -1;
    QTest::newRow("after a semicolon inside url")
        << 1 << "p { background: url(data:a;b); color: red; }" << "p" << "color" << 1 << "color: red;" << -1;
    // Only the first p rule is searched unless another is asked for. The caret goes right behind
    // its last semicolon: in "p { a: 1; }" that semicolon is at 8, so 9 is expected.
    QTest::newRow("property only in a later rule")
        << 1 << "p { a: 1; }\r\np { color: red; }" << "p" << "color" << 0 << "" << 9;
    // The last declaration has no semicolon, so the caret goes in front of the closing brace, at
    // 15, rather than behind the semicolon at 8.
    QTest::newRow("property absent, last without semicolon")
        << 1 << "p { a: 1; b: 2 }" << "p" << "color" << 0 << "" << 15;
    QTest::newRow("rule absent") << 1 << "p { a: 1; }" << "h1" << "a" << 0 << "" << 0;
    // Custom property names are case-sensitive, unlike ordinary ones: --gap and --Gap are two
    // properties, and --GAP is neither. On that miss the caret lands at 27, behind the semicolon
    // of the second declaration.
    const QString custom = QStringLiteral("p { --gap: 1px; --Gap: 2px; }");
    QTest::newRow("custom property by its exact name") << 1 << custom << "p" << "--Gap" << 1 << "--Gap: 2px;" << -1;
    QTest::newRow("custom property in other case") << 1 << custom << "p" << "--GAP" << 0 << "" << 27;
    // Square brackets shield a semicolon as round ones do. The expected selection ends in a blank
    // because the last declaration runs up to the brace.
    QTest::newRow("semicolon inside brackets")
        << 1 << "p { --x: [a;b]; color: red }" << "p" << "color" << 1 << "color: red " << -1;
    // The color inside &:hover belongs to the nested rule and must be skipped, although it comes
    // first in the text.
    QTest::newRow("declaration after a nested rule")
        << 1 << "p { &:hover { color: blue } color: red; }" << "p" << "color" << 1 << "color: red;" << -1;
}

void tst_StyleBlock::selectProperty()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, selector);
    QFETCH(QString, property);
    QFETCH(int, result);
    QFETCH(QString, selected);
    QFETCH(int, caret);
    load(kind, text);
    QCOMPARE(kv::SelectCssProperty(selector, property), result);
    if (result == 1) {
        QCOMPARE(m_buf.SelText(), selected);
    } else {
        // A missed property sets a caret with nothing selected; a missed rule in selectRule, by
        // contrast, keeps the old selection.
        QCOMPARE(m_buf.SelStart(), caret);
        QCOMPARE(m_buf.SelLength(), 0);
    }
}

// The selection column is one declaration as SelectCssProperty would select it, with or without
// its semicolon or trailing line break.
void tst_StyleBlock::selValue_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("priority");
    QTest::newRow("plain") << "color : red ;" << 1 << "red" << "";
    // The value is trimmed, but the priority is returned as written, so the blank inside "!
    // important" stays.
    QTest::newRow("important with blanks") << "color: red ! important;" << 1 << "red" << "! important";
    QTest::newRow("important upper case") << "color: red !IMPORTANT;" << 1 << "red" << "!IMPORTANT";
    // This is the form the selection has for a last declaration without a semicolon; the line
    // break must not end up in the value.
    QTest::newRow("last declaration with line break") << "margin: 0\r\n" << 1 << "0" << "";
    QTest::newRow("last declaration ends in value") << "width: 10px" << 1 << "10px" << "";
    // An exclamation mark starts a priority only outside strings; otherwise the value would be cut
    // to "a.
    QTest::newRow("exclamation inside a string") << "content: \"a!b\";" << 1 << "\"a!b\"" << "";
    // A no-break space is not white space in CSS, so trimming must leave it in the value. A
    // general Unicode trim would remove it.
    QTest::newRow("no-break space kept") << QStringLiteral("color: red\u00A0;") << 1 << QStringLiteral("red\u00A0")
                                         << "";
    QTest::newRow("no-break space before the priority kept")
        << QStringLiteral("color: red\u00A0!important;") << 1 << QStringLiteral("red\u00A0") << "!important";
    // Besides returning 0, the call must empty both outputs, which the test fills beforehand.
    QTest::newRow("nothing selected") << "" << 0 << "" << "";
}

void tst_StyleBlock::selValue()
{
    QFETCH(QString, selection);
    QFETCH(int, result);
    QFETCH(QString, value);
    QFETCH(QString, priority);
    load(1, QStringLiteral("p { ") + selection + QStringLiteral(" }"));
    // The text in front of the selection, "p { ", is four characters long.
    m_buf.setSelStart(4);
    m_buf.setSelLength(int(selection.size()));
    // Both start out filled, so a call that leaves an output untouched fails even in rows that
    // expect an empty string.
    QString v = QStringLiteral("old");
    QString pr = QStringLiteral("old");
    QCOMPARE(kv::GetSelValue(v, pr), result);
    QCOMPARE(v, value);
    QCOMPARE(pr, priority);
}

// The expected list has a comma behind each name, the last one included; a rule without
// declarations and a missing rule both give an empty string.
void tst_StyleBlock::ruleProperties_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two declarations") << "p {\r\n    color : red ;\r\n    background-color : #FFF ;\r\n}"
                                      << "p" << "color,background-color,";
    QTest::newRow("names keep their case") << "p { Color: red }" << "p" << "Color,";
    QTest::newRow("comment with a colon") << "p { /* a: b; */ color: red; }" << "p" << "color,";
    QTest::newRow("empty rule") << "p { }" << "p" << "";
    QTest::newRow("rule not found") << "p { a: b; }" << "h1" << "";
    // The comment is taken out of the name, which leaves "(b)". The lookup run afterwards must
    // then find that name although the source still has the comment in the middle of it.
    QTest::newRow("comment inside a bracketed name") << "a{(b/*c*/):d}" << "a" << "(b),";
    // Braces alone do not tell a nested rule from a declaration: the &:hover and @media blocks are
    // left out, but --Gap with a braced value is listed.
    QTest::newRow("nested rules are no properties")
        << "p { color: red; &:hover { margin: 0 } @media (x) { a: b } --Gap: { x: y }; }" << "p" << "color,--Gap,";
    // An ideographic space is a blank, as a Japanese input method types one.
    QTest::newRow("ideographic space after the name") << "p { color\u3000: red ; }" << "p" << "color,";
    QTest::newRow("ideographic spaces around the name")
        << "p {\u3000color\u3000\u3000: red; margin : 0; }" << "p" << "color,margin,";
    // A blank within a name is dropped, so the two parts join to "color", and the property lookup
    // has to match it the same way.
    QTest::newRow("ideographic space inside the name") << "p { col\u3000or: red; }" << "p" << "color,";
}

void tst_StyleBlock::ruleProperties()
{
    QFETCH(QString, text);
    QFETCH(QString, selector);
    QFETCH(QString, expected);
    load(1, text);
    QCOMPARE(kv::GetRuleProperties(selector), expected);
    // Every name listed is found by the lookup.
    for (const QString &name : expected.split(QLatin1Char(','), Qt::SkipEmptyParts))
        QVERIFY2(kv::SelectCssProperty(selector, name) == 1, qPrintable(name));
}

// The boxes column is the number of message boxes the call must show; only the style element
// without an end tag gives one.
void tst_StyleBlock::workArea_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("boxes");

    // At-rule, comment and line breaks go, while the tab and the ideographic space each become a
    // blank. So "{", CRLF, tab, "color" turns into "{ color", and ";", ideographic space, CRLF,
    // "}" into "; }".
    QTest::newRow("style sheet") << 1
        << QStringLiteral("@charset \"Shift_JIS\";\r\n/* head */\r\nbody {\r\n\tcolor : red ;\u3000\r\n}\r\n")
        << "body { color : red ; }" << 0;
    // For HTML the area starts inside the first style element but does not stop at its end tag, so
    // the comment end and the tag stay at the tail. The row with two style elements shows the
    // same: everything up to the head's end is kept.
    QTest::newRow("html keeps the tail") << 0 << stylePage(QStringLiteral("p { a: b; }\r\n"))
                                         << "p { a: b; }-->" "</style>" << 0;
    QTest::newRow("style tag without attributes") << 0
        << htmlPage(QStringLiteral("<style>p { a: b; }</style>\r\n")) << "p { a: b; }</style>" << 0;
    QTest::newRow("two style elements") << 0
        << htmlPage(QStringLiteral("<style type=\"text/css\">p{a:b;}</style>\r\n<style type=\"text/css\">h1{c:d;}</style>\r\n"))
        << "p{a:b;}</style><style type=\"text/css\">h1{c:d;}</style>" << 0;
    // The start tag ends at the second greater-than sign. Ending it at the quoted one would put
    // the rest of the attribute in front of the selector.
    QTest::newRow("greater-than sign in a quoted attribute value") << 0
        << htmlPage(QStringLiteral("<style type=\"text/css\" title=\"a>b\">p { a: b; }</style>\r\n"))
        << "p { a: b; }</style>" << 0;
    QTest::newRow("style not closed") << 0 << htmlPage(QStringLiteral("<style type=\"text/css\">p{a:b;}\r\n"))
                                      << "" << 1;
    QTest::newRow("no head") << 0 << "<body><style type=\"text/css\">p{a:b;}</style></body>" << "" << 0;
    // The area must end at the first real end tag of the head. Running on to the one in the script
    // string would take in the h1 rule of the body.
    QTest::newRow("head end named in a script") << 0
        << "<html><head><style type=\"text/css\">p{a:b;}</style></head>\r\n<body><style type=\"text/css\">h1{c:d;}</style>"
           "<script>s = '</head>';</script></body></html>"
        << "p{a:b;}</style>" << 0;
    // Simply dropping the line break would bring slash and star together and open a comment that
    // hides the rest. A blank takes its place here, while the break between the two rules vanishes
    // without one.
    QTest::newRow("slash and star parted by a line break") << 1 << "p { a: b /\r\n*c ; }\r\nh1 { d: e; }"
                                                          << "p { a: b / *c ; }h1 { d: e; }" << 0;
    QTest::newRow("slash and star parted by a comment") << 1 << "p { a: b //**/*c ; }h1 { d: e; }"
                                                        << "p { a: b / *c ; }h1 { d: e; }" << 0;
    // Without the blank the backslash would come to stand before the brace and escape it, and the
    // rule would have no end. In the next row the backslash is itself escaped, so the break can go
    // without a blank.
    QTest::newRow("backslash before a line break escapes nothing") << 1 << "p{a:b\\\r\n}h1{c:d;}"
                                                                   << "p{a:b\\ }h1{c:d;}" << 0;
    QTest::newRow("escaped backslash before a line break") << 1 << "p{a:b\\\\\r\n}h1{c:d;}"
                                                           << "p{a:b\\\\}h1{c:d;}" << 0;
    // Inside a string a backslash and the line break behind it are a continuation, and both go: a,
    // backslash, CRLF, b becomes ab.
    QTest::newRow("escaped line break continues a string") << 1 << "p{content:\"a\\\r\nb\";}"
                                                           << "p{content:\"ab\";}" << 0;
    // The backslash has nothing left to escape, so it is dropped and the string gets its closing
    // quote. Were it kept, it would escape that quote.
    QTest::newRow("backslash at the end of a string left open") << 1 << "p{a:\"x\\"
                                                                << "p{a:\"x\"" << 0;
    QTest::newRow("other kind") << 3 << "p { a: b; }" << "" << 0;
    QTest::newRow("media block skipped whole") << 1
        << "p{a:b;}\r\n@media print {\r\n  p { c: d; }\r\n  h1 { e: f; }\r\n}\r\nh2{g:h;}" << "p{a:b;}h2{g:h;}" << 0;
    QTest::newRow("at sign inside url") << 1 << "p{background:url(img@2x.png);}h1{a:b;}"
                                        << "p{background:url(img@2x.png);}h1{a:b;}" << 0;
    QTest::newRow("at sign inside a font name") << 1 << "p{font-family:\"@MS Gothic\";color:red;}"
                                                << "p{font-family:\"@MS Gothic\";color:red;}" << 0;
    QTest::newRow("unclosed comment runs to the end") << 1 << "p{a:b;}/* h1{c:d;}" << "p{a:b;}" << 0;
    // An at-rule without a semicolon goes on until the next block has closed, so the p rule is
    // lost with the import and h1 is the first rule left.
    QTest::newRow("at-rule without semicolon") << 1 << "@import url(a.css)\r\np{a:b;}\r\nh1{c:d;}"
                                               << "h1{c:d;}" << 0;
    QTest::newRow("at-rule without end") << 1 << "p{a:b;}@import url(a.css)" << "p{a:b;}" << 0;
    // The marks in the string open no comment; the real empty comment at the end is removed. Both
    // have to be told apart in one pass.
    QTest::newRow("comment marks inside a string") << 1 << "p{content:\"/*\";}h1{c:d;}/**/"
                                                   << "p{content:\"/*\";}h1{c:d;}" << 0;
    QTest::newRow("escaped at sign is no at-rule") << 1 << ".\\@container{a:b;}h1{c:d;}"
                                                   << ".\\@container{a:b;}h1{c:d;}" << 0;
    // Only top-level at-rules are removed. The brace closing &:hover must not bring the count back
    // to the top level, or the nested @media would go as well; the @import behind the .a rule is
    // at the top and does go.
    QTest::newRow("at-rule nested after a nested rule") << 1
        << ".a{&:hover{x:y}@media (x){color:blue}}@import y;h1{c:d;}"
        << ".a{&:hover{x:y}@media (x){color:blue}}h1{c:d;}" << 0;
    QTest::newRow("data URI holding braces and an at sign") << 1
        << ".a{background:url(data:x,<style>p{fill:red}</style>@b)}h1{c:d;}"
        << ".a{background:url(data:x,<style>p{fill:red}</style>@b)}h1{c:d;}" << 0;
    QTest::newRow("comment marks inside url") << 1 << "p{background:url(a/*b*/c.png);}"
                                              << "p{background:url(a/*b*/c.png);}" << 0;
    // An open string ends at the line break, and a quote of its own kind takes the place of the
    // break. So the color declaration and the a:hover rule stay readable instead of becoming
    // string text.
    QTest::newRow("string left open ends at its line break")
        << 1 << QStringLiteral("body{font-family:\"ＭＳ ゴシック, serif;\r\ncolor:navy;}\r\na:hover{c:'x\r\n;d:e}")
        << QStringLiteral("body{font-family:\"ＭＳ ゴシック, serif;\"color:navy;}a:hover{c:'x';d:e}") << 0;
    // In contrast to CRLF, the form feed stays in the text and no quote is added, so the area
    // equals the input.
    QTest::newRow("string left open at a form feed")
        << 1 << QStringLiteral("p{a:'x\f;b:\"y\f;c:d}") << QStringLiteral("p{a:'x\f;b:\"y\f;c:d}") << 0;
}

void tst_StyleBlock::workArea()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, boxes);
    kvtest::MsgBoxScript script;
    load(kind, text);
    // Old content that must be gone afterwards, also in the rows where the new area is empty.
    mdlCSS::CssWorkArea = QStringLiteral("stale");
    // The call must put the caret at 0 with nothing selected, so the test starts from a selection
    // that is neither.
    m_buf.setSelStart(5);
    m_buf.setSelLength(3);
    kv::GetCssWorkArea();
    QCOMPARE(mdlCSS::CssWorkArea, expected);
    QCOMPARE(m_buf.SelStart(), 0);
    QCOMPARE(m_buf.SelLength(), 0);
    QCOMPARE(script.count(), boxes);
    if (boxes) {
        QCOMPARE(script.last().text, QStringLiteral("STYLEタグが閉じられていません."));
        QCOMPARE(script.last().title, QStringLiteral("構文チェック"));
        QCOMPARE(script.last().icon(), int(kv::vbCritical));
    }
}

// The rows give the work area as finished text, so they test the lookup alone, without a buffer or
// the clean-up of GetCssWorkArea.
void tst_StyleBlock::cssValue_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    const QString a = QStringLiteral("body { color : red ; margin: 0 } p{color:blue;color:green;} P {COLOR: black;}");
    QTest::newRow("first rule") << a << "body" << "color" << "red";
    QTest::newRow("last declaration without semicolon") << a << "BODY" << "margin" << "0";
    // Two p rules match, since case is ignored. The later rule wins over the earlier one, but
    // within a rule the first declaration counts: black here, and blue in the row below where only
    // the first rule is left.
    QTest::newRow("last rule wins, first in a rule counts") << a << "p" << "color" << "black";
    QTest::newRow("property case") << a << "body" << "COLOR" << "red";
    QTest::newRow("first declaration of a rule") << "p{color:blue;color:green;}" << "p" << "color" << "blue";
    QTest::newRow("missing property") << a << "body" << "padding" << "";
    // The selector must match the rule's whole text, blanks included, so "h1,h2" does not find
    // "h1, h2". Nor is a list split into its single selectors.
    QTest::newRow("selectors compared as whole texts") << "h1, h2{a:b;}" << "h1,h2" << "a" << "";
    QTest::newRow("selector with blank after comma") << "h1, h2{a:b;}" << "h1, h2" << "a" << "b";
    QTest::newRow("rule without end") << "p{a:b;" << "p" << "a" << "";
    QTest::newRow("semicolon inside url") << "p{background:url(data:a;b);}" << "p" << "background"
                                         << "url(data:a;b)";
    QTest::newRow("empty work area") << "" << "p" << "a" << "";
    // Four custom properties that differ by case or hold semicolons inside brackets. Values must
    // come back whole, so --x gives "{a:b;}" with its inner semicolon.
    const QString custom = QStringLiteral(":root{--gap:1px;--Gap:2px;--x:{a:b;};--y:[a;b];}");
    QTest::newRow("custom property, lower case") << custom << ":root" << "--gap" << "1px";
    QTest::newRow("custom property, mixed case") << custom << ":root" << "--Gap" << "2px";
    QTest::newRow("custom property, other case") << custom << ":root" << "--GAP" << "";
    QTest::newRow("custom property holding braces") << custom << ":root" << "--x" << "{a:b;}";
    QTest::newRow("custom property holding brackets") << custom << ":root" << "--y" << "[a;b]";
    QTest::newRow("declaration after a nested rule") << "p{&:hover{color:blue}color:red;}" << "p" << "color"
                                                     << "red";
    // White space of CSS ends a value; a no-break space is part of it.
    QTest::newRow("form feed after the value") << "p{color:red\f;}" << "p" << "color" << "red";
    // Removing the comment must not create a new comment opener, so a blank is put between slash
    // and star.
    QTest::newRow("comment between a slash and a star") << "p{a:1//**/*2}" << "p" << "a" << "1/ *2";
    // A comment parts tokens: the words on either side must not join.
    QTest::newRow("comment between a number and url(") << "p{a:2/**/url(/**/)}" << "p" << "a" << "2 url(/**/)";
    QTest::newRow("comment between two words") << "p{a:solid/**/red}" << "p" << "a" << "solid red";
    // A blank is put in only where it is needed: none after the colon, and none beside the blank
    // already in front of 2px.
    QTest::newRow("comment after a colon or before a blank") << "p{a:/**/1px/**/ 2px}" << "p" << "a" << "1px 2px";
    QTest::newRow("comment before a dot") << "p{a:b/**/.c}" << "p" << "a" << "b.c";
    // Names are cleaned in the same way as values, so the property has to be asked for in its
    // cleaned form, with the blank between slash and star.
    QTest::newRow("name with a comment between a slash and a star") << "p{a//**/*b:c}" << "p" << "a/ *b" << "c";
    QTest::newRow("no-break space after the value") << QStringLiteral("p{color:red\u00A0;}") << "p" << "color"
                                                   << QStringLiteral("red\u00A0");
}

void tst_StyleBlock::cssValue()
{
    QFETCH(QString, area);
    QFETCH(QString, selector);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    mdlCSS::CssWorkArea = area;
    QCOMPARE(kv::GetCssValue(selector, property), expected);
}

// The lookup follows the work area, not the buffer: after the text changes to blue the answer
// stays red until GetCssWorkArea runs again. The last step changes one letter in place, blue to
// glue. The area keeps its length, so a lookup that kept earlier parsing and compared only lengths
// would still answer blue.
void tst_StyleBlock::cssValueFollowsNewWorkArea()
{
    load(1, QStringLiteral("p { color: red; }"));
    kv::GetCssWorkArea();
    QCOMPARE(kv::GetCssValue(QStringLiteral("p"), QStringLiteral("color")), QStringLiteral("red"));
    m_buf.setText(QStringLiteral("p { color: blue; }"));
    QCOMPARE(kv::GetCssValue(QStringLiteral("p"), QStringLiteral("color")), QStringLiteral("red"));
    kv::GetCssWorkArea();
    QCOMPARE(kv::GetCssValue(QStringLiteral("p"), QStringLiteral("color")), QStringLiteral("blue"));
    mdlCSS::CssWorkArea[mdlCSS::CssWorkArea.indexOf(QLatin1Char('b'))] = QLatin1Char('g');
    QCOMPARE(kv::GetCssValue(QStringLiteral("p"), QStringLiteral("color")), QStringLiteral("glue"));
}

// With result false the expected text equals the input: when no fitting place is found, nothing
// may be written. The codeType column only matters where a whole new head is made, since that head
// names a charset.
void tst_StyleBlock::styleTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret"); // -1: the empty line inside the new comment markers

    // %1 takes the charset. The empty line between the comment markers is where the caret must end
    // up, ready for the first rule.
    const QString newHead = QStringLiteral(
        "<head>\r\n<title>無題</title>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\r\n"
        "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
        "<style type=\"text/css\">\r\n<!--\r\n\r\n-->\r\n</style>\r\n</head>\r\n");
    // Without a head a complete one is put right in front of the body tag. The tag is found in
    // upper case too and keeps its spelling.
    QTest::newRow("no head") << "<html>\r\n<BODY>\r\n</BODY>\r\n</html>" << 0 << true
                             << "<html>\r\n" + newHead.arg(QStringLiteral("Shift_JIS")) + "<BODY>\r\n</BODY>\r\n</html>" << -1;
    // The charset is written as the encoding check writes it, so a saved
    // page is not questioned at once.
    QTest::newRow("no head, UTF-8 document") << "<body></body>" << 3 << true
                                             << newHead.arg(QStringLiteral("utf-8")) + "<body></body>" << -1;
    QTest::newRow("no head, UTF-8 document with byte-order mark")
        << "<body></body>" << 4 << true << newHead.arg(QStringLiteral("utf-8")) + "<body></body>" << -1;
    QTest::newRow("no head, EUC-JP document") << "<body></body>" << 1 << true
                                              << newHead.arg(QStringLiteral("EUC-JP")) + "<body></body>" << -1;
    QTest::newRow("no head, ISO-2022-JP document")
        << "<body></body>" << 2 << true << newHead.arg(QStringLiteral("iso-2022-jp")) + "<body></body>" << -1;
    // A code outside the known ones falls back to Shift_JIS, the same name code 0 gives.
    QTest::newRow("no head, unsupported encoding") << "<body></body>" << 9 << true
                                                   << newHead.arg(QStringLiteral("Shift_JIS")) + "<body></body>" << -1;
    const QString style = QStringLiteral("<style type=\"text/css\">\r\n<!--\r\n\r\n-->\r\n</style>\r\n");
    QTest::newRow("head without style")
        << "<html><head><title>t</title>\r\n</head>\r\n<body></body></html>" << 0 << true
        << "<html><head><title>t</title>\r\n" + style + "</head>\r\n<body></body></html>" << -1;
    // A closed style element is enough, with or without attributes or comment markers: the text
    // stays as it is and the caret goes in front of the end tag.
    const QString closed = QStringLiteral("<html><head>\r\n<style>\r\np{a:b;}\r\n</style>\r\n</head><body></body></html>");
    QTest::newRow("style without attributes is present") << closed << 0 << true << closed
                                                         << int(closed.indexOf(QLatin1String("</style>")));
    // Only the missing end tag is added, in front of the head's end. The caret sits before it, at
    // 38: 6 for the head tag, 23 for the style tag, 7 for the rule and 2 for the line break.
    QTest::newRow("style not closed")
        << "<head><style type=\"text/css\">p{a:b;}\r\n</head><body>" << 0 << true
        << "<head><style type=\"text/css\">p{a:b;}\r\n</style>\r\n</head><body>" << 38;
    QTest::newRow("no body: style goes into the head")
        << "<html><head><title>t</title></head></html>" << 0 << true
        << "<html><head><title>t</title>" + style + "</head></html>" << -1;
    QTest::newRow("neither head nor body") << "just text" << 0 << false << "just text" << 0;
    // Tags named in comments, scripts and style text are no tags.
    const QString sheet = QStringLiteral(
        "<html><head>\r\n<style type=\"text/css\">\r\n<!--\r\n/* page background for <body> */\r\n"
        "body { color : red ; }\r\n-->\r\n</style>\r\n</head>\r\n<body>\r\n</body></html>");
    QTest::newRow("body named in a style comment") << sheet << 0 << true << sheet
                                                   << int(sheet.indexOf(QLatin1String("</style>")));
    QTest::newRow("body and head named in an HTML comment")
        << "<!-- <body> <head> -->\r\n<html><head><title>t</title></head>\r\n<body></body></html>" << 0 << true
        << "<!-- <body> <head> -->\r\n<html><head><title>t</title>" + style + "</head>\r\n<body></body></html>" << -1;
    QTest::newRow("body named in a script")
        << "<html><head><script>document.write('<body>');</script></head><body></body></html>" << 0 << true
        << "<html><head><script>document.write('<body>');</script>" + style + "</head><body></body></html>" << -1;
    QTest::newRow("body named in an attribute value")
        << "<html><head><meta name=\"description\" content=\"<body> の書き方\"></head>\r\n<body></body></html>"
        << 0 << true
        << "<html><head><meta name=\"description\" content=\"<body> の書き方\">" + style
               + "</head>\r\n<body></body></html>"
        << -1;
    // Tag names are compared whole: bodyx is another element, while a blank behind head does not
    // change its name.
    QTest::newRow("body and head are elements, not longer names")
        << "<html><bodyx><head ><title>t</title></head><body></body></html>" << 0 << true
        << "<html><bodyx><head ><title>t</title>" + style + "</head><body></body></html>" << -1;
    // The first tag begins with head but swallows "<style" into itself, so it is neither a head
    // nor a style start tag. The true head follows and already has a closed style element, hence
    // no change.
    const QString tagInTag = QStringLiteral(
        "<html><head<style/><head><title>t</title><style>p{}</style></head><body></body></html>");
    QTest::newRow("head after a tag holding a style start tag")
        << tagInTag << 0 << true << tagInTag << int(tagInTag.indexOf(QLatin1String("</style>")));
    // A style element inside a comment does not count as present, so a new one is added behind the
    // comment.
    QTest::newRow("style element commented out in the head")
        << "<html><head>\r\n<!-- <style type=\"text/css\"> p { } </style> -->\r\n</head>\r\n<body></body></html>"
        << 0 << true
        << "<html><head>\r\n<!-- <style type=\"text/css\"> p { } </style> -->\r\n" + style
               + "</head>\r\n<body></body></html>"
        << -1;
    // The quote never closes, so the meta tag runs to the end of the text and neither the head's
    // end nor the body is seen as a tag.
    QTest::newRow("quote left open in a tag of the head")
        << "<html><head><meta content=\"a>\r\n</head><body></body></html>" << 0 << false
        << "<html><head><meta content=\"a>\r\n</head><body></body></html>" << 0;
    QTest::newRow("body inside a tag without its >")
        << "<html>\r\n<p class=x <body " << 0 << false << "<html>\r\n<p class=x <body " << 0;
    // Read as a whole, the style start tag's quote closes in the body tag:
    // nothing is written into a tag left open before the body.
    QTest::newRow("head in a style element whose quote closes in the body")
        << "<html><style title=\"><head></style>\r\n</head>\r\n<body title=\">\r\n</body></html>" << 0 << false
        << "<html><style title=\"><head></style>\r\n</head>\r\n<body title=\">\r\n</body></html>" << 0;
    // The head has to end before the body, so an end tag is written there and the later one is
    // left in place. The caret goes to the existing style end tag, at 30.
    QTest::newRow("body inside the head")
        << "<html><head><style>\r\np{a:b;}\r\n</style>\r\n<body>\r\n</head>\r\n<p>x</p></html>" << 0 << true
        << "<html><head><style>\r\np{a:b;}\r\n</style>\r\n</head>\r\n<body>\r\n</head>\r\n<p>x</p></html>" << 30;
    // A style element written there would close what was left open.
    QTest::newRow("comment left open before the body")
        << "<html>\r\n<!-- menu\r\n<body></body></html>" << 0 << false << "<html>\r\n<!-- menu\r\n<body></body></html>" << 0;
    QTest::newRow("comment left open in a head without style")
        << "<html><head><title>t</title><!-- x\r\n</head><body></body></html>" << 0 << false
        << "<html><head><title>t</title><!-- x\r\n</head><body></body></html>" << 0;
    QTest::newRow("style element left open before the body")
        << "<html>\r\n<style>p { }\r\n<body></body></html>" << 0 << false
        << "<html>\r\n<style>p { }\r\n<body></body></html>" << 0;
    QTest::newRow("style element left open with a slash before the body")
        << "<html>\r\n<style/p { }\r\n<body></body></html>" << 0 << false
        << "<html>\r\n<style/p { }\r\n<body></body></html>" << 0;
    // The closed style element in front of the head must not make the head's own count as closed.
    // Both the style and the head end tags are added, and the caret stays where the original text
    // ended.
    const QString early = QStringLiteral("<style>p{}</style>\r\n<head><style type=\"text/css\">\r\n");
    QTest::newRow("style element of the head closed, not one before the head")
        << early + "<body></body>" << 0 << true << early + "</style>\r\n</head>\r\n<body></body>" << int(early.size());
    QTest::newRow("style start tag with a quote left open before the body")
        << "<html>\r\n<style =\"></style>\r\n<body></body></html>" << 0 << false
        << "<html>\r\n<style =\"></style>\r\n<body></body></html>" << 0;
    // Inside a style element the comment opener is mere text, so the first element ends at its end
    // tag. The second start tag is then the one left open, and writing a head behind it would put
    // the head into its text.
    QTest::newRow("style element left open after a comment opener in a closed one")
        << "<html>\r\n<style><!--</style><style -->\r\n<body></body></html>" << 0 << false
        << "<html>\r\n<style><!--</style><style -->\r\n<body></body></html>" << 0;
    QTest::newRow("head's style start tag with a quote left open before the body")
        << "<html><head><style title=\">\r\n<body title=\"x\"></body></html>" << 0 << false
        << "<html><head><style title=\">\r\n<body title=\"x\"></body></html>" << 0;
    QTest::newRow("style element left open before the head's own")
        << "<style>\r\n<head><style>p{}\r\n<body></body>" << 0 << false << "<style>\r\n<head><style>p{}\r\n<body></body>" << 0;
    // The "</head>" written before the body would close the tag instead.
    QTest::newRow("head without its end tag after a start tag left open")
        << "<html><head><style>p{}</style><x <body a=\"1></head>\"" << 0 << false
        << "<html><head><style>p{}</style><x <body a=\"1></head>\"" << 0;
    // Read as a whole, the head's style start tag runs to the end: the
    // style element inside its quote is none.
    QTest::newRow("head's style start tag never whole")
        << "<head><style =\"><style></style></head>\"" << 0 << false << "<head><style =\"><style></style></head>\"" << 0;
    // The new head's ">" would close them: the head would be their text.
    QTest::newRow("end tag left open before a body without its >")
        << "<html>\r\n</hd\r\n<body class=x" << 0 << false << "<html>\r\n</hd\r\n<body class=x" << 0;
    QTest::newRow("declaration left open before a body without its >")
        << "<html>\r\n<!x\r\n<body class=x" << 0 << false << "<html>\r\n<!x\r\n<body class=x" << 0;
    QTest::newRow("end tag left open in a head without its end tag")
        << "<html><head><title>t</title></t\r\n<body class=x" << 0 << false
        << "<html><head><title>t</title></t\r\n<body class=x" << 0;
    // With a closed head no body is needed, so one that exists only in a comment does no harm; the
    // style element goes into the head.
    QTest::newRow("only a body in a comment")
        << "<html><head><title>t</title></head><!-- <body> --></html>" << 0 << true
        << "<html><head><title>t</title>" + style + "</head><!-- <body> --></html>" << -1;
}

void tst_StyleBlock::styleTag()
{
    QFETCH(QString, text);
    QFETCH(int, codeType);
    QFETCH(bool, result);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    kvtest::MsgBoxScript script;
    load(0, text);
    mdlCSS::CodeType = codeType;
    QCOMPARE(kv::SetStyleTag(), result);
    QCOMPARE(m_buf.Text(), expected);
    // Six characters lead to the empty line: four for the comment opener and two for its line
    // break. In the rows with -1 the new marker is the first opener directly followed by a line
    // break, so older comments in the text do not mislead the search.
    if (caret < 0)
        caret = int(expected.indexOf(QLatin1String("<!--\r\n"))) + 6;
    QCOMPARE(m_buf.SelStart(), caret);
    // A box must appear exactly when the call fails, so a successful call stays silent.
    QCOMPARE(script.count(), result ? 0 : 1);
    if (!result) {
        QCOMPARE(script.last().text, QStringLiteral("BODYタグが見つかりません."));
        QCOMPARE(script.last().title, QStringLiteral("構文チェック"));
    }
}

// Caret is where the new rule will be typed, and it must be an empty line; the text column is
// compared as well, because the function may add that line itself.
void tst_StyleBlock::newRulePos_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    // A style sheet gets one line break at its end whatever it ends with, and the caret goes
    // behind it: 3 characters plus three line breaks make 9.
    QTest::newRow("style sheet") << 1 << "p{}\r\n\r\n" << "p{}\r\n\r\n\r\n" << 9;
    QTest::newRow("style sheet without line end") << 1 << "p{}" << "p{}\r\n" << 5;
    const QString pre = QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\np{}\r\n");
    const QString post = QStringLiteral("-->\r\n</style>\r\n</head>\r\n<body></body></html>");
    // In a page the new line belongs inside the comment markers, in front of the closing one. The
    // caret stands at the start of that line, which is just the length of pre.
    QTest::newRow("before the comment end") << 0 << pre + post << pre + "\r\n" + post << int(pre.size());
    // An empty line is there already, so only the caret moves; repeated calls must not pile up
    // blank lines.
    QTest::newRow("blank line not doubled") << 0 << pre + "\r\n" + post << pre + "\r\n" + post << int(pre.size());
    // The comment end in the note lies outside the style element and is no place for a rule. The
    // line goes in front of the style end tag instead, at 37.
    const QString early = QStringLiteral("<head>\r\n<!-- note -->\r\n<style>\r\np{}\r\n</style>\r\n</head><body>");
    QTest::newRow("comment end outside the style element") << 0 << early
        << QStringLiteral("<head>\r\n<!-- note -->\r\n<style>\r\np{}\r\n\r\n</style>\r\n</head><body>") << 37;
    QTest::newRow("no head end") << 0 << "<style>p{}</style>" << "<style>p{}</style>" << 0;
}

void tst_StyleBlock::newRulePos()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    load(kind, text);
    kv::SetNewRulePos(QString());
    QCOMPARE(m_buf.Text(), expected);
    QCOMPARE(m_buf.SelStart(), caret);
    QCOMPARE(m_buf.SelLength(), 0);
}

void tst_StyleBlock::importPaths_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("url and string") << "@import url(\"a.css\");\r\n@import 'b.css' screen;\r\np{}"
                                    << QStringList{"a.css", "b.css"};
    QTest::newRow("upper-case keyword is a url") << "@import URL(c.css);" << QStringList{"c.css"};
    // The brackets, the other kind of quote and the inner pair in curl(y) belong to the paths. In
    // the last import the semicolon is shielded by the string and the escaped quote loses its
    // backslash, giving s;"t.css.
    QTest::newRow("brackets, quotes and escapes kept inside")
        << "@import \"my(1).css\";\r\n@import url(\"a'b.css\");\r\n@import url(curl(y).css);\r\n"
           "@import \"s;\\\"t.css\" print;"
        << QStringList{"my(1).css", "a'b.css", "curl(y).css", "s;\"t.css"};
    // The import in the comment is ignored, and the one directly behind it is read although its
    // path has neither quotes nor url().
    QTest::newRow("inside a comment") << "/* @import url(x.css); */@import y.css;" << QStringList{"y.css"};
    // An import that never ends in a semicolon is not reported.
    QTest::newRow("without semicolon") << "@import z.css" << QStringList{};
    QTest::newRow("semicolon inside the string") << "@import \"a;b.css\";" << QStringList{"a;b.css"};
}

void tst_StyleBlock::importPaths()
{
    QFETCH(QString, css);
    QFETCH(QStringList, expected);
    QCOMPARE(kv::GetImportPaths(css), expected);
}

// There is no column for expected results: these texts only have to be got through, whatever the
// functions make of them.
void tst_StyleBlock::malformedInputEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unclosed comment") << "p{a:b;}/*";
    QTest::newRow("unclosed string") << "p{content:\"abc}\r\nh1{c:d;}";
    QTest::newRow("lone at sign") << "@";
    QTest::newRow("open media block") << "@media screen { p { a: b; }";
    QTest::newRow("stray braces") << "}}{{p{a:b;}}";
    QTest::newRow("only a colon") << ":";
    QTest::newRow("unclosed bracket") << "p{background:url(a;b:c}h1{x:y}";
}

// What counts is that each call returns; a scanner that stops advancing on broken input would hang
// here. The results of the lookups are ignored on purpose.
void tst_StyleBlock::malformedInputEnds()
{
    QFETCH(QString, text);
    // The same text runs once inside a page and once as a bare style sheet, as the two kinds find
    // their CSS in different ways.
    for (int kind : {0, 1}) {
        load(kind, kind == 0 ? stylePage(text) : text);
        kv::GetCssWorkArea();
        const QString area = mdlCSS::CssWorkArea;
        kv::SelectCssRule(QStringLiteral("h1"));
        kv::SelectCssProperty(QStringLiteral("p"), QStringLiteral("x"));
        kv::GetRuleProperties(QStringLiteral("p"));
        kv::GetCssValue(QStringLiteral("h1"), QStringLiteral("c"));
        kv::GetImportPaths(m_buf.Text());
        // Cleaning may put in a closing quote or a blank, yet the result must not grow beyond the
        // source. In the unclosed string row one quote replaces a line break of two characters.
        QVERIFY(area.size() <= m_buf.Text().size());
    }
}

// Windows and tests work on a buffer of their own; the design pane stays
// as it is, and the operations work without one.
void tst_StyleBlock::explicitBuffer()
{
    const QString pane = QStringLiteral("p { color: green; }");
    load(1, pane);
    // A marker selection on the pane, compared at the end of each pass to show that work on other
    // buffers did not move it.
    m_buf.setSelStart(2);
    m_buf.setSelLength(3);
    // The second pass has no pane at all, so a buffer overload that still went through
    // mdlCSS::rtxDesign would be using a null pointer.
    for (bool withPane : {true, false}) {
        mdlCSS::rtxDesign = withPane ? &m_buf : nullptr;
        // Set within the loop because each pass switches to kind 0 for the page further down.
        mdlCSS::DocKind = 1;
        kv::PlainEditBuffer own(QStringLiteral("h1 { margin: 0; color: red ! important; }\r\n"));
        QCOMPARE(kv::SelectCssRule(own, QStringLiteral("H1")), 1);
        QCOMPARE(own.SelText(), QStringLiteral("h1 { margin: 0; color: red ! important; }"));
        QCOMPARE(kv::GetRuleProperties(own, QStringLiteral("h1")), QStringLiteral("margin,color,"));
        QCOMPARE(kv::SelectCssProperty(own, QStringLiteral("h1"), QStringLiteral("color")), 1);
        QString value;
        QString priority;
        // Reads the selection that SelectCssProperty has just made in the same buffer, so these
        // two calls must stay in this order.
        QCOMPARE(kv::GetSelValue(own, value, priority), 1);
        QCOMPARE(value, QStringLiteral("red"));
        QCOMPARE(priority, QStringLiteral("! important"));
        kv::GetCssWorkArea(own);
        QCOMPARE(mdlCSS::CssWorkArea, QStringLiteral("h1 { margin: 0; color: red ! important; }"));
        // This form takes the CSS as its first argument and leaves the shared work area alone: the
        // next call still finds the margin of h1 there.
        QCOMPARE(kv::GetCssValue(QStringLiteral("p{a:b;}"), QStringLiteral("p"), QStringLiteral("a")),
                 QStringLiteral("b"));
        QCOMPARE(kv::GetCssValue(QStringLiteral("h1"), QStringLiteral("margin")), QStringLiteral("0"));
        kv::SetNewRulePos(own, QString());
        // The text already ended in a line break and gets one more, as in the first style sheet
        // row of newRulePos_data.
        QCOMPARE(own.Text(), QStringLiteral("h1 { margin: 0; color: red ! important; }\r\n\r\n"));
        mdlCSS::DocKind = 0;
        kv::PlainEditBuffer page(QStringLiteral("<html>\r\n<body></body></html>"));
        QVERIFY(kv::SetStyleTag(page));
        QVERIFY(page.Text().contains(QLatin1String("<style type=\"text/css\">\r\n<!--\r\n\r\n-->")));

        QCOMPARE(m_buf.Text(), pane);
        QCOMPARE(m_buf.SelStart(), 2);
        QCOMPARE(m_buf.SelLength(), 3);
    }
}

// Needs no GUI application, so nothing under test here may depend on a widget. The moc file is
// included at the end because the Q_OBJECT class is defined in this source file and has to be
// known before the generated code.
QTEST_GUILESS_MAIN(tst_StyleBlock)
#include "tst_styleblock.moc"

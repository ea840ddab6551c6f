/*
 * Checks the menu rules for a class name: a div rule, a link rule and a hover rule, read into
 * kv::MenuValues and written back together. The write test runs the full path, from page text
 * through the work area to the values, then an optional preset, then three rules in one session.
 * Further tests cover the sample markup and the splitting of a border-color value into four side
 * colours.
 */
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/rules/menudesign.h"
#include "core/css/styleblock.h"
#include "testpages.h"
#include "testsupport.h"

#include <QtTest>

using kvtest::stylePage;

class tst_MenuDesign : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The document kind is not set here. The write test sets it itself before it calls
        // GetCssWorkArea, and readValues passes its rules as a string.
        kvtest::resetSharedState();
        mdlCSS::rtxDesign = &m_doc;
    }
    void readValues();
    void write_data();
    void write();
    void skeleton();
    void swatches_data();
    void swatches();

private:
    kv::PlainEditBuffer m_doc;
};

void tst_MenuDesign::readValues()
{
    // Three rules differ from "menu1" in case and still match. Both the div and the link have a
    // float, so the two must land in separate fields.
    const QString w = QStringLiteral(
        "DIV.MENU1 { height : 40px ; float : Right ; }\r\n"
        "a.menu1 { width : 8em !important ; border-color : red  blue ; float : left ; }\r\n"
        "A.Menu1:HOVER { color : #FFF ; padding : 1px 2px ; }\r\n");
    const kv::MenuValues v = kv::ReadMenuValues(w, QStringLiteral("menu1"));
    QCOMPARE(v.divHeight.value, QStringLiteral("40px"));
    QCOMPARE(v.divFloat.value, QStringLiteral("Right"));
    QCOMPARE(v.width.value, QStringLiteral("8em"));
    QCOMPARE(v.width.priority, QStringLiteral("!important"));
    QCOMPARE(v.linkFloat.value, QStringLiteral("left"));
    QCOMPARE(v.color[1].value, QStringLiteral("#FFF"));
    // Index 0 is the link at rest and index 1 the hovered link. The colour stands in the hover
    // rule alone, so it must not fill index 0.
    QCOMPARE(v.color[0].value, QString());
    QCOMPARE(v.padding[1].value, QStringLiteral("1px 2px"));
    // Just the start is compared, which leaves open how the two blanks between the colours come
    // back.
    QVERIFY(v.borderColor[0].value.startsWith(QStringLiteral("red")));
}

void tst_MenuDesign::write_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("sample"); // -1 none, 0 panel, 1 button
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("after");

    // The link rule has two fixed lines that are written even when no value is set. The div and
    // hover rules have none, so they come out as empty braces.
    const QString emptyNew = QStringLiteral(
        "div.menu1 {\r\n}\r\n"
        "a.menu1 {\r\n    display : block ;\r\n    text-decoration : none ;\r\n}\r\n"
        "a.menu1:hover {\r\n}\r\n");
    QTest::newRow("new vertical menu: fixed lines and empty rules") << QString() << -1 << false << emptyNew;

    // Hover swaps the light and dark border sides. Its padding goes from 5px all round to 6px top
    // and left, 4px bottom and right: both directions still add up to 10px, so the box keeps its
    // size while the text moves by one pixel.
    QTest::newRow("button preset, horizontal")
        << QString() << 1 << true
        << QStringLiteral(
               "div.menu1 {\r\n}\r\n"
               "a.menu1 {\r\n    display : block ;\r\n    text-decoration : none ;\r\n"
               "    width : 110px ;\r\n    margin : 5px ;\r\n    padding : 5px ;\r\n"
               "    border-style : solid ;\r\n    border-width : 3px ;\r\n"
               "    border-color : #9999FF #000099 #000099 #9999FF ;\r\n"
               "    background-color : #6666FF ;\r\n    color : #FFFFFF ;\r\n"
               "    text-align : center ;\r\n    float : left ;\r\n}\r\n"
               "a.menu1:hover {\r\n    padding : 6px 4px 4px 6px ;\r\n"
               "    border-color : #000099 #9999FF #9999FF #000099 ;\r\n"
               "    background-color : #6666FF ;\r\n    color : #FFFFFF ;\r\n}\r\n");

    // The preset overrides values it knows and clears border-color, while height and font-size
    // pass through. The existing link rule is rewritten in place, so it now stands before the two
    // rules added behind it.
    QTest::newRow("panel preset keeps height and font, drops old colours")
        << QStringLiteral("a.menu1 { height : 2em ; font-size : 9pt ; border-color : red ; cursor : hand ; }\r\n")
        << 0 << false
        << QStringLiteral(
               "a.menu1 {\r\n    display : block ;\r\n    text-decoration : none ;\r\n"
               "    height : 2em ;\r\n    width : 110px ;\r\n    margin : 10px ;\r\n    padding : 5px ;\r\n"
               "    border-style : solid ;\r\n    border-width : 3px ;\r\n"
               "    background-color : #CCCCFF ;\r\n    color : #000099 ;\r\n"
               "    font-size : 9pt ;\r\n    text-align : center ;\r\n    cursor : hand ;\r\n}\r\n"
               "div.menu1 {\r\n}\r\n"
               "a.menu1:hover {\r\n    background-color : #CCFFCC ;\r\n    color : #006666 ;\r\n}\r\n");

    // The link's float goes, priority included, because the menu is vertical. The div's float is a
    // separate value and stays. "display : inline" yields to the fixed block line, but the hover
    // rule has no fixed lines, so its underline is kept as a foreign one.
    QTest::newRow("old rules: kept lines, old float dropped when vertical, priorities kept")
        << QStringLiteral("DIV.menu1 { float : right ; border : 1px solid ; }\r\n"
                          "A.menu1 { float : left !important ; display : inline ; color : red !important ; z-index : 2 ; }\r\n"
                          "a.menu1:hover { color : blue ; text-decoration : underline ; }\r\n")
        << -1 << false
        << QStringLiteral("div.menu1 {\r\n    float : right ;\r\n    border : 1px solid ;\r\n}\r\n"
                          "a.menu1 {\r\n    display : block ;\r\n    text-decoration : none ;\r\n"
                          "    color : red !important ;\r\n    z-index : 2 ;\r\n}\r\n"
                          "a.menu1:hover {\r\n    color : blue ;\r\n    text-decoration : underline ;\r\n}\r\n");

    // The direction comes from the horizontal flag, the priority from the old rule: "right
    // !important" turns into "left !important".
    QTest::newRow("horizontal float keeps its priority")
        << QStringLiteral("a.menu1 { float : right !important ; }\r\n") << -1 << true
        << QStringLiteral("a.menu1 {\r\n    display : block ;\r\n    text-decoration : none ;\r\n"
                          "    float : left !important ;\r\n}\r\n"
                          "div.menu1 {\r\n}\r\na.menu1:hover {\r\n}\r\n");
}

void tst_MenuDesign::write()
{
    QFETCH(QString, rules);
    QFETCH(int, sample);
    QFETCH(bool, horizontal);
    QFETCH(QString, after);
    mdlCSS::DocKind = 0;
    m_doc.setText(stylePage(rules));
    kv::GetCssWorkArea();
    kv::MenuValues v = kv::ReadMenuValues(mdlCSS::CssWorkArea, QStringLiteral("menu1"));
    // A preset is laid over the values already read, so it has to come after ReadMenuValues. With
    // -1 the old values are written back as they are.
    if (sample >= 0)
        kv::ApplyMenuSample(v, horizontal, sample == 1);
    // The order of these calls decides where new rules go: on an empty page they end up as div,
    // link, hover.
    const int changes = kvtest::writeInOneSession(m_doc, [&](kv::RuleWriteSession &session) {
        session.WriteRule(kv::MenuDivRule(v, QStringLiteral("menu1")));
        session.WriteRule(kv::MenuLinkRule(v, QStringLiteral("menu1"), horizontal));
        session.WriteRule(kv::MenuHoverRule(v, QStringLiteral("menu1")));
    });
    QCOMPARE(m_doc.Text(), stylePage(after));
    QCOMPARE(changes, 1);
}

void tst_MenuDesign::skeleton()
{
    QCOMPARE(kv::MenuSkeleton(QStringLiteral("menuA")),
             QStringLiteral("<div class=\"menuA\">\r\n"
                            "<a class=\"menuA\" href=\"about:blank\" target=\"_self\">リンク１</a>\r\n"
                            "<a class=\"menuA\" href=\"about:blank\" target=\"_self\">リンク２</a>\r\n"
                            "<a class=\"menuA\" href=\"about:blank\" target=\"_self\">リンク３</a>\r\n"
                            "<!-- リンク名・リンク先は入れ替えて下さい. -->\r\n"
                            "</div>\r\n"));
}

void tst_MenuDesign::swatches_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<uint>>("sides");
    // Colours are numbers with red in the lowest byte, so pure red is 0x0000FF and not 0xFF0000.
    const uint none = kv::NoColorValue, red = 0x0000FF, black = 0, white = 0xFFFFFF, g = 0x008000;
    QTest::newRow("empty") << QString() << QList<uint>{none, none, none, none};
    QTest::newRow("one") << "red" << QList<uint>{red, red, red, red};
    QTest::newRow("two") << "#000 #FFF" << QList<uint>{black, white, black, white};
    // Sides run top, right, bottom, left as in CSS. With three colours the left side repeats the
    // right one, here black; with two, the bottom also repeats the top.
    QTest::newRow("three") << "red #000 #FFF" << QList<uint>{red, black, white, black};
    QTest::newRow("four") << "red #000 #FFF red" << QList<uint>{red, black, white, red};
    // Blanks between the brackets must not split the value, or this one colour would be taken for
    // three.
    QTest::newRow("blanks inside rgb") << "rgb(0, 128, 0)" << QList<uint>{g, g, g, g};
    QTest::newRow("full-width blank") << QStringLiteral("red　#000") << QList<uint>{red, black, red, black};
    // An unknown name blanks the sides it covers, top and bottom, and leaves red on the other two.
    QTest::newRow("unknown colour") << "foo red" << QList<uint>{none, red, none, red};
}

void tst_MenuDesign::swatches()
{
    QFETCH(QString, value);
    QFETCH(QList<uint>, sides);
    const auto got = kv::MenuBorderSwatches(value);
    QCOMPARE((QList<uint>{got[0], got[1], got[2], got[3]}), sides);
}

QTEST_GUILESS_MAIN(tst_MenuDesign)
#include "tst_menudesign.moc"

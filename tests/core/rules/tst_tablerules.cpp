/*
 * Checks how CSS rules for a table and its cells are read from a page, changed and written back,
 * and what table markup is built for a given selector. The page text sits in one buffer that the
 * CSS code reaches through a static pointer, so the set-up binds it before a test runs. The read
 * and write tests first set the text, then load the work area, then read the values. The write
 * test passes them on through a write session and compares the whole page. The sample and markup
 * tests work on values alone, without a page.
 */
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/css/styleblock.h"
#include "core/rules/tablerules.h"
#include "testpages.h"
#include "testsupport.h"

#include <QtTest>

using kvtest::stylePage;

class tst_TableRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no row
    // inherits the document kind or shared state left by the one before.
    void init()
    {
        kvtest::resetSharedState();
        // The static pointer refers to a member of the test object, which outlives the single
        // tests, so it does not dangle between them.
        mdlCSS::rtxDesign = &m_doc;
        mdlCSS::DocKind = 0;
    }
    void readValues();
    void writeRules_data();
    void writeRules();
    void sampleKeepsOthers();
    void skeleton_data();
    void skeleton();

private:
    // The text itself is not cleared between tests; a test that reads the page has to set it
    // first.
    kv::PlainEditBuffer m_doc;
};

void tst_TableRules::readValues()
{
    m_doc.setText(stylePage("table.x { width : 80% ; border-width : 2px !important ; }\r\n"
                            "th.x { border-style : dotted ; font-weight : Normal ; }\r\n"
                            "caption.x { background-color : red ; color : blue ; }\r\n"));
    // Has to follow setText, as the values read next are expected to come from the new page.
    kv::GetCssWorkArea();
    const kv::TableValues v = kv::ReadTableValues(QStringLiteral(".x"));
    QCOMPARE(v.width.value, QStringLiteral("80%"));
    QCOMPARE(v.borderWidth.value, QStringLiteral("2px"));
    QCOMPARE(v.borderWidth.priority, QStringLiteral("!important"));
    // The th border is never read: the table's border stands for all.
    QCOMPARE(v.borderStyle.value, QString());
    // The value keeps the letter case of the page: "Normal" is not lowered to "normal".
    QCOMPARE(v.cell[kv::ThCell].fontWeight.value, QStringLiteral("Normal"));
    QCOMPARE(v.cell[kv::CaptionCell].color.value, QStringLiteral("blue"));
    // The page does give the caption a background, yet it is not read as a table value. When rules
    // are written, such a line counts as a kept one, as the yellow caption in the "kept lines" row
    // shows.
    QCOMPARE(v.cell[kv::CaptionCell].backgroundColor.value, QString());
}

void tst_TableRules::writeRules_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("withSample");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // With nothing set, four empty rules still appear, in the order table, th, td, caption.
    QTest::newRow("nothing, new class")
        << ".x" << false << stylePage("")
        << stylePage("table.x {\r\n}\r\nth.x {\r\n}\r\ntd.x {\r\n}\r\ncaption.x {\r\n}\r\n");
    // An empty member gives bare element selectors. The sample writes the border lines into table,
    // th and td alike, while the caption gets only a colour.
    QTest::newRow("sample, bare choice")
        << "" << true << stylePage("")
        << stylePage("table {\r\n    width : 440px ;\r\n    border-collapse : collapse ;\r\n    border-style : solid ;\r\n"
                     "    border-width : 3px ;\r\n    border-color : #CC6600 ;\r\n}\r\n"
                     "th {\r\n    border-style : solid ;\r\n    border-width : 3px ;\r\n    border-color : #CC6600 ;\r\n"
                     "    color : #FFCC99 ;\r\n    background-color : #663300 ;\r\n}\r\n"
                     "td {\r\n    border-style : solid ;\r\n    border-width : 3px ;\r\n    border-color : #CC6600 ;\r\n"
                     "    background-color : #FFFFCC ;\r\n}\r\n"
                     "caption {\r\n    color : #663300 ;\r\n}\r\n");
    // Kept lines follow the own lines; a comment in a name goes before it;
    // the table's priority stays in the table; th's own border style stays
    // while the table's borders are untouched.
    QTest::newRow("kept lines, priority, ID")
        << "#t" << false
        << stylePage("table#t { height : auto ; border-width : 2px !important ; }\r\n"
                     "th#t { border-style : dotted ; }\r\n"
                     "td#t { vertical-align : top ; te/* x */xt-indent : 1em ; color : red ; }\r\n"
                     "caption#t { background-color : yellow ; }\r\n")
        << stylePage("table#t {\r\n    height : auto ;\r\n    border-width : 2px !important ;\r\n}\r\n"
                     "th#t {\r\n    border-style : dotted ;\r\n    border-width : 2px ;\r\n}\r\n"
                     "td#t {\r\n    border-width : 2px ;\r\n    color : red ;\r\n    vertical-align : top ;\r\n"
                     "    /* x */\r\n    te xt-indent : 1em ;\r\n}\r\n"
                     "caption#t {\r\n    background-color : yellow ;\r\n}\r\n");
    // The sample changes the table's borders: the cells take them.
    QTest::newRow("sample over a cell's own border")
        << "" << true << stylePage("th { border-color : red ; border-style : dotted ; }\r\n")
        << stylePage("th {\r\n    border-style : solid ;\r\n    border-width : 3px ;\r\n    border-color : #CC6600 ;\r\n"
                     "    color : #FFCC99 ;\r\n    background-color : #663300 ;\r\n}\r\n"
                     "table {\r\n    width : 440px ;\r\n    border-collapse : collapse ;\r\n    border-style : solid ;\r\n"
                     "    border-width : 3px ;\r\n    border-color : #CC6600 ;\r\n}\r\n"
                     "td {\r\n    border-style : solid ;\r\n    border-width : 3px ;\r\n    border-color : #CC6600 ;\r\n"
                     "    background-color : #FFFFCC ;\r\n}\r\n"
                     "caption {\r\n    color : #663300 ;\r\n}\r\n");
}

// Reads the values from the page, optionally lays the sample over them and writes them back. The
// rows without the sample therefore show what a plain round trip does to a page.
void tst_TableRules::writeRules()
{
    QFETCH(QString, member);
    QFETCH(bool, withSample);
    QFETCH(QString, before);
    m_doc.setText(before);
    kv::GetCssWorkArea();
    // The values as read stay untouched beside the working copy, because TableBordersChanged needs
    // both to tell whether the table's borders were edited. That answer decides whether a border
    // style of th's own, such as dotted, survives or gives way to the table's.
    const kv::TableValues read = kv::ReadTableValues(member);
    kv::TableValues v = read;
    if (withSample)
        kv::ApplyTableSample(v);
    // The lambda does the writing inside the session that the helper opens on the buffer.
    const int changes = kvtest::writeInOneSession(m_doc, [&](kv::RuleWriteSession &session) {
        kv::WriteTableRules(session, v, member, kv::TableBordersChanged(read, v));
    });
    QTEST(m_doc.Text(), "after");
    // The four rules must arrive as one change of the buffer, not as one change per rule.
    QCOMPARE(changes, 1);
}

// The sample replaces values one by one and leaves the others alone: a height it does not name
// stays at 20em, and td keeps its red because the sample has no text colour for that cell.
void tst_TableRules::sampleKeepsOthers()
{
    kv::TableValues v;
    v.height = {QStringLiteral("20em"), QString()};
    v.borderWidth = {QStringLiteral("1px"), QStringLiteral("!important")};
    v.cell[kv::TdCell].color = {QStringLiteral("red"), QString()};
    kv::ApplyTableSample(v);
    QCOMPARE(v.height.value, QStringLiteral("20em"));
    QCOMPARE(v.borderWidth.value, QStringLiteral("3px"));
    // Only the value is replaced, from 1px to 3px; the priority set before stays with it.
    QCOMPARE(v.borderWidth.priority, QStringLiteral("!important"));
    QCOMPARE(v.cell[kv::TdCell].color.value, QStringLiteral("red"));
    QCOMPARE(v.cell[kv::TdCell].backgroundColor.value, QStringLiteral("#FFFFCC"));
}

// The headings number picks which cells become th: 0 the top row, 1 the left column, 2 both, 3
// none.
void tst_TableRules::skeleton_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("headings");
    QTest::addColumn<QString>("text");
    // One heading cell and one data cell as the class ".x" should produce them; the rows below
    // join these into the expected table.
    const QString H = QStringLiteral("<th class=\"x\">見出し</th>"), D = QStringLiteral("<td class=\"x\">内容</td>");
    const QString top = QStringLiteral("<table class=\"x\">\r\n<caption class=\"x\">キャプション</caption>\r\n");
    QTest::newRow("top row, class") << ".x" << 2 << 2 << 0
                                    << top + "<tr>" + H + H + "</tr>\r\n<tr>" + D + D + "</tr>\r\n</table>";
    // Three rows of one th and two td each, so rows and columns are both 3.
    QTest::newRow("left column") << ".x" << 3 << 3 << 1
                                 << top + ("<tr>" + H + D + D + "</tr>\r\n").repeated(3) + "</table>";
    // The corner cell belongs to the top row and the left column but appears once: the rows are th
    // th, then th td.
    QTest::newRow("both") << ".x" << 2 << 2 << 2
                          << top + "<tr>" + H + H + "</tr>\r\n<tr>" + H + D + "</tr>\r\n</table>";
    // Without a member no class or id attribute is written at all, not even an empty one.
    QTest::newRow("none, bare") << "" << 2 << 4 << 3
                                << QStringLiteral("<table>\r\n<caption>キャプション</caption>\r\n")
                                       + QStringLiteral("<tr>%1</tr>\r\n").arg(QStringLiteral("<td>内容</td>").repeated(4)).repeated(2)
                                       + "</table>";
    // The first character of the member picks the attribute: "#t" becomes an id on the table and
    // its caption, but a class on the cells, which occur several times.
    QTest::newRow("ID: cells keep a class")
        << "#t" << 2 << 2 << 0
        << QStringLiteral("<table id=\"t\">\r\n<caption id=\"t\">キャプション</caption>\r\n"
                          "<tr><th class=\"t\">見出し</th><th class=\"t\">見出し</th></tr>\r\n"
                          "<tr><td class=\"t\">内容</td><td class=\"t\">内容</td></tr>\r\n</table>");
}

void tst_TableRules::skeleton()
{
    QFETCH(QString, member);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, headings);
    QTEST(kv::TableSkeleton(member, rows, cols, headings), "text");
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(tst_TableRules)
#include "tst_tablerules.moc"

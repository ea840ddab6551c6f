/*
 * Writes CSS rules from lists of block values into a text buffer and compares the whole text
 * afterwards; smaller tests check tag text, side colours and z-index input. The rule test follows
 * a fixed path: set the document kind and text, call GetCssWorkArea, fill the values, then
 * prepare, write and commit in one session. The mdlCSS members are static and outlive a test, so
 * init() resets the shared state and points rtxDesign at the test's own buffer first.
 */
#include "core/rules/blockrule.h"
#include "core/text/editbuffer.h"
#include "core/values/foursides.h"
#include "core/common/mdlcss.h"
#include "core/css/styleblock.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// "property=value" or "property=value!important" into the value members.
void setValues(const QStringList &items, kv::BlockValues &values, kv::BlockValues &priorities)
{
    for (const QString &s : items) {
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        const qsizetype bang = s.indexOf(QLatin1Char('!'));
        // The position in BlockPropertyNames() is also the slot in both arrays, so a value and its
        // priority stay paired.
        const int i = int(kv::BlockPropertyNames().indexOf(s.left(eq)));
        // An unknown name gives -1, which would index outside the arrays. QVERIFY2 records the
        // failure but returns from this helper only, so the calling test goes on.
        QVERIFY2(i >= 0, qPrintable(s));
        // For "width=10px!important" eq is 5 and bang is 10, so four characters from position 6
        // give "10px". The priority keeps its "!".
        values[size_t(i)] = bang < 0 ? s.mid(eq + 1) : s.mid(eq + 1, bang - eq - 1);
        priorities[size_t(i)] = bang < 0 ? QString() : s.mid(bang);
    }
}

} // namespace

class tst_BlockRule : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row.
    void init()
    {
        kvtest::resetSharedState();
        mdlCSS::rtxDesign = &m_doc;
    }
    void rule_data();
    void rule();
    void tags_data();
    void tags();
    void borderSwatches_data();
    void borderSwatches();
    void zIndexText();

private:
    // A member, so that the pointer in rtxDesign stays valid for the whole test.
    kv::PlainEditBuffer m_doc;
};

void tst_BlockRule::rule_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("new rule, no value: header only")
        << "p { color : red ; }\r\n" << "div.box" << QStringList()
        << "p { color : red ; }\r\n\r\ndiv.box {\r\n}";
    // The values are given in mixed order with z-index first, yet z-index is written last. The old
    // color and z-index lines are replaced, not repeated.
    QTest::newRow("fixed order, priority, position before attachment")
        << "div#a {\r\n  z-index : 3 ;\r\n  color : red ;\r\n}\r\n" << "div#a"
        << QStringList{"z-index=3", "color=red", "width=10px!important", "background-image=url(a.png)",
                       "background-attachment=fixed", "background-position=left top",
                       "background-repeat=no-repeat"}
        << "div#a {\r\n    width : 10px !important ;\r\n    background-image : url(a.png) ;\r\n"
           "    background-repeat : no-repeat ;\r\n    background-position : left top ;\r\n"
           "    background-attachment : fixed ;\r\n    color : red ;\r\n    z-index : 3 ;\r\n}\r\n";
    // Repeat, position and attachment of a background need an image, and the four offsets need a
    // position value. Neither is given, so float alone is written.
    QTest::newRow("gated: no image, no position")
        << "" << "p"
        << QStringList{"background-repeat=repeat", "background-position=left", "background-attachment=fixed",
                       "top=1px", "bottom=2px", "left=3px", "right=4px", "float=left"}
        << "\r\np {\r\n    float : left ;\r\n}";
    // The old top line has no new value and is dropped, while lines for properties outside the
    // block set are kept behind the new ones.
    QTest::newRow("kept lines after own, comment before its name, own never kept")
        << "p.note {\r\n  text-indent : 1em ;\r\n  margin-left/* x */ : 2px ;\r\n  top : 5px ;\r\n"
           "  color : red ;\r\n}\r\n"
        << "p.note" << QStringList{"color=red"}
        << "p.note {\r\n    color : red ;\r\n    text-indent : 1em ;\r\n    /* x */\r\n    margin-left : 2px ;\r\n}\r\n";
}

void tst_BlockRule::rule()
{
    QFETCH(QString, sheet);
    QFETCH(QString, selector);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    kvtest::MsgBoxScript boxes;
    mdlCSS::DocKind = 1;
    m_doc.setText(sheet);
    // Has to follow DocKind and setText, so that the work area reflects this row's sheet.
    kv::GetCssWorkArea();
    kv::BlockValues v;
    kv::BlockValues p;
    setValues(values, v, p);
    {
        kv::RuleWriteSession session(m_doc);
        QVERIFY(session.PrepareStyleBlock());
        session.WriteRule(kv::BlockRuleSpec(selector, v, p));
        session.Commit();
    }
    QCOMPARE(m_doc.Text(), expected);
    QCOMPARE(boxes.count(), 0);
}

// The first character of the entry picks the attribute: a dot gives class, a hash gives id, and an
// empty entry gives a bare tag.
void tst_BlockRule::tags_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("class") << "p" << ".note" << "<p class=\"note\">\r\n</p>";
    QTest::newRow("id") << "div" << "#main" << "<div id=\"main\">\r\n</div>";
    QTest::newRow("bare") << "blockquote" << "" << "<blockquote>\r\n</blockquote>";
}

void tst_BlockRule::tags()
{
    QFETCH(QString, element);
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    QCOMPARE(kv::BlockTagText(element, entry), expected);
}

void tst_BlockRule::borderSwatches_data()
{
    // Red sits in the lowest byte and blue in the highest, the reverse of the CSS hex order.
    const quint32 red = 0x0000FF;
    const quint32 blue = 0xFF0000;
    const quint32 lime = 0x00FF00;
    const quint32 none = kv::NoColorValue;
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<quint32>>("colors");
    QTest::newRow("empty") << "" << QList<quint32>{none, none, none, none};
    QTest::newRow("one") << "red" << QList<quint32>{red, red, red, red};
    QTest::newRow("two") << "red blue" << QList<quint32>{red, blue, red, blue};
    // The fourth side repeats the second when three colours are given. A full-width blank
    // separates parts as well.
    QTest::newRow("three, full-width blank") << "red\u3000blue lime" << QList<quint32>{red, blue, lime, blue};
    // Blanks inside the brackets of rgb() must not split the value.
    QTest::newRow("four, rgb()") << "red blue lime rgb(0, 0, 255)" << QList<quint32>{red, blue, lime, blue};
    // The unreadable word still takes its place, so sides two and four get no colour while red
    // stays on the others.
    QTest::newRow("unreadable part") << "red inherit" << QList<quint32>{red, none, red, none};
}

void tst_BlockRule::borderSwatches()
{
    QFETCH(QString, value);
    QFETCH(QList<quint32>, colors);
    const std::array<kv::ColorValue, 4> got = kv::FourSideColors(value);
    QCOMPARE(QList<quint32>(got.begin(), got.end()), colors);
}

void tst_BlockRule::zIndexText()
{
    // Digits with an optional minus are accepted. A plus, a blank, a fraction or a lone minus is
    // refused.
    for (const char *yes : {"0", "7", "100", "-1"})
        QVERIFY2(kv::IsZIndexText(QString::fromLatin1(yes)), yes);
    for (const char *no : {"", "-", "auto", "1.5", "+2", " 3"})
        QVERIFY2(!kv::IsZIndexText(QString::fromLatin1(no)), no);
}

QTEST_MAIN(tst_BlockRule)
#include "tst_blockrule.moc"

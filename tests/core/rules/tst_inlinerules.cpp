/*
 * Checks how inline style values pass between rule text and kv::InlineValues, how an element
 * skeleton is built and how text-decoration values are labelled. Reading, skeletons and labels
 * work on plain strings. The write test goes through a document, so it first points the shared
 * mdlCSS state at its own buffer and then writes in a RuleWriteSession.
 */
#include "core/text/editbuffer.h"
#include "core/rules/inlinerules.h"
#include "core/common/mdlcss.h"
#include "core/css/styleblock.h"
#include "testsupport.h"

#include <QtTest>

class tst_InlineRules : public QObject
{
    Q_OBJECT
private slots:
    void init() { kvtest::resetSharedState(); }
    void readValues();
    void writeRule();
    void skeleton_data();
    void skeleton();
    void decoration_data();
    void decoration();
};

void tst_InlineRules::readValues()
{
    const QString w = QStringLiteral("SPAN.A { color : red !important ; line-height : 1.5 ; }\r\n"
                                     "span.b { vertical-align : -2px ; }\r\n");
    // The selector is given in lower case while the rule says SPAN.A, so the match ignores case.
    // The vertical-align of span.b must not leak into this result.
    const kv::InlineValues v = kv::ReadInlineValues(w, QStringLiteral("span.a"));
    QCOMPARE(v[kv::InlineColor].value, QStringLiteral("red"));
    QCOMPARE(v[kv::InlineColor].priority, QStringLiteral("!important"));
    QCOMPARE(v[kv::InlineLineHeight].value, QStringLiteral("1.5"));
    QCOMPARE(v[kv::InlineLineHeight].priority, QString());
    QCOMPARE(v[kv::InlineVerticalAlign].value, QString());
}

// The nine lines in their fixed order whatever the old rule's order, an
// empty value gives no line even with a priority, other lines are kept.
void tst_InlineRules::writeRule()
{
    kv::PlainEditBuffer doc;
    doc.setText(QStringLiteral("em { vertical-align : top ; margin : 0 ; color : red ; }\r\n"));
    mdlCSS::rtxDesign = &doc;
    mdlCSS::DocKind = 1;
    // The shared document pointer, its kind and its text are set before this call, because the
    // work area is taken from them.
    kv::GetCssWorkArea();
    kv::InlineValues v;
    v[kv::InlineVerticalAlign] = {QStringLiteral("sub"), QString()};
    v[kv::InlineColor] = {QStringLiteral("blue"), QStringLiteral("!important")};
    v[kv::InlineFontSize] = {QString(), QStringLiteral("!important")};
    {
        kv::RuleWriteSession session(doc);
        // "top" and "red" give way to "sub" and "blue" because both properties belong to the
        // inline set. margin does not, so it moves behind the new lines.
        session.WriteRule(kv::InlineRule(v, QStringLiteral("em")));
        session.Commit();
    }
    QCOMPARE(doc.Text(), QStringLiteral("em {\r\n    color : blue !important ;\r\n    vertical-align : sub ;\r\n"
                                        "    margin : 0 ;\r\n}\r\n"));
}

void tst_InlineRules::skeleton_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("skeleton");
    QTest::newRow("class") << "strong" << ".note" << "<strong class=\"note\">\r\n</strong>";
    QTest::newRow("id") << "span" << "#top" << "<span id=\"top\">\r\n</span>";
    QTest::newRow("bare") << "em" << "" << "<em>\r\n</em>";
}

void tst_InlineRules::skeleton()
{
    QFETCH(QString, element);
    QFETCH(QString, entry);
    QTEST(kv::InlineSkeleton(element, entry), "skeleton");
}

void tst_InlineRules::decoration_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("label");
    QTest::newRow("reversed, capitals, two blanks") << "Underline  OVERLINE" << "上下線";
    QTest::newRow("table order") << "overline underline" << "上下線";
    QTest::newRow("one line") << "UNDERLINE" << "下線";
    QTest::newRow("three lines stay outside the table") << "underline overline line-through" << "(指定なし)";
    // Case, blanks and order are evened out before the lookup, but a repeat is not folded: two
    // underlines do not count as one.
    QTest::newRow("one line twice") << "underline underline" << "(指定なし)";
}

void tst_InlineRules::decoration()
{
    QFETCH(QString, read);
    QTEST(kv::KeywordLabel(kv::TextDecorationKeywords(), kv::NormalizeTextDecoration(read)), "label");
}

QTEST_MAIN(tst_InlineRules)
#include "tst_inlinerules.moc"

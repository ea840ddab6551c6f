/*
 * Checks reading, writing and sample markup for the three list properties held in kv::ListValues.
 * The fixture's document is shared with the code under test through mdlCSS, so a test fills it,
 * calls GetCssWorkArea, and then reads by selector. The write test changes one of the values read,
 * writes the rule back in one session and compares the whole page.
 */
#include "core/text/editbuffer.h"
#include "core/rules/listrules.h"
#include "core/common/mdlcss.h"
#include "core/css/styleblock.h"
#include "testpages.h"
#include "testsupport.h"

#include <QtTest>

using kvtest::stylePage;

class tst_ListRules : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        kvtest::resetSharedState();
        // The shared pointer refers to the fixture's own buffer, so m_doc has to outlive each
        // test. It is set after the reset, which would otherwise be free to undo it.
        mdlCSS::rtxDesign = &m_doc;
        mdlCSS::DocKind = 0;
    }
    void readValues();
    void writeRule_data();
    void writeRule();
    void skeleton_data();
    void skeleton();

private:
    kv::PlainEditBuffer m_doc;
};

void tst_ListRules::readValues()
{
    m_doc.setText(stylePage("ul.a { list-style-type : SQUARE !important ; list-style-image : url(\"a!b.png\") ; }\r\n"
                            "ul { list-style-position : inside ; }\r\n"));
    kv::GetCssWorkArea();
    // No text is passed here: the rules come from the work area, so GetCssWorkArea has to run
    // after setText. SQUARE comes back in the case it was written in.
    const kv::ListValues v = kv::ReadListValues(QStringLiteral("ul.a"));
    QCOMPARE(v.type.value, QStringLiteral("SQUARE"));
    QCOMPARE(v.type.priority, QStringLiteral("!important"));
    // A "!" inside the address is no priority.
    QCOMPARE(v.image.value, QStringLiteral("url(\"a!b.png\")"));
    QCOMPARE(v.image.priority, QString());
    // The bare element's position is not the class's.
    QCOMPARE(v.position.value, QString());
}

void tst_ListRules::writeRule_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("after");

    // The shorthand is not one of the three: it stays as a kept line after
    // the own lines; the priority goes back with its value.
    QTest::newRow("kept shorthand and colour, priority")
        << "ul.a"
        << stylePage("ul.a { list-style : circle inside ; list-style-type : Square !important ; color : red ; }\r\n")
        << "square"
        << stylePage("ul.a {\r\n    list-style-type : square !important ;\r\n    list-style : circle inside ;\r\n"
                     "    color : red ;\r\n}\r\n");
    // The rule itself survives with an empty body. The leftover "!important" must not produce a
    // line without a value.
    QTest::newRow("emptied value drops its line and priority")
        << "ol#n" << stylePage("ol#n { list-style-type : decimal !important ; }\r\n") << ""
        << stylePage("ol#n {\r\n}\r\n");
    // With no ol rule to replace, the new one is added behind the p rule, which stays untouched.
    QTest::newRow("new rule for the bare element")
        << "ol" << stylePage("p { color : red ; }\r\n") << "upper-roman"
        << stylePage("p { color : red ; }\r\nol {\r\n    list-style-type : upper-roman ;\r\n}\r\n");
}

void tst_ListRules::writeRule()
{
    QFETCH(QString, selector);
    QFETCH(QString, before);
    QFETCH(QString, type);
    m_doc.setText(before);
    kv::GetCssWorkArea();
    // Reading first carries over the old priority and the other two values. Only the type is then
    // replaced, which is how "Square !important" becomes "square !important".
    kv::ListValues v = kv::ReadListValues(selector);
    v.type.value = type;
    const int changes = kvtest::writeInOneSession(m_doc, [&](kv::RuleWriteSession &session) {
        session.WriteRule(kv::ListRule(v, selector));
    });
    QTEST(m_doc.Text(), "after");
    // The session has to reach the document as a single change, even where several lines of the
    // rule differ.
    QCOMPARE(changes, 1);
}

void tst_ListRules::skeleton_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::newRow("class") << "ul" << ".menu" << "<ul class=\"menu\">\r\n<li></li>\r\n<li></li>\r\n</ul>";
    QTest::newRow("ID") << "ol" << "#steps" << "<ol id=\"steps\">\r\n<li></li>\r\n<li></li>\r\n</ol>";
    QTest::newRow("bare") << "ol" << "" << "<ol>\r\n<li></li>\r\n<li></li>\r\n</ol>";
}

void tst_ListRules::skeleton()
{
    QFETCH(QString, element);
    QFETCH(QString, entry);
    QTEST(kv::ListSkeleton(element, entry), "text");
}

QTEST_MAIN(tst_ListRules)
#include "tst_listrules.moc"

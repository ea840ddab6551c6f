/*
 * Checks the text that writeWorkArea copies into a caller's buffer: comments, at-rules and line
 * breaks go, while what stands inside url( is kept. Qt Test runs workArea once for each row of
 * workArea_data, pairing the two slots by name. The written text is compared first, then the end
 * of the buffer that must stay untouched.
 */
#include "core/stylescanner.h"

#include <QtTest>
#include <vector>

using kv::StyleScanner;

class tst_StyleScanner : public QObject
{
    Q_OBJECT
private slots:
    void workArea_data();
    void workArea();
};

void tst_StyleScanner::workArea_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("area");
    QTest::newRow("comments, at-rules and line breaks out")
        << "@import url(a.css);\r\np { a: b } /* c */\r\nh1{c:d}" << "p { a: b } h1{c:d}";
    QTest::newRow("at-rule block out, at sign in a block kept")
        << "p{a:b@c}\r\n@media x {\r\n  q { r: s }\r\n}\r\nh1{}" << "p{a:b@c}h1{}";
    QTest::newRow("tabs and ideographic spaces as blanks") << u"p\t{\u3000a:b}"_qs << "p { a:b}";
    QTest::newRow("braces, quotes and comment marks inside url(")
        << "p{a:url(x{\"/*y)}@media x{q{}}" << "p{a:url(x{\"/*y)}";
    QTest::newRow("url( after a letter is a bracket") << "p{a:aurl('x)}" << "p{a:aurl('x)}'";
    QTest::newRow("string left open at a line break") << "p{content:'x\r\n}" << "p{content:'x'}";
    QTest::newRow("string left open at the end") << "p{a:'x" << "p{a:'x'";
    QTest::newRow("strings left open at form feeds") << "p{a:'x\f;b:\"y\f;c:d}" << "p{a:'x\f;b:\"y\f;c:d}";
}

void tst_StyleScanner::workArea()
{
    QFETCH(QString, text);
    QFETCH(QString, area);
    // Exactly the room the caller gives, with marks after it.
    const QChar mark(0xfffe);
    // The one extra place is for a closing quote: "p{a:'x" has 6 characters and comes out with 7.
    // The 8 marks behind it reveal a write past that room.
    std::vector<QChar> room(size_t(text.size()) + 1 + 8, mark);
    const int n = StyleScanner::writeWorkArea(text, 0, int(text.size()), room.data());
    QCOMPARE(QString(room.data(), n), area);
    for (size_t i = size_t(text.size()) + 1; i < room.size(); ++i)
        QCOMPARE(room[i], mark);
}

QTEST_APPLESS_MAIN(tst_StyleScanner)
#include "tst_stylescanner.moc"

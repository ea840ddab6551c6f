/*
 * Checks how a value such as a margin is split into at most four sides and how many of them count.
 * SplitFourSides cuts at blanks outside parentheses and may leave empty parts in its list.
 * FourSideCount takes that list and stops at the first empty part, so the two have to be used in
 * this order.
 */
#include "core/values/foursides.h"

#include <QtTest>

class tst_FourSides : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void count_data();
    void count();
};

void tst_FourSides::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("empty") << "  " << QStringList{};
    QTest::newRow("one") << " 10px " << QStringList{"10px"};
    QTest::newRow("four") << "1px 2px 3px 4px" << QStringList{"1px", "2px", "3px", "4px"};
    QTest::newRow("fifth ignored") << "1 2 3 4 5" << QStringList{"1", "2", "3", "4"};
    QTest::newRow("two blanks fold into one") << "1px  2px" << QStringList{"1px", "2px"};
    // Pairs of blanks are folded once: three become two, and cutting at both leaves an empty
    // string between them.
    QTest::newRow("three blanks leave an empty part") << "1px   2px" << QStringList{"1px", "", "2px"};
    QTest::newRow("full-width blanks") << QString::fromUtf8("1px\u30002px") << QStringList{"1px", "2px"};
    QTest::newRow("parentheses hold blanks") << "rgb(0, 128, 0) red"
                                             << QStringList{"rgb(0, 128, 0)", "red"};
    // U+0085 and U+00A0 must stay parts of their own, though QString::trimmed() and
    // QChar::isSpace() treat them as space.
    QTest::newRow("next line and no-break space are text")
        << QString::fromUtf8("\u0085 1px \u00a0 2px \u0085") << QStringList{"\u0085", "1px", "\u00a0", "2px"};
    QTest::newRow("a side of a next line alone")
        << QString::fromUtf8("1px 2px \u0085") << QStringList{"1px", "2px", "\u0085"};
    QTest::newRow("unclosed parenthesis kept") << "rgb(0, 1" << QStringList{"rgb(0, 1"};
}

void tst_FourSides::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QCOMPARE(kv::SplitFourSides(text), parts);
}

void tst_FourSides::count_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    // The count never falls below 1 here, even for an empty list.
    QTest::newRow("none") << "" << 1;
    QTest::newRow("one") << "red" << 1;
    QTest::newRow("empty second part") << "red   blue" << 1;
    QTest::newRow("two") << "red blue" << 2;
    // The list is "red", "blue", "", "green": the gap ends the count at 2, and "green" is not
    // counted.
    QTest::newRow("empty third part") << "red blue   green" << 2;
    QTest::newRow("three") << "red blue green" << 3;
    QTest::newRow("four") << "a b c d e" << 4;
}

void tst_FourSides::count()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(kv::FourSideCount(kv::SplitFourSides(text)), count);
    // A missing side takes its value from another, as in CSS: index 2 (bottom) from 0 (top), index
    // 3 (left) from 1 (right). Index 0 has no source, hence -1.
    static_assert(kv::FourSideSource(0) == -1 && kv::FourSideSource(2) == 0 && kv::FourSideSource(3) == 1);
}

QTEST_GUILESS_MAIN(tst_FourSides)
#include "tst_foursides.moc"

/*
 * Table-driven test of SplitFourSides, which cuts a text at blanks into at most four parts and
 * keeps parentheses whole.
 */
#include "core/foursides.h"

#include <QtTest>

class tst_FourSides : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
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
    // The result is as if each pair of blanks became one and every remaining blank made a cut:
    // three shrink to two, with an empty part between.
    QTest::newRow("three blanks leave an empty part") << "1px   2px" << QStringList{"1px", "", "2px"};
    QTest::newRow("full-width blanks") << QString::fromUtf8("1px\u30002px") << QStringList{"1px", "2px"};
    QTest::newRow("parentheses hold blanks") << "rgb(0, 128, 0) red"
                                             << QStringList{"rgb(0, 128, 0)", "red"};
    // With no closing parenthesis the blank never becomes a cut, so the rest stays one part.
    QTest::newRow("unclosed parenthesis kept") << "rgb(0, 1" << QStringList{"rgb(0, 1"};
}

void tst_FourSides::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QCOMPARE(kv::SplitFourSides(text), parts);
}

QTEST_GUILESS_MAIN(tst_FourSides)
#include "tst_foursides.moc"

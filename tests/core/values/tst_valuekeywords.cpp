/*
 * Checks the tables that pair CSS keywords with Japanese labels, one table for each property code,
 * and the lookups in both directions. The tables slot walks through all codes and gathers their
 * flags and default labels, then compares the collected sets with fixed ones. The lookups slot
 * sends a keyword to its label and that label back to a keyword. UnlistedUnit is tested apart from
 * these: it returns the unit of a length only when the unit is not a listed one.
 */
#include "core/values/unittable.h"
#include "core/values/valuekeywords.h"

#include <QSet>
#include <QtTest>

class tst_ValueKeywords : public QObject
{
    Q_OBJECT
private slots:
    void tables();
    void lookups_data();
    void lookups();
    void unlistedUnit_data();
    void unlistedUnit();
};

void tst_ValueKeywords::tables()
{
    QSet<int> noPercent, pixels;
    QMap<int, QString> defaults;
    for (int code = 0; code < kv::ValueKeywordCodes; ++code) {
        const kv::ValueKeywordTable *t = kv::ValueKeywords(code);
        // QVERIFY leaves the slot on failure, so the pointer is not followed when a code has no
        // table.
        QVERIFY(t);
        QVERIFY(!t->rows.empty());
        if (t->noPercent)
            noPercent << code;
        if (t->pixels)
            pixels << code;
        if (!t->defaultLabel.isEmpty()) {
            defaults[code] = t->defaultLabel;
            // A default that is no row label could not be found in the list of choices.
            QVERIFY(kv::ValueKeywordLabels(code).contains(t->defaultLabel));
        }
        // Every keyword reads as a row whose label writes a keyword back
        // (the first row of a repeated label wins both ways).
        for (const kv::ValueKeywordRow &r : t->rows) {
            bool found = false;
            const QString label = kv::GetKWLabel(code, r.keyword, &found);
            QVERIFY(found);
            // The result is compared with this row's own keyword, so two different keywords with
            // the same label in one table would fail.
            QCOMPARE(kv::GetKeyword(code, label), r.keyword);
        }
    }
    // Comparing whole sets catches a flag set on a wrong code as well as a missing one. The
    // defaults below are gathered the same way.
    QCOMPARE(noPercent, (QSet<int>{0, 19, 40}));
    QCOMPARE(pixels, (QSet<int>{0, 5}));
    QCOMPARE(defaults, (QMap<int, QString>{{0, "通常"}, {5, "通常"}, {6, "上部に表示"}, {12, "通常"},
                                           {18, "auto"}, {19, "通常"}, {21, "通常"}, {24, "通常"},
                                           {36, "ベースライン"}, {40, "通常"}, {41, "記述順"}}));
    // The order is compared too, so moving a row changes the list and fails here.
    QCOMPARE(kv::ValueKeywordLabels(2),
             (QStringList{"(なし)", "実線", "点線", "破線", "二重線", "溝線", "稜線", "凹線", "凸線", "(表示しない)"}));
    QCOMPARE(kv::ValueKeywordLabels(8).size(), 16);
    QCOMPARE(kv::ValueKeywordLabels(15).size(), 13);
    QCOMPARE(kv::ValueKeywordLabels(33).first(), QString::fromUtf8("単語の\uFF11文字目を大文字に"));
    // Codes run from 0 to 42. Just outside on either side there is a null table, and the label
    // list is empty instead of failing.
    QVERIFY(!kv::ValueKeywords(-1));
    QVERIFY(!kv::ValueKeywords(43));
    QVERIFY(kv::ValueKeywordLabels(43).isEmpty());
}

void tst_ValueKeywords::lookups_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("writtenBack");
    QTest::newRow("700 has its own label") << 15 << "700" << "700(太字)" << "700";
    QTest::newRow("600 is its own label") << 15 << "600" << "600" << "600";
    // The way back is not symmetric: both orders share one label, and that label writes "overline
    // underline".
    QTest::newRow("both decoration orders") << 31 << "underline overline" << "上下線" << "overline underline";
    QTest::newRow("overline underline") << 31 << "overline underline" << "上下線" << "overline underline";
    QTest::newRow("no break is written as empty-string") << 42 << "empty-string" << "改ページしない"
                                                         << "empty-string";
    QTest::newRow("avoid has no row") << 42 << "avoid" << "avoid" << "avoid";
    // A keyword without a row serves as its own label and returns unchanged, so unusual values
    // survive the round trip.
    QTest::newRow("outside the table unchanged") << 11 << "inherit" << "inherit" << "inherit";
    QTest::newRow("compared exactly") << 11 << "LEFT" << "LEFT" << "LEFT";
    QTest::newRow("code outside 0 to 42") << 43 << "auto" << "auto" << "auto";
    QTest::newRow("empty") << 5 << "" << "" << "";
}

void tst_ValueKeywords::lookups()
{
    QFETCH(int, code);
    QFETCH(QString, keyword);
    QFETCH(QString, label);
    QFETCH(QString, writtenBack);
    QCOMPARE(kv::GetKWLabel(code, keyword), label);
    QCOMPARE(kv::GetKeyword(code, label), writtenBack);
}

void tst_ValueKeywords::unlistedUnit_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::newRow("rem") << "1.5rem" << "rem";
    // The comparison with listed units ignores case, as "2EM" shows, but the unit is returned as
    // written.
    QTest::newRow("vw, case kept") << "10VW" << "VW";
    QTest::newRow("listed px") << "10px" << "";
    QTest::newRow("listed, other case") << "2EM" << "";
    QTest::newRow("percent") << "5%" << "";
    QTest::newRow("bare number") << "1.5" << "";
    QTest::newRow("negative rem") << "-2rem" << "rem";
    // The comma is not part of the unit; otherwise "px," would be reported as an unlisted one.
    QTest::newRow("comma is a separator") << "1px," << "";
    QTest::newRow("keyword") << "auto" << "";
    // A minus needs digits after it to start a number, so this is a keyword and has no unit.
    QTest::newRow("minus alone") << "-moz-fit" << "";
}

void tst_ValueKeywords::unlistedUnit()
{
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QCOMPARE(kv::UnlistedUnit(value), unit);
}

QTEST_GUILESS_MAIN(tst_ValueKeywords)
#include "tst_valuekeywords.moc"

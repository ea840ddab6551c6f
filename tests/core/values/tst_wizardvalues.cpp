/*
 * Tests the text helpers behind the value wizards: recognising numbers, cutting off a priority,
 * joining and splitting a number and its unit, and translating between list labels and CSS
 * keywords or font lists. They are plain functions from strings to strings, so each test is a
 * table of inputs and results with no shared state. Several tests go both ways, since a value
 * written from a list row has to select that same row when it is read back. The Japanese labels
 * are part of the tested behaviour and not mere captions.
 */
#include "core/values/unittable.h"
#include "core/values/wizardvalues.h"

#include <QtTest>

// Lets the enum travel through QVariant, which the data column and QFETCH for the rule depend on.
Q_DECLARE_METATYPE(kv::NumberRule)

class tst_WizardValues : public QObject
{
    Q_OBJECT
private slots:
    void numericText_data();
    void numericText();
    void priority_data();
    void priority();
    void lengthValue_data();
    void lengthValue();
    void unitText_data();
    void unitText();
    void unitRowsKeepBareChoice();
    void splitLength_data();
    void splitLength();
    void keywordTables();
    void keywordLookup();
    void fontFamily_data();
    void fontFamily();
};

void tst_WizardValues::numericText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    // A sign is allowed, and a single point may have digits on just one side, as in ".5" and "5.".
    // The refused list shows the limits: no blanks, exponent, comma, second point, unit or second
    // sign.
    for (const char *s : {"0", "12", "1.5", "0.0", ".5", "5.", "-2", "+3"})
        QTest::newRow(s) << QString::fromLatin1(s) << true;
    // The quotes in the tag keep the empty string and the entries with blanks recognisable in the
    // test output.
    for (const char *s : {"", ".", "-", " 1", "1 ", "1e3", "1,0", "1.2.3", "12px", "--1"})
        QTest::newRow(qPrintable(QStringLiteral("not '%1'").arg(QLatin1String(s))))
            << QString::fromLatin1(s) << false;
}

void tst_WizardValues::numericText()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(kv::IsNumericText(text), numeric);
}

void tst_WizardValues::priority_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QString>("untrimmedValue");
    // The last column is for the untrimmed variant, which leaves the blank in front of the "!" on
    // the value: "red !important" gives "red " there and "red" otherwise. The priority is the same
    // for both, in the spelling of the input.
    QTest::newRow("plain") << "red" << "red" << "" << "red";
    QTest::newRow("important") << "red !important" << "red" << "!important" << "red ";
    QTest::newRow("blank after bang") << "left top ! IMPORTANT" << "left top" << "! IMPORTANT"
                                      << "left top ";
    // A "!" alone is not enough to split: only one followed by the word important, in either
    // letter case and with or without a blank, begins a priority.
    QTest::newRow("bang inside a url stays") << "url(a!b.png)" << "url(a!b.png)" << ""
                                             << "url(a!b.png)";
    QTest::newRow("other bang stays") << "red !ie" << "red !ie" << "" << "red !ie";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void tst_WizardValues::priority()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, priority);
    QFETCH(QString, untrimmedValue);
    const kv::ValuePriority t = kv::SplitPriority(text);
    QCOMPARE(t.value, value);
    QCOMPARE(t.priority, priority);
    const kv::ValuePriority u = kv::SplitPriorityUntrimmed(text);
    QCOMPARE(u.value, untrimmedValue);
    QCOMPARE(u.priority, priority);
}

void tst_WizardValues::lengthValue_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<kv::NumberRule>("rule");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("expected");
    // The rules differ in two cases. For "0", NonZero gives an empty string while Ticked and
    // AnyNumber write it; for text that is no number, Ticked writes the fallback and the other two
    // give an empty string.
    const auto nz = kv::NumberRule::NonZero;
    const auto ticked = kv::NumberRule::Ticked;
    const auto any = kv::NumberRule::AnyNumber;
    QTest::newRow("zero gives nothing") << "0" << "ピクセル" << nz << "0" << "";
    // Only the text "0" counts as zero for NonZero; "0.0" is written as it stands.
    QTest::newRow("0.0 is a number") << "0.0" << "ピクセル" << nz << "0" << "0.0px";
    QTest::newRow("points") << "12" << "ポイント" << nz << "0" << "12pt";
    QTest::newRow("inches") << "1.5" << "インチ" << nz << "0" << "1.5in";
    QTest::newRow("em as listed") << "2" << "em" << nz << "0" << "2em";
    QTest::newRow("bare stays bare") << "1.5" << "" << nz << "0" << "1.5";
    QTest::newRow("bad number gives nothing") << "1x" << "ピクセル" << nz << "0" << "";
    QTest::newRow("ticked zero") << "0" << "ピクセル" << ticked << "0" << "0px";
    QTest::newRow("ticked bad number becomes 0") << "" << "ピクセル" << ticked << "0" << "0px";
    // The fallback is a number without a unit, and the chosen unit is added to it: 700 becomes
    // "700px".
    QTest::newRow("ticked bad number becomes 700") << "abc" << "ピクセル" << ticked << "700"
                                                    << "700px";
    QTest::newRow("ticked percent") << "50" << "%" << ticked << "0" << "50%";
    QTest::newRow("any number keeps zero") << "0" << "ポイント" << any << "0" << "0pt";
    QTest::newRow("any number refuses text") << "x" << "ポイント" << any << "0" << "";
}

void tst_WizardValues::lengthValue()
{
    QFETCH(QString, number);
    QFETCH(QString, unit);
    QFETCH(kv::NumberRule, rule);
    QFETCH(QString, fallback);
    QFETCH(QString, expected);
    QCOMPARE(kv::LengthValue(number, unit, rule, fallback), expected);
}

void tst_WizardValues::unitText_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("unit");
    QTest::newRow("points") << "ポイント" << "pt";
    QTest::newRow("pixels") << "ピクセル" << "px";
    QTest::newRow("inches") << "インチ" << "in";
    QTest::newRow("percent") << "%" << "%";
    QTest::newRow("ex") << "ex" << "ex";
    // Labels are matched without regard to letter case, but the unit comes back as the table
    // spells it.
    QTest::newRow("row matched without case") << "MM" << "mm";
    QTest::newRow("bare row") << "" << "";
}

void tst_WizardValues::unitText()
{
    QFETCH(QString, label);
    QFETCH(QString, unit);
    QCOMPARE(kv::UnitText(label), unit);
}

void tst_WizardValues::unitRowsKeepBareChoice()
{
    const QStringList rows = kv::UnitListRows();
    // The order is that of the list on screen. The empty last row is the choice of a number
    // without a unit and must stay, or a value such as "1.5" would have no row to show.
    QCOMPARE(rows, (QStringList{"ポイント", "ピクセル", "%", "em", "ex", "mm", "cm", "インチ", "pc", ""}));
    // Every row, read back from the value it writes, shows itself again.
    for (const QString &row : rows)
        QCOMPARE(kv::UnitLabelOf(QStringLiteral("3") + kv::UnitText(row)), row);
}

void tst_WizardValues::splitLength_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("shown");
    // In these rows shown is true just when number and unit together give the value again, letter
    // case aside. A caller can tell from it whether showing the two parts would change the value.
    QTest::newRow("pixels") << "12px" << "12" << "ピクセル" << true;
    QTest::newRow("capital em shows em") << "2EM" << "2" << "em" << true;
    QTest::newRow("capital points") << "9PT" << "9" << "ポイント" << true;
    QTest::newRow("bare number") << "1.5" << "1.5" << "" << true;
    QTest::newRow("percent") << "-10%" << "-10" << "%" << true;
    // The parts are filled even when shown is false: "2rem" gives 2 and em, which would write
    // "2em", a different length.
    QTest::newRow("rem is not em") << "2rem" << "2" << "em" << false;
    QTest::newRow("vw unknown") << "3vw" << "3" << "ピクセル" << false;
    // A keyword has no number, and the label falls back to the pixel row.
    QTest::newRow("keyword") << "auto" << "" << "ピクセル" << false;
    QTest::newRow("inherit") << "inherit" << "" << "ピクセル" << false;
    QTest::newRow("blank before unit") << "3 px" << "3" << "ピクセル" << false;
}

void tst_WizardValues::splitLength()
{
    QFETCH(QString, value);
    QFETCH(QString, number);
    QFETCH(QString, label);
    QFETCH(bool, shown);
    const kv::LengthParts p = kv::SplitLength(value);
    QCOMPARE(p.number, number);
    QCOMPARE(p.unitLabel, label);
    QCOMPARE(p.shown, shown);
}

// Holds for the four tables alike, so a new keyword row is covered without a new test. Keywords
// are looked up in upper case to show that reading ignores letter case.
void tst_WizardValues::keywordTables()
{
    // Every table reads and writes its own rows both ways, rows unique.
    for (const kv::KeywordTable *t : {&kv::FontSizeKeywords(), &kv::FontWeightKeywords(),
                                      &kv::FontStyleKeywords(), &kv::TextAlignKeywords()}) {
        const QStringList rows = kv::KeywordListRows(*t, true);
        // With the second argument true, the rows begin with "not specified" and the number entry;
        // with false the number entry is left out, as the weight list below shows.
        QCOMPARE(rows.mid(0, 2), (QStringList{"(指定なし)", "[数値]"}));
        // Equal labels would make the way back from label to keyword ambiguous, so the set must be
        // as large as the list.
        QCOMPARE(QSet<QString>(rows.cbegin(), rows.cend()).size(), rows.size());
        for (const kv::KeywordRow &r : *t) {
            QCOMPARE(kv::KeywordLabel(*t, r.keyword.toUpper()), r.label);
            QCOMPARE(kv::KeywordOf(*t, r.label), r.keyword);
        }
    }
    QCOMPARE(kv::KeywordListRows(kv::FontWeightKeywords(), false),
             (QStringList{"(指定なし)", "通常", "太字", "一段階太め", "一段階細め", "100", "200", "300",
                          "400(標準)", "500", "600", "700(太字)", "800", "900"}));
    QCOMPARE(kv::KeywordListRows(kv::FontSizeKeywords(), true),
             (QStringList{"(指定なし)", "[数値]", "通常", "やや大きめ", "やや小さめ", "大きめ", "小さめ",
                          "とても大きめ", "とても小さめ", "親要素に対して大きめ", "親要素に対して小さめ"}));
}

void tst_WizardValues::keywordLookup()
{
    // Starts as true, so the first lookup has to clear it. justify is no row of this table; like
    // an empty keyword, it gives the "not specified" label and found as false.
    bool found = true;
    QCOMPARE(kv::KeywordLabel(kv::TextAlignKeywords(), QStringLiteral("justify"), &found),
             QStringLiteral("(指定なし)"));
    QVERIFY(!found);
    QCOMPARE(kv::KeywordLabel(kv::TextAlignKeywords(), QString(), &found), QStringLiteral("(指定なし)"));
    QVERIFY(!found);
    QCOMPARE(kv::KeywordLabel(kv::TextAlignKeywords(), QStringLiteral("LEFT"), &found),
             QStringLiteral("左寄せ"));
    QVERIFY(found);
    // The two leading rows stand for no keyword, so both give an empty string rather than their
    // label.
    QCOMPARE(kv::KeywordOf(kv::FontSizeKeywords(), QStringLiteral("(指定なし)")), QString());
    QCOMPARE(kv::KeywordOf(kv::FontSizeKeywords(), QStringLiteral("[数値]")), QString());
}

void tst_WizardValues::fontFamily_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wizard");
    QTest::addColumn<QString>("editor");
    // Full-width M, S and P, ordinary blanks.
    const QString msp = QString::fromUtf16(u"\uFF2D\uFF33 \uFF30");
    const QString ms = QString::fromUtf16(u"\uFF2D\uFF33 ");
    QTest::newRow("P gothic") << ms + QStringLiteral("Ｐゴシック と類似フォント")
                              << "\"" + msp + "ゴシック\",\"Osaka\",sans-serif"
                              << "\"" + msp + "ゴシック\",\"Osaka\",sans-serif";
    QTest::newRow("UI gothic") << "MS UI Gothic と類似フォント" << "\"MS UI Gothic\",\"Osaka\",sans-serif"
                               << "\"MS UI Gothic\",\"Osaka\",sans-serif";
    QTest::newRow("gothic") << ms + QStringLiteral("ゴシック と類似フォント")
                            << "\"" + ms + "ゴシック\",\"Osaka-等幅\",monospace"
                            << "\"" + ms + "ゴシック\",\"Osaka-等幅\",monospace";
    // The label names the plain mincho font, but the list written begins with the P variant. This
    // differs from the gothic rows, where label and first font agree.
    QTest::newRow("mincho writes P mincho") << ms + QStringLiteral("明朝 と類似フォント")
                                            << "\"" + msp + "明朝\",\"平成明朝\",serif"
                                            << "\"" + msp + "明朝\",\"平成明朝\",serif";
    // The two functions part here: the editors turn the generic label into serif, while the wizard
    // passes it through like typed text.
    QTest::newRow("generic row only in editors") << "明朝体" << "明朝体" << "serif";
    // The wizard turns this label into an empty value; FontListOf hands it back unchanged.
    QTest::newRow("not specified") << "(指定なし)" << "" << "(指定なし)";
    QTest::newRow("typed list trimmed by wizards") << " Verdana, sans-serif " << "Verdana, sans-serif"
                                                   << " Verdana, sans-serif ";
}

void tst_WizardValues::fontFamily()
{
    QFETCH(QString, text);
    QFETCH(QString, wizard);
    QFETCH(QString, editor);
    QCOMPARE(kv::WizardFontFamily(text), wizard);
    QCOMPARE(kv::FontListOf(text, true), editor);
    // Four rows without the generic families and seven with them, the three generic ones at the
    // end.
    QCOMPARE(kv::FontFamilyRows(false).size(), 4);
    QCOMPARE(kv::FontFamilyRows(true).mid(4), (QStringList{"ゴシック体", "明朝体", "等幅フォント"}));
}

QTEST_GUILESS_MAIN(tst_WizardValues)
#include "tst_wizardvalues.moc"

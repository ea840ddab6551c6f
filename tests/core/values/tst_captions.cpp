/*
 * Checks the lookups that turn CSS property names and values into Japanese captions. The first
 * slot pins the sizes of both tables, and the two data-driven slots then look up single rows. Both
 * lookups share one fallback: text without a caption comes back exactly as it was given, so a row
 * that expects its own input proves that nothing matched. Value captions depend on the property as
 * well, because the same word can need a different caption elsewhere.
 */
#include "core/values/captions.h"

#include <QtTest>

class tst_Captions : public QObject
{
    Q_OBJECT
private slots:
    void tablesAreComplete();
    void property_data();
    void property();
    void value_data();
    void value();
};

void tst_Captions::tablesAreComplete()
{
    // The totals catch a row lost or added by accident, which the sample lookups below could miss.
    // Adding a caption on purpose means changing the number here too.
    QCOMPARE(kv::PropertyCaptionCount(), 96);
    // 35 rows of properties times their values.
    QCOMPARE(kv::ValueCaptionCount(), 175);
}

void tst_Captions::property_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    QTest::newRow("color") << "color" << QStringLiteral("文字色");
    // This row and the next are named for the two ends of the table, where a search that starts
    // one row late or stops one early would return the CSS name instead.
    QTest::newRow("first row") << "background" << QStringLiteral("背景一括指定");
    QTest::newRow("last row") << "z-index" << QStringLiteral("重ね合わせの順序(数値が大きいほど前)");
    QTest::newRow("border shorthand out of order") << "border" << QStringLiteral("枠線一括指定");
    QTest::newRow("side") << "border-left-width" << QStringLiteral("枠線の太さ(左)");
    // The digit in this caption is the full-width U+FF11, while the brackets are ASCII. Strings
    // are compared exactly, so an editor that normalises widths would break the row.
    QTest::newRow("full-width digit") << "text-indent" << QStringLiteral("１行目のインデント(字下げ)設定");
    QTest::newRow("brackets") << "text-underline-position" << QStringLiteral("縦書きの傍線位置[IE拡張]");
    QTest::newRow("middle dot") << "text-transform" << QStringLiteral("大文字・小文字置換");
    QTest::newRow("scrollbar") << "scrollbar-3dlight-color"
                               << QStringLiteral("スクロールバーのボタンのハイライト(明るい場所)の色");
    QTest::newRow("grid") << "layout-grid-char" << QStringLiteral("文字をグリッドに収めたときの字送り");
    QTest::newRow("font-variant") << "font-variant" << QStringLiteral("スモールキャピタル(小さい大文字)の指定");
    // From here on nothing matches: the name is neither trimmed nor changed in case before the
    // search, so a caller has to pass it in lower case and without blanks.
    QTest::newRow("capital letter") << "Color" << "Color";
    QTest::newRow("leading blank") << " color" << " color";
    QTest::newRow("trailing blank") << "color " << "color ";
    QTest::newRow("unknown") << "opacity" << "opacity";
    QTest::newRow("empty") << "" << "";
}

void tst_Captions::property()
{
    QFETCH(QString, property);
    QFETCH(QString, expected);
    QCOMPARE(kv::GetPropertyCaption(property), expected);
}

void tst_Captions::value_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("weight 700") << "font-weight" << "700" << QStringLiteral("700(太字)");
    // A numeric weight is no special case; 900 has no caption and so falls back to its own text.
    QTest::newRow("weight not listed") << "font-weight" << "900" << "900";
    // The same "left" gives three captions in these three rows, which a lookup by value alone
    // could not do.
    QTest::newRow("float left") << "float" << "left" << QStringLiteral("左側");
    QTest::newRow("clear left") << "clear" << "left" << QStringLiteral("左側解除");
    QTest::newRow("text-align left") << "text-align" << "left" << QStringLiteral("左寄せ");
    // The shorthand has no caption for auto although its sides do, so a side's rows must not be
    // applied to the property they belong to.
    QTest::newRow("margin shorthand auto") << "margin" << "auto" << "auto";
    QTest::newRow("margin side auto") << "margin-top" << "auto" << QStringLiteral("ブラウザの自動設定");
    QTest::newRow("last padding side auto") << "padding-top" << "auto" << QStringLiteral("ブラウザの自動設定");
    QTest::newRow("width auto") << "width" << "auto" << QStringLiteral("通常位置(デフォルト)");
    QTest::newRow("z-index auto") << "z-index" << "auto" << QStringLiteral("記述順(デフォルト)");
    QTest::newRow("oblique stays") << "font-style" << "oblique" << "oblique";
    // Both orders of the two words lead to one caption, and the pair must win over the single
    // "underline" tested below.
    QTest::newRow("two words") << "text-decoration" << "underline overline" << QStringLiteral("上下線");
    QTest::newRow("two words reversed") << "text-decoration" << "overline underline" << QStringLiteral("上下線");
    QTest::newRow("one of two words") << "text-decoration" << "underline" << QStringLiteral("下線");
    QTest::newRow("empty-string value") << "page-break-before" << "empty-string"
                                        << QStringLiteral("改ページしない[IE拡張]");
    QTest::newRow("last border style side") << "border-left-style" << "outset" << QStringLiteral("凸線");
    QTest::newRow("hidden style") << "border-top-style" << "hidden" << QStringLiteral("(表示しない)");
    QTest::newRow("list type") << "list-style-type" << "lower-alpha" << QStringLiteral("アルファベット(小文字)");
    QTest::newRow("word-break") << "word-break" << "keep-all" << QStringLiteral("単語の前後で改行(全言語)");
    QTest::newRow("text-transform") << "text-transform" << "capitalize" << QStringLiteral("単語の１文字目を大文字に");
    QTest::newRow("font-family") << "font-family" << "serif" << QStringLiteral("明朝体");
    QTest::newRow("writing-mode") << "writing-mode" << "tb-rl" << QStringLiteral("縦書き");
    // "bold" has a caption under font-weight only as far as that property is asked for; under
    // font-style it falls through.
    QTest::newRow("value of another row") << "font-style" << "bold" << "bold";
    QTest::newRow("value capitalised") << "font-weight" << "Bold" << "Bold";
    QTest::newRow("property capitalised") << "Font-weight" << "bold" << "bold";
    QTest::newRow("value with blank") << "font-weight" << "bold " << "bold ";
    QTest::newRow("property without captions") << "color" << "red" << "red";
    QTest::newRow("empty value") << "font-weight" << "" << "";
    QTest::newRow("empty property") << "" << "bold" << "bold";
}

void tst_Captions::value()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(kv::GetValueCaption(property, value), expected);
}

// Runs with a QCoreApplication and no GUI, so the tests need no display.
QTEST_GUILESS_MAIN(tst_Captions)
#include "tst_captions.moc"

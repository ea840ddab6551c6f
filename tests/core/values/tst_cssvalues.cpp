/*
 * Checks the conversions between CSS colour text and a numeric ColorValue, and the helpers that
 * split a length into its number and unit. A ColorValue keeps red in the low byte and blue in the
 * third, the reverse of the order in "#RRGGBB", and NoColorValue marks text that gives no colour.
 * The data slots cover each function by itself, and the round trip ties name lookup and code
 * writing together. Numbers out of range are clamped, while parts that cannot be read make the
 * whole colour fail.
 */
#include "core/values/cssvalues.h"

#include <QtTest>

using kv::ColorValue;

class tst_CssValues : public QObject
{
    Q_OBJECT
private slots:
    void cssColor_data();
    void cssColor();
    void colorCode_data();
    void colorCode();
    void longToCode_data();
    void longToCode();
    void rgbCode_data();
    void rgbCode();
    void everyNamedColourRoundTrips();
    void numPart_data();
    void numPart();
    void unitName_data();
    void unitName();
};

void tst_CssValues::cssColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ColorValue>("expected");
    const ColorValue none = kv::NoColorValue;
    QTest::newRow("empty") << "" << none;
    // FF 80 00 becomes 0x0080FF: blue 0x00, green 0x80, red 0xFF. Symmetric colours such as white
    // would not show swapped bytes.
    QTest::newRow("six digits") << "#FF8000" << ColorValue(0x0080FF);
    QTest::newRow("six digits lower") << "#aabbcc" << ColorValue(0xCCBBAA);
    // Each digit is doubled, so a, b, c stand for AA, BB, CC and the result equals that of
    // "#aabbcc" above.
    QTest::newRow("three digits lower") << "#abc" << ColorValue(0xCCBBAA);
    QTest::newRow("three digits upper") << "#ABC" << ColorValue(0xCCBBAA);
    // With the hash counted, only lengths 4 and 7 are read as codes in these rows; 1, 5 and 8 give
    // no colour.
    QTest::newRow("five characters") << "#abcd" << none;
    QTest::newRow("hash alone") << "#" << none;
    QTest::newRow("eight characters") << "#FF00000" << none;
    // The length is right, so the text is accepted: the pair GG counts as 0, 00 is green and FF is
    // blue, which lands in the high byte.
    QTest::newRow("bad hex digits read as zero") << "#GG00FF" << ColorValue(0xFF0000);
    QTest::newRow("rgb with blanks and capitals") << "RGB( 255 , 0 , 0 )" << ColorValue(0x0000FF);
    QTest::newRow("rgb components") << "rgb(10,20,30)" << ColorValue(0x1E140A);
    QTest::newRow("rgb above range clamped") << "rgb(300,0,0)" << ColorValue(0x0000FF);
    QTest::newRow("rgb negative clamped") << "rgb(-5,0,255)" << ColorValue(0xFF0000);
    // 50% of 255 is 127.5, which rounds to 128, or 0x80, in the green byte.
    QTest::newRow("rgb percentages") << "rgb(100%,50%,0%)" << ColorValue(0x0080FF);
    // Unreadable parts must not turn into 0, or this text would come out as black, a real colour.
    QTest::newRow("rgb unreadable is no colour") << "rgb(a,b,c)" << none;
    QTest::newRow("rgb missing part is no colour") << "rgb(1,2)" << none;
    QTest::newRow("name") << "red" << ColorValue(0x0000FF);
    QTest::newRow("name capitalised") << "Red" << ColorValue(0x0000FF);
    QTest::newRow("name upper") << "RED" << ColorValue(0x0000FF);
    // Names are matched without regard to case but are not trimmed, unlike the parts inside rgb(
    // ).
    QTest::newRow("name with leading blank") << " red" << none;
    QTest::newRow("transparent") << "transparent" << none;
    QTest::newRow("inherit") << "inherit" << none;
    QTest::newRow("name outside HTML 4") << "orange" << none;
}

void tst_CssValues::cssColor()
{
    QFETCH(QString, text);
    QFETCH(ColorValue, expected);
    QCOMPARE(kv::CssColorToLong(text), expected);
}

void tst_CssValues::colorCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ColorValue>("expected");
    // ColorCodeToLong checks neither the hash nor the length. It skips one character and reads
    // three pairs, so a caller that needs to tell bad text from a colour must use CssColorToLong.
    QTest::newRow("first character ignored") << "xFF0000" << ColorValue(0x0000FF);
    QTest::newRow("mixed case") << "#aAbBcC" << ColorValue(0xCCBBAA);
    // Only the red pair is there; green and blue count as 0. Empty text therefore gives black and
    // not NoColorValue.
    QTest::newRow("short text pads with zero") << "#12" << ColorValue(0x000012);
    QTest::newRow("empty") << "" << ColorValue(0);
    // Only 12, 34 and 56 are read, stored as 0x563412; the trailing 78 is dropped.
    QTest::newRow("longer text reads six digits") << "#12345678" << ColorValue(0x563412);
}

void tst_CssValues::colorCode()
{
    QFETCH(QString, text);
    QFETCH(ColorValue, expected);
    QCOMPARE(kv::ColorCodeToLong(text), expected);
}

void tst_CssValues::longToCode_data()
{
    QTest::addColumn<ColorValue>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("red") << ColorValue(255) << "#FF0000";
    QTest::newRow("black") << ColorValue(0) << "#000000";
    QTest::newRow("mixed bytes") << ColorValue(0xCCBBAA) << "#AABBCC";
    QTest::newRow("white") << ColorValue(0xFFFFFF) << "#FFFFFF";
    QTest::newRow("no colour") << kv::NoColorValue << "";
    // Valid colours end at 0xFFFFFF. Anything beyond that gives an empty string, not a code with
    // its upper bits cut off.
    QTest::newRow("just above range") << ColorValue(0x1000000) << "";
    QTest::newRow("negative long") << ColorValue(-1) << "";
}

void tst_CssValues::longToCode()
{
    QFETCH(ColorValue, value);
    QFETCH(QString, expected);
    QCOMPARE(kv::LongToColorCode(value), expected);
}

void tst_CssValues::rgbCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("single digits padded") << "rgb(10,20,30)" << "#0A141E";
    QTest::newRow("zeros") << "rgb(0,0,0)" << "#000000";
    QTest::newRow("fraction rounds") << "rgb(10.6,0,0)" << "#0B0000";
    // 10.5 goes down to 10 (0A) and 11.5 goes up to 12 (0C). Plain rounding up at one half would
    // give 0B for the first part.
    QTest::newRow("half rounds to even") << "rgb(10.5,11.5,0)" << "#0A0C00";
    QTest::newRow("clamped") << "rgb(256,999,-1)" << "#FFFF00";
    // 20% of 255 is exactly 51, or 0x33.
    QTest::newRow("percent") << "rgb(0%,20%,100%)" << "#0033FF";
    // Clamping works for percentages as well: 150% counts as 100% and -10% as 0%, while 50% gives
    // 0x80 as before.
    QTest::newRow("percent clamped") << "rgb(150%,-10%,50%)" << "#FF0080";
    QTest::newRow("tabs and line breaks") << "rgb(\t1,\r\n2 , 3)" << "#010203";
    // This and the rows below return an empty string: there must be exactly three parts between
    // commas, each a bare number or a percentage.
    QTest::newRow("empty part") << "rgb(,0,0)" << "";
    QTest::newRow("extra part") << "rgb(1,2,3,4)" << "";
    QTest::newRow("no commas") << "rgb(1 2 3)" << "";
    QTest::newRow("unit") << "rgb(1px,2,3)" << "";
}

void tst_CssValues::rgbCode()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(kv::RgbToColorCode(text), expected);
}

void tst_CssValues::everyNamedColourRoundTrips()
{
    const QList<QPair<QString, QString>> names = {
        {"aqua", "#00FFFF"},   {"black", "#000000"}, {"blue", "#0000FF"},   {"fuchsia", "#FF00FF"},
        {"gray", "#808080"},   {"green", "#008000"}, {"lime", "#00FF00"},   {"maroon", "#800000"},
        {"navy", "#000080"},   {"olive", "#808000"}, {"purple", "#800080"}, {"red", "#FF0000"},
        {"silver", "#C0C0C0"}, {"teal", "#008080"},  {"white", "#FFFFFF"},  {"yellow", "#FFFF00"},
    };
    for (const auto &[name, code] : names) {
        // The upper-case name also proves that the lookup ignores case.
        const ColorValue v = kv::ColorNameToLong(name.toUpper());
        // Without this check a missing name would only show up as an empty code; here the message
        // says which name it was.
        QVERIFY2(v != kv::NoColorValue, qPrintable(name));
        QCOMPARE(kv::LongToColorCode(v), code);
    }
}

void tst_CssValues::numPart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("negative fraction") << "-1.5em" << "-1.5";
    QTest::newRow("keyword") << "auto" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("bare number") << "12" << "12";
    // The result is the leading run of digits, dots and minus signs. Whether it forms a number is
    // left to the caller, so "1.2.3" and "1-2" pass.
    QTest::newRow("not checked as a number") << "1.2.3px" << "1.2.3";
    QTest::newRow("dash inside") << "1-2pt" << "1-2";
    // The run has to start at the first character, so a blank in front leaves nothing.
    QTest::newRow("leading blank") << " 12px" << "";
    // Only ASCII digits count, though Qt would class these characters as digits too.
    QTest::newRow("full-width digits") << QStringLiteral("１２px") << "";
}

void tst_CssValues::numPart()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(kv::GetNumPart(text), expected);
}

void tst_CssValues::unitName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("points upper") << "12PT" << QStringLiteral("ポイント");
    QTest::newRow("percent") << "50%" << "%";
    QTest::newRow("inches") << "1in" << QStringLiteral("インチ");
    QTest::newRow("pixels") << "10px" << QStringLiteral("ピクセル");
    // Units without a Japanese caption come back in the case they were written in, while "12PT"
    // above is recognised in capitals and translated.
    QTest::newRow("em as written") << "2EM" << "EM";
    QTest::newRow("ex") << "1ex" << "ex";
    QTest::newRow("cm") << "3cm" << "cm";
    QTest::newRow("mm") << "3mm" << "mm";
    QTest::newRow("pc") << "3Pc" << "Pc";
    // A number with nothing after it gives an empty unit. Text without a number, such as "auto" or
    // "-", falls back to pixels instead, as does an unknown unit like vw.
    QTest::newRow("bare zero has no unit") << "0" << "";
    QTest::newRow("unitless line height") << "1.5" << "";
    QTest::newRow("negative bare number") << "-2" << "";
    QTest::newRow("empty") << "" << QStringLiteral("ピクセル");
    QTest::newRow("keyword") << "auto" << QStringLiteral("ピクセル");
    QTest::newRow("dash alone") << "-" << QStringLiteral("ピクセル");
    QTest::newRow("unknown unit") << "5vw" << QStringLiteral("ピクセル");
}

void tst_CssValues::unitName()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(kv::GetUnitName(text), expected);
}

QTEST_GUILESS_MAIN(tst_CssValues)
#include "tst_cssvalues.moc"

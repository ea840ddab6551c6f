/*
 * Converts colour texts to packed numbers and back, and splits length texts into number and unit.
 * CssColorToLong picks the reader by the look of the text: hex codes by their length, rgb() texts
 * through RgbToColorCode, the rest by name. Whichever way matches, ColorCodeToLong does the final
 * packing from a seven-character code. Failure travels as NoColorValue among the numbers and as an
 * empty string among the codes.
 */
#include "core/values/cssvalues.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

struct NamedColor
{
    const char16_t *name;
    const char16_t *code;
};

// Names must stay lower case, as ColorNameToLong lowers only the text it looks up. Codes must be
// written with all six digits because they are not expanded before packing.
constexpr NamedColor kColorNames[] = {
    {u"aqua", u"#00FFFF"},   {u"black", u"#000000"}, {u"blue", u"#0000FF"},
    {u"fuchsia", u"#FF00FF"}, {u"gray", u"#808080"},  {u"green", u"#008000"},
    {u"lime", u"#00FF00"},   {u"maroon", u"#800000"}, {u"navy", u"#000080"},
    {u"olive", u"#808000"},  {u"purple", u"#800080"}, {u"red", u"#FF0000"},
    {u"silver", u"#C0C0C0"}, {u"teal", u"#008080"},  {u"white", u"#FFFFFF"},
    {u"yellow", u"#FFFF00"},
};

// A character that is no hex digit gives 0, so the caller cannot tell it from a real "0".
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}

bool isNumChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u'-' || u == u'.';
}

// One rgb() component as 0..255: a plain number or a percentage, clamped.
// Ties round to even, as the integer conversion of the dialogs does.
bool readComponent(const QString &part, int *out)
{
    // The whole part must match: "5." and ".5" pass, "1e2" and an empty part do not.
    static const QRegularExpression number(
        QStringLiteral("^([+-]?(?:\\d+\\.?\\d*|\\.\\d+))(%?)$"));
    const QRegularExpressionMatch m = number.match(part);
    if (!m.hasMatch())
        return false;
    double v = m.captured(1).toDouble();
    if (!m.captured(2).isEmpty())
        v = v * 255.0 / 100.0;
    // Clamping before rounding keeps the result within two hex digits, which the padding in
    // RgbToColorCode counts on.
    v = std::clamp(v, 0.0, 255.0);
    // std::round takes ties upwards here, so an odd result of a tie steps back by one: 50% is
    // 127.5 and stays 128, while 2.5 becomes 3 and then 2.
    double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0.0)
        r -= 1.0;
    *out = int(r);
    return true;
}

} // namespace

ColorValue CssColorToLong(const QString &text)
{
    if (text.isEmpty())
        return NoColorValue;
    if (text.startsWith(u'#')) {
        if (text.size() == 4)
            return ColorCodeToLong(ExpandColorCode(text));
        if (text.size() == 7)
            return ColorCodeToLong(text);
        return NoColorValue;
    }
    // "rgba(1,2,3,1)" comes here too and ends as no colour: with "rgb" removed its first part is
    // "a1", which is not a number.
    if (text.left(3).toLower() == QLatin1String("rgb")) {
        // An rgb() text that cannot be read is no colour, not black.
        const QString code = RgbToColorCode(text);
        return code.isEmpty() ? NoColorValue : ColorCodeToLong(code);
    }
    return ColorNameToLong(text);
}

ColorValue ColorCodeToLong(const QString &text)
{
    // Starting from zeros lets a short text count its missing digits as 0.
    int d[6] = {};
    for (int i = 0; i < 6; ++i) {
        if (i + 1 < text.size())
            d[i] = hexDigit(text.at(i + 1));
    }
    // Red lands in the low byte: "#FF0000" gives 255 and "#0000FF" gives 16711680.
    return ColorValue(d[0] * 16 + d[1]) + ColorValue(d[2] * 16 + d[3]) * 256
           + ColorValue(d[4] * 16 + d[5]) * 65536;
}

QString LongToColorCode(ColorValue value)
{
    // NoColorValue lies above this limit and so becomes the empty string.
    if (value > 0xFFFFFF)
        return QString();
    return QStringLiteral("#%1%2%3")
        .arg(value & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((value >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((value >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString RgbToColorCode(const QString &text)
{
    QString t = text.toLower();
    t.remove(QStringLiteral("rgb"));
    t.remove(u'(');
    t.remove(u')');
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    t.remove(blanks);
    const qsizetype c1 = t.indexOf(u',');
    if (c1 < 0)
        return QString();
    const qsizetype c2 = t.indexOf(u',', c1 + 1);
    if (c2 < 0)
        return QString();
    // The third part takes all that follows the second comma, so a fourth component leaves a comma
    // in it and readComponent refuses it.
    const QString parts[3] = {t.left(c1), t.mid(c1 + 1, c2 - c1 - 1), t.mid(c2 + 1)};
    QString code = QStringLiteral("#");
    for (const QString &p : parts) {
        int v = 0;
        if (!readComponent(p, &v))
            return QString();
        code += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
    }
    return code;
}

QString ExpandColorCode(const QString &text)
{
    QString code = QStringLiteral("#");
    // Each digit is doubled: "#1aF" becomes "#11aaFF".
    for (int i = 1; i <= 3 && i < text.size(); ++i)
        code += QString(2, text.at(i));
    return code;
}

ColorValue ColorNameToLong(const QString &text)
{
    const QString name = text.toLower();
    for (const NamedColor &c : kColorNames) {
        if (name == QStringView(c.name))
            return ColorCodeToLong(QString::fromUtf16(c.code));
    }
    return NoColorValue;
}

QString GetNumPart(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && isNumChar(text.at(n)))
        ++n;
    return text.left(n);
}

QString GetUnitName(const QString &text)
{
    // A bare number has no unit; offering one would rewrite 1.5 as 1.5px.
    const QString num = GetNumPart(text);
    // The digit test keeps an empty text or a lone "-" from counting as a bare number; both fall
    // through to the pixel label below.
    if (num.size() == text.size()
        && std::any_of(num.cbegin(), num.cend(), [](QChar c) { return c.isDigit(); }))
        return QString();
    if (text.endsWith(u'%'))
        return QStringLiteral("%");
    const QString unit = text.right(2);
    const QString lower = unit.toLower();
    if (lower == QLatin1String("pt"))
        return QStringLiteral("ポイント");
    if (lower == QLatin1String("in"))
        return QStringLiteral("インチ");
    if (lower == QLatin1String("px"))
        return QStringLiteral("ピクセル");
    // These units come back as typed, so "2EM" gives "EM".
    if (lower == QLatin1String("em") || lower == QLatin1String("ex") || lower == QLatin1String("cm")
        || lower == QLatin1String("mm") || lower == QLatin1String("pc"))
        return unit;
    return QStringLiteral("ピクセル");
}

} // namespace kv

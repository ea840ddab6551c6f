#pragma once
// Colour and length texts of CSS values, converted for the dialogs.
#include <QString>
#include <QtGlobal>

namespace kv {

// A colour as one number: red in the low byte, then green, then blue.
using ColorValue = quint32;
// The button-face system colour; stands for "no colour".
constexpr ColorValue NoColorValue = 0x8000000F;

// "#RGB", "#RRGGBB", "rgb(...)" or one of the 16 HTML colour names; anything
// else is NoColorValue.
ColorValue CssColorToLong(const QString &text);
// Reads characters 2 to 7 as hex digits; anything unreadable counts as 0.
ColorValue ColorCodeToLong(const QString &text);
// "#RRGGBB" in upper case; "" for a value that is not a plain colour.
QString LongToColorCode(ColorValue value);
// "#RRGGBB" from an "rgb(r,g,b)" text; "" when it cannot be read.
QString RgbToColorCode(const QString &text);
// "#RGB" to "#RRGGBB", letter case kept.
QString ExpandColorCode(const QString &text);
// One of the 16 HTML colour names, any letter case; else NoColorValue.
ColorValue ColorNameToLong(const QString &text);

// The leading run of digits, "-" and "." of a length text.
QString GetNumPart(const QString &text);
// The unit label of a length text as the unit lists show it; "" for a
// bare number.
QString GetUnitName(const QString &text);

} // namespace kv

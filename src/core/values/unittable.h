#pragma once
// The unit lists of every editor and wizard: list label <-> unit text. A
// bare number has its own empty row, which writes no unit, so a unitless
// value such as a line height of 1.5 is never given "px" or "pt" unless the
// author picks a unit.
#include <QString>
#include <QStringList>

namespace kv {

// The rows in list order: "ポイント", "ピクセル", "%", "em", "ex", "mm",
// "cm", "インチ", "pc", then the empty row of a bare number.
const QStringList &UnitListRows();

// The unit text a row writes: "ポイント" pt, "ピクセル" px, "インチ" in, the
// other rows as listed; the empty row gives "". Rows match without regard to
// letter case; a text that is no row is returned unchanged.
QString UnitText(const QString &label);

// The row that shows the unit of a length value, matched without regard to
// letter case (2EM shows "em"); "" for a bare number. Built on GetUnitName,
// so an unknown ending shows "ピクセル" (see LengthShown).
QString UnitLabelOf(const QString &value);

// A length value split for a number box and a unit list.
struct LengthParts
{
    QString number;    // GetNumPart of the value
    QString unitLabel; // UnitLabelOf the value
    // True when number and unit show the value exactly (a known unit or a
    // bare number); false for "auto", "inherit", "2rem", "3vw" and the like,
    // which a window writes back as read unless the author changes it.
    bool shown = false;
};
LengthParts SplitLength(const QString &value);

// The text after the number of a length whose unit no unit list offers
// ("rem" of "1.5rem", "vw" of "10vw"), as written, so a window can show it
// and write it back; "" when the text does not start with a number, for a
// bare number, for a listed unit or "%", and after a "," (a separator).
QString UnlistedUnit(const QString &value);

} // namespace kv

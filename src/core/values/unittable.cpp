/*
 * Maps the labels of a unit list to CSS unit text through one constant table, and takes a length
 * apart into number and unit. Labels go through rowOfLabel, while SplitLength and UnlistedUnit
 * compare the text left after the number with the unit column. Both kinds of match ignore letter
 * case.
 */
#include "core/values/unittable.h"

#include "core/values/cssvalues.h"
#include "core/values/wizardvalues.h"

#include <algorithm>

namespace kv {

namespace {

struct UnitRow
{
    const char16_t *label;
    const char16_t *unit;
};

constexpr UnitRow kUnits[] = {
    {u"ポイント", u"pt"}, {u"ピクセル", u"px"}, {u"%", u"%"},  {u"em", u"em"}, {u"ex", u"ex"},
    {u"mm", u"mm"},       {u"cm", u"cm"},       {u"インチ", u"in"}, {u"pc", u"pc"},
};

const UnitRow *rowOfLabel(const QString &label)
{
    for (const UnitRow &r : kUnits) {
        if (label.compare(QStringView(r.label), Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}

} // namespace

const QStringList &UnitListRows()
{
    static const QStringList rows = [] {
        QStringList l;
        for (const UnitRow &r : kUnits)
            l << QString::fromUtf16(r.label);
        // The empty row has no entry in kUnits, so rowOfLabel finds nothing for it and UnitText
        // passes the empty label through as no unit.
        l << QString();
        return l;
    }();
    return rows;
}

QString UnitText(const QString &label)
{
    if (const UnitRow *r = rowOfLabel(label))
        return QString::fromUtf16(r->unit);
    return label;
}

QString UnitLabelOf(const QString &value)
{
    const QString name = GetUnitName(value);
    if (const UnitRow *r = rowOfLabel(name))
        return QString::fromUtf16(r->label);
    return name;
}

LengthParts SplitLength(const QString &value)
{
    LengthParts p;
    p.number = GetNumPart(value);
    p.unitLabel = UnitLabelOf(value);
    if (!IsNumericText(p.number))
        return p;
    const QString rest = value.mid(p.number.size());
    // A bare number such as 1.5 counts as shown only when its label is empty too, since another
    // row would add a unit on writing.
    if (rest.isEmpty()) {
        p.shown = p.unitLabel.isEmpty();
        return p;
    }
    // For "2rem" the rest is "rem", which no row has, so shown stays false even though unitLabel
    // may name a row.
    for (const UnitRow &r : kUnits) {
        if (rest.compare(QStringView(r.unit), Qt::CaseInsensitive) == 0) {
            p.shown = true;
            break;
        }
    }
    return p;
}

QString UnlistedUnit(const QString &value)
{
    const QString number = GetNumPart(value);
    if (!std::any_of(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); }))
        return QString();
    const QString rest = value.mid(number.size());
    if (rest.isEmpty() || rest.endsWith(QLatin1Char('%')) || rest.contains(QLatin1Char(',')))
        return QString();
    for (const UnitRow &r : kUnits)
        if (rest.compare(QStringView(r.unit), Qt::CaseInsensitive) == 0)
            return QString();
    return rest;
}

} // namespace kv

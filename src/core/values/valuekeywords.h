#pragma once
// The keyword tables of the single-value editor, indexed by the keyword
// code the style tree's pop-up stores for a property (0 to 42): Japanese
// labels paired with CSS keywords, read in both directions.
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

struct ValueKeywordRow
{
    QString label;
    QString keyword;
};

struct ValueKeywordTable
{
    std::vector<ValueKeywordRow> rows;
    QString defaultLabel;   // shown once the list is filled; "" for none
    bool noPercent = false; // "%" is refused as the unit
    bool pixels = false;    // filling the list chooses "ピクセル"
};

constexpr int ValueKeywordCodes = 43;

// The table of a code; null outside 0 to 42.
const ValueKeywordTable *ValueKeywords(int code);
// The labels of a code in list order; empty outside 0 to 42.
QStringList ValueKeywordLabels(int code);

// The label of the first row whose keyword equals the text exactly; the
// text itself when none does (*found tells which). Code 31 also reads
// "underline overline".
QString GetKWLabel(int code, const QString &keyword, bool *found = nullptr);
// The keyword of the first row whose label equals the text exactly; the
// text itself when none does.
QString GetKeyword(int code, const QString &label);

} // namespace kv

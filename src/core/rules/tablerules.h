#pragma once
// The table wizard without its controls: the values of the table, th, td
// and caption rules, their reading, the four rules written at a finish,
// the sample preset and the table skeleton put on the clipboard.
#include "core/css/rulewriter.h"
#include "core/values/wizardvalues.h"

#include <QString>
#include <array>

namespace kv {

// Cell index of the three cell pages.
enum TableCell { TdCell = 0, ThCell = 1, CaptionCell = 2 };

struct TableCellValues
{
    ValuePriority fontSize, color, fontWeight, textAlign;
    ValuePriority backgroundColor, padding; // td and th only
    // The cell rule's own border lines (td and th only).
    ValuePriority borderStyle, borderWidth, borderColor;
};

struct TableValues
{
    ValuePriority width, height, collapse, borderStyle, borderWidth, borderColor;
    std::array<TableCellValues, 3> cell;
};

// The element of a cell index: "td", "th", "caption".
QString TableCellElement(int cell);

// Every value of the four rules for a selector member ("", ".x", "#x"),
// read from the work area. The borders come from the table rule; the th
// and td rules' own border lines are read apart.
TableValues ReadTableValues(const QString &member);

// Whether the author changed a border control of the table (values read
// against values written).
bool TableBordersChanged(const TableValues &read, const TableValues &written);

// The rules in the order written: table, th, td, caption. The th and td
// rules carry the table's borders without their priority; while the
// table's borders are unchanged, a border line the cell rule has itself
// stays its own.
RuleSpec TableRule(const TableValues &v, const QString &member);
RuleSpec TableCellRule(const TableValues &v, const QString &member, int cell, bool bordersChanged);
// Writes the four rules, each writer trapped on its own tag.
void WriteTableRules(RuleWriteSession &session, const TableValues &v, const QString &member,
                     bool bordersChanged);

// The preset colours and borders over the values (all else kept).
void ApplyTableSample(TableValues &v);

// Heading layouts of the skeleton.
enum TableHeadings { HeadTopRow = 0, HeadLeftColumn = 1, HeadBoth = 2, HeadNone = 3 };
// The skeleton: table and caption start tags, rows of R x C cells, one
// line each, "</table>" without a final line break.
QString TableSkeleton(const QString &member, int rows, int cols, int headings);

// Unit rows of the width and height lists and of the font-size list.
QStringList TableLengthUnitRows();
QStringList TableFontUnitRows();

} // namespace kv

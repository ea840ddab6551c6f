#pragma once
// The fixed page layout of the layout wizard without its controls: the
// blocks #ccontainer, #cheader, #cleft, #cmain and #cendfloat, the layout a
// style sheet already holds, the block values and their keyword lists, the
// rules written and removed per layout, and the div skeleton.
#include "core/css/rulewriter.h"
#include "core/values/wizardvalues.h"

#include <QString>
#include <array>

namespace kv {

// ColumnLayout: header + main, left column + main, header + two columns,
// no layout (3 is never used).
enum ColumnLayoutKind { HeaderMain = 0, LeftMain = 1, HeaderTwoColumns = 2, NoLayout = 4 };
// Part index of the blocks that share the part page.
enum ColumnPart { HeaderPart = 0, LeftPart = 1, MainPart = 2 };

// "#cheader", "#cleft", "#cmain".
QString ColumnPartSelector(int part);
extern const QString kContainerSelector; // "#ccontainer"
extern const QString kEndFloatSelector;  // "#cendfloat"

struct ColumnPartValues
{
    ValuePriority height, width, margin, padding, fontSize, color, backgroundColor, backgroundImage,
        backgroundRepeat, backgroundPosition, position, left, floatValue;
};

struct ColumnContainerValues
{
    ValuePriority height, width, margin, padding, backgroundColor, backgroundImage, backgroundRepeat,
        backgroundPosition;
};

struct ColumnValues
{
    std::array<ColumnPartValues, 3> part;
    ColumnContainerValues container;
};

// The layout the work area holds: "#cheader", "#cleft" and "#cmain" looked
// for anywhere in it without regard to case.
int DetectColumnLayout(const QString &workArea);

// Every block value from the work area. A value keeps its priority part; a
// background-position keeps its blanks before the "!"; repeat and position
// are read only with an image; the left column floats left unless it says.
ColumnValues ReadColumnValues(const QString &workArea);

// The sample values of a layout over the members (priorities untouched).
void ApplyColumnSample(ColumnValues &values, int layout);

// Keyword lists of the pages.
const KeywordTable &ColumnPositionKeywords(); // absolute, relative, fixed
const KeywordTable &ColumnFloatKeywords();    // left, right
// Unit rows of the height, width and left lists, in their order.
QStringList ColumnLengthUnitRows();

// One part's rule (a set position drops the float) and the container's.
RuleSpec ColumnPartRule(const ColumnValues &values, int part);
RuleSpec ColumnContainerRule(const ColumnValues &values);
// The fixed rule of the float-clearing block, no line break after "}".
QString ColumnEndFloatRule();

// Writes the layout's rules and removes those it does not use, each writer
// trapped on its own tag. The session has its style block prepared.
void WriteColumnRules(RuleWriteSession &session, const ColumnValues &values, int layout);

// The div skeleton of layouts 0 to 2: a leading CR LF, no final line break.
QString ColumnSkeleton(int layout);
// The text with the skeleton right after the BODY start tag (attributes
// included). A text without "<body" is returned unchanged (*inserted false).
QString InsertColumnSkeleton(const QString &text, const QString &skeleton, bool *inserted = nullptr);

} // namespace kv

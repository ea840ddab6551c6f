#pragma once
// Reading a four-side value (margin, padding, clip, border colours, styles
// and widths): the parts for top, right, bottom and left as written.
#include "core/values/cssvalues.h"
#include "core/values/partsplice.h"

#include <QStringList>
#include <array>

namespace kv {

// Full-width blanks count as blanks; each run of two blanks is folded into
// one in a single pass from the left (three blanks leave two, so an empty
// part stays); the text is trimmed and split at blanks into at most four
// parts, never inside parentheses ("rgb(0, 128, 0)" is one part). What
// follows the fourth part is ignored. An empty text gives no parts.
QStringList SplitFourSides(const QString &text);

// How many values the parts give: a second part empty or missing means one
// value for all sides, else an empty or missing third part two values, an
// empty or missing fourth part three, else four.
int FourSideCount(const QStringList &parts);

// The side a side missing from the value copies (and a side left empty on
// OK is filled from): right and bottom from top, left from right; -1 for
// the top.
constexpr int FourSideSource(int side)
{
    return side == 1 || side == 2 ? 0 : side == 3 ? 1 : -1;
}

// The swatch colours of a four-side colour value, top, right, bottom,
// left: each part's colour (none for an empty part), the missing sides
// completed by the one-to-four rule.
std::array<ColorValue, 4> FourSideColors(const QString &text);

// The sides an editor changed in a value it could not take apart whole,
// from its four sides (top, right, bottom, left) as loaded and as now: one
// part per word written, each word standing also for the sides that repeat
// it; a comma after a word ("rect(1px, 2px, ...)") is no part of it.
// Nothing when the words are not the sides the editor read.
std::vector<ValuePart> FourSideChanges(const QString &read, const std::array<QString, 4> &before,
                                       const std::array<QString, 4> &after);

// The four offsets of a clip value written as one "rect(...)" (letter case
// aside) with nothing but blanks and comments around it: where the text
// inside the parentheses starts and how long it is. False for any other
// value.
bool RectOffsets(const QString &value, qsizetype *start, qsizetype *length);

} // namespace kv

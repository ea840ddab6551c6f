#pragma once
// The block wizard without its controls: the 28 properties in reading and
// in writing order, its keyword tables, the rule it writes and the tags it
// puts on the clipboard.
#include "core/css/rulewriter.h"
#include "core/values/wizardvalues.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kv {

// Index of a property in reading order (the order of the value members).
enum BlockProperty {
    bpWidth, bpHeight, bpMargin, bpPadding, bpBorderStyle, bpBorderWidth, bpBorderColor,
    bpBackColor, bpBackImage, bpBackRepeat, bpBackAttachment, bpBackPosition, bpPosition,
    bpTop, bpBottom, bpLeft, bpRight, bpFloat, bpClear, bpColor, bpFontFamily, bpFontSize,
    bpFontWeight, bpFontStyle, bpTextAlign, bpLineHeight, bpOverflow, bpZIndex,
    BlockPropertyCount
};

using BlockValues = std::array<QString, BlockPropertyCount>;

// Property names in reading order.
const QStringList &BlockPropertyNames();
// Reading-order indexes in writing order (background-position before
// background-attachment).
const std::array<int, BlockPropertyCount> &BlockWriteOrder();

// Keyword tables of the wizard's own lists.
const KeywordTable &PositionKeywords();
const KeywordTable &FloatKeywords();
const KeywordTable &ClearKeywords();
const KeywordTable &OverflowKeywords();

// A z-index the box shows: an optional "-" and digits.
bool IsZIndexText(const QString &text);

// The rule of the selector: the 28 lines in writing order, the repeat,
// position and attachment only with an image, the four offsets only with
// a position; the old rule's other declarations follow.
RuleSpec BlockRuleSpec(const QString &selector, const BlockValues &values, const BlockValues &priorities);

// Start tag (with the class or id of the entry), CR LF, end tag.
QString BlockTagText(const QString &element, const QString &entry);

} // namespace kv

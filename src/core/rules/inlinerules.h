#pragma once
// The inline element rule without its controls: the nine values of a span,
// em or strong rule, their keyword tables, the rule written at a finish and
// the element skeleton put on the clipboard.
#include "core/css/rulewriter.h"
#include "core/values/wizardvalues.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kv {

// The properties in the order the rule writes them.
enum InlineProperty {
    InlineColor,
    InlineFontFamily,
    InlineFontSize,
    InlineFontWeight,
    InlineFontStyle,
    InlineLineHeight,
    InlineBackgroundColor,
    InlineTextDecoration,
    InlineVerticalAlign,
    InlinePropertyCount
};

using InlineValues = std::array<ValuePriority, InlinePropertyCount>;

// "color", "font-family", ... "vertical-align" in the writer's order.
const QStringList &InlinePropertyNames();

// Every value and priority of the selector's rule, read from the work area.
InlineValues ReadInlineValues(const QString &workArea, const QString &selector);

// The rule of the selector: the nine own lines in order, then the old
// rule's other declarations.
RuleSpec InlineRule(const InlineValues &v, const QString &selector);

// Two lines joined by CR LF without a final line break: the start tag with
// the class or id of the entry (".x", "#x"; "" for the bare element) and
// the end tag.
QString InlineSkeleton(const QString &element, const QString &entry);

// Keyword tables of the decoration and vertical-position lists.
const KeywordTable &TextDecorationKeywords(); // none ... line-through
const KeywordTable &VerticalAlignKeywords();  // baseline ... bottom
// Both lines in either order read as the table's "overline underline";
// any other value unchanged.
QString NormalizeTextDecoration(const QString &value);

} // namespace kv

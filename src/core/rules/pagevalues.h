#pragma once
// The page wizard without its controls: its twenty values of the rules
// body, a, a:link, a:visited, a:hover and a:active, their fixed lists, the
// reading from the work area and the rules written back.
#include "core/css/rulewriter.h"
#include "core/values/wizardvalues.h"

#include <QString>
#include <array>
#include <vector>

namespace kv {

// The values in the order of the wizard's table.
enum PageValue : int {
    pvTextColor,
    pvFontFamily,
    pvFontSize,
    pvLineHeight,
    pvBackColor,
    pvBackImage,
    pvBackRepeat,
    pvBackScroll,
    pvBackPosition,
    pvLinkColor,      // a
    pvLinkDeco,
    pvUnvisitedColor, // a:link
    pvUnvisitedDeco,
    pvVisitedColor,   // a:visited
    pvVisitedDeco,
    pvActiveColor,    // a:active
    pvActiveDeco,
    pvHoverColor,     // a:hover
    pvHoverBack,
    pvHoverDeco,
    kPageValueCount
};

// Value and priority of each of the twenty values.
using PageValues = std::array<ValuePriority, kPageValueCount>;

struct PageValueDef
{
    QString lookup;   // "BODY", "A", "A:LINK" ...
    QString property; // lower case
};
const std::array<PageValueDef, kPageValueCount> &PageValueTable();

// Every value read from a work area, each split at its priority.
void ReadPageValues(PageValues &values, const QString &workArea);

// The fixed lists.
const KeywordTable &DecorationKeywords();  // none, underline, overline, "overline underline"
// A decoration as its list reads it: "underline overline" in any letter
// case is the row "上下線" too, written "overline underline".
QString DecorationForList(const QString &value);

// The rules the wizard writes.
enum class PageRule { Body, A, Link, Visited, Hover, Active };
// New rules are added in this order (body, a, a:link, a:visited, a:hover,
// a:active) so the hover rule comes after the link rules it must override.
const std::vector<PageRule> &PageRuleOrder();
// The writer's name for its error location ("BodyString" ...).
QString PageRuleWriter(PageRule rule);
// The rule with its own lines; a rule without any line is deleted. The
// background repeat, position and scrolling are written only with an
// image, the position only with a repeat value.
RuleSpec ComposePageRule(PageRule rule, const PageValues &values);
// Whether a finish has to write the rule into the text: it has a line of
// its own, or an old rule stands there to be rewritten or deleted. Placing
// a rule that writes nothing would leave an empty line behind.
bool PageRuleNeeded(const RuleSpec &rule, const QString &text);

} // namespace kv

#pragma once
// The list wizard without its controls: the three list-style values of one
// ul or ol rule, their keyword tables, the rule written at a finish and the
// list skeleton put on the clipboard.
#include "core/css/rulewriter.h"
#include "core/values/wizardvalues.h"

#include <QString>

namespace kv {

struct ListValues
{
    ValuePriority type;     // list-style-type
    ValuePriority image;    // list-style-image
    ValuePriority position; // list-style-position
};

// Marker keywords of each element ("黒丸(初期値)" disc ..., "数字" decimal ...)
// and the position keywords.
const KeywordTable &ListULKeywords();
const KeywordTable &ListOLKeywords();
const KeywordTable &ListPositionKeywords();

// The three values of a selector, read from the work area.
ListValues ReadListValues(const QString &selector);

// The rule: type, image and position in this order, then the old rule's
// other declarations (a list-style shorthand among them) as kept lines.
RuleSpec ListRule(const ListValues &v, const QString &selector);

// "<ul class=\"a\">", two "<li></li>" lines and "</ul>", joined by CR LF with
// none after the end tag; an entry "#a" gives id="a", "" the bare start tag.
QString ListSkeleton(const QString &element, const QString &entry);

} // namespace kv

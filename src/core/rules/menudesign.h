#pragma once
// The menu of links without its controls: the values of its three rules
// (the div around the menu, each link, the link under the mouse), their
// keyword lists, the rules written, the two preset designs and the HTML
// skeleton put on the clipboard.
#include "core/values/cssvalues.h"
#include "core/css/rulewriter.h"
#include "core/values/wizardvalues.h"

#include <QString>
#include <array>

namespace kv {

// Index 0 of a pair belongs to the link rule, 1 to the hover rule.
struct MenuValues
{
    ValuePriority divHeight, divWidth, divFloat;
    ValuePriority height, width, margin, borderStyle, borderWidth, fontFamily, fontSize, fontWeight,
        textAlign, linkFloat;
    std::array<ValuePriority, 2> padding, backgroundColor, borderColor, color;
};

// "div." + name, "a." + name, "a." + name + ":hover" as the rules are written.
QString MenuDivSelector(const QString &name);
QString MenuLinkSelector(const QString &name);
QString MenuHoverSelector(const QString &name);

// Every member from the work area (the three rules looked up without
// regard to case).
MenuValues ReadMenuValues(const QString &workArea, const QString &name);

// The three rules. The link rule always starts with display and
// text-decoration and floats left only for a horizontal menu.
RuleSpec MenuDivRule(const MenuValues &v, const QString &name);
RuleSpec MenuLinkRule(const MenuValues &v, const QString &name, bool horizontal);
RuleSpec MenuHoverRule(const MenuValues &v, const QString &name);

// The preset design over the members: buttons (raised, pressed under the
// mouse) or flat panels. Priorities and the kept members stay.
void ApplyMenuSample(MenuValues &v, bool horizontal, bool button);

// The div of the menu's class holding three links, each line ending in CR LF.
QString MenuSkeleton(const QString &name);

// The four side colours (top, right, bottom, left) of a border-colour value
// by the one-to-four rule; NoColorValue for sides without a colour.
std::array<ColorValue, 4> MenuBorderSwatches(const QString &value);

// Keyword lists of the pages.
extern const QString kNoBorderRow; // "(なし)"
const KeywordTable &MenuBorderStyleKeywords(); // solid ... hidden
const KeywordTable &MenuBorderWidthKeywords(); // thin, medium, thick
const KeywordTable &MenuFontWeightKeywords();  // bold ... 900 (no normal)
QStringList MenuBorderStyleRows();             // "(なし)" and the styles
QStringList MenuLengthUnitRows();              // "ピクセル" first
QStringList MenuBorderUnitRows();              // without "%"
QStringList MenuFontUnitRows();                // "ポイント" first

} // namespace kv

#pragma once
// The conversion of presentational HTML markup into CSS: its table of
// tags and attributes, the value mappings, the reading of a start tag's
// attributes and the rewrite of one occurrence in the design pane
// (mdlCSS::rtxDesign) from the hand-over state of mdlcss.h. No widgets.
#include "core/text/tagscan.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <array>

namespace kv {

struct DeprecatedAttribute
{
    const char *name;     // searched with its leading blank: " size"
    const char *selector;
    const char *property;
};

struct DeprecatedRow
{
    const char *tagText;      // "<font " or, for element rows, "<u>"
    int kind;                 // DeprecatedKind: 0 body, 1 replaced, 2 removed, 3 kept
    const char *convertTag;
    const char *elementValue; // the CSS value of an element row, else null
    int lastIndex;
    std::array<DeprecatedAttribute, 6> attributes;
};

// The 14 rows in the order a run works through them.
const std::array<DeprecatedRow, 14> &DeprecatedRows();

// An attribute's value as it may stand in a rule: quotes, apostrophes,
// backslashes, ";", braces, "<", ">", the "/" of "/*" and "</", brackets left
// unpaired escaped with a backslash, so that no value opens a string, a
// comment or a block, or ends its declaration or the style element.
QString CssValueText(const QString &value);

// Value mappings; every comparison is exact. What passes an attribute's
// value on writes it through CssValueText (the background image as a
// url() string).
QString FontSizeToCss(const QString &value);
QString FontFaceToCss(const QString &value);
QString AddPxUnit(const QString &value);
QString OlTypeToCss(const QString &value);
QString LiTypeToCss(const QString &value);

// The CSS value of attribute `index` of the element `tag` (DeprecatedTag).
QString DeprecatedCssValue(const QString &tag, int index, const QString &value);

// Index of the first attribute named `name` (letter case ignored) whose
// value stands in double quotes; -1 when none.
int FindQuotedAttribute(QStringView tag, const QList<TagAttribute> &attrs, QStringView name);

// Where the conversion's rules go: the position behind "<!--" of the head's
// style element (behind its start tag's ">", where a rule may start), and
// whether a line break must come first ("<!--" does not end its line).
// position -1: no such place.
struct StyleArea
{
    int position = -1;
    bool newLine = false;
};
StyleArea FindStyleArea(const QString &text);

// The outcome of the confirmation dialog's "変換" for the occurrence of the
// hand-over state.
enum class DeprecatedConvert {
    Converted,   // written as one change; DeprecatedCount raised, DeprecatedContinue 2
    NoStyleArea, // nothing written
    NoName,      // "クラス" or "ID" without a name
    LeadingDigit,
    IdPresent,   // "ID" for a tag that has an id already
};

// classId: 0 "(なし)", 1 "クラス", 2 "ID"; name is the name box's text.
DeprecatedConvert ConvertDeprecated(int classId, const QString &name);

} // namespace kv

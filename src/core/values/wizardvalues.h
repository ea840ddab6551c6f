#pragma once
// Values of the wizards and value editors without their controls: the
// number-box policies, the keyword tables and the font-family rows. The
// priority split of a read value lives beside the declaration line.
#include "core/css/declarationline.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kv {

// Row of a keyword list that leaves the property out.
extern const QString kNotSpecifiedRow; // "(指定なし)"
// Row of a keyword list that hands the value to the number box.
extern const QString kNumberRow;       // "[数値]"

// Strict number text of a number box: optional sign, digits with at most
// one ".", at least one digit ("", " 1", "1e3" and "1,0" are not numbers).
bool IsNumericText(const QString &text);

// The round-trip guard of the wizards' fields: whether the value a control
// composes from a value it was shown gives that value back, but for letter
// case (keywords and units written in lower case). Where it does not, the
// field keeps the value as read until the author changes it.
bool ComposesAsRead(const QString &read, const QString &composed);

// How a number box turns into a value.
enum class NumberRule {
    NonZero,   // only a number other than exactly "0"; anything else gives ""
    Ticked,    // always a value: a text that is no number becomes the fallback
    AnyNumber, // any number, "0" included; anything else gives ""
};
// The number followed by the unit of the unit-list row (UnitText); the
// empty row writes no unit.
QString LengthValue(const QString &number, const QString &unitLabel, NumberRule rule,
                    const QString &fallback = QStringLiteral("0"));

// One keyword of a list: the CSS keyword and the row that shows it.
struct KeywordRow
{
    QString keyword;
    QString label;
};
using KeywordTable = std::vector<KeywordRow>;

// A table from (value, label) rows written as UTF-16 literals.
KeywordTable MakeKeywordTable(std::initializer_list<std::pair<const char16_t *, const char16_t *>> rows);
// The rows of the single-value editor's keyword table of a code (none
// outside 0 to 42), so that a dialog listing the same keywords shows the
// same labels.
const KeywordTable &KeywordTableOf(int code);

// The rows of a keyword list: "(指定なし)", "[数値]" when asked, then the
// table's rows in order.
QStringList KeywordListRows(const KeywordTable &table, bool withNumberRow);
// The row of a read value, compared lower-cased; "(指定なし)" for an empty
// value and for a value no row shows (*found tells which).
QString KeywordLabel(const KeywordTable &table, const QString &value, bool *found = nullptr);
// The keyword of a row, compared exactly; "" for "(指定なし)", "[数値]"
// and any other text.
QString KeywordOf(const KeywordTable &table, const QString &label);

// The two-value editor's mode for a repeat row: "横方向のみ繰り返す" 0,
// "縦方向のみ繰り返す" 1, "繰り返しなし" 2; -1 for a repeat no position
// applies to.
int RepeatPositionMode(const QString &repeatRow);

// Tables shared by the wizards.
const KeywordTable &FontSizeKeywords();   // medium "通常" ... smaller
const KeywordTable &FontWeightKeywords(); // normal "通常" ... 900
const KeywordTable &FontStyleKeywords();  // normal, italic, oblique
const KeywordTable &TextAlignKeywords();  // left, center, right
const KeywordTable &BackRepeatKeywords(); // repeat, repeat-x, repeat-y, no-repeat
const KeywordTable &BackAttachmentKeywords(); // scroll, fixed

// The ready-made font-family rows and the font list each stands for.
struct FontFamilyRow
{
    QString row;
    QString fontList;
    bool generic = false; // the rows of a generic family alone
};
// The four font rows ("ＭＳ Ｐゴシック と類似フォント" ...), then the generic
// rows "ゴシック体", "明朝体" and "等幅フォント".
const std::vector<FontFamilyRow> &FontFamilyTable();
// The row texts, the generic rows only when asked (the wizards have none).
QStringList FontFamilyRows(bool withGenericRows);
// The font list of a row, compared exactly; any other text unchanged.
QString FontListOf(const QString &text, bool withGenericRows);
// A wizard's font-family combo: "(指定なし)" and "" give "", a font row its
// list, any other text (typed or read) trimmed.
QString WizardFontFamily(const QString &comboText);

} // namespace kv

/*
 * Turns CSS property names and their values into Japanese captions. Property captions come
 * straight from one table. Value captions go through rows that group properties with the same
 * values; a row either points to a keyword table, reached through ValueKeywords(), or lists
 * captions of its own. A name or value without a caption is returned unchanged, so callers get
 * something to show in either case. The tables are constant, and the remaining functions count
 * them or list their property names.
 */
#include "core/values/captions.h"

#include "core/values/valuekeywords.h"

#include <algorithm>
#include <iterator>

namespace kv {

namespace {

// A CSS name or keyword with its caption, both as UTF-16 literals so that the tables can be
// constexpr. In a partly filled array the unused elements have a null key, which ends the scan.
struct Caption
{
    const char16_t *key;
    const char16_t *caption;
};

// Searched from the top by exact name, so the order does not matter to the lookup, but each name
// should stand here once: a second entry would never be reached and would still be counted. The
// order is not strictly alphabetical (border follows border-color), which is why
// CaptionedProperties() sorts its list.
constexpr Caption kPropertyCaptions[] = {
    {u"background", u"背景一括指定"},
    {u"background-attachment", u"背景スクロール"},
    {u"background-color", u"背景色"},
    {u"background-image", u"背景画像"},
    {u"background-position", u"背景位置"},
    {u"background-repeat", u"背景繰り返し"},
    {u"behavior", u"外部スクリプト"},
    {u"border-bottom", u"枠線一括指定(下)"},
    {u"border-bottom-color", u"枠線色(下)"},
    {u"border-bottom-style", u"枠線スタイル(下)"},
    {u"border-bottom-width", u"枠線の太さ(下)"},
    {u"border-collapse", u"テーブルの枠線表示形式"},
    {u"border-color", u"枠線色"},
    {u"border", u"枠線一括指定"},
    {u"border-left", u"枠線一括指定(左)"},
    {u"border-left-color", u"枠線色(左)"},
    {u"border-left-style", u"枠線スタイル(左)"},
    {u"border-left-width", u"枠線の太さ(左)"},
    {u"border-right", u"枠線一括指定(右)"},
    {u"border-right-color", u"枠線色(右)"},
    {u"border-right-style", u"枠線スタイル(右)"},
    {u"border-right-width", u"枠線の太さ(右)"},
    {u"border-spacing", u"テーブルのセル間隔"},
    {u"border-style", u"枠線スタイル"},
    {u"border-top", u"枠線一括指定(上)"},
    {u"border-top-color", u"枠線色(上)"},
    {u"border-top-style", u"枠線スタイル(上)"},
    {u"border-top-width", u"枠線の太さ(上)"},
    {u"border-width", u"枠線の太さ"},
    {u"bottom", u"下端からの位置"},
    {u"caption-side", u"テーブルのキャプションの位置"},
    {u"clear", u"回り込みの解除"},
    {u"clip", u"要素の一部切り抜き表示"},
    {u"color", u"文字色"},
    {u"cursor", u"カーソル形状"},
    {u"display", u"表示形式"},
    {u"empty-cells", u"テーブルの空セル枠線の表示"},
    {u"float", u"回り込み"},
    {u"font", u"フォントの一括指定"},
    {u"font-family", u"フォントの種類指定"},
    {u"font-size", u"文字サイズ"},
    {u"font-style", u"文字スタイル"},
    {u"font-variant", u"スモールキャピタル(小さい大文字)の指定"},
    {u"font-weight", u"文字の太さ"},
    {u"height", u"高さ"},
    {u"layout-grid-char", u"文字をグリッドに収めたときの字送り"},
    {u"layout-grid-line", u"文字をグリッドに収めたときの行送り"},
    {u"layout-grid-mode", u"文字をグリッドに収めるときの方向"},
    {u"layout-grid-type", u"文字をグリッドに収める方法"},
    {u"left", u"左端からの位置"},
    {u"letter-spacing", u"文字の間隔"},
    {u"line-break", u"禁則処理の方法"},
    {u"line-height", u"行の高さ"},
    {u"list-style-image", u"リストのマークに画像を使用"},
    {u"list-style-position", u"リストのマーク位置"},
    {u"list-style-type", u"リストのマークの種類"},
    {u"margin", u"余白(外側)"},
    {u"margin-bottom", u"余白(外側下)"},
    {u"margin-left", u"余白(外側左)"},
    {u"margin-right", u"余白(外側右)"},
    {u"margin-top", u"余白(外側上)"},
    {u"overflow", u"ブロック要素から内容があふれた場合の処理"},
    {u"padding", u"余白(内側詰め)"},
    {u"padding-bottom", u"余白(内側詰め下)"},
    {u"padding-left", u"余白(内側詰め左)"},
    {u"padding-right", u"余白(内側詰め右)"},
    {u"padding-top", u"余白(内側詰め上)"},
    {u"page-break-after", u"印刷時の改ページ制御(直後)"},
    {u"page-break-before", u"印刷時の改ページ制御(直前)"},
    {u"position", u"配置方法"},
    {u"right", u"右端からの位置"},
    {u"ruby-align", u"ルビの行揃え"},
    {u"ruby-position", u"ルビの位置"},
    {u"scrollbar-3dlight-color", u"スクロールバーのボタンのハイライト(明るい場所)の色"},
    {u"scrollbar-arrow-color", u"スクロールバーの矢印の色"},
    {u"scrollbar-base-color", u"スクロールバーの基本色"},
    {u"scrollbar-darkshadow-color", u"スクロールバーのボタンのシャドウ(暗い場所)の色"},
    {u"scrollbar-face-color", u"スクロールバーの表面の色"},
    {u"scrollbar-highlight-color", u"スクロールバーのハイライト(明るい場所)の色"},
    {u"scrollbar-shadow-color", u"スクロールバーのシャドウ(暗い場所)の色"},
    {u"table-layout", u"テーブルの表示方法"},
    {u"text-align", u"行揃え"},
    {u"text-decoration", u"文字の装飾"},
    {u"text-indent", u"１行目のインデント(字下げ)設定"},
    {u"text-justify", u"文字の均等割付"},
    {u"text-transform", u"大文字・小文字置換"},
    {u"text-underline-position", u"縦書きの傍線位置[IE拡張]"},
    {u"top", u"上端からの位置"},
    {u"vertical-align", u"文字の垂直位置"},
    {u"visibility", u"表示・非表示"},
    {u"white-space", u"改行の制御"},
    {u"width", u"横幅"},
    {u"word-break", u"単語内の改行処理"},
    {u"word-spacing", u"単語と単語の間隔"},
    {u"writing-mode", u"縦書き・横書き"},
    {u"z-index", u"重ね合わせの順序(数値が大きいほど前)"},
};

// The row of the margin and padding sides uses all 8 slots and so has no null at its end; loops
// over the properties must stop at the array's end as well. A longer row does not compile until
// this is raised.
constexpr int kMaxRowProperties = 8;
// Filled completely by the border style row with its 10 keywords, so here too a scan needs the
// bound besides the null key.
constexpr int kMaxRowValues = 10;

// Every property of a row shares the row's value captions; unused slots are
// null. Most rows show the labels of the value editor's keyword table of
// `code`, the default keyword's with "(デフォルト)" after it; a row whose
// captions differ from every such table (code -1) holds its own.
struct ValueRow
{
    const char16_t *properties[kMaxRowProperties];
    int code;
    // Keyword whose label gets the default mark. Null where no label gets one, as for clear and
    // text-align, and in rows with their own captions, where the mark is part of the caption text.
    const char16_t *byDefault;
    Caption own[kMaxRowValues];
};

// A property may stand in one row only, since the lookup ends at the first row that names it. To
// give one property of a group a different caption, take it out of the group and add a row for it.
constexpr ValueRow kValueCaptions[] = {
    {{u"border-bottom-width", u"border-top-width", u"border-left-width", u"border-right-width"}, 0, u"medium", {}},
    {{u"background-repeat"}, 1, u"repeat", {}},
    {{u"border-bottom-style", u"border-top-style", u"border-right-style", u"border-left-style"}, -1, nullptr,
     {{u"none", u"なし(デフォルト)"},
      {u"hidden", u"(表示しない)"},
      {u"solid", u"実線"},
      {u"dotted", u"点線"},
      {u"dashed", u"破線"},
      {u"double", u"二重線"},
      {u"groove", u"溝線"},
      {u"ridge", u"稜線"},
      {u"inset", u"凹線"},
      {u"outset", u"凸線"}}},
    {{u"background-attachment"}, 3, u"scroll", {}},
    {{u"border-collapse"}, 4, u"separate", {}},
    {{u"top", u"bottom", u"right", u"left", u"height", u"width"}, -1, nullptr,
     {{u"auto", u"通常位置(デフォルト)"}}},
    {{u"margin-bottom", u"margin-left", u"margin-right", u"margin-top", u"padding-bottom", u"padding-left", u"padding-right", u"padding-top"}, -1, nullptr,
     {{u"auto", u"ブラウザの自動設定"}}},
    {{u"caption-side"}, 6, u"top", {}},
    {{u"clear"}, 7, nullptr, {}},
    {{u"display"}, 9, nullptr, {}},
    {{u"empty-cells"}, 10, u"hide", {}},
    {{u"float"}, 11, u"none", {}},
    {{u"font-size"}, 12, u"medium", {}},
    {{u"font-style"}, -1, nullptr,
     {{u"normal", u"通常(デフォルト)"},
      {u"italic", u"斜体(italic)"}}},
    {{u"font-variant"}, 14, u"normal", {}},
    {{u"font-weight"}, -1, nullptr,
     {{u"normal", u"標準(デフォルト)"},
      {u"bold", u"太字"},
      {u"bolder", u"一段階太め"},
      {u"lighter", u"一段階細め"},
      {u"400", u"400(標準)"},
      {u"700", u"700(太字)"}}},
    {{u"letter-spacing", u"line-height", u"word-spacing"}, 19, u"normal", {}},
    {{u"line-break"}, 20, u"normal", {}},
    {{u"list-style-position"}, 22, u"outside", {}},
    {{u"list-style-type"}, 23, u"disc", {}},
    {{u"overflow"}, -1, nullptr,
     {{u"scroll", u"スクロールバーを縦横に付けて表示"},
      {u"visible", u"領域指定を無視してすべて表示(デフォルト)"},
      {u"auto", u"ブラウザが自動処理"},
      {u"hidden", u"あふれた内容は非表示"}}},
    {{u"position"}, 26, u"static", {}},
    {{u"table-layout"}, 29, u"auto", {}},
    {{u"text-align"}, 30, nullptr, {}},
    {{u"text-decoration"}, -1, nullptr,
     {{u"none", u"装飾なし(デフォルト)"},
      {u"overline", u"上線"},
      {u"underline", u"下線"},
      {u"underline overline", u"上下線"},
      {u"overline underline", u"上下線"},
      {u"line-through", u"取消線"}}},
    {{u"text-transform"}, 33, u"none", {}},
    {{u"text-underline-position"}, -1, nullptr,
     {{u"auto", u"下(縦の場合右)"},
      {u"below", u"下(縦の場合左)"},
      {u"above", u"上(縦の場合右)"}}},
    {{u"writing-mode"}, 35, nullptr, {}},
    {{u"vertical-align"}, 36, u"baseline", {}},
    {{u"visibility"}, 37, u"visible", {}},
    {{u"white-space"}, -1, nullptr,
     {{u"normal", u"通常(デフォルト)"},
      {u"nowrap", u"改行・折り返しなし"}}},
    {{u"word-break"}, 39, u"normal", {}},
    {{u"z-index"}, 41, u"auto", {}},
    {{u"page-break-after", u"page-break-before"}, -1, nullptr,
     {{u"auto", u"制御しない(デフォルト)"},
      {u"always", u"改ページする"},
      {u"empty-string", u"改ページしない[IE拡張]"}}},
    {{u"font-family"}, -1, nullptr,
     {{u"sans-serif", u"ゴシック体"},
      {u"monospace", u"等幅フォント"},
      {u"serif", u"明朝体"}}},
};

} // namespace

// Compares exactly, letter case included: color gives its caption, while Color or an unlisted name
// comes back as it was passed.
QString GetPropertyCaption(const QString &property)
{
    for (const Caption &c : kPropertyCaptions) {
        // Wrapping the literal in a view avoids building a QString for every entry passed over.
        if (property == QStringView(c.key))
            return QString::fromUtf16(c.caption);
    }
    return property;
}

// Finds the row that names the property, then looks for the value in the row's keyword table and
// after that among its own captions. For font-weight, 700 gives 700(太字); for top, 10px matches
// nothing and comes back as 10px.
QString GetValueCaption(const QString &property, const QString &value)
{
    for (const ValueRow &row : kValueCaptions) {
        for (const char16_t *p : row.properties) {
            // Names fill a row from the front, so the first null means that none follow.
            if (!p)
                break;
            if (property != QStringView(p))
                continue;
            // A null table is no error: the row's own captions are then the only source.
            if (const ValueKeywordTable *table = ValueKeywords(row.code)) {
                for (const ValueKeywordRow &r : table->rows) {
                    // For font-size the row's byDefault is medium, so that keyword's label gets
                    // the mark added and the other labels stay plain.
                    if (value == r.keyword)
                        return row.byDefault && value == QStringView(row.byDefault)
                                   ? r.label + QStringLiteral("(デフォルト)")
                                   : r.label;
                }
            }
            for (const Caption &c : row.own) {
                if (!c.key)
                    break;
                // The value is compared as a whole, not word by word. That is why text-decoration
                // lists both underline overline and overline underline; a combination that is not
                // listed stays without a caption.
                if (value == QStringView(c.key))
                    return QString::fromUtf16(c.caption);
            }
            // A property belongs to one row only.
            return value;
        }
    }
    // Reached when no row names the property.
    return value;
}

int PropertyCaptionCount()
{
    return int(std::size(kPropertyCaptions));
}

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid and later calls cost nothing. Initialisation of a local static is thread-safe in
// C++.
const QStringList &CaptionedProperties()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Caption &c : kPropertyCaptions)
            n << QString::fromUtf16(c.key);
        // Orders by UTF-16 code unit, which puts border ahead of border-bottom.
        std::sort(n.begin(), n.end());
        return n;
    }();
    return names;
}

// Counts pairs of property and value, not rows: the border style row has 4 properties and 10
// values and adds 40, the row of top, bottom and the other positions and sizes adds 6 times 1.
int ValueCaptionCount()
{
    int n = 0;
    for (const ValueRow &row : kValueCaptions) {
        int props = 0;
        int values = 0;
        // The bound is tested first, as a full row has no null to stop at.
        while (props < kMaxRowProperties && row.properties[props])
            ++props;
        // Rows that name a keyword table leave their own captions empty, so the scan below adds
        // nothing to the table's size. For the other rows it starts at 0 and does all the
        // counting.
        if (const ValueKeywordTable *table = ValueKeywords(row.code))
            values = int(table->rows.size());
        while (values < kMaxRowValues && row.own[values].key)
            ++values;
        n += props * values;
    }
    return n;
}

} // namespace kv

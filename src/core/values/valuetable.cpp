/*
 * Supplies the items the value list offers for a property, and tells plain CSS values from
 * bracketed labels that stand for an editor. buildTable writes out the rows once, ListValueTable
 * keeps them, and ListValueItems searches them from the top by exact name. The editor labels come
 * from a different source, the rows of ValueItemRows, so the two sets of bracketed texts are tied
 * together only by equal spelling.
 */
#include "core/values/valuetable.h"

#include "core/values/dispatchtable.h"

namespace kv {

namespace {

// Both ends are included, and a "from" above "to" gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList l;
    for (int i = from; i <= to; ++i)
        l << QString::number(i);
    return l;
}

std::vector<ListValueRow> buildTable()
{
    // These texts are compared as whole strings with the labels of ValueItemRows. A label changed
    // here but not there is no longer recognised by IsValueEditorLabel, and would be taken for a
    // plain value.
    const QString num = QStringLiteral("[数値の指定]");
    const QString color = QStringLiteral("[色の指定]");
    const QString image = QStringLiteral("[画像の指定]");
    const QString box = QStringLiteral("[余白の指定]");
    const QString borderAll = QStringLiteral("[枠線の指定]");
    // Lists used by several properties are defined once, so an edit to one of them changes every
    // row that names it; sideWidth, for example, serves the four border side widths.
    const QStringList sideWidth{num, "thin", "medium", "thick"};
    const QStringList sideStyle{"none", "solid", "hidden", "dotted", "dashed",
                                "double", "groove", "ridge", "inset", "outset"};
    const QStringList numAuto{num, "auto"};
    const QStringList pageBreak{"auto", "always", "empty-string"};

    // One row per property, with the items in the order they are offered; where a row has the
    // number label, it comes first. The search stops at the first equal name, so a second row for
    // the same property would never be reached. Lists can be joined with +: z-index takes "auto"
    // and then numbers(0, 20), which makes 22 items.
    return {
        {"text-decoration", {"overline", "underline", "underline overline", "line-through", "none"}},
        {"text-indent", {num}},
        {"text-transform", {"capitalize", "uppercase", "lowercase", "none"}},
        {"line-height", {num, "normal"}},
        {"text-align", {"left", "right", "center", "justify"}},
        {"vertical-align", {num, "baseline", "super", "sub", "top", "middle", "bottom"}},
        {"text-justify", {"auto", "distribute", "distribute-all-lines", "inter-cluster",
                          "inter-ideograph", "inter-word", "newspaper"}},
        {"letter-spacing", {num, "normal"}},
        {"word-spacing", {num, "normal"}},
        {"white-space", {"normal", "nowrap", "pre"}},
        {"line-break", {"normal", "strict"}},
        {"word-break", {"normal", "break-all", "keep-all"}},
        {"writing-mode", {"lr-tb", "tb-rl"}},
        {"text-underline-position", {"below", "above", "auto", "auto-pos"}},
        {"ruby-align", {"auto", "left", "center", "right", "distribute-letter",
                        "distribute-space", "line-edge"}},
        {"ruby-position", {"above", "inline"}},
        {"layout-grid-mode", {"both", "none", "line", "char"}},
        {"layout-grid-type", {"loose", "fixed", "strict"}},
        {"layout-grid-line", {num, "none", "auto"}},
        {"layout-grid-char", {num, "none", "auto"}},
        {"font-size", {num, "medium", "large", "small", "x-large", "x-small", "xx-large",
                       "xx-small", "larger", "smaller"}},
        {"font-weight", QStringList{"normal", "bold", "bolder", "lighter"}
                            + QStringList{"100", "200", "300", "400", "500", "600", "700",
                                          "800", "900"}},
        {"font-style", {"normal", "italic", "oblique"}},
        {"font-variant", {"normal", "small-caps"}},
        {"background-repeat", {"repeat", "repeat-x", "repeat-y", "no-repeat"}},
        {"background-attachment", {"scroll", "fixed"}},
        {"margin-top", numAuto},
        {"margin-right", numAuto},
        {"margin-bottom", numAuto},
        {"margin-left", numAuto},
        {"padding-top", numAuto},
        {"padding-right", numAuto},
        {"padding-bottom", numAuto},
        {"padding-left", numAuto},
        {"border-top-width", sideWidth},
        {"border-right-width", sideWidth},
        {"border-bottom-width", sideWidth},
        {"border-left-width", sideWidth},
        {"border-style", {QStringLiteral("[スタイルの指定]")}},
        {"border-top-style", sideStyle},
        {"border-right-style", sideStyle},
        {"border-bottom-style", sideStyle},
        {"border-left-style", sideStyle},
        {"width", numAuto},
        {"height", numAuto},
        {"display", {"block", "inline", "list-item", "none"}},
        {"visibility", {"visible", "hidden"}},
        {"position", {"static", "relative", "absolute", "fixed"}},
        {"top", numAuto},
        {"bottom", numAuto},
        {"left", numAuto},
        {"right", numAuto},
        {"float", {"left", "right", "none"}},
        {"clear", {"left", "right", "both", "none"}},
        {"z-index", QStringList{"auto"} + numbers(0, 20)},
        {"overflow", {"visible", "auto", "scroll", "hidden"}},
        {"list-style-type", {"disc", "circle", "square", "none", "decimal", "upper-roman",
                             "lower-roman", "upper-alpha", "lower-alpha"}},
        {"list-style-position", {"outside", "inside"}},
        {"table-layout", {"fixed", "auto"}},
        {"caption-side", {"top", "bottom"}},
        {"border-collapse", {"collapse", "separate"}},
        {"empty-cells", {"hide", "show"}},
        {"cursor", {"auto", "default", "crosshair", "pointer", "move", "e-resize", "ne-resize",
                    "nw-resize", "n-resize", "se-resize", "sw-resize", "s-resize", "w-resize",
                    "text", "wait", "help"}},
        {"background-color", {color}},
        {"border-bottom-color", {color}},
        {"border-left-color", {color}},
        {"border-right-color", {color}},
        {"border-top-color", {color}},
        {"scrollbar-base-color", {color}},
        {"scrollbar-face-color", {color}},
        {"scrollbar-arrow-color", {color}},
        {"scrollbar-highlight-color", {color}},
        {"scrollbar-3dlight-color", {color}},
        {"scrollbar-shadow-color", {color}},
        {"scrollbar-darkshadow-color", {color}},
        {"color", {QStringLiteral("[文字色の指定]")}},
        {"border-color", {QStringLiteral("[枠線色の指定]")}},
        {"background-image", {image}},
        {"list-style-image", {image}},
        {"border-width", {QStringLiteral("[枠線の太さ指定]")}},
        {"font-family", {QStringLiteral("[文字種の指定]")}},
        {"margin", {box}},
        {"padding", {box}},
        {"page-break-after", pageBreak},
        {"page-break-before", pageBreak},
        {"background-position", {QStringLiteral("[位置の指定]")}},
        {"border-spacing", {QStringLiteral("[間隔の指定]")}},
        {"behavior", {QStringLiteral("[スクリプト指定]")}},
        {"clip", {QStringLiteral("[矩形の指定]")}},
        {"border-top", {borderAll}},
        {"border-right", {borderAll}},
        {"border-bottom", {borderAll}},
        {"border-left", {borderAll}},
        {"border", {borderAll}},
        {"background", {QStringLiteral("[背景の指定]")}},
        {"font", {QStringLiteral("[フォントの指定]")}},
    };
}

} // namespace

const std::vector<ListValueRow> &ListValueTable()
{
    // Built on the first call and never changed afterwards, so callers may keep the reference or
    // pointers to its rows.
    static const std::vector<ListValueRow> table = buildTable();
    return table;
}

QStringList ListValueItems(const QString &property, bool *found)
{
    for (const ListValueRow &row : ListValueTable()) {
        // The comparison is exact, so "Width" or a name with a blank around it finds nothing; a
        // caller has to pass the lower-case name without blanks.
        if (row.property == property) {
            if (found)
                *found = true;
            // Returns a QStringList by value, which shares its data until one side changes it, so
            // a caller can edit its list without touching the table.
            return row.items;
        }
    }
    if (found)
        *found = false;
    // No row of the table has an empty item list at present, so an empty result means an unknown
    // property even for a caller that passes no found pointer.
    return {};
}

const QStringList &ValueEditorLabels()
{
    // The labels of the rows that open an editor.
    static const QStringList labels = [] {
        // Collected once from the editor rows rather than from the table above, so a new editor
        // row is recognised here without another edit, whether or not a property offers its label.
        QStringList l;
        for (const ValueItemRow &r : ValueItemRows())
            l << QString::fromUtf16(r.label);
        return l;
    }();
    return labels;
}

bool IsValueEditorLabel(const QString &item)
{
    // The whole item has to match, brackets included. A value that merely begins with "[" is not
    // an editor label.
    return ValueEditorLabels().contains(item);
}

} // namespace kv

/*
 * Holds the block wizard's tables and turns its values into a rule specification and clipboard
 * tags. The names, the values and the priorities are all addressed by the BlockProperty index, and
 * the write order is a permutation of that index. BlockRuleSpec walks the permutation and blanks
 * the values that depend on another property being set. The tables are built on first use and
 * handed out by reference.
 */
#include "core/rules/blockrule.h"

namespace kv {


const QStringList &BlockPropertyNames()
{
    // The order must match the BlockProperty enum entry by entry, since names[bpTop] has to be
    // "top". A new property needs its place in both.
    static const QStringList names{
        "width", "height", "margin", "padding", "border-style", "border-width", "border-color",
        "background-color", "background-image", "background-repeat", "background-attachment",
        "background-position", "position", "top", "bottom", "left", "right", "float", "clear",
        "color", "font-family", "font-size", "font-weight", "font-style", "text-align",
        "line-height", "overflow", "z-index"};
    return names;
}

const std::array<int, BlockPropertyCount> &BlockWriteOrder()
{
    static const std::array<int, BlockPropertyCount> order = [] {
        std::array<int, BlockPropertyCount> o{};
        for (int i = 0; i < BlockPropertyCount; ++i)
            o[size_t(i)] = i;
        // The list starts as 0, 1, 2 and so on; the swap makes its middle run 9, 11, 10, 12, and
        // every other index stays in its own place.
        std::swap(o[bpBackAttachment], o[bpBackPosition]);
        return o;
    }();
    return order;
}

const KeywordTable &PositionKeywords()
{
    // In each pair the CSS keyword comes first and the Japanese label second.
    static const KeywordTable t = MakeKeywordTable({{u"relative", u"通常表示位置から相対的に配置"},
                                         {u"absolute", u"親要素に対して絶対的に配置"},
                                         {u"fixed", u"親要素に対して絶対的に配置 (位置固定)"}});
    return t;
}

const KeywordTable &FloatKeywords()
{
    static const KeywordTable t = MakeKeywordTable({{u"none", u"回り込みなし"}, {u"left", u"左側"}, {u"right", u"右側"}});
    return t;
}

const KeywordTable &ClearKeywords()
{
    static const KeywordTable t = MakeKeywordTable({{u"left", u"左側解除"},
                                         {u"right", u"右側解除"},
                                         {u"both", u"両側解除"},
                                         {u"none", u"解除しない"}});
    return t;
}

const KeywordTable &OverflowKeywords()
{
    static const KeywordTable t = MakeKeywordTable({{u"visible", u"領域指定を無視(初期値)"},
                                         {u"auto", u"ブラウザが自動処理"},
                                         {u"hidden", u"あふれた内容は非表示"},
                                         {u"scroll", u"スクロールバーを付けて表示"}});
    return t;
}

bool IsZIndexText(const QString &text)
{
    // Skipping the sign lets one length test refuse both "" and "-". A leading "+" fails in the
    // loop, and the size of the number is not checked, so a long row of digits passes.
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

RuleSpec BlockRuleSpec(const QString &selector, const BlockValues &values, const BlockValues &priorities)
{
    const QStringList &names = BlockPropertyNames();
    // Both gates look at the value alone; a priority without a value does not open them.
    const bool image = !values[bpBackImage].isEmpty();
    const bool position = !values[bpPosition].isEmpty();
    RuleSpec r;
    r.lookup = selector;
    for (int i : BlockWriteOrder()) {
        // With no image, a repeat of "no-repeat" is passed on as an empty value, while the entry
        // itself stays in the list under its name.
        bool gated = false;
        switch (i) {
        case bpBackRepeat: case bpBackPosition: case bpBackAttachment:
            gated = !image;
            break;
        case bpTop: case bpBottom: case bpLeft: case bpRight:
            gated = !position;
            break;
        default:
            break;
        }
        // A gated line is still one of the wizard's own: never carried over.
        r.own.push_back({names[i], gated ? QString() : values[size_t(i)], priorities[size_t(i)]});
    }
    return r;
}

QString BlockTagText(const QString &element, const QString &entry)
{
    // The first character of the entry picks the attribute and is cut off: ".box" gives the class
    // "box", "#top" the id "top". Any other entry, the empty one included, gives a bare start tag.
    QString attribute;
    if (entry.startsWith(QLatin1Char('.')))
        attribute = QStringLiteral(" class=\"%1\"").arg(entry.mid(1));
    else if (entry.startsWith(QLatin1Char('#')))
        attribute = QStringLiteral(" id=\"%1\"").arg(entry.mid(1));
    return QLatin1Char('<') + element + attribute + QStringLiteral(">\r\n</") + element + QLatin1Char('>');
}

} // namespace kv

#include "core/rules/pagevalues.h"

#include "core/text/editbuffer.h"
#include "core/css/styleblock.h"

#include <algorithm>

namespace kv {

namespace {


RuleDeclaration decl(const QString &property, const PageValues &v, int index, bool on = true)
{
    if (!on)
        return {property, QString(), QString()};
    return {property, v[size_t(index)].value, v[size_t(index)].priority};
}

RuleSpec linkRule(const QString &selector, const PageValues &v, int color, int deco,
                  int back = -1)
{
    RuleSpec r;
    r.lookup = selector.toUpper();
    r.selector = selector;
    r.empty = EmptyRule::Delete;
    r.own.push_back(decl(QStringLiteral("color"), v, color));
    if (back >= 0)
        r.own.push_back(decl(QStringLiteral("background-color"), v, back));
    r.own.push_back(decl(QStringLiteral("text-decoration"), v, deco));
    return r;
}

} // namespace

const std::array<PageValueDef, kPageValueCount> &PageValueTable()
{
    static const std::array<PageValueDef, kPageValueCount> t = {{
        {QStringLiteral("BODY"), QStringLiteral("color")},
        {QStringLiteral("BODY"), QStringLiteral("font-family")},
        {QStringLiteral("BODY"), QStringLiteral("font-size")},
        {QStringLiteral("BODY"), QStringLiteral("line-height")},
        {QStringLiteral("BODY"), QStringLiteral("background-color")},
        {QStringLiteral("BODY"), QStringLiteral("background-image")},
        {QStringLiteral("BODY"), QStringLiteral("background-repeat")},
        {QStringLiteral("BODY"), QStringLiteral("background-attachment")},
        {QStringLiteral("BODY"), QStringLiteral("background-position")},
        {QStringLiteral("A"), QStringLiteral("color")},
        {QStringLiteral("A"), QStringLiteral("text-decoration")},
        {QStringLiteral("A:LINK"), QStringLiteral("color")},
        {QStringLiteral("A:LINK"), QStringLiteral("text-decoration")},
        {QStringLiteral("A:VISITED"), QStringLiteral("color")},
        {QStringLiteral("A:VISITED"), QStringLiteral("text-decoration")},
        {QStringLiteral("A:ACTIVE"), QStringLiteral("color")},
        {QStringLiteral("A:ACTIVE"), QStringLiteral("text-decoration")},
        {QStringLiteral("A:HOVER"), QStringLiteral("color")},
        {QStringLiteral("A:HOVER"), QStringLiteral("background-color")},
        {QStringLiteral("A:HOVER"), QStringLiteral("text-decoration")},
    }};
    return t;
}

void ReadPageValues(PageValues &values, const QString &workArea)
{
    const auto &table = PageValueTable();
    for (size_t i = 0; i < table.size(); ++i)
        values[i] = SplitPriority(GetCssValue(workArea, table[i].lookup, table[i].property));
}

const KeywordTable &DecorationKeywords()
{
    static const KeywordTable t = MakeKeywordTable({
        {u"none", u"装飾なし"},
        {u"underline", u"下線"},
        {u"overline", u"上線"},
        {u"overline underline", u"上下線"},
    });
    return t;
}

QString DecorationForList(const QString &value)
{
    if (value.compare(QLatin1String("underline overline"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("overline underline");
    return value;
}

const std::vector<PageRule> &PageRuleOrder()
{
    static const std::vector<PageRule> order = {PageRule::Body,    PageRule::A,
                                                PageRule::Link,    PageRule::Visited,
                                                PageRule::Hover,   PageRule::Active};
    return order;
}

QString PageRuleWriter(PageRule rule)
{
    switch (rule) {
    case PageRule::Body: return QStringLiteral("BodyString");
    case PageRule::A: return QStringLiteral("AString");
    case PageRule::Link: return QStringLiteral("LinkString");
    case PageRule::Visited: return QStringLiteral("VisitedString");
    case PageRule::Hover: return QStringLiteral("HoverString");
    case PageRule::Active: return QStringLiteral("ActiveString");
    }
    return QString();
}

RuleSpec ComposePageRule(PageRule rule, const PageValues &v)
{
    switch (rule) {
    case PageRule::Body: {
        RuleSpec r;
        r.lookup = QStringLiteral("BODY");
        r.selector = QStringLiteral("body");
        r.empty = EmptyRule::Delete;
        const bool image = !v[pvBackImage].value.isEmpty();
        const bool repeat = image && !v[pvBackRepeat].value.isEmpty();
        r.own = {
            decl(QStringLiteral("color"), v, pvTextColor),
            decl(QStringLiteral("font-family"), v, pvFontFamily),
            decl(QStringLiteral("font-size"), v, pvFontSize),
            decl(QStringLiteral("line-height"), v, pvLineHeight),
            decl(QStringLiteral("background-color"), v, pvBackColor),
            decl(QStringLiteral("background-image"), v, pvBackImage),
            decl(QStringLiteral("background-attachment"), v, pvBackScroll, image),
            decl(QStringLiteral("background-repeat"), v, pvBackRepeat, image),
            decl(QStringLiteral("background-position"), v, pvBackPosition, repeat),
        };
        return r;
    }
    case PageRule::A: return linkRule(QStringLiteral("a"), v, pvLinkColor, pvLinkDeco);
    case PageRule::Link: return linkRule(QStringLiteral("a:link"), v, pvUnvisitedColor, pvUnvisitedDeco);
    case PageRule::Visited:
        return linkRule(QStringLiteral("a:visited"), v, pvVisitedColor, pvVisitedDeco);
    case PageRule::Hover:
        return linkRule(QStringLiteral("a:hover"), v, pvHoverColor, pvHoverDeco, pvHoverBack);
    case PageRule::Active:
        return linkRule(QStringLiteral("a:active"), v, pvActiveColor, pvActiveDeco);
    }
    return RuleSpec();
}

bool PageRuleNeeded(const RuleSpec &rule, const QString &text)
{
    const bool ownLine = std::any_of(rule.own.begin(), rule.own.end(),
                                     [](const RuleDeclaration &d) { return !d.value.isEmpty(); });
    if (ownLine)
        return true;
    PlainEditBuffer copy(text);
    return SelectCssRule(copy, rule.lookup) == 1;
}

} // namespace kv

#include "core/rules/listrules.h"

#include "core/css/styleblock.h"

namespace kv {

namespace {

const QString kType = QStringLiteral("list-style-type");
const QString kImage = QStringLiteral("list-style-image");
const QString kPosition = QStringLiteral("list-style-position");

} // namespace

const KeywordTable &ListULKeywords()
{
    static const KeywordTable t = MakeKeywordTable(
        {{u"disc", u"黒丸(初期値)"}, {u"circle", u"白丸"}, {u"square", u"四角形"}, {u"none", u"マークなし"}});
    return t;
}

const KeywordTable &ListOLKeywords()
{
    static const KeywordTable t = MakeKeywordTable({{u"decimal", u"数字"},
                                                    {u"upper-roman", u"ローマ数字(大文字)"},
                                                    {u"lower-roman", u"ローマ数字(小文字)"},
                                                    {u"upper-alpha", u"アルファベット(大文字)"},
                                                    {u"lower-alpha", u"アルファベット(小文字)"}});
    return t;
}

const KeywordTable &ListPositionKeywords()
{
    static const KeywordTable t =
        MakeKeywordTable({{u"outside", u"項目の外側(初期値)"}, {u"inside", u"項目の内側"}});
    return t;
}

ListValues ReadListValues(const QString &selector)
{
    ListValues v;
    v.type = SplitPriority(GetCssValue(selector, kType));
    v.image = SplitPriority(GetCssValue(selector, kImage));
    v.position = SplitPriority(GetCssValue(selector, kPosition));
    return v;
}

RuleSpec ListRule(const ListValues &v, const QString &selector)
{
    RuleSpec r;
    r.lookup = selector;
    r.own = {{kType, v.type.value, v.type.priority},
             {kImage, v.image.value, v.image.priority},
             {kPosition, v.position.value, v.position.priority}};
    return r;
}

QString ListSkeleton(const QString &element, const QString &entry)
{
    QString start = QLatin1Char('<') + element;
    if (entry.startsWith(u'.'))
        start += QStringLiteral(" class=\"") + entry.mid(1) + QLatin1Char('"');
    else if (entry.startsWith(u'#'))
        start += QStringLiteral(" id=\"") + entry.mid(1) + QLatin1Char('"');
    start += QLatin1Char('>');
    const QString crlf = QStringLiteral("\r\n");
    return start + crlf + QStringLiteral("<li></li>") + crlf + QStringLiteral("<li></li>") + crlf
           + QStringLiteral("</") + element + QLatin1Char('>');
}

} // namespace kv

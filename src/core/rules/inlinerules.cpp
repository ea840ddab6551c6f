#include "core/rules/inlinerules.h"

#include "core/rules/pagevalues.h"
#include "core/css/styleblock.h"

namespace kv {

const QStringList &InlinePropertyNames()
{
    static const QStringList names{
        QStringLiteral("color"),          QStringLiteral("font-family"),      QStringLiteral("font-size"),
        QStringLiteral("font-weight"),    QStringLiteral("font-style"),       QStringLiteral("line-height"),
        QStringLiteral("background-color"), QStringLiteral("text-decoration"), QStringLiteral("vertical-align")};
    return names;
}

InlineValues ReadInlineValues(const QString &workArea, const QString &selector)
{
    InlineValues v;
    for (int i = 0; i < InlinePropertyCount; ++i)
        v[size_t(i)] = SplitPriority(GetCssValue(workArea, selector, InlinePropertyNames()[i]));
    return v;
}

RuleSpec InlineRule(const InlineValues &v, const QString &selector)
{
    RuleSpec r;
    r.lookup = selector;
    r.selector = selector;
    for (int i = 0; i < InlinePropertyCount; ++i)
        r.own.push_back({InlinePropertyNames()[i], v[size_t(i)].value, v[size_t(i)].priority});
    return r;
}

QString InlineSkeleton(const QString &element, const QString &entry)
{
    const QString q = QStringLiteral("\"");
    QString start = QStringLiteral("<") + element;
    if (entry.startsWith(QLatin1Char('.')))
        start += QStringLiteral(" class=") + q + entry.mid(1) + q;
    else if (entry.startsWith(QLatin1Char('#')))
        start += QStringLiteral(" id=") + q + entry.mid(1) + q;
    return start + QStringLiteral(">\r\n</") + element + QStringLiteral(">");
}

const KeywordTable &TextDecorationKeywords()
{
    // The link decorations and the line through.
    static const KeywordTable t = [] {
        KeywordTable rows = DecorationKeywords();
        rows.push_back({QStringLiteral("line-through"), QStringLiteral("取消線")});
        return rows;
    }();
    return t;
}

const KeywordTable &VerticalAlignKeywords()
{
    static const KeywordTable t = MakeKeywordTable({
        {u"baseline", u"ベースライン"},
        {u"super", u"上付文字"},
        {u"sub", u"下付文字"},
        {u"top", u"上揃え"},
        {u"middle", u"中央揃え"},
        {u"bottom", u"下揃え"},
    });
    return t;
}

QString NormalizeTextDecoration(const QString &value)
{
    QStringList words = value.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.sort();
    if (words == QStringList{QStringLiteral("overline"), QStringLiteral("underline")})
        return QStringLiteral("overline underline");
    return value;
}

} // namespace kv

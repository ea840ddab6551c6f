#include "core/css/ordercss.h"

#include "core/common/doevents.h"
#include "core/common/plaintext.h"
#include "core/css/styleblock.h"
#include "core/css/stylescanner.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace kv {

namespace {

// Line breaks out, tabs and ideographic spaces as blanks, blanks trimmed.
QString flatten(QStringView s)
{
    return NormalizeAsWorkArea(s);
}

QString trimmedEnd(QStringView s)
{
    return StyleScanner::trimmedEnd(s).toString();
}

bool isImportant(const QString &value)
{
    static const QRegularExpression important(QStringLiteral("!\\s*important\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return value.contains(QLatin1Char('!')) && important.match(value).hasMatch();
}

// A declaration, or a nested rule or at-rule kept as written.
struct Item
{
    QString property; // lower-cased; a custom property as written
    QString value;
    QString nested;   // the nested rule or at-rule; empty for a declaration
    bool important = false;
};

struct MergedRule
{
    QString selector;
    std::vector<Item> items;
    QString asWritten; // a rule the tool cannot read back is kept as it is
};

QString ruleText(const MergedRule &rule, const QString &marker)
{
    if (!rule.asWritten.isNull())
        return rule.asWritten;
    // Of the declarations of one property the browser applies the last
    // "!important" one, or the last when none is; the others become markers.
    QHash<QString, int> winner;
    for (int i = 0; i < int(rule.items.size()); ++i) {
        const Item &d = rule.items[i];
        if (!d.nested.isEmpty())
            continue;
        auto it = winner.find(d.property);
        if (it == winner.end())
            winner.insert(d.property, i);
        else if (d.important || !rule.items[it.value()].important)
            it.value() = i;
    }
    QString s = rule.selector + QStringLiteral(" {") + kCrLf;
    for (int i = 0; i < int(rule.items.size()); ++i) {
        const Item &d = rule.items[i];
        s += QStringLiteral("    ");
        if (!d.nested.isEmpty())
            s += d.nested;
        else if (winner.value(d.property) != i)
            s += marker;
        else
            s += d.property + QStringLiteral(" : ") + d.value + QStringLiteral(" ;");
        s += kCrLf;
    }
    s += QLatin1Char('}');
    return s;
}

Item readItem(QStringView css, const StyleDeclSpan &d)
{
    Item item;
    if (d.nested) {
        item.nested = StyleScanner::nestedText(css, d);
        return item;
    }
    const QString name = flatten(d.name);
    const QString value = StyleScanner::withoutComments(css, d.colon + 1, d.end);
    if (StyleScanner::isCustomProperty(name)) {
        // Custom properties are case-sensitive and hold any text.
        item.property = name;
        // The value of a custom property is kept as written.
        item.value = StyleScanner::trimmedCss(css.mid(d.colon + 1, d.end - d.colon - 1)).toString();
        item.important = isImportant(value);
    } else {
        item.property = name.toLower();
        item.value = flatten(value);
        item.important = isImportant(item.value);
    }
    return item;
}

} // namespace

QString OrderCssMarker()
{
    return QStringLiteral("/*重複プロパティ１行削除*/");
}

OrderedCss OrderCssParts(QStringView css)
{
    std::vector<MergedRule> merged;
    QHash<QString, int> bySelector;
    StyleScanner sc(css);
    StyleRuleSpan r;
    while (sc.nextRule(r)) {
        if (r.broken) {
            // Left as it is; one that runs to the end is the open tail.
            if (r.close >= 0)
                merged.push_back(MergedRule{QString(), {}, css.mid(r.start, r.close + 1 - r.start).toString()});
            DoEvents();
            continue;
        }
        const int to = r.close < 0 ? int(css.size()) : r.close;
        const std::vector<StyleDeclSpan> decls = StyleScanner::blockItems(css, r.open + 1, to);
        if (!decls.empty()) {
            const QString selector = flatten(r.selector);
            const QString key = selector.toUpper();
            int g = bySelector.value(key, -1);
            if (g < 0) {
                g = int(merged.size());
                bySelector.insert(key, g);
                merged.push_back(MergedRule{selector, {}, QString()});
            }
            for (const StyleDeclSpan &d : decls)
                merged[g].items.push_back(readItem(css, d));
        }
        DoEvents();
    }

    OrderedCss out;
    QStringList blocks;
    const int tail = sc.openTail();
    for (const StyleAtRuleSpan &a : sc.atRules()) {
        const QStringView text = css.mid(a.start, a.end - a.start);
        // The open tail is written as it stands, with any at-rule inside it:
        // a copy at the top would be made again at every run.
        if (tail >= 0 && a.start >= tail)
            continue;
        if (a.broken && !a.block && !a.semicolon) {
            continue; // the open tail
        } else if (a.block) {
            // An unclosed block runs to the end; its trailing blanks would
            // grow by a line break at every run.
            blocks << (a.end < int(css.size()) ? text.toString() : trimmedEnd(text));
        } else if (a.semicolon) {
            out.atRules += text.toString() + kCrLf;
        } else {
            // Unterminated at the end of the text: it goes to the top, so it
            // must not swallow the rules written after it.
            const QString t = trimmedEnd(text);
            if (t.size() > 1)
                out.atRules += t + QLatin1Char(';') + kCrLf;
        }
    }

    const QString marker = OrderCssMarker();
    QStringList parts;
    for (const MergedRule &m : merged)
        parts << ruleText(m, marker);
    parts << blocks;
    out.rules = parts.join(kCrLf);
    if (tail >= 0)
        out.tail = css.mid(tail).toString();
    return out;
}

QString OrderCssText(QStringView css)
{
    const OrderedCss o = OrderCssParts(css);
    return o.atRules + kCrLf + o.rules + kCrLf + o.tail;
}

QString OrderCssElement(QStringView attributes, QStringView body)
{
    // The closing comment mark of the old element is no part of its rules.
    const int cdc = int(body.lastIndexOf(QLatin1String("-->")));
    if (cdc >= 0 && flatten(body.mid(cdc + 3)).isEmpty())
        body = body.left(cdc);
    static const QRegularExpression typeAttr(QStringLiteral("(^|\\s)type\\s*="),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString attrs = attributes.trimmed().toString();
    QString tag = QStringLiteral("<style");
    if (!typeAttr.match(attrs).hasMatch())
        tag += QStringLiteral(" type=\"text/css\"");
    if (!attrs.isEmpty())
        tag += QLatin1Char(' ') + attrs;
    tag += QLatin1Char('>');
    const OrderedCss o = OrderCssParts(body);
    return tag + kCrLf + QStringLiteral("<!--") + kCrLf + o.atRules + kCrLf + o.rules + kCrLf + o.tail
           + QStringLiteral("-->") + kCrLf + QStringLiteral("</style>");
}

} // namespace kv

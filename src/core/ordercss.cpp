/*
 * Rewrites CSS text by collecting the declarations of all its rules into merged groups, then
 * placing the at-rules around them. OrderCssParts does the work: it runs the scanner to its end,
 * reads the at-rules from that same scanner, and lays out each group through ruleText.
 * OrderCssText and OrderCssElement only wrap its two strings, the second after cutting a closing
 * comment mark from the body. Nothing is kept between calls.
 */
#include "core/ordercss.h"

#include "core/doevents.h"
#include "core/styleblock.h"
#include "core/stylescanner.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace kv {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Line breaks out, tabs and ideographic spaces as blanks, blanks trimmed.
QString flatten(QStringView s)
{
    return NormalizeAsWorkArea(s);
}

QString trimmedEnd(QStringView s)
{
    // Only the end is cut; blanks in front stay. A text of blanks alone comes back empty.
    int b = int(s.size());
    while (b > 0 && StyleScanner::isSpace(s[b - 1]))
        --b;
    return s.left(b).toString();
}

struct Declaration
{
    QString property;
    QString value;
};

struct MergedRule
{
    QString selector;
    std::vector<Declaration> declarations;
};

QString ruleText(const MergedRule &rule, const QString &marker)
{
    // Every declaration of a property but its last becomes the marker.
    QHash<QString, int> last;
    // A later insert overwrites an earlier one, so the map ends up with the last index of each
    // property. With color, width, color it holds color 2 and width 1, and the line at index 0
    // becomes the marker.
    for (int i = 0; i < int(rule.declarations.size()); ++i)
        last.insert(rule.declarations[i].property, i);
    QString s = rule.selector + QStringLiteral(" {") + CRLF;
    for (int i = 0; i < int(rule.declarations.size()); ++i) {
        const Declaration &d = rule.declarations[i];
        s += QStringLiteral("    ");
        if (last.value(d.property) != i)
            s += marker;
        else
            s += d.property + QStringLiteral(" : ") + d.value + QStringLiteral(" ;");
        s += CRLF;
    }
    s += QLatin1Char('}');
    return s;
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
        // A negative close means the rule has no closing brace; its declarations then run to the
        // end of the text.
        const int to = r.close < 0 ? int(css.size()) : r.close;
        const std::vector<StyleDeclSpan> decls = StyleScanner::declarations(css, r.open + 1, to);
        // A rule without declarations starts no group, so it does not appear in the result.
        if (!decls.empty()) {
            const QString selector = flatten(r.selector);
            // The upper-case form serves only as the lookup key. "P" and "p" share one group,
            // which is written with the spelling met first.
            const QString key = selector.toUpper();
            int g = bySelector.value(key, -1);
            if (g < 0) {
                g = int(merged.size());
                bySelector.insert(key, g);
                merged.push_back(MergedRule{selector, {}});
            }
            // Names are lowered so that ruleText counts "Color" and "color" as one property.
            // Declarations of later rules go behind the earlier ones, which makes the later value
            // the one that is kept.
            for (const StyleDeclSpan &d : decls)
                merged[g].declarations.push_back(
                    {flatten(d.name).toLower(),
                     flatten(StyleScanner::withoutComments(css, d.colon + 1, d.end))});
        }
        DoEvents();
    }

    OrderedCss out;
    QStringList blocks;
    for (const StyleAtRuleSpan &a : sc.atRules()) {
        const QStringView text = css.mid(a.start, a.end - a.start);
        if (a.block) {
            // An unclosed block runs to the end; its trailing blanks would
            // grow by a line break at every run.
            blocks << (a.end < int(css.size()) ? text.toString() : trimmedEnd(text));
        } else if (a.semicolon) {
            out.atRules += text.toString() + CRLF;
        } else {
            // Unterminated at the end of the text: it goes to the top, so it
            // must not swallow the rules written after it.
            const QString t = trimmedEnd(text);
            // A text of a single character is dropped instead of being given a semicolon.
            if (t.size() > 1)
                out.atRules += t + QLatin1Char(';') + CRLF;
        }
    }

    const QString marker = OrderCssMarker();
    QStringList parts;
    for (const MergedRule &m : merged)
        parts << ruleText(m, marker);
    parts << blocks;
    out.rules = parts.join(CRLF);
    return out;
}

QString OrderCssText(QStringView css)
{
    const OrderedCss o = OrderCssParts(css);
    // Without statement at-rules the result starts with an empty line, because the CRLF is added
    // in either case.
    return o.atRules + CRLF + o.rules + CRLF;
}

QString OrderCssElement(QStringView attributes, QStringView body)
{
    // The closing comment mark of the old element is no part of its rules.
    const int cdc = int(body.lastIndexOf(QLatin1String("-->")));
    // The cut is made only if nothing but blanks follows the last mark. With rules after it, the
    // body stays whole.
    if (cdc >= 0 && flatten(body.mid(cdc + 3)).isEmpty())
        body = body.left(cdc);
    // The name must stand at the start or after white space, so an attribute such as "data-type="
    // does not keep the default type from being added.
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
    return tag + CRLF + QStringLiteral("<!--") + CRLF + o.atRules + CRLF + o.rules + CRLF
           + QStringLiteral("-->") + CRLF + QStringLiteral("</style>");
}

} // namespace kv

#pragma once
// The untouched finish of a wizard on any document: values read from the
// work area and written back. A second untouched finish changes nothing,
// every rule the wizard does not own keeps its text, in order, and in each
// rule it rewrites every longhand keeps the declaration that wins and every
// comment stays.
#include "fuzzcheck.h"

#include "core/css/rulewriter.h"
#include "core/css/styleblock.h"
#include "core/text/tagscan.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace fuzz {

using Finish = std::function<void(kv::RuleWriteSession &, const QString &workArea)>;

inline QString ownName(const QString &s)
{
    QString n = s.toUpper();
    n.remove(QLatin1Char(' '));
    n.remove(QLatin1Char('\t'));
    n.remove(QLatin1Char('\r'));
    n.remove(QLatin1Char('\n'));
    n.remove(QChar(0x3000));
    return n;
}

// The selector member a target works on, picked by the input's last byte:
// element, class, ID or class with a pseudo-class.
inline QString pickMember(const uint8_t *data, size_t size)
{
    static const QStringList members{QString(), QStringLiteral(".box"), QStringLiteral("#box"),
                                     QStringLiteral(".box:hover")};
    return members[size == 0 ? 0 : data[size - 1] % 4];
}

// The longhands a declaration sets, written out here apart from the
// writer's table.
inline QStringList longhandsOf(const QString &name)
{
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> f;
        const QString sides = QStringLiteral("top right bottom left");
        auto each = [&](const QString &pre, const QString &post) {
            QStringList out;
            for (const QString &s : sides.split(u' '))
                out << pre + s + post;
            return out.join(u' ');
        };
        f["margin"] = each("margin-", "");
        f["padding"] = each("padding-", "");
        f["inset"] = sides;
        f["border-width"] = each("border-", "-width");
        f["border-style"] = each("border-", "-style");
        f["border-color"] = each("border-", "-color");
        f["border"] = f["border-width"] + u' ' + f["border-style"] + u' ' + f["border-color"];
        for (const QString &s : sides.split(u' '))
            f["border-" + s] = QStringLiteral("border-%1-width border-%1-style border-%1-color").arg(s);
        f["border-radius"] = "border-top-left-radius border-top-right-radius border-bottom-right-radius "
                             "border-bottom-left-radius";
        f["background-position"] = "background-position-x background-position-y";
        f["background"] = "background-color background-image background-repeat background-attachment "
                          "background-position-x background-position-y background-size background-origin "
                          "background-clip";
        f["font"] = "font-style font-variant font-weight font-stretch font-size line-height font-family";
        f["list-style"] = "list-style-type list-style-position list-style-image";
        f["text-decoration"] = "text-decoration-line text-decoration-style text-decoration-color "
                               "text-decoration-thickness";
        f["outline"] = "outline-color outline-style outline-width";
        f["overflow"] = "overflow-x overflow-y";
        f["columns"] = "column-width column-count";
        f["flex"] = "flex-grow flex-shrink flex-basis";
        f["flex-flow"] = "flex-direction flex-wrap";
        f["gap"] = f["grid-gap"] = "row-gap column-gap";
        f["grid-row-gap"] = "row-gap";
        f["grid-column-gap"] = "column-gap";
        return f;
    }();
    if (name.startsWith(QLatin1String("--")))
        return {name};
    const QString n = name.toLower();
    return t.contains(n) ? t.value(n).split(u' ') : QStringList{n};
}

// A rule's declarations as the browser weighs them, and its comments.
struct WeighedRule
{
    QStringList decls;               // "name:value" and "!", lower case, blanks folded
    QHash<QString, QString> winners; // longhand: its declaration
    QStringList between;             // comments between declarations
    QList<QPair<QString, QString>> inside; // declaration, comment in its value
};

inline WeighedRule weigh(const QString &rule)
{
    WeighedRule w;
    kv::StyleScanner sc(rule);
    kv::StyleRuleSpan r;
    if (!sc.nextRule(r) || r.close < 0)
        return w;
    auto comments = [&](int from, int to) {
        QStringList out;
        bool bad = false;
        for (int i = from; i < to;) {
            bool isComment = false;
            const int e = kv::StyleScanner::mayStartUnit(rule[i]) ? kv::StyleScanner::unitEnd(rule, i, to, &bad, &isComment) : -1;
            if (e > i && isComment)
                out << rule.mid(i, e - i);
            i = e > i ? e : i + 1;
        }
        return out;
    };
    static const QRegularExpression priority(QStringLiteral("!\\s*important\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QHash<QString, bool> important;
    int gap = r.open + 1;
    for (const kv::StyleDeclSpan &d : kv::StyleScanner::blockItems(rule, r.open + 1, r.close)) {
        w.between += comments(gap, d.nested ? d.start : d.colon);
        if (d.nested) {
            gap = d.end;
            continue;
        }
        gap = d.semicolon ? d.end + 1 : d.end;
        // White space inside a name makes a declaration the browser drops.
        // CSS white space only: a vertical tab is part of the name.
        QString name;
        bool blank = false;
        for (QChar c : d.name) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
                blank = true;
                continue;
            }
            if (blank && !name.isEmpty())
                name += u' ';
            blank = false;
            name += c;
        }
        const bool custom = name.startsWith(QLatin1String("--"));
        QString value = kv::StyleScanner::withoutComments(rule, d.colon + 1, d.end).simplified();
        const bool imp = !custom && value.contains(priority);
        if (imp)
            value.remove(priority);
        value = value.trimmed();
        const QString written = value + (imp ? QStringLiteral("!") : QString());
        const QString decl = custom ? name + u':' + written : (name + u':' + written).toLower();
        w.decls << decl;
        for (const QString &c : comments(d.colon + 1, d.end))
            w.inside.append({decl, c});
        if (name.isEmpty() || name.contains(u' '))
            continue;
        for (const QString &l : longhandsOf(name)) {
            if (important.value(l) && !imp)
                continue;
            w.winners[l] = decl;
            important[l] = imp;
        }
    }
    w.between += comments(gap, r.close);
    return w;
}

// Checks a rule the finish rewrote against the rule before: a longhand
// whose winner and the declaration that wins it now are both in the rule
// before and after keeps its winner (a value the wizard writes anew, or
// one it leaves out, may change what wins); the comments between
// declarations stay, and so do those inside a value written as read.
// Empty when it holds, else what broke.
inline QString cascadeBroken(const QString &before, const QString &after)
{
    const WeighedRule was = weigh(before);
    const WeighedRule is = weigh(after);
    for (auto it = was.winners.cbegin(); it != was.winners.cend(); ++it) {
        const QString now = is.winners.value(it.key());
        if (now != it.value() && is.decls.contains(it.value()) && was.decls.contains(now))
            return it.key() + QStringLiteral(" won by ") + now + QStringLiteral(" instead of ") + it.value();
    }
    QStringList expected = was.between;
    for (const auto &c : was.inside)
        if (is.decls.contains(c.first))
            expected << c.second;
    QStringList found = is.between;
    for (const auto &c : is.inside)
        found << c.second;
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    if (expected != found)
        return QStringLiteral("comments ") + expected.join(u'|') + QStringLiteral(" became ") + found.join(u'|');
    return QString();
}

// The one closed rule of style text with the owned name; "" when there is
// none or more than one.
inline QString onlyRule(const QString &css, const QString &owned)
{
    QString found;
    kv::StyleScanner sc(css);
    kv::StyleRuleSpan r;
    int count = 0;
    while (sc.nextRule(r)) {
        if (r.close < 0)
            break;
        if (ownName(r.selector) == owned) {
            ++count;
            found = css.mid(r.start, r.close - r.start + 1);
        }
    }
    return count == 1 ? found : QString();
}

inline QString finishOnce(const QString &text, int docKind, const Finish &finish)
{
    kv::PlainEditBuffer doc(text);
    mdlCSS::DocKind = docKind;
    mdlCSS::rtxDesign = &doc;
    kv::GetCssWorkArea(doc);
    {
        kv::RuleWriteSession session(doc);
        if (session.PrepareStyleBlock()) {
            finish(session, mdlCSS::CssWorkArea);
            session.Commit();
        }
    }
    mdlCSS::rtxDesign = nullptr;
    return doc.Text();
}

// The texts of the closed rules of style text whose selector is not owned.
inline QStringList foreignRules(const QString &css, const QStringList &owned)
{
    QStringList out;
    kv::StyleScanner sc(css);
    kv::StyleRuleSpan r;
    while (sc.nextRule(r)) {
        if (r.close < 0)
            break;
        if (!owned.contains(ownName(r.selector)))
            out << css.mid(r.start, r.close - r.start + 1);
    }
    return out;
}

// Input: its first character picks the kind ("h": an HTML page, anything
// else a style sheet), the rest is the document.
inline void checkUntouchedFinish(const uint8_t *data, size_t size, const QStringList &lookups,
                                 const Finish &finish)
{
    quietState();
    const QString in = text(data, size);
    const int kind = in.startsWith(QLatin1Char('h')) ? 0 : 1;
    const QString t = kv::toCrlf(in.mid(1));
    auto show = [&] { printText("document", t); };

    QStringList owned;
    for (const QString &l : lookups)
        owned << ownName(l);

    const QString once = finishOnce(t, kind, finish);
    // The head and its style element as the markup reads them (not in a
    // comment, an attribute value or a tag of a longer name).
    struct StyleElement
    {
        int head = -1, style = -1, gt = -1, end = -1, headEnd = -1;
    };
    auto styleElement = [](const QString &s) {
        StyleElement e;
        e.head = kv::FindMarkupElement(s, u"head");
        e.style = e.head < 0 ? -1 : kv::FindMarkupElement(s, u"style", e.head);
        // The rules are read from behind the start tag's ">" (not one in
        // a quoted attribute value).
        e.gt = e.style < 0 ? -1 : kv::FindTagEnd(s, e.style);
        // The program reads a style element up to a "</style>" with its ">".
        e.end = e.gt < 0 ? -1 : int(s.indexOf(QLatin1String("</style>"), e.gt + 1, Qt::CaseInsensitive));
        e.headEnd = e.end < 0 ? -1 : kv::FindMarkupTag(s, u"/head>", e.end);
        // The program reads the head before the body start tag only.
        const int body = kv::FindMarkupElement(s, u"body");
        if (body >= 0 && e.headEnd > body)
            e.end = e.headEnd = -1;
        return e;
    };
    // A style element left open is closed by the first finish, which could
    // read no values from it: the values are read from the second on.
    auto readable = [&](const QString &s) {
        const StyleElement e = styleElement(s);
        return e.end >= 0 && e.headEnd >= 0;
    };
    const bool closed = kind == 0 && !readable(t) && readable(once);
    const QString settled = closed ? finishOnce(once, kind, finish) : once;
    const QString twice = finishOnce(settled, kind, finish);
    FUZZ_CHECK(twice == settled, (show(), printText("after one finish", once),
                                  printText("settled", settled), printText("after two", twice)));

    // Rules are written into the style element of the head only.
    auto sheetOf = [&](const QString &doc, bool *ok) {
        *ok = true;
        if (kind != 0)
            return doc;
        const StyleElement e = styleElement(doc);
        if (e.end < 0 || e.headEnd < 0) {
            *ok = false;
            return QString();
        }
        // The browser ends the element's text at the first end tag, which
        // may come before the "</style>" the program reads up to.
        const int textEnd = kv::FindEndTag(doc, QLatin1String("</style"), e.gt + 1, e.end + 8);
        QString sheet = doc.mid(e.gt + 1, textEnd - e.gt - 1);
        // The rules of a style element are read from behind its "<!--"
        // (behind the whole of "<!-->" or "<!--->", which hide nothing):
        // text before it is no rule of the page.
        const qsizetype hidden = sheet.indexOf(QLatin1String("<!--"));
        if (hidden >= 0) {
            sheet = sheet.mid(hidden + 4);
            if (sheet.startsWith(QLatin1Char('>')))
                sheet = sheet.mid(1);
            else if (sheet.startsWith(QLatin1String("->")))
                sheet = sheet.mid(2);
        }
        return sheet;
    };
    bool ok = false;
    const QString sheet = sheetOf(t, &ok);
    if (!ok)
        return;
    const QStringList foreign = foreignRules(sheet, owned);
    const qsizetype lost = missingInOrder(foreign, once);
    FUZZ_CHECK(lost < 0, (show(), printText("lost rule", foreign.value(lost)),
                          printText("after one finish", once)));

    // The rules the wizard owns: each one found once before and after.
    const QString sheetAfter = sheetOf(once, &ok);
    if (!ok)
        return;
    for (const QString &o : owned) {
        const QString before = onlyRule(sheet, o);
        const QString after = onlyRule(sheetAfter, o);
        if (before.isEmpty() || after.isEmpty())
            continue;
        const QString broken = cascadeBroken(before, after);
        FUZZ_CHECK(broken.isEmpty(), (show(), printText("rule before", before), printText("rule after", after),
                                      printText("broken", broken)));
    }
}

} // namespace fuzz

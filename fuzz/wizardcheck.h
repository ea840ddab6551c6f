#pragma once
// The untouched finish of a wizard on any document: values read from the
// work area and written back. A second untouched finish changes nothing,
// and every rule the wizard does not own keeps its text, in order.
#include "fuzzcheck.h"

#include "core/rulewriter.h"
#include "core/styleblock.h"
#include "core/tagscan.h"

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
    QString sheet = t;
    if (kind == 0) {
        const StyleElement e = styleElement(t);
        if (e.end < 0 || e.headEnd < 0)
            return;
        // The browser ends the element's text at the first end tag, which
        // may come before the "</style>" the program reads up to.
        const int textEnd = kv::FindEndTag(t, QLatin1String("</style"), e.gt + 1, e.end + 8);
        sheet = t.mid(e.gt + 1, textEnd - e.gt - 1);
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
    }
    const QStringList foreign = foreignRules(sheet, owned);
    const qsizetype lost = missingInOrder(foreign, once);
    FUZZ_CHECK(lost < 0, (show(), printText("lost rule", foreign.value(lost)),
                          printText("after one finish", once)));
}

} // namespace fuzz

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
    // A style element left open is closed by the first finish, which could
    // read no values from it: the values are read from the second on.
    // (The program reads a style element up to a "</style>" with its ">",
    // in a head closed by "</head>".)
    auto readable = [](const QString &s) {
        // The style element read is the one after the head's start tag as
        // the markup reads it (not one in the text of a style element).
        const qsizetype h = kv::FindMarkupTag(s, u"head");
        const qsizetype st = s.indexOf(QLatin1String("<style"), qMax(h, qsizetype(0)), Qt::CaseInsensitive);
        const qsizetype se = st < 0 ? -1 : s.indexOf(QLatin1String("</style>"), st, Qt::CaseInsensitive);
        return se >= 0 && s.indexOf(QLatin1String("</head>"), se, Qt::CaseInsensitive) >= 0;
    };
    const bool closed = kind == 0 && !readable(t) && readable(once);
    const QString settled = closed ? finishOnce(once, kind, finish) : once;
    const QString twice = finishOnce(settled, kind, finish);
    FUZZ_CHECK(twice == settled, (show(), printText("after one finish", once),
                                  printText("settled", settled), printText("after two", twice)));

    QString sheet = kind == 0 ? styleSheetOf(t) : t;
    // The rules of a style element are read from behind its "<!--": text
    // before it is no rule of the page.
    const qsizetype hidden = kind == 0 ? sheet.indexOf(QLatin1String("<!--")) : -1;
    if (hidden >= 0)
        sheet = sheet.mid(hidden + 4);
    // Rules are written into the style element of the head only.
    const qsizetype head = t.indexOf(QLatin1String("<head"), 0, Qt::CaseInsensitive);
    const qsizetype style = t.indexOf(QLatin1String("<style"), 0, Qt::CaseInsensitive);
    const qsizetype headEnd = t.indexOf(QLatin1String("</head"), 0, Qt::CaseInsensitive);
    // A style element closed only after the head is closed in the head by
    // the first finish: what runs past the head's end is no rule of it.
    const qsizetype styleEnd = kv::FindEndTag(t, QLatin1String("</style"), int(style + 1));
    const bool inHead = head >= 0 && style > head && headEnd > style && styleEnd > style && styleEnd < headEnd;
    // "<style" and a blank or ">" start a style element ("<style=" does not).
    const QChar next = style >= 0 && style + 6 < t.size() ? t[style + 6] : QChar();
    const bool styleTag = next == QLatin1Char('>') || next == QLatin1Char(' ') || next == QLatin1Char('\t')
        || next == QLatin1Char('\r') || next == QLatin1Char('\n');
    if (kind == 0 && (!inHead || !styleTag || sheet.isNull()))
        return;
    const QStringList foreign = foreignRules(sheet, owned);
    const qsizetype lost = missingInOrder(foreign, once);
    FUZZ_CHECK(lost < 0, (show(), printText("lost rule", foreign.value(lost)),
                          printText("after one finish", once)));
}

} // namespace fuzz

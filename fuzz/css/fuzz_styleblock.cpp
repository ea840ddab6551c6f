// Style-block helpers on a style sheet: a selected rule runs from a rule's
// first character through its "}", every property GetRuleProperties lists
// can be selected inside that rule and its value read, reading changes
// nothing, and a new rule's place is made by inserting line breaks only.
// Input: selector U+0001 style sheet.
#include "fuzzcheck.h"

#include "core/css/styleblock.h"

#include <QRegularExpression>

FUZZ_TARGET(data, size)
{
    const QStringList in = fuzz::pieces(fuzz::text(data, size), 2);
    const QString selector = in[0];
    fuzz::quietState();
    mdlCSS::DocKind = 1;
    kv::PlainEditBuffer doc(in[1]);
    const QString t = doc.Text();
    auto show = [&] { fuzz::printText("selector", selector); fuzz::printText("sheet", t); };

    if (kv::SelectCssRule(doc, selector) != 1) {
        FUZZ_CHECK(doc.Text() == t, show());
        return 0;
    }
    FUZZ_CHECK(doc.Text() == t, show());
    const int start = doc.SelStart();
    const int end = start + doc.SelLength();
    bool isRule = false;
    bool broken = false;
    int open = -1;
    {
        kv::StyleScanner sc(t);
        kv::StyleRuleSpan r;
        while (sc.nextRule(r)) {
            if (r.start == start && r.close == end - 1) {
                isRule = true;
                broken = r.broken;
                open = r.open;
            }
        }
    }
    FUZZ_CHECK(isRule, (show(), fuzz::printText("selected", doc.SelText())));

    doc.setSelStart(0);
    const QString props = kv::GetRuleProperties(doc, selector);
    FUZZ_CHECK(doc.Text() == t, show());
    FUZZ_CHECK(props.isEmpty() || props.endsWith(QLatin1Char(',')), show());
    QStringList names = props.split(QLatin1Char(','));
    names.removeLast();
    // A rule with a string or comment left open has no names to look up.
    if (broken)
        names.clear();
    // A name holding "," cannot be told apart in the comma-separated list;
    // one written with a blank (an ideographic space too) inside is listed
    // without it.
    static const QRegularExpression blank(QStringLiteral("[ \\t\\r\\n\\x{3000}]"));
    static const QRegularExpression ends(QStringLiteral("^[ \\t\\r\\n\\x{3000}]+|[ \\t\\r\\n\\x{3000}]+$"));
    QStringList blanked;
    for (const kv::StyleDeclSpan &d : kv::StyleScanner::declarations(t, open + 1, end - 1)) {
        if (d.name.contains(QLatin1Char(',')))
            names.clear();
        const QString inner = QString(d.name).remove(ends);
        if (inner.contains(blank))
            blanked << QString(inner).remove(blank);
    }
    const QString ruleText = t.mid(start, end - start);
    int tried = 0;
    for (const QString &name : names) {
        if (name.isEmpty() || blanked.contains(name) || !ruleText.contains(name, Qt::CaseInsensitive)
            || name.contains(QLatin1String("/*")) || ++tried > 8)
            continue;
        const int found = kv::SelectCssProperty(doc, selector, name);
        FUZZ_CHECK(found == 1, (show(), fuzz::printText("property", name)));
        FUZZ_CHECK(doc.SelStart() > start && doc.SelStart() + doc.SelLength() < end,
                   (show(), fuzz::printText("property", name)));
        QString value, priority;
        FUZZ_CHECK(kv::GetSelValue(doc, value, priority) == 1,
                   (show(), fuzz::printText("declaration", doc.SelText())));
        FUZZ_CHECK(doc.Text() == t, show());
    }

    kv::SetNewRulePos(doc, QString());
    // Text left open at the end gets a line break of its own before it
    // when it does not start a line, so two may be inserted.
    const QString after = doc.Text();
    qsizetype head = 0;
    while (head < t.size() && head < after.size() && t[head] == after[head])
        ++head;
    const QString added = after.mid(head, after.size() - t.size());
    FUZZ_CHECK(after == t
                   || ((added == QLatin1String("\r\n") || added == QLatin1String("\r\n\r\n"))
                       && fuzz::isInsertion(t, after)),
               (show(), fuzz::printText("after", after)));
    return 0;
}

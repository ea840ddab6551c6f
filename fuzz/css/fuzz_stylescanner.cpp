// The style scanner and the work area built from it: rules come in order,
// inside the text, with braces that match; declarations lie inside their
// block and their names are the text before the colon without comments;
// the work area holds no line break and normalising it again changes
// nothing.
#include "fuzzcheck.h"

#include "core/css/styleblock.h"

FUZZ_TARGET(data, size)
{
    using kv::StyleScanner;
    const QString t = fuzz::text(data, size);
    const int n = int(t.size());
    auto show = [&] { fuzz::printText("style text", t); };

    StyleScanner sc(t);
    kv::StyleRuleSpan r;
    int last = -1;
    bool unclosedSeen = false;
    while (sc.nextRule(r)) {
        FUZZ_CHECK(!unclosedSeen, show());
        FUZZ_CHECK(r.start > last && r.start <= r.open && r.open < n, show());
        FUZZ_CHECK(t[r.open] == QLatin1Char('{'), show());
        if (r.close < 0) {
            unclosedSeen = true;
            last = n;
            continue;
        }
        FUZZ_CHECK(r.close > r.open && r.close < n && t[r.close] == QLatin1Char('}'), show());
        bool broken = false;
        FUZZ_CHECK(StyleScanner::blockEnd(t, r.open, n, &broken) == r.close, show());
        last = r.close;
        if (r.broken)
            continue;
        int prev = r.open;
        for (const kv::StyleDeclSpan &d : StyleScanner::blockItems(t, r.open + 1, r.close)) {
            FUZZ_CHECK(d.start > prev - 1 && d.start <= d.end && d.end <= r.close, show());
            prev = d.end;
            if (d.nested)
                continue;
            FUZZ_CHECK(d.colon >= d.start && d.colon < d.end, show());
            const QString bare = StyleScanner::withoutComments(t, d.start, d.colon);
            FUZZ_CHECK(d.name == bare, (show(), fuzz::printText("name", d.name),
                                        fuzz::printText("without comments", bare)));
        }
    }
    for (const kv::StyleAtRuleSpan &a : sc.atRules())
        FUZZ_CHECK(a.start >= 0 && a.start < a.nameEnd && a.nameEnd <= a.end && a.end <= n, show());

    const QString once = kv::NormalizeAsWorkArea(t);
    FUZZ_CHECK(!once.contains(QLatin1Char('\r')) && !once.contains(QLatin1Char('\n')), show());
    FUZZ_CHECK(kv::NormalizeAsWorkArea(once) == once, show());

    // The work area of a style sheet, read twice, is the same and leaves
    // the document as it was.
    fuzz::quietState();
    kv::PlainEditBuffer doc(t);
    const QString before = doc.Text();
    mdlCSS::DocKind = 1;
    kv::GetCssWorkArea(doc);
    const QString area = mdlCSS::CssWorkArea;
    FUZZ_CHECK(!area.contains(QLatin1Char('\r')) && !area.contains(QLatin1Char('\n')), show());
    kv::GetCssWorkArea(doc);
    FUZZ_CHECK(mdlCSS::CssWorkArea == area, show());
    FUZZ_CHECK(doc.Text() == before, show());
    return 0;
}

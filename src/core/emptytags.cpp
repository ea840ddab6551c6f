/*
 * Rewrites empty tags between the HTML form "<br>" and the XHTML form "<br />", one tag prefix per
 * call. Both directions share one routine that first collects the positions to change and then
 * rebuilds the text in a single pass. The return value is the number of tags changed, and at 0 the
 * caller's text is left untouched.
 */
#include "core/emptytags.h"

#include "core/tagscan.h"

#include <vector>

namespace kv::EmptyTags {

namespace {

// The blank or ">" ending each prefix keeps "<col" from matching "<colgroup>" and "<frame" from
// matching "<frameset>".
const char *const Prefixes[PrefixCount] = {
    "<br>", "<br ", "<img ", "<hr>", "<hr ", "<meta ", "<link ", "<input ",
    "<base ", "<param ", "<area>", "<area ", "<col>", "<col ", "<frame>", "<frame ",
};

const QLatin1String Slash(" /");

int convert(QString &text, QLatin1String prefix, bool toXhtml)
{
    // Positions of the tags' ">" that change.
    std::vector<int> ends;
    const QStringView t(text);
    qsizetype a = t.indexOf(prefix, 0, Qt::CaseInsensitive);
    while (a >= 0) {
        const qsizetype next = t.indexOf(prefix, a + prefix.size(), Qt::CaseInsensitive);
        // A tag whose ">" lies beyond the next occurrence is skipped: that
        // ">" belongs to the later tag.
        const int b = FindTagEnd(t, int(a), next < 0 ? int(t.size()) : int(next));
        // Guarantees that the two characters before the ">" can be read.
        if (b >= 2) {
            const bool xhtml = t.mid(b - 2, 2) == Slash;
            // "<br/>" already closes itself, so it gets no second slash.
            if (toXhtml && !xhtml && t.at(b - 1) != QLatin1Char('/'))
                ends.push_back(b);
            else if (!toXhtml && xhtml)
                ends.push_back(b);
        }
        a = next;
    }
    if (ends.empty())
        return 0;

    QString out;
    out.reserve(text.size() + (toXhtml ? qsizetype(ends.size()) * 2 : 0));
    qsizetype from = 0;
    for (int b : ends) {
        if (toXhtml) {
            out += t.mid(from, b - from);
            out += Slash;
        } else {
            // The ">" itself opens the next piece: in "<br />" b is 5, so "<br" is copied and
            // copying resumes at 5.
            out += t.mid(from, b - 2 - from);
        }
        from = b;
    }
    out += t.mid(from);
    text = out;
    return int(ends.size());
}

} // namespace

// index must lie between 0 and PrefixCount - 1; it is not checked here.
QLatin1String Prefix(int index)
{
    return QLatin1String(Prefixes[index]);
}

int HtoX(QString &text, QLatin1String prefix)
{
    return convert(text, prefix, true);
}

int XtoH(QString &text, QLatin1String prefix)
{
    return convert(text, prefix, false);
}

} // namespace kv::EmptyTags

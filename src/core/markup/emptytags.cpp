#include "core/markup/emptytags.h"

#include "core/text/tagscan.h"

#include <vector>

namespace kv::EmptyTags {

namespace {

// Every element in both forms, so that what one direction writes the
// other finds again ("<meta />" to HTML gives "<meta>").
const char *const Prefixes[PrefixCount] = {
    "<br>",    "<br ",    "<img>",  "<img ",  "<hr>",   "<hr ",   "<meta>",  "<meta ",
    "<link>",  "<link ",  "<input>", "<input ", "<base>", "<base ", "<param>", "<param ",
    "<area>",  "<area ",  "<col>",  "<col ",  "<frame>", "<frame ",
};

const QLatin1String Slash(" /");

struct Edit
{
    int from;
    int to;
    bool slash; // " /" goes in place of text[from, to)
};

// The next occurrence of a prefix, letter case ignored. Every prefix starts
// with "<", which has no other case: a plain search for it and a compare
// of what follows is far faster than a search ignoring case.
qsizetype findPrefix(QStringView t, QLatin1String prefix, qsizetype from)
{
    for (qsizetype p = t.indexOf(QLatin1Char('<'), from); p >= 0 && p + prefix.size() <= t.size();
         p = t.indexOf(QLatin1Char('<'), p + 1)) {
        if (t.mid(p, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
            return p;
    }
    return -1;
}

// The next tag of the prefix's element in either form ("<br>" or "<br "),
// at or after `from`.
qsizetype findElement(QStringView t, QLatin1String prefix, qsizetype from)
{
    const QLatin1String stem(prefix.data(), prefix.size() - 1);
    for (qsizetype p = findPrefix(t, stem, from); p >= 0; p = findPrefix(t, stem, p + 1)) {
        if (p + stem.size() < t.size()
            && (t.at(p + stem.size()) == QLatin1Char('>') || t.at(p + stem.size()) == QLatin1Char(' ')))
            return p;
    }
    return -1;
}

int convert(QString &text, QLatin1String prefix, bool toXhtml)
{
    std::vector<Edit> edits;
    const QStringView t(text);
    qsizetype a = findPrefix(t, prefix, 0);
    while (a >= 0) {
        // A tag whose ">" lies beyond the next tag of the same element is
        // skipped: that ">" belongs to the later tag. Both forms count, so
        // converting that later tag cannot bare the ">" on a second run.
        const qsizetype limit = findElement(t, prefix, a + prefix.size());
        const qsizetype next = findPrefix(t, prefix, a + prefix.size());
        const int b = FindTagEnd(t, int(a), limit < 0 ? int(t.size()) : int(limit));
        if (b >= 2) {
            // Every " /" before ">" goes, so that "<br / />" is one tag in
            // one form, and a second run finds nothing to change.
            int k = b;
            while (k - 2 > a && t.mid(k - 2, 2) == Slash)
                k -= 2;
            if (!toXhtml) {
                if (k != b)
                    edits.push_back({k, b, false});
            } else if (t.at(k - 1) == QLatin1Char('/')) {
                // "/>" without a blank is the XHTML form already.
                if (k != b)
                    edits.push_back({k, b, false});
            } else if (b - k != 2) {
                edits.push_back({k, b, true});
            }
        }
        a = next;
    }
    if (edits.empty())
        return 0;

    QString out;
    out.reserve(text.size() + (toXhtml ? qsizetype(edits.size()) * 2 : 0));
    qsizetype from = 0;
    for (const Edit &e : edits) {
        out += t.mid(from, e.from - from);
        if (e.slash)
            out += Slash;
        from = e.to;
    }
    out += t.mid(from);
    text = out;
    return int(edits.size());
}

} // namespace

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

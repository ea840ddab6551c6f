// DOCTYPE reading and writing: the declaration found ends before the html
// start tag; a row written is the row read back; writing the same row
// again changes nothing; outside the declaration and the html start tag
// (read as a browser reads them) nothing changes.
// Input: one byte picking the row, then the page.
#include "fuzzcheck.h"

#include "core/markup/doctype.h"

namespace {

QString applyRow(const QString &text, int row)
{
    kv::PlainEditBuffer buf(text);
    const kv::DocType::Location loc = kv::DocType::Find(buf.Text());
    kv::DocType::Apply(buf, loc.DeclStart, loc.DeclLength, row, kv::DocType::EncodingName(3));
    return buf.Text();
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
           || c == QLatin1Char('\f');
}

// An html start tag at p as a browser reads one: "<html" and then a blank,
// "/" or ">" ("<htmlx>" is another element).
bool htmlTagAt(QStringView t, qsizetype p)
{
    if (t.mid(p, 5).compare(QLatin1String("<html"), Qt::CaseInsensitive) != 0 || p + 5 >= t.size())
        return false;
    const QChar c = t[p + 5];
    return isBlank(c) || c == QLatin1Char('/') || c == QLatin1Char('>');
}

bool asciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Whether a tag of the markup starts at p: the text is read from its start
// as a browser reads it, passing comments ("<!--" through "-->"; one never
// closed hides nothing), declarations and other bogus comments (to the
// first ">"), start tags (a quote behind "=" holds the value; one never
// closed ends at the first ">"), end tags (to the first ">") and the text
// of script and style elements.
bool tagStartsAt(QStringView t, qsizetype p)
{
    const qsizetype n = t.size();
    auto nameEnds = [&](qsizetype k) {
        return k >= n || isBlank(t[k]) || t[k] == QLatin1Char('/') || t[k] == QLatin1Char('>');
    };
    qsizetype i = 0;
    while (i <= p) {
        i = t.indexOf(u'<', i);
        if (i < 0 || i > p)
            return false;
        if (t.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype close = t.indexOf(QLatin1String("-->"), i + 2);
            i = close < 0 ? i + 1 : close + 3;
            continue;
        }
        const bool end = i + 2 < n && t[i + 1] == QLatin1Char('/') && asciiLetter(t[i + 2]);
        if (!(i + 1 < n && asciiLetter(t[i + 1])) && !end) {
            // "<!", "<?" and "</" without a name run to the first ">".
            const bool bogus = i + 1 < n
                               && (t[i + 1] == QLatin1Char('!') || t[i + 1] == QLatin1Char('?')
                                   || t[i + 1] == QLatin1Char('/'));
            const qsizetype gt = bogus ? t.indexOf(u'>', i + 2) : -1;
            i = gt < 0 ? i + 1 : gt + 1;
            continue;
        }
        if (i == p)
            return true;
        const qsizetype open = i;
        qsizetype gt = -1;
        for (qsizetype k = i + 1; k < n; ++k) {
            if (t[k] == QLatin1Char('>')) {
                gt = k;
                break;
            }
            if (t[k] != QLatin1Char('='))
                continue;
            qsizetype j = k + 1;
            while (j < n && isBlank(t[j]))
                ++j;
            if (j < n && (t[j] == QLatin1Char('"') || t[j] == QLatin1Char('\''))) {
                const qsizetype close = t.indexOf(t[j], j + 1);
                if (close < 0) {
                    gt = t.indexOf(u'>', k);
                    break;
                }
                k = close;
            }
        }
        // An end tag ends at its first ">", as the editor and the
        // presentational conversion read it.
        if (end)
            gt = t.indexOf(u'>', open + 2);
        if (gt < 0) {
            i = open + 1;
            continue;
        }
        i = gt + 1;
        if (end)
            continue;
        // The text of a script or style element runs to its end tag.
        for (const char *raw : {"script", "style"}) {
            const QLatin1String name(raw);
            if (t.mid(open + 1, name.size()).compare(name, Qt::CaseInsensitive) != 0
                || !nameEnds(open + 1 + name.size()))
                continue;
            const QString endTag = QLatin1String("</") + name;
            auto endTagIn = [&](qsizetype from, qsizetype to) -> qsizetype {
                for (qsizetype e = t.indexOf(endTag, from, Qt::CaseInsensitive); e >= 0 && e < to;
                     e = t.indexOf(endTag, e + 1, Qt::CaseInsensitive)) {
                    if (e + endTag.size() < n && nameEnds(e + endTag.size()))
                        return e;
                }
                return -1;
            };
            const qsizetype close = endTagIn(i, n);
            if (close >= 0) {
                i = close;
                continue;
            }
            // Never closed: the editor takes its start tag for one perhaps
            // half-written, whose ">" may be a later tag's: only the quoted
            // values before it are no markup (none when one runs over an
            // end tag of the element).
            i = open + 1;
            if (endTagIn(open + 1, gt) >= 0)
                continue;
            for (qsizetype k = open + 1; k < gt; ++k) {
                if (t[k] != QLatin1Char('='))
                    continue;
                qsizetype j = k + 1;
                while (j < gt && isBlank(t[j]))
                    ++j;
                if (j >= gt || (t[j] != QLatin1Char('"') && t[j] != QLatin1Char('\'')))
                    continue;
                const qsizetype q = t.indexOf(t[j], j + 1);
                if (q < 0 || q >= gt)
                    break;
                k = q;
                i = q + 1;
            }
        }
    }
    return false;
}

// What the start tag a row writes begins with.
QString rowTagStart(int row)
{
    return kv::DocType::IsXhtmlRow(row) ? QStringLiteral("<html xmlns=") : QStringLiteral("<html lang=\"ja\"");
}

} // namespace

FUZZ_TARGET(data, size)
{
    if (size < 1)
        return 0;
    using namespace kv::DocType;
    const int row = data[0] % RowCount;
    const QString t = kv::toCrlf(fuzz::text(data + 1, size - 1));
    auto show = [&] { fuzz::printText("page", t); std::fprintf(stderr, "row %d\n", row); };

    const Location loc = Find(t);
    const qsizetype html = FindHtmlStartTag(t).start;
    FUZZ_CHECK(loc.DeclStart >= 0 && loc.DeclLength >= 0 && loc.DeclStart + loc.DeclLength <= t.size(), show());
    if (html >= 0)
        FUZZ_CHECK(loc.DeclStart + loc.DeclLength <= html, show());

    const QString once = applyRow(t, row);
    auto showOnce = [&] { show(); fuzz::printText("written", once); };

    // Outside the declaration and the html start tag nothing changes: the
    // text before the declaration stays, the declaration is the row's, and
    // what follows differs from the old text in one html start tag at most,
    // which stands in the markup (not in a comment) and is the row's tag.
    {
        const QString decl = Declaration(row, EncodingName(3));
        const qsizetype declEnd = decl.isNull() ? 0 : loc.DeclStart + loc.DeclLength;
        const QString head = decl.isNull() ? QString() : t.left(loc.DeclStart) + decl;
        FUZZ_CHECK(once.startsWith(head), showOnce());
        const QStringView oldRest = QStringView(t).mid(declEnd);
        const QStringView newRest = QStringView(once).mid(head.size());
        qsizetype same = 0;
        while (same < oldRest.size() && same < newRest.size() && oldRest[same] == newRest[same])
            ++same;
        if (same < oldRest.size() || same < newRest.size()) {
            // The changed part begins in an html start tag outside comments,
            // now the row's tag (a quoted value of the old one may hold "<").
            // "<html xmlns=" inside a quoted value of the tag is no tag.
            qsizetype tag = oldRest.left(same + 1).lastIndexOf(u'<');
            while (tag >= 0
                   && !(htmlTagAt(oldRest, tag) && newRest.mid(tag).startsWith(rowTagStart(row))
                        && tagStartsAt(t, declEnd + tag)))
                tag = tag > 0 ? oldRest.left(tag).lastIndexOf(u'<') : -1;
            const bool isTag = tag >= 0;
            FUZZ_CHECK(isTag, (showOnce(), std::fprintf(stderr, "changed from %lld\n", static_cast<long long>(declEnd + same))));
        }
    }
    if (row != RowOther && row != RowNone) {
        const Location back = Find(once);
        FUZZ_CHECK(back.Row == row, (showOnce(), std::fprintf(stderr, "read back as row %d\n", back.Row)));
    }
    // Removing one declaration may bare another one behind it, or join the
    // text around it into markup: an html start tag, another tag that may
    // take the html tag into its attributes ("<<!DOCTYPE>a"), a comment's
    // opener or closer.
    const QString joined = t.left(loc.DeclStart) + t.mid(loc.DeclStart + loc.DeclLength);
    bool joins = false;
    for (qsizetype p = std::max<qsizetype>(0, loc.DeclStart - 4); p < loc.DeclStart; ++p)
        joins = joins || QStringView(joined).mid(p, 5).compare(QLatin1String("<html"), Qt::CaseInsensitive) == 0;
    for (qsizetype p = std::max<qsizetype>(0, loc.DeclStart - 3); p < loc.DeclStart; ++p) {
        const QStringView at = QStringView(joined).mid(p);
        joins = joins || (at.startsWith(QLatin1String("<!--")) && p + 4 > loc.DeclStart)
                || (at.startsWith(QLatin1String("-->")) && p + 3 > loc.DeclStart);
    }
    if (loc.DeclStart > 0 && loc.DeclStart < joined.size() && joined[loc.DeclStart - 1] == QLatin1Char('<')) {
        const QChar c = joined[loc.DeclStart];
        joins = joins || asciiLetter(c) || c == QLatin1Char('/') || c == QLatin1Char('!') || c == QLatin1Char('?');
    }
    if (row == RowNone
        && (joins || Find(once).DeclLength > 0
            || once.count(QLatin1String("<html"), Qt::CaseInsensitive)
                   != t.count(QLatin1String("<html"), Qt::CaseInsensitive)))
        return 0;
    const QString twice = applyRow(once, row);
    FUZZ_CHECK(twice == once, (showOnce(), fuzz::printText("written twice", twice)));
    return 0;
}

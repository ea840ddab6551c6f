#include "core/text/tagscan.h"

namespace kv {

namespace {

// FindTagEnd; with `unclosedQuote` false a quote never closed before the
// limit gives -1 instead of the first ">".
int tagEnd(QStringView text, int from, int limit, bool unclosedQuote)
{
    const int end = limit < 0 ? int(text.size()) : qMin(limit, int(text.size()));
    for (int i = qMax(from, 0); i < end; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('>'))
            return i;
        if (c != QLatin1Char('='))
            continue;
        int j = i + 1;
        while (j < end && IsMarkupBlank(text.at(j)))
            ++j;
        if (j >= end || (text.at(j) != QLatin1Char('"') && text.at(j) != QLatin1Char('\'')))
            continue;
        const int close = int(text.mid(j + 1, end - j - 1).indexOf(text.at(j)));
        if (close < 0) {
            if (!unclosedQuote)
                return -1;
            const int gt = int(text.mid(i, end - i).indexOf(QLatin1Char('>')));
            return gt < 0 ? -1 : i + gt;
        }
        i = j + 1 + close;
    }
    return -1;
}

// Behind the last closed quoted value of the tag text[p, end), read as
// FindTagEnd reads it; p + 1 when it has none.
int behindQuotedValues(QStringView text, int p, int end)
{
    end = qMin(end, int(text.size()));
    int behind = p + 1;
    for (int i = p + 1; i < end; ++i) {
        if (text.at(i) != QLatin1Char('='))
            continue;
        int j = i + 1;
        while (j < end && IsMarkupBlank(text.at(j)))
            ++j;
        if (j >= end || (text.at(j) != QLatin1Char('"') && text.at(j) != QLatin1Char('\'')))
            continue;
        const int close = int(text.mid(j + 1, end - j - 1).indexOf(text.at(j)));
        if (close < 0)
            break;
        i = j + 1 + close;
        behind = i + 1;
    }
    return behind;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

const Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// Whether the "<" at p opens the element `name` (a blank, "/" or ">"
// follows the name).
bool opensElement(QStringView t, int p, QLatin1String name)
{
    const int after = p + 1 + int(name.size());
    if (after >= t.size() || t.mid(p + 1, name.size()).compare(name, CI) != 0)
        return false;
    const QChar c = t[after];
    return IsMarkupBlank(c) || c == QLatin1Char('>') || c == QLatin1Char('/');
}

// Where the markup goes on after the "<" at p: behind a comment, behind
// the text of a script or style element (at its end tag), or behind a
// start tag (its attribute values are no markup), when the "<" opens one
// that is closed; otherwise right after the "<".
int markupAfter(QStringView t, int p, int to)
{
    if (t.mid(p, 4) == QLatin1String("<!--")) {
        // "<!-->" and "<!--->" are whole (empty) comments.
        const int close = int(t.left(to).indexOf(QLatin1String("-->"), p + 2));
        return close < 0 ? p + 1 : close + 3;
    }
    for (QLatin1String raw : {QLatin1String("script"), QLatin1String("style")}) {
        if (!opensElement(t, p, raw))
            continue;
        const int gt = FindTagEnd(t, p, to);
        if (gt < 0)
            return p + 1;
        const QLatin1String endTag = raw.size() == 6 ? QLatin1String("</script") : QLatin1String("</style");
        const int close = FindEndTag(t, endTag, gt + 1, to);
        if (close >= 0)
            return close;
        // Never closed: its text hides nothing, nor does its start tag,
        // which may be half-written ("<style type=\"text/css\"" and no
        // ">"); only its quoted values are no markup. A value running over
        // an end tag of the element is a quote left open, and hides nothing.
        if (FindEndTag(t, endTag, p + 1, gt) >= 0)
            return p + 1;
        return behindQuotedValues(t, p, gt);
    }
    if (p + 1 < to && isAsciiLetter(t[p + 1])) {
        const int gt = FindTagEnd(t, p, to);
        // A start tag never closed hides nothing but its closed quoted
        // values: a tag written in one is the value's text.
        return gt < 0 ? behindQuotedValues(t, p, to) : gt + 1;
    }
    // An end tag runs to its ">": "</a<style>" is no style element.
    if (p + 2 < to && t[p + 1] == QLatin1Char('/') && isAsciiLetter(t[p + 2])) {
        const int gt = int(t.left(to).indexOf(QLatin1Char('>'), p + 2));
        return gt < 0 ? p + 1 : gt + 1;
    }
    // A declaration ("<!DOCTYPE", "<![CDATA["), "<?" and "</" without a
    // name are bogus comments: each runs to the first ">", quotes or not,
    // so "<!--" or a tag written inside is its text. One never closed
    // hides nothing.
    if (p + 1 < to && (t[p + 1] == QLatin1Char('!') || t[p + 1] == QLatin1Char('?') || t[p + 1] == QLatin1Char('/'))) {
        const int gt = int(t.left(to).indexOf(QLatin1Char('>'), p + 2));
        return gt < 0 ? p + 1 : gt + 1;
    }
    return p + 1;
}

// Whether the needle starts with a character that only matches itself,
// ignoring case: an ASCII character that is no letter.
bool startsWithCaseless(QLatin1String needle)
{
    if (needle.size() < 2)
        return false;
    const char c = needle.latin1()[0];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c > 0 && !letter;
}

} // namespace

int IndexOfNoCase(QStringView t, QLatin1String needle, int from)
{
    if (from < 0 || from > t.size() || !startsWithCaseless(needle))
        return int(t.indexOf(needle, from, CI));
    const QChar first(QLatin1Char(needle.latin1()[0]));
    const QLatin1String rest = needle.mid(1);
    const qsizetype n = needle.size();
    for (qsizetype p = t.indexOf(first, from); p >= 0 && p + n <= t.size(); p = t.indexOf(first, p + 1)) {
        if (t.mid(p + 1, n - 1).compare(rest, CI) == 0)
            return int(p);
    }
    return -1;
}

int LastIndexOfNoCase(QStringView t, QLatin1String needle, int from)
{
    if (from < 0 || from >= t.size() || !startsWithCaseless(needle))
        return int(t.lastIndexOf(needle, from, CI));
    const char16_t first = char16_t(uchar(needle.latin1()[0]));
    const QLatin1String rest = needle.mid(1);
    const qsizetype n = needle.size();
    const char16_t *const d = t.utf16();
    qsizetype p = qMin(qsizetype(from), t.size() - n);
    while (p >= 0) {
        // Blocks without the first character are passed over whole: the
        // test of a block has no early exit, so the compiler vectorises it.
        constexpr qsizetype block = 32;
        if (p + 1 >= block) {
            const char16_t *b = d + p + 1 - block;
            char16_t hits = 0;
            for (qsizetype k = 0; k < block; ++k)
                hits |= char16_t(b[k] == first);
            if (!hits) {
                p -= block;
                continue;
            }
        }
        if (d[p] == first && t.mid(p + 1, n - 1).compare(rest, CI) == 0)
            return int(p);
        --p;
    }
    return -1;
}

bool IsMarkupBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
           || c == QLatin1Char('\n') || c == QLatin1Char('\f');
}


int FindTagEnd(QStringView text, int from, int limit)
{
    return tagEnd(text, from, limit, true);
}

int FindClosedTagEnd(QStringView text, int from, int limit)
{
    return tagEnd(text, from, limit, false);
}

void KeepTagEndApart(QString &tagText)
{
    if (tagText.endsWith(QLatin1String("--")) || tagText.endsWith(QLatin1String("--!")))
        tagText += QLatin1Char(' ');
}

QList<TagAttribute> ScanTagAttributes(QStringView tag)
{
    QList<TagAttribute> out;
    const int n = int(tag.size());
    auto endsName = [](QChar c) {
        return IsMarkupBlank(c) || c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('/');
    };
    int i = 0;
    while (i < n) {
        const QChar c = tag[i];
        if (IsMarkupBlank(c) || c == QLatin1Char('>') || c == QLatin1Char('/')) {
            ++i;
            continue;
        }
        TagAttribute a;
        a.nameStart = i;
        a.lead = (i > 0 && IsMarkupBlank(tag[i - 1])) ? i - 1 : i;
        // A name may begin with "=", as browsers read it.
        ++i;
        while (i < n && !endsName(tag[i]))
            ++i;
        a.nameEnd = a.end = i;
        int j = i;
        while (j < n && IsMarkupBlank(tag[j]))
            ++j;
        if (j < n && tag[j] == QLatin1Char('=')) {
            a.hasValue = true;
            a.equals = j;
            ++j;
            while (j < n && IsMarkupBlank(tag[j]))
                ++j;
            if (j < n && (tag[j] == QLatin1Char('"') || tag[j] == QLatin1Char('\''))) {
                a.quote = tag[j];
                a.valueStart = j + 1;
                const int close = int(tag.indexOf(a.quote, j + 1));
                a.closed = close >= 0;
                a.valueEnd = a.closed ? close : n;
                a.end = a.closed ? close + 1 : n;
            } else {
                a.valueStart = j;
                while (j < n && !IsMarkupBlank(tag[j]) && tag[j] != QLatin1Char('>'))
                    ++j;
                a.valueEnd = a.end = j;
            }
            i = a.end;
        }
        out.append(a);
    }
    return out;
}

namespace {
// Calls found(p) for every "<" + tag in the markup of text[from, to), in
// order, until it returns true; the last p it was called for, or -1.
template <class Found>
int scanMarkup(QStringView text, QStringView tag, int from, int to, Found found)
{
    to = to < 0 ? int(text.size()) : qMin(to, int(text.size()));
    const int len = int(tag.size()) + 1;
    int hit = -1;
    for (int p = int(text.indexOf(QLatin1Char('<'), qMax(from, 0))); p >= 0 && p + len <= to;
         p = int(text.indexOf(QLatin1Char('<'), markupAfter(text, p, to)))) {
        if (text.mid(p + 1, tag.size()).compare(tag, CI) == 0) {
            hit = p;
            if (found(p))
                break;
        }
    }
    return hit;
}
} // namespace

int FindEndTag(QStringView text, QLatin1String endTag, int from, int to)
{
    const QStringView t = to < 0 ? text : text.left(qMin(to, int(text.size())));
    for (int p = IndexOfNoCase(t, endTag, from); p >= 0; p = IndexOfNoCase(t, endTag, p + 1)) {
        const int after = p + int(endTag.size());
        if (after < t.size()
            && (IsMarkupBlank(t[after]) || t[after] == QLatin1Char('>') || t[after] == QLatin1Char('/')))
            return p;
    }
    return -1;
}

int FindMarkupTag(QStringView text, QStringView tag, int from, int to)
{
    return scanMarkup(text, tag, from, to, [](int) { return true; });
}

int FindLastMarkupTag(QStringView text, QStringView tag, int from, int to)
{
    return scanMarkup(text, tag, from, to, [](int) { return false; });
}

int FindMarkupElement(QStringView text, QStringView name, int from, int to)
{
    // The markup goes on behind a tag of a longer name: what its
    // attribute values hold is no tag.
    const int after = int(name.size()) + 1;
    bool element = false;
    const int p = scanMarkup(text, name, from, to, [&](int at) {
        const QChar c = at + after < text.size() ? text[at + after] : QChar();
        element = IsMarkupBlank(c) || c == QLatin1Char('>') || c == QLatin1Char('/');
        return element;
    });
    return element ? p : -1;
}

int FindOpenStartTag(QStringView text, int at)
{
    at = qMin(at, int(text.size()));
    for (int p = int(text.indexOf(QLatin1Char('<'))); p >= 0 && p + 1 < at;
         p = int(text.indexOf(QLatin1Char('<'), markupAfter(text, p, at)))) {
        if (isAsciiLetter(text[p + 1]) && tagEnd(text, p, at, false) < 0)
            return p;
    }
    return -1;
}

int FindOpenMarkup(QStringView text, int at)
{
    at = qMin(at, int(text.size()));
    for (int p = int(text.indexOf(QLatin1Char('<'))); p >= 0 && p + 1 < at;
         p = int(text.indexOf(QLatin1Char('<'), markupAfter(text, p, at)))) {
        const QChar c = text[p + 1];
        if (isAsciiLetter(c)) {
            if (tagEnd(text, p, at, false) < 0)
                return p;
        } else if ((c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('!'))
                   && text.mid(p, 4) != QLatin1String("<!--")) {
            // Comments left open are the caller's to judge: "-->" ends
            // them, not ">".
            if (text.left(at).indexOf(QLatin1Char('>'), p + 2) < 0)
                return p;
        }
    }
    return -1;
}

} // namespace kv

#include "core/css/roundtrip.h"

#include "core/css/stylescanner.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kv {

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
        || c == QLatin1Char('\f') || c == QChar(0x3000);
}

// Runs of blanks inside a word as one blank.
QString foldBlanks(const QString &word)
{
    QString out;
    out.reserve(word.size());
    bool blank = false;
    for (const QChar c : word) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty())
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

bool isComment(const QString &w) { return w.startsWith(QLatin1String("/*")); }

// A word as compared when normalisations are allowed: keywords in lower
// case, function names too (never what stands inside parentheses or
// quotes); a rectangle without its commas when that is allowed.
QString looseKey(const QString &w, unsigned allowed, bool read)
{
    if (isComment(w))
        return w;
    const qsizetype open = w.indexOf(QLatin1Char('('));
    const bool quoted = w.contains(QLatin1Char('"')) || w.contains(QLatin1Char('\''));
    if (open < 0)
        return quoted ? w : w.toLower();
    QString key = w.left(open).toLower() + w.mid(open);
    if (read && (allowed & RectWithoutCommas) && key.startsWith(QLatin1String("rect("))) {
        key.replace(QLatin1Char(','), QLatin1Char(' '));
        key = foldBlanks(key);
        key.replace(QLatin1String("( "), QLatin1String("("));
        key.replace(QLatin1String(" )"), QLatin1String(")"));
    }
    return key;
}

// The words of a value read (`read`) or composed, as compared when
// normalisations are allowed.
QStringList looseWords(const QString &value, unsigned allowed, bool read)
{
    QStringList out;
    for (const QString &w : RoundTripWords(value)) {
        const QString k = looseKey(w, allowed, read);
        if ((allowed & DropNormal) && k == QLatin1String("normal"))
            continue;
        out << k;
    }
    return out;
}

// The words of a value, "normal" left out where that is allowed, each as
// written.
QStringList wordsAsWritten(const QString &value, unsigned allowed)
{
    QStringList out;
    for (const QString &w : RoundTripWords(value))
        if (!(allowed & DropNormal) || looseKey(w, allowed, false) != QLatin1String("normal"))
            out << w;
    return out;
}

// Two words alike as compared ("to" and "tO"): which of them went where
// cannot be told, so such a value may not be taken apart and put together
// again. A comma or a slash is no part.
bool hasTwins(const QStringList &loose)
{
    for (qsizetype i = 0; i < loose.size(); ++i) {
        const QString &w = loose.at(i);
        if (w != QLatin1String(",") && w != QLatin1String("/") && loose.indexOf(w, i + 1) > 0)
            return true;
    }
    return false;
}

// A word whose meaning no editor can see: a custom property or a value
// computed by the browser may stand for several parts, a keyword of every
// property stands alone, a comment is no part. Around such a word no part
// may be moved or repeated.
bool isOpaque(const QString &word)
{
    static const QStringList wide{QStringLiteral("inherit"), QStringLiteral("initial"), QStringLiteral("unset"),
                                  QStringLiteral("revert"), QStringLiteral("revert-layer")};
    static const QStringList functions{QStringLiteral("var("), QStringLiteral("env("), QStringLiteral("calc("),
                                       QStringLiteral("min("), QStringLiteral("max("), QStringLiteral("clamp(")};
    const QString w = word.toLower();
    if (isComment(w) || wide.contains(w))
        return true;
    return std::any_of(functions.begin(), functions.end(), [&w](const QString &f) {
        const qsizetype at = w.indexOf(f);
        return at == 0 || (at > 0 && !w.at(at - 1).isLetterOrNumber() && w.at(at - 1) != QLatin1Char('-'));
    });
}

// One to three sides written out as four: right and bottom from top, left
// from right.
QStringList fourSides(const QStringList &w)
{
    QStringList s = w;
    while (s.size() < 4) {
        const int side = int(s.size());
        s << s.at(side == 3 ? 1 : 0);
    }
    return s;
}

// A part that repeats one word for both rows stands for that word; a comma
// or a slash is no row.
bool isRepeatedRow(const QStringList &part)
{
    return part.size() == 2 && part.first() == part.last() && part.first() != QLatin1String(",")
        && part.first() != QLatin1String("/");
}

// True when the parts, each a run of words, stand in the words read as
// runs that do not overlap and together hold every word read.
bool partsCoverRead(const QStringList &read, std::vector<QStringList> parts, bool repeatForBoth)
{
    if (repeatForBoth)
        for (QStringList &p : parts)
            if (isRepeatedRow(p))
                p.removeLast();
    std::vector<bool> used(size_t(read.size()), false);
    std::function<bool(size_t)> place = [&](size_t p) -> bool {
        if (p == parts.size())
            return std::all_of(used.begin(), used.end(), [](bool u) { return u; });
        const QStringList &part = parts[p];
        for (qsizetype start = 0; start + part.size() <= read.size(); ++start) {
            bool fits = true;
            for (qsizetype i = 0; i < part.size() && fits; ++i)
                fits = !used[size_t(start + i)] && read.at(start + i) == part.at(i);
            if (!fits)
                continue;
            for (qsizetype i = 0; i < part.size(); ++i)
                used[size_t(start + i)] = true;
            if (place(p + 1))
                return true;
            for (qsizetype i = 0; i < part.size(); ++i)
                used[size_t(start + i)] = false;
        }
        return false;
    };
    return place(0);
}

// A comma parts layers (and a font's families), a slash binds the words
// beside it: a reordering keeps every word between the same commas and
// every slash between the same two words, or a part of one layer would be
// moved into another.
bool joinsKept(const QStringList &read, const QStringList &composed)
{
    auto layers = [](const QStringList &words) {
        std::vector<QStringList> out(1);
        for (const QString &w : words) {
            if (w == QLatin1String(","))
                out.emplace_back();
            else if (!out.back().contains(w))
                out.back() << w;
        }
        for (QStringList &l : out)
            l.sort();
        return out;
    };
    if (layers(read) != layers(composed))
        return false;
    auto at = [](const QStringList &words, qsizetype i) {
        return i < 0 || i >= words.size() ? QString() : words.at(i);
    };
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (read.at(i) != QLatin1String("/"))
            continue;
        bool found = false;
        for (qsizetype j = 0; j < composed.size() && !found; ++j)
            found = composed.at(j) == QLatin1String("/") && at(composed, j - 1) == at(read, i - 1)
                    && at(composed, j + 1) == at(read, i + 1);
        if (!found)
            return false;
    }
    return true;
}

// RoundTripWords; *open tells whether a quote, comment or parenthesis runs
// to the end.
QStringList splitWords(const QString &value, bool *open)
{
    QStringList words;
    QString word;
    int depth = 0;
    QChar quote;
    auto flush = [&] {
        if (!word.isEmpty())
            words << foldBlanks(word);
        word.clear();
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (!quote.isNull()) {
            word += c;
            if (c == QLatin1Char('\\') && i + 1 < value.size())
                word += value.at(++i);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        // Within parentheses "/*" opens no comment, as the shorthand
        // readers have it: a quote there runs on, and the value is kept.
        if (depth == 0 && c == QLatin1Char('/') && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = value.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? value.size() : end + 2;
            if (end < 0 && open)
                *open = true;
            flush();
            word = value.mid(i, stop - i);
            flush();
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            word += c;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && depth > 0) {
            --depth;
        } else if (depth == 0 && isBlank(c)) {
            flush();
            continue;
        } else if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char('/'))) {
            flush();
            words << QString(c);
            continue;
        }
        word += c;
    }
    flush();
    if (open && (!quote.isNull() || depth > 0))
        *open = true;
    return words;
}

// Whether a string, comment, url( or bracket is left open in the value,
// as the style-sheet scanner reads it or as the words are split: a
// half-written value cannot be taken apart and put together the same.
bool leftOpen(const QString &value)
{
    if (StyleScanner::leftOpen(value))
        return true;
    bool open = false;
    splitWords(value, &open);
    return open;
}
} // namespace

QStringList RoundTripWords(const QString &value)
{
    return splitWords(value, nullptr);
}

RoundTrip CompareRoundTrip(const QString &read, const QString &composed, const QStringList &parts,
                           unsigned allowed)
{
    const QStringList words = RoundTripWords(read);
    if (words == RoundTripWords(composed))
        return RoundTrip::Same;
    if (leftOpen(read) || std::any_of(words.begin(), words.end(), isOpaque))
        return RoundTrip::Lossy;
    const QStringList r = looseWords(read, allowed, true);
    const QStringList c = looseWords(composed, allowed, false);
    const bool twins = hasTwins(r);
    if (r == c) {
        if (!twins)
            return RoundTrip::Normalised;
        // Alike words may only change case where they stand.
        const QStringList rw = wordsAsWritten(read, allowed);
        const QStringList cw = wordsAsWritten(composed, allowed);
        for (qsizetype i = 0; i < cw.size(); ++i)
            if (i >= rw.size() || (cw.at(i) != rw.at(i) && cw.at(i) != r.at(i)))
                return RoundTrip::Lossy;
        return RoundTrip::Normalised;
    }
    // A slash or a comma joins words: they are no sides and no rows.
    const bool joined = r.contains(QStringLiteral("/")) || r.contains(QStringLiteral(","));
    if ((allowed & RepeatSides) && !joined && !r.isEmpty() && r.size() < 4 && c.size() == 4 && fourSides(r) == c)
        return RoundTrip::Normalised;
    if ((allowed & RepeatForBoth) && !joined && r.size() == 1 && c == QStringList{r.first(), r.first()})
        return RoundTrip::Normalised;
    if ((allowed & ReorderParts) && !twins) {
        std::vector<QStringList> runs;
        for (const QString &p : parts) {
            const QStringList w = looseWords(p, allowed, false);
            if (!w.isEmpty())
                runs.push_back(w);
        }
        qsizetype repeated = 0;
        if (allowed & RepeatForBoth)
            for (const QStringList &w : runs)
                repeated += isRepeatedRow(w);
        if (!runs.empty() && c.size() == r.size() + repeated
            && partsCoverRead(r, runs, allowed & RepeatForBoth) && joinsKept(r, c))
            return RoundTrip::Normalised;
    }
    return RoundTrip::Lossy;
}

bool RoundTripGuard::keeps(const QString &composed, const QStringList &parts) const
{
    if (m_read.trimmed().isEmpty())
        return false;
    return CompareRoundTrip(m_read, composed, parts, m_allowed) != RoundTrip::Normalised;
}

bool RoundTripGuard::loses(const QString &composed, const QStringList &parts) const
{
    if (m_read.trimmed().isEmpty())
        return false;
    // A word no editor can see into is never taken apart whole, even when
    // it was written back where it stood.
    const QStringList words = RoundTripWords(m_read);
    return std::any_of(words.begin(), words.end(), isOpaque)
        || CompareRoundTrip(m_read, composed, parts, m_allowed) == RoundTrip::Lossy;
}

} // namespace kv

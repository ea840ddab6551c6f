/*
 * Takes a shorthand value apart piece by piece while remembering where each piece stood in the
 * text first given. The working text and a list of origins run in step, one entry per character,
 * and each cut shortens both, so whatever is left still knows its first place. The searches
 * rebuild a mask of quotes, parentheses and comments from the current text, find a word or
 * function outside them and hand it to removeAt, which records its place before erasing it. That
 * record covers only the latest cut, so a caller must copy it before taking the next part.
 */
#include "core/values/shorthandreader.h"

#include <algorithm>

namespace kv {

bool IsShorthandBlank(QChar c)
{
    // CSS white space (a browser reads "no-repeat<FF>fixed" as two words)
    // and the ideographic space of Japanese input.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QLatin1Char('\f') || c == QChar(0x3000);
}

void ShorthandText::setText(const QString &text)
{
    m_text = text;
    m_origin.resize(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i)
        m_origin[size_t(i)] = i;
    m_lastTaken.clear();
}

// Out-of-range arguments are clamped, so a cut past the end takes nothing and leaves the
// last-taken place empty. The blanks around the part stay: taking "red" from "a red b" records
// start 2, length 3, and leaves "a  b" with origins 0, 1, 5, 6.
QString ShorthandText::removeAt(qsizetype pos, qsizetype length)
{
    pos = qBound(qsizetype(0), pos, m_text.size());
    length = qBound(qsizetype(0), length, m_text.size() - pos);
    // Must come before the erasing below, since the origins go away with the characters.
    m_lastTaken = spansOf(pos, length);
    const QString taken = m_text.mid(pos, length);
    m_text.remove(pos, length);
    m_origin.erase(m_origin.begin() + pos, m_origin.begin() + pos + length);
    return taken;
}

void ShorthandText::appendMark(QChar c)
{
    m_text += c;
    m_origin.push_back(-1);
}

// Unlike removeAt, leaves the last-taken place alone, so a mark can be chopped off without losing
// it.
void ShorthandText::chop(qsizetype n)
{
    n = qBound(qsizetype(0), n, m_text.size());
    m_text.chop(n);
    m_origin.resize(m_origin.size() - size_t(n));
}

void ShorthandText::trim()
{
    qsizetype end = m_text.size();
    while (end > 0 && m_text.at(end - 1).isSpace())
        --end;
    chop(m_text.size() - end);
    qsizetype start = 0;
    while (start < m_text.size() && m_text.at(start).isSpace())
        ++start;
    // removeAt overwrites the last-taken place even when it cuts nothing; trimming is no taking,
    // so the place is put back.
    const TextSpans kept = m_lastTaken;
    removeAt(0, start);
    m_lastTaken = kept;
}

// Walks the range and closes a span wherever the origins stop being consecutive. With "red" taken
// out of "a red b", the rest gives two spans, start 0 and start 6, each of length 1. `pos` must
// not be negative; an end past the text is cut off.
TextSpans ShorthandText::spansOf(qsizetype pos, qsizetype length) const
{
    TextSpans out;
    std::vector<bool> comment;
    freeMask(&comment);
    auto close = [&](qsizetype from, qsizetype to) {
        // Blanks at the ends of a stretch belong to no part.
        while (from < to && IsShorthandBlank(m_text.at(from)))
            ++from;
        while (to > from && IsShorthandBlank(m_text.at(to - 1)))
            --to;
        if (from < to)
            out.push_back({m_origin[size_t(from)], m_origin[size_t(to - 1)] - m_origin[size_t(from)] + 1});
    };
    qsizetype from = -1;
    for (qsizetype i = pos; i < pos + length && i < m_text.size(); ++i) {
        // A mark has no place, and a comment is no part's.
        if (m_origin[size_t(i)] < 0 || comment[size_t(i)]) {
            if (from >= 0)
                close(from, i);
            from = -1;
            continue;
        }
        // An open stretch means the character before was counted too, so i - 1 lies within the
        // range and is no mark.
        if (from >= 0 && m_origin[size_t(i)] != m_origin[size_t(i - 1)] + 1) {
            close(from, i);
            from = -1;
        }
        if (from < 0)
            from = i;
    }
    if (from >= 0)
        close(from, std::min(pos + length, m_text.size()));
    return out;
}

// Looks forward first, past marks, then back for the last character with a place, giving the
// position just after it; 0 when nothing with a place is left.
qsizetype ShorthandText::originOf(qsizetype pos) const
{
    for (qsizetype i = pos; i < m_text.size(); ++i)
        if (m_origin[size_t(i)] >= 0)
            return m_origin[size_t(i)];
    for (qsizetype i = std::min(pos, m_text.size()) - 1; i >= 0; --i)
        if (m_origin[size_t(i)] >= 0)
            return m_origin[size_t(i)] + 1;
    return 0;
}

const QString &ShorthandText::defaultSeparators()
{
    // The same blanks as IsShorthandBlank, plus "/" and ",": a change to one belongs in the other,
    // or takeWord and wordSpans would part words differently.
    static const QString s = QStringLiteral(" \t\n\r\f/,") + QChar(0x3000);
    return s;
}

std::vector<bool> ShorthandText::freeMask(std::vector<bool> *comment) const
{
    std::vector<bool> mask(size_t(m_text.size()), true);
    if (comment)
        comment->assign(size_t(m_text.size()), false);
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (!quote.isNull()) {
            mask[size_t(i)] = false;
            if (c == quote)
                quote = QChar();
        } else if (depth == 0 && c == QLatin1Char('/') && i + 1 < m_text.size()
                   && m_text.at(i + 1) == QLatin1Char('*')) {
            // A comment is no part of the value: nothing is read inside it.
            const qsizetype end = m_text.indexOf(QLatin1String("*/"), i + 2);
            // A comment left open runs to the end of the text.
            const qsizetype stop = end < 0 ? m_text.size() : end + 2;
            for (qsizetype k = i; k < stop; ++k) {
                mask[size_t(k)] = false;
                if (comment)
                    (*comment)[size_t(k)] = true;
            }
            i = stop - 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            mask[size_t(i)] = false;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            mask[size_t(i)] = false;
        } else if (c == QLatin1Char(')') && depth > 0) {
            --depth;
            mask[size_t(i)] = false;
        } else if (depth > 0) {
            mask[size_t(i)] = false;
        }
    }
    return mask;
}

// Looks at the character alone, not the mask. A comment therefore bounds a word through its own
// "/", but only when "/" is among the separators.
bool ShorthandText::isBoundary(qsizetype pos, const QString &separators) const
{
    return pos < 0 || pos >= m_text.size() || separators.contains(m_text.at(pos));
}

bool ShorthandText::takeWord(const QString &word, const QString &separators)
{
    const qsizetype n = word.size();
    // An empty word would match without removing anything, and a caller that repeats until false
    // would never stop.
    if (n == 0)
        return false;
    const std::vector<bool> mask = freeMask();
    for (qsizetype i = 0; i + n <= m_text.size(); ++i) {
        if (!isBoundary(i - 1, separators) || !isBoundary(i + n, separators))
            continue;
        bool free = true;
        for (qsizetype k = i; k < i + n && free; ++k)
            free = mask[size_t(k)];
        if (free && QStringView(m_text).mid(i, n).compare(word, Qt::CaseInsensitive) == 0) {
            removeAt(i, n);
            return true;
        }
    }
    return false;
}

// `open` must be at a "(", which the count starts from. In "rgb(var(--a))" with open 3, the depth
// goes to 2 at 7, back to 1 at 11, and 12 is returned.
qsizetype ClosingParenthesis(QStringView t, qsizetype open)
{
    QChar quote;
    int depth = 0;
    for (qsizetype j = open; j < t.size(); ++j) {
        const QChar c = t.at(j);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return j;
        }
    }
    return -1;
}

QString ShorthandText::takeFunction(const QString &name)
{
    const qsizetype n = name.size();
    const std::vector<bool> mask = freeMask();
    for (qsizetype i = 0; i + n < m_text.size(); ++i) {
        // The "(" must follow the name directly, so "rgb" does not match "rgba(".
        if (!mask[size_t(i)] || !isBoundary(i - 1, defaultSeparators()) || m_text.at(i + n) != QLatin1Char('(')
            || QStringView(m_text).mid(i, n).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype close = ClosingParenthesis(m_text, i + n);
        // The first match decides: if it is never closed, no later one is tried and the text stays
        // whole.
        return close < 0 ? QString() : removeAt(i, close - i + 1);
    }
    return QString();
}

std::vector<ShorthandText::Span> ShorthandText::wordSpans() const
{
    std::vector<Span> spans;
    std::vector<bool> comment;
    const std::vector<bool> mask = freeMask(&comment);
    qsizetype start = -1;
    // Runs one step past the last character so that a word reaching the end is closed as well.
    for (qsizetype i = 0; i <= m_text.size(); ++i) {
        // A comment parts words as a blank does and is no word itself.
        const bool blank = i == m_text.size() || comment[size_t(i)]
                           || (mask[size_t(i)] && IsShorthandBlank(m_text.at(i)));
        if (blank) {
            if (start >= 0)
                spans.push_back({start, i - start});
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return spans;
}

QString ShorthandText::takeHashWord()
{
    return takeWordIf([](const QString &w) { return w.startsWith(QLatin1Char('#')); });
}

// Words are offered from left to right and the search stops at the first accepted, so a predicate
// that is true only once takes the first word. The spans no longer fit the text after a cut, hence
// the return straight after it.
QString ShorthandText::takeWordIf(const std::function<bool(const QString &)> &accept)
{
    for (const Span &s : wordSpans()) {
        const QString w = m_text.mid(s.start, s.length);
        if (accept(w)) {
            removeAt(s.start, s.length);
            return w;
        }
    }
    return QString();
}

QStringList ShorthandText::words() const
{
    QStringList out;
    for (const Span &s : wordSpans())
        out << m_text.mid(s.start, s.length);
    return out;
}

qsizetype ShorthandText::indexOfFree(QChar c) const
{
    const std::vector<bool> mask = freeMask();
    for (qsizetype i = 0; i < m_text.size(); ++i)
        if (mask[size_t(i)] && m_text.at(i) == c)
            return i;
    return -1;
}

qsizetype ShorthandText::indexOfFreeBlank(qsizetype from) const
{
    const std::vector<bool> mask = freeMask();
    for (qsizetype i = std::max(from, qsizetype(0)); i < m_text.size(); ++i)
        if (mask[size_t(i)] && IsShorthandBlank(m_text.at(i)))
            return i;
    return -1;
}

qsizetype ShorthandText::lastIndexOfFree(QChar c) const
{
    const std::vector<bool> mask = freeMask();
    for (qsizetype i = m_text.size(); i-- > 0;)
        if (mask[size_t(i)] && m_text.at(i) == c)
            return i;
    return -1;
}

} // namespace kv

/*
 * Takes a shorthand value apart by cutting recognised pieces out of one working text. Each
 * successful take shortens that text, so the order of the caller's takes decides what later ones
 * can find, and the leftovers are read with words(). freeMask marks the characters outside quotes
 * and parentheses. It is computed anew for each search, because a removal shifts the positions.
 */
#include "core/shorthandreader.h"

namespace kv {

bool IsShorthandBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

const QString &ShorthandText::defaultSeparators()
{
    static const QString s = QStringLiteral(" \t/,") + QChar(0x3000);
    return s;
}

// In a "b" c(d) the a, the c and the blanks are free; the quotes, the parentheses and what they
// enclose are not. An unclosed quote or parenthesis covers everything to the end, while a stray
// ")" stays free.
std::vector<bool> ShorthandText::freeMask() const
{
    std::vector<bool> mask(size_t(m_text.size()), true);
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        // Quotes are tested first, so a parenthesis inside them does not change the depth.
        if (!quote.isNull()) {
            mask[size_t(i)] = false;
            if (c == quote)
                quote = QChar();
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

bool ShorthandText::isBoundary(qsizetype pos, const QString &separators) const
{
    // Both ends of the text bound a word; a caller that does not want this has to put a character
    // there, as ReadFont does.
    return pos < 0 || pos >= m_text.size() || separators.contains(m_text.at(pos));
}

bool ShorthandText::takeWord(const QString &word, const QString &separators)
{
    const qsizetype n = word.size();
    // An empty word would match at the first boundary without removing anything, and a loop over
    // takeWord would not end.
    if (n == 0)
        return false;
    const std::vector<bool> mask = freeMask();
    for (qsizetype i = 0; i + n <= m_text.size(); ++i) {
        // The hyphen is not a default separator, so "repeat" is not found in "no-repeat".
        if (!isBoundary(i - 1, separators) || !isBoundary(i + n, separators))
            continue;
        bool free = true;
        for (qsizetype k = i; k < i + n && free; ++k)
            free = mask[size_t(k)];
        if (free && QStringView(m_text).mid(i, n).compare(word, Qt::CaseInsensitive) == 0) {
            // The separators around the word stay: "red repeat blue" leaves two blanks between the
            // colours, which wordSpans passes over.
            m_text.remove(i, n);
            return true;
        }
    }
    return false;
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
        QChar quote;
        int depth = 0;
        // Starts on the "(" itself, so the depth is 1 before the content. From "url(a.gif) red"
        // the span "url(a.gif)" is returned and " red" remains.
        for (qsizetype j = i + n; j < m_text.size(); ++j) {
            const QChar c = m_text.at(j);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')') && --depth == 0) {
                const QString span = m_text.mid(i, j - i + 1);
                m_text.remove(i, j - i + 1);
                return span;
            }
        }
        // Never closed: the text is left as it was and the search ends here.
        return QString();
    }
    return QString();
}

std::vector<ShorthandText::Span> ShorthandText::wordSpans() const
{
    std::vector<Span> spans;
    const std::vector<bool> mask = freeMask();
    qsizetype start = -1;
    // Runs one step past the end so the last word is closed too; the size test comes first and
    // keeps at() in range. Unlike takeWord, "/" and "," do not split here: "12px/1.5" is one word.
    for (qsizetype i = 0; i <= m_text.size(); ++i) {
        const bool blank = i == m_text.size() || (mask[size_t(i)] && IsShorthandBlank(m_text.at(i)));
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

// Words are offered from left to right until one is accepted, so the predicate may carry state.
// The return straight after the removal matters, since the remaining spans no longer fit the text.
QString ShorthandText::takeWordIf(const std::function<bool(const QString &)> &accept)
{
    for (const Span &s : wordSpans()) {
        const QString w = m_text.mid(s.start, s.length);
        if (accept(w)) {
            m_text.remove(s.start, s.length);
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

} // namespace kv

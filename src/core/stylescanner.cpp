/*
 * Cuts style text into rules, at-rules and declarations by index, in one forward pass and without
 * a tree. nextRule carries m_pos on to the next "{", gathering selector text and pushing the
 * at-rules it meets into m_atRules, so that list covers only what has been passed so far. The body
 * between a rule's braces can then go to declarations, which is static and keeps no state between
 * calls. All the loops step over comments and strings with the same two skippers, so a brace or
 * ";" inside them never counts.
 */
#include "core/stylescanner.h"

namespace kv {

// Only the lower bound of from is clamped. A from at or past m_to is harmless, since the loop in
// nextRule then never runs and it returns false.
StyleScanner::StyleScanner(QStringView t, int from, int to)
    : m_t(t), m_pos(qMax(0, from)), m_to(to < 0 ? int(t.size()) : qMin(to, int(t.size())))
{
}

// U+3000, the ideographic space, counts as blank too, so it cannot start a selector or a property
// name.
bool StyleScanner::isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
           || c == QLatin1Char('\n') || c.unicode() == 0x3000;
}

int StyleScanner::skipComment(QStringView t, int pos, int to)
{
    // An unclosed comment runs to the end.
    for (int i = pos + 2; i + 1 < to; ++i) {
        if (t[i] == QLatin1Char('*') && t[i + 1] == QLatin1Char('/'))
            return i + 2;
    }
    return to;
}

int StyleScanner::skipString(QStringView t, int pos, int to)
{
    // A string ends at its quote; an unclosed one at the line break, so a
    // stray apostrophe cannot swallow the rest of the sheet.
    const QChar q = t[pos];
    // Starting behind the quote makes the result greater than pos for any pos < to, so the
    // callers' loops move on.
    int i = pos + 1;
    while (i < to) {
        const QChar c = t[i];
        if (c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (c == q)
            return i + 1;
        // The line break itself is not taken in; the caller reads it as its next character.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return i;
        ++i;
    }
    // A backslash as the last character steps i to to + 1, hence the qMin.
    return qMin(i, to);
}

// The caller guarantees i < to; only the second character needs the bounds test.
static inline bool startsComment(QStringView t, int i, int to)
{
    return t[i] == QLatin1Char('/') && i + 1 < to && t[i + 1] == QLatin1Char('*');
}

static inline bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Whichever comes first outside comments and strings, ";" or "{", decides the kind. In @import
// "a;b"; the quoted ";" is skipped and the last one ends the statement. Both flags stay false when
// the text runs out before either.
int StyleScanner::atRuleEnd(QStringView t, int pos, int to, bool *block, bool *semicolon)
{
    *block = false;
    *semicolon = false;
    int i = pos + 1;
    while (i < to) {
        const QChar c = t[i];
        if (startsComment(t, i, to)) {
            i = skipComment(t, i, to);
            continue;
        }
        if (isQuote(c)) {
            i = skipString(t, i, to);
            continue;
        }
        if (c == QLatin1Char(';')) {
            *semicolon = true;
            return i + 1;
        }
        if (c == QLatin1Char('{')) {
            *block = true;
            // Counts nested braces: "@media x{a{}}" goes 1, 2, 1, 0 and ends at the last "}". A
            // ";" in here means nothing.
            int depth = 1;
            ++i;
            while (i < to) {
                const QChar d = t[i];
                if (startsComment(t, i, to)) {
                    i = skipComment(t, i, to);
                    continue;
                }
                if (isQuote(d)) {
                    i = skipString(t, i, to);
                    continue;
                }
                if (d == QLatin1Char('{'))
                    ++depth;
                else if (d == QLatin1Char('}') && --depth == 0)
                    return i + 1;
                ++i;
            }
            return to;
        }
        ++i;
    }
    return to;
}

bool StyleScanner::nextRule(StyleRuleSpan &rule)
{
    QString sel;
    // -1 until the first selector character is met. While it holds, blanks are dropped; afterwards
    // they are kept in sel.
    int start = -1;
    while (m_pos < m_to) {
        const QChar c = m_t[m_pos];
        if (startsComment(m_t, m_pos, m_to)) {
            m_pos = skipComment(m_t, m_pos, m_to);
            continue;
        }
        if (isQuote(c)) {
            const int e = skipString(m_t, m_pos, m_to);
            if (start < 0)
                start = m_pos;
            sel += m_t.mid(m_pos, e - m_pos);
            m_pos = e;
            continue;
        }
        // The HTML comment marks around a style element's text are no part
        // of any rule.
        if (start < 0 && (m_t.mid(m_pos, 4) == QLatin1String("<!--")
                          || m_t.mid(m_pos, 3) == QLatin1String("-->"))) {
            m_pos += m_t[m_pos] == QLatin1Char('<') ? 4 : 3;
            continue;
        }
        // An at-rule adds nothing to sel and leaves start alone, even when selector text has
        // already begun.
        if (c == QLatin1Char('@')) {
            StyleAtRuleSpan a;
            a.start = m_pos;
            int n = m_pos + 1;
            while (n < m_to && (m_t[n].isLetterOrNumber() || m_t[n] == QLatin1Char('-')
                                || m_t[n] == QLatin1Char('_')))
                ++n;
            a.nameEnd = n;
            a.end = atRuleEnd(m_t, m_pos, m_to, &a.block, &a.semicolon);
            m_atRules.push_back(a);
            m_pos = a.end;
            continue;
        }
        // For "p {x}" this gives start 0, open 2, close 4 and selector "p ", and m_pos goes on at
        // 5.
        if (c == QLatin1Char('{')) {
            rule.open = m_pos;
            rule.start = start < 0 ? m_pos : start;
            rule.selector = sel;
            rule.close = -1;
            int i = m_pos + 1;
            while (i < m_to) {
                const QChar d = m_t[i];
                if (startsComment(m_t, i, m_to)) {
                    i = skipComment(m_t, i, m_to);
                    continue;
                }
                if (isQuote(d)) {
                    i = skipString(m_t, i, m_to);
                    continue;
                }
                if (d == QLatin1Char('}')) {
                    rule.close = i;
                    break;
                }
                ++i;
            }
            // An unclosed body uses up the rest of the text, so the next call returns false.
            m_pos = rule.close < 0 ? m_to : rule.close + 1;
            return true;
        }
        if (start < 0) {
            if (!isSpace(c)) {
                start = m_pos;
                sel += c;
            }
        } else {
            sel += c;
        }
        ++m_pos;
    }
    return false;
}

// d.colon tells the two states apart: below 0 the name is being read, from then on the value. The
// range is not clamped, so from and to must lie within t.
std::vector<StyleDeclSpan> StyleScanner::declarations(QStringView t, int from, int to)
{
    std::vector<StyleDeclSpan> out;
    StyleDeclSpan d;
    int depth = 0;
    int i = from;
    auto reset = [&] {
        d = StyleDeclSpan();
        depth = 0;
    };
    while (i < to) {
        const QChar c = t[i];
        if (startsComment(t, i, to)) {
            i = skipComment(t, i, to);
            continue;
        }
        if (isQuote(c)) {
            const int e = skipString(t, i, to);
            if (d.colon < 0) {
                if (d.start < 0)
                    d.start = i;
                d.name += t.mid(i, e - i);
            }
            i = e;
            continue;
        }
        // Further colons belong to the value. In "background:url(a;b);" the "(" lifts depth to 1,
        // the first ";" is passed over, and the one at 19 becomes end.
        if (d.colon >= 0) {
            // Brackets of the value: a ";" inside url(...) does not end it.
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && depth > 0)
                --depth;
            else if (c == QLatin1Char(';') && depth == 0) {
                d.end = i;
                d.semicolon = true;
                out.push_back(d);
                reset();
            }
            ++i;
            continue;
        }
        if (c == QLatin1Char(';')) {
            reset(); // a piece without ":" declares nothing
        } else if (c == QLatin1Char(':')) {
            d.colon = i;
            if (d.start < 0)
                d.start = i;
        } else if (d.start >= 0) {
            d.name += c;
        } else if (!isSpace(c)) {
            d.start = i;
            d.name += c;
        }
        ++i;
    }
    // The last declaration may lack its ";". One with an unclosed "(" also ends here, with
    // everything after it in its value.
    if (d.colon >= 0) {
        d.end = to;
        d.semicolon = false;
        out.push_back(d);
    }
    return out;
}

QString StyleScanner::withoutComments(QStringView t, int from, int to)
{
    QString out;
    int i = from;
    while (i < to) {
        if (startsComment(t, i, to)) {
            i = skipComment(t, i, to);
            continue;
        }
        if (isQuote(t[i])) {
            const int e = skipString(t, i, to);
            out += t.mid(i, e - i);
            i = e;
            continue;
        }
        out += t[i];
        ++i;
    }
    return out;
}

} // namespace kv

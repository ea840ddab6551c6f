#include "core/css/stylescanner.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>

namespace kv {

namespace {

inline bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

inline bool isNewline(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\f');
}

inline bool isCssSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || isNewline(c);
}

inline bool isIdentChar(QChar c)
{
    return c.unicode() >= 0x80 || c.isLetterOrNumber() || c == QLatin1Char('-')
           || c == QLatin1Char('_');
}

// The closer of an opening bracket; a null character for anything else.
inline QChar closerOf(QChar c)
{
    switch (c.unicode()) {
    case '{':
        return QLatin1Char('}');
    case '(':
        return QLatin1Char(')');
    case '[':
        return QLatin1Char(']');
    default:
        return QChar();
    }
}

// An unquoted url( token at i: its end (after ")", or the end of the text
// when it is never closed); -1 when there is none at i.
int urlEnd(QStringView t, int i, int to, bool *broken)
{
    if (i + 4 > to || (i > 0 && isIdentChar(t[i - 1])))
        return -1;
    if ((t[i + 1] != QLatin1Char('r') && t[i + 1] != QLatin1Char('R'))
        || (t[i + 2] != QLatin1Char('l') && t[i + 2] != QLatin1Char('L')) || t[i + 3] != QLatin1Char('('))
        return -1;
    int j = i + 4;
    while (j < to && isCssSpace(t[j]))
        ++j;
    // url("...") is a function holding a string.
    if (j < to && isQuote(t[j]))
        return -1;
    while (j < to) {
        const QChar c = t[j];
        if (c == QLatin1Char('\\') && j + 1 < to && !isNewline(t[j + 1])) {
            j += 2;
            continue;
        }
        if (c == QLatin1Char(')'))
            return j + 1;
        ++j;
    }
    *broken = true;
    return to;
}

// Whether a comment removed before t[e] must leave a blank behind `out`:
// a "/" before it and a "*" after it would open a comment, and two words
// (or a word and "(", which would make it a function) joined would read
// as one token where CSS reads two.
bool blankForComment(const QString &out, QStringView t, int e, int to)
{
    if (out.isEmpty() || e >= to)
        return false;
    const QChar before = out.back();
    const QChar after = t[e];
    if (before == QLatin1Char('/') && after == QLatin1Char('*'))
        return true;
    return isIdentChar(before) && (isIdentChar(after) || after == QLatin1Char('('));
}

using BracketStack = QVarLengthArray<QChar, 16>;

// Tables of the characters below 128 at which a reader stops: long runs of
// other characters are passed over in a tight loop. "u" of an unquoted
// url( token is not among them; the token is seen at its "(" instead
// (urlAtParen).
using StopTable = std::array<bool, 128>;

constexpr StopTable stopsAt(const char *chars)
{
    StopTable s{};
    for (; *chars; ++chars)
        s[size_t(*chars)] = true;
    return s;
}

// Where units start (but "u"), the brackets.
constexpr StopTable kBlockStops = stopsAt("/\"'\\{([})]");
// Where units start (but "u"), the brackets that open, the ";" of a value.
constexpr StopTable kValueStops = stopsAt("/\"'\\{([;");

inline int skipTo(const StopTable &stops, const QChar *src, int i, int to)
{
    while (i < to) {
        const char16_t u = src[i].unicode();
        if (u < 128 && stops[u])
            break;
        ++i;
    }
    return i;
}

// The end of an unquoted url( token whose "(" is at i, when its "url" lies
// in the run [run, i) passed over; -1 when there is none.
inline int urlAtParen(QStringView t, int run, int i, int to, bool *broken)
{
    if (i - 3 < run || t[i] != QLatin1Char('('))
        return -1;
    return StyleScanner::unitEnd(t, i - 3, to, broken);
}

} // namespace

StyleScanner::StyleScanner(QStringView t, int from, int to)
    : m_t(t), m_pos(qMax(0, from)), m_to(to < 0 ? int(t.size()) : qMin(to, int(t.size())))
{
}

bool StyleScanner::isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
           || c == QLatin1Char('\n') || c.unicode() == 0x3000;
}

bool StyleScanner::isCustomProperty(QStringView name)
{
    int i = 0;
    while (i < name.size() && isSpace(name[i]))
        ++i;
    return i + 2 < name.size() && name[i] == QLatin1Char('-') && name[i + 1] == QLatin1Char('-');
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

int StyleScanner::skipString(QStringView t, int pos, int to, bool *broken)
{
    // An unclosed string ends at the line break, so a stray apostrophe
    // cannot swallow the rest of the sheet.
    const QChar q = t[pos];
    int i = pos + 1;
    while (i < to) {
        const QChar c = t[i];
        if (c == QLatin1Char('\\')) {
            // An escaped line break continues the string.
            if (i + 2 < to && t[i + 1] == QLatin1Char('\r') && t[i + 2] == QLatin1Char('\n'))
                i += 3;
            else
                i += 2;
            continue;
        }
        if (c == q)
            return i + 1;
        if (isNewline(c))
            break;
        ++i;
    }
    if (broken)
        *broken = true;
    return qMin(i, to);
}

int StyleScanner::unitEnd(QStringView t, int pos, int to, bool *broken, bool *comment)
{
    if (!mayStartUnit(t[pos]))
        return -1;
    const QChar c = t[pos];
    switch (c.unicode()) {
    case '/':
        if (pos + 1 < to && t[pos + 1] == QLatin1Char('*')) {
            if (comment)
                *comment = true;
            const int e = skipComment(t, pos, to);
            if (e - pos < 4 || t[e - 1] != QLatin1Char('/') || t[e - 2] != QLatin1Char('*'))
                *broken = true;
            return e;
        }
        return -1;
    case '"':
    case '\'':
        return skipString(t, pos, to, broken);
    case '\\':
        // An escaped character is never a delimiter; a backslash before a
        // line break escapes nothing.
        return pos + 1 < to && !isNewline(t[pos + 1]) ? pos + 2 : -1;
    case 'u':
    case 'U':
        return urlEnd(t, pos, to, broken);
    default:
        return -1;
    }
}

int StyleScanner::blockEnd(QStringView t, int pos, int to, bool *broken)
{
    BracketStack stack;
    stack.append(closerOf(t[pos]));
    const QChar *const src = t.data();
    int i = pos + 1;
    while (i < to) {
        const int run = i;
        i = skipTo(kBlockStops, src, i, to);
        if (i >= to)
            break;
        int e = urlAtParen(t, run, i, to, broken);
        if (e < 0 && mayStartUnit(src[i]))
            e = unitEnd(t, i, to, broken);
        if (e >= 0) {
            i = e;
            continue;
        }
        const QChar c = src[i];
        const QChar closer = closerOf(c);
        if (!closer.isNull()) {
            stack.append(closer);
        } else if (c == stack.last()) {
            // A closer that does not match the innermost block is text.
            stack.removeLast();
            if (stack.isEmpty())
                return i;
        }
        ++i;
    }
    if (stack.size() > 1)
        *broken = true;
    return -1;
}

int StyleScanner::atRuleEnd(QStringView t, int pos, int to, bool *block, bool *semicolon,
                            bool *broken, bool *unclosed)
{
    bool bad = false;
    if (unclosed)
        *unclosed = false;
    *block = false;
    *semicolon = false;
    int i = pos + 1;
    int end = to;
    while (i < to) {
        const int e = mayStartUnit(t[i]) ? unitEnd(t, i, to, &bad) : -1;
        if (e >= 0) {
            i = e;
            continue;
        }
        const QChar c = t[i];
        if (c == QLatin1Char(';')) {
            *semicolon = true;
            end = i + 1;
            break;
        }
        if (c == QLatin1Char('{')) {
            *block = true;
            const int close = blockEnd(t, i, to, &bad);
            end = close < 0 ? to : close + 1;
            if (unclosed)
                *unclosed = close < 0;
            break;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            const int close = blockEnd(t, i, to, &bad);
            if (close < 0) {
                bad = true;
                break;
            }
            i = close + 1;
            continue;
        }
        ++i;
    }
    if (broken)
        *broken = bad;
    return end;
}

bool StyleScanner::nextRule(StyleRuleSpan &rule)
{
    // The selector is kept as runs of the text, appended once a comment or
    // an at-rule breaks them: a character at a time costs a reallocation
    // every few characters on a sheet of many rules.
    QString sel;
    int run = -1; // start of the run of the selector not yet appended
    auto flush = [&] {
        if (run >= 0) {
            sel += m_t.mid(run, m_pos - run);
            run = -1;
        }
    };
    int start = -1;
    int openComment = -1;
    bool broken = false;
    BracketStack stack; // brackets open in the selector
    while (m_pos < m_to) {
        const QChar c = m_t[m_pos];
        bool isComment = false;
        bool bad = false;
        const int e = mayStartUnit(c) ? unitEnd(m_t, m_pos, m_to, &bad, &isComment) : -1;
        if (e >= 0) {
            if (isComment) {
                flush();
                if (bad)
                    openComment = m_pos;
            } else {
                if (start < 0)
                    start = m_pos;
                if (run < 0)
                    run = m_pos;
                broken = broken || bad;
            }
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
        if (stack.isEmpty() && c == QLatin1Char('@')) {
            flush();
            StyleAtRuleSpan a;
            a.start = m_pos;
            int n = m_pos + 1;
            while (n < m_to && (m_t[n].isLetterOrNumber() || m_t[n] == QLatin1Char('-')
                                || m_t[n] == QLatin1Char('_')))
                ++n;
            a.nameEnd = n;
            a.end = atRuleEnd(m_t, m_pos, m_to, &a.block, &a.semicolon, &a.broken, &a.unclosed);
            m_atRules.push_back(a);
            if (a.broken && !a.block && !a.semicolon && m_openTail < 0)
                m_openTail = start >= 0 ? start : a.start;
            m_pos = a.end;
            continue;
        }
        if (stack.isEmpty() && c == QLatin1Char('{')) {
            flush();
            rule.open = m_pos;
            rule.start = start < 0 ? m_pos : start;
            rule.selector = sel;
            rule.close = blockEnd(m_t, m_pos, m_to, &broken);
            rule.broken = broken;
            if (rule.close < 0) {
                m_pos = m_to;
                if (broken && m_openTail < 0)
                    m_openTail = rule.start;
            } else {
                m_pos = rule.close + 1;
            }
            return true;
        }
        const QChar closer = closerOf(c);
        if (!closer.isNull())
            stack.append(closer);
        else if (!stack.isEmpty() && c == stack.last())
            stack.removeLast();
        if (start < 0) {
            if (!isSpace(c)) {
                start = m_pos;
                run = m_pos;
            }
        } else if (run < 0) {
            run = m_pos;
        }
        ++m_pos;
    }
    if (m_openTail < 0) {
        if (start >= 0 && (broken || !stack.isEmpty()))
            m_openTail = start;
        else if (openComment >= 0)
            m_openTail = start >= 0 ? qMin(start, openComment) : openComment;
    }
    if (start >= 0 && m_unfinished < 0)
        m_unfinished = start;
    return false;
}

std::vector<StyleDeclSpan> StyleScanner::blockItems(QStringView t, int from, int to)
{
    std::vector<StyleDeclSpan> out;
    out.reserve(8); // a rule has a few declarations; growing one by one costs more
    StyleDeclSpan d;
    bool custom = false;
    bool bad = false;
    int i = from;
    auto reset = [&] {
        d = StyleDeclSpan();
        custom = false;
    };
    auto nestedItem = [&](int start, int end) {
        StyleDeclSpan n;
        n.start = start;
        n.end = end;
        n.nested = true;
        out.push_back(n);
        reset();
    };
    while (i < to) {
        if (d.colon >= 0) {
            // A value: only its units, brackets and ";" count.
            const int run = i;
            i = skipTo(kValueStops, t.data(), i, to);
            if (i >= to)
                break;
            const int url = urlAtParen(t, run, i, to, &bad);
            if (url >= 0) {
                i = url;
                continue;
            }
        }
        const QChar c = t[i];
        bool isComment = false;
        const int e = mayStartUnit(t[i]) ? unitEnd(t, i, to, &bad, &isComment) : -1;
        if (e >= 0) {
            if (!isComment && d.colon < 0) {
                if (d.start < 0)
                    d.start = i;
                d.name += t.mid(i, e - i);
            } else if (d.colon < 0 && blankForComment(d.name, t, e, to)) {
                d.name += QLatin1Char(' ');
            }
            i = e;
            continue;
        }
        if (d.start < 0 && c == QLatin1Char('@')) {
            bool block = false;
            bool semicolon = false;
            const int end = atRuleEnd(t, i, to, &block, &semicolon, &bad);
            nestedItem(i, end);
            i = end;
            continue;
        }
        if (c == QLatin1Char('{')) {
            const int close = blockEnd(t, i, to, &bad);
            const int end = close < 0 ? to : close + 1;
            if (d.colon >= 0 && custom) {
                // A custom property may hold braces.
                i = end;
                continue;
            }
            // Anything else followed by a block is a nested rule.
            nestedItem(d.start < 0 ? i : d.start, end);
            i = end;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            const int close = blockEnd(t, i, to, &bad);
            const int end = close < 0 ? to : close + 1;
            if (d.colon < 0) {
                if (d.start < 0)
                    d.start = i;
                d.name += withoutComments(t, i, end);
            }
            i = end;
            continue;
        }
        if (d.colon >= 0) {
            if (c == QLatin1Char(';')) {
                d.end = i;
                d.semicolon = true;
                out.push_back(std::move(d));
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
            custom = isCustomProperty(d.name);
        } else if (d.start >= 0) {
            d.name += c;
        } else if (!isSpace(c)) {
            d.start = i;
            d.name += c;
        }
        ++i;
    }
    if (d.colon >= 0) {
        d.end = to;
        d.semicolon = false;
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<StyleDeclSpan> StyleScanner::declarations(QStringView t, int from, int to)
{
    std::vector<StyleDeclSpan> out = blockItems(t, from, to);
    out.erase(std::remove_if(out.begin(), out.end(), [](const StyleDeclSpan &d) { return d.nested; }),
              out.end());
    return out;
}

QString StyleScanner::withoutComments(QStringView t, int from, int to)
{
    QString out;
    out.reserve(to - from);
    bool bad = false;
    int i = from;
    while (i < to) {
        bool isComment = false;
        const int e = mayStartUnit(t[i]) ? unitEnd(t, i, to, &bad, &isComment) : -1;
        if (e >= 0) {
            if (!isComment)
                out += t.mid(i, e - i);
            else if (blankForComment(out, t, e, to))
                out += QLatin1Char(' ');
            i = e;
            continue;
        }
        out += t[i];
        ++i;
    }
    return out;
}

QStringView StyleScanner::trimmedCss(QStringView s)
{
    int a = 0;
    int b = int(s.size());
    while (a < b && isCssSpace(s[a]))
        ++a;
    while (b > a && isCssSpace(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

QStringView StyleScanner::trimmedEnd(QStringView s)
{
    int b = int(s.size());
    while (b > 0 && isSpace(s[b - 1]))
        --b;
    return s.left(b);
}

QStringView StyleScanner::trimmedBlanks(QStringView s)
{
    auto blank = [](QChar c) { return isSpace(c) || c == QLatin1Char('\f'); };
    int a = 0;
    int b = int(s.size());
    while (a < b && blank(s[a]))
        ++a;
    while (b > a && blank(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

bool StyleScanner::leftOpen(QStringView t)
{
    const int to = int(t.size());
    bool broken = false;
    for (int i = 0; i < to && !broken;) {
        const QChar c = t[i];
        int end = mayStartUnit(c) ? unitEnd(t, i, to, &broken) : -1;
        if (end < 0 && !closerOf(c).isNull()) {
            end = blockEnd(t, i, to, &broken);
            if (end < 0)
                return true;
            ++end;
        }
        i = end >= 0 ? end : i + 1;
    }
    return broken;
}

QString StyleScanner::nestedText(QStringView t, const StyleDeclSpan &item)
{
    QString text = trimmedEnd(t.mid(item.start, item.end - item.start)).toString();
    if (!text.endsWith(QLatin1Char(';')) && !text.endsWith(QLatin1Char('}')))
        text += QLatin1Char(';');
    return text;
}

} // namespace kv

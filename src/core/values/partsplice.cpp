#include "core/values/partsplice.h"

#include "core/css/stylescanner.h"

#include <algorithm>

namespace kv {

namespace {
bool isBlank(QChar c)
{
    return IsShorthandBlank(c);
}

struct Edit
{
    qsizetype start;
    qsizetype length;
    QString text;
    int order; // the part's index: of two edits at one place the later goes in first
};

bool inside(qsizetype pos, const TextSpan &s)
{
    return pos > s.start && pos < s.start + s.length;
}

bool overlaps(const Edit &e, const TextSpan &s)
{
    return e.start < s.start + s.length && s.start < e.start + e.length;
}

qsizetype endOf(const TextSpans &at)
{
    qsizetype end = 0;
    for (const TextSpan &s : at)
        end = std::max(end, s.start + s.length);
    return end;
}

qsizetype startOf(const TextSpans &at)
{
    qsizetype start = at.front().start;
    for (const TextSpan &s : at)
        start = std::min(start, s.start);
    return start;
}

// Two characters that read as one word when they meet.
bool joins(QChar left, QChar right)
{
    auto wordy = [](QChar c) { return !isBlank(c) && c != QLatin1Char('/') && c != QLatin1Char(','); };
    return wordy(left) && wordy(right);
}

// An edit that would glue its text to the word beside it where the text it
// replaces stood apart ("12px/" before "fixed" written as "left top"
// makes "left topfixed").
bool gluesOn(const QString &read, const Edit &e)
{
    const qsizetype end = e.start + e.length;
    if (end < read.size()) {
        const QChar right = read.at(end);
        if (e.text.isEmpty() ? e.start > 0 && joins(read.at(e.start - 1), right) && !joins(read.at(end - 1), right)
                             : joins(e.text.back(), right) && !joins(read.at(end - 1), right))
            return true;
    }
    return e.start > 0 && !e.text.isEmpty() && joins(read.at(e.start - 1), e.text.front())
           && !joins(read.at(e.start - 1), read.at(e.start));
}

// A part taken out with nothing in its place takes the blanks after it
// along (or, at the end, those before it), so no gap is left; one written
// straight after another word ("/normal") takes none.
Edit removal(const QString &read, const TextSpan &s, int order)
{
    qsizetype from = s.start;
    qsizetype to = s.start + s.length;
    const bool standsAlone = from == 0 || isBlank(read.at(from - 1));
    if (standsAlone) {
        qsizetype end = to;
        while (end < read.size() && isBlank(read.at(end)))
            ++end;
        if (end < read.size() || from == 0) {
            to = end;
        } else {
            while (from > 0 && isBlank(read.at(from - 1)))
                --from;
        }
    }
    return {from, to - from, QString(), order};
}

// True for each character of `read` that stands outside quotes,
// parentheses and comments; `open` tells whether one runs to the end.
// Within parentheses "/*" opens no comment, as the part reader has it
// ("url(a/*.png)"), so both see the same words.
std::vector<bool> freeCharacters(const QString &read, bool *open)
{
    std::vector<bool> free(size_t(read.size()), true);
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < read.size(); ++i) {
        const QChar c = read.at(i);
        if (!quote.isNull()) {
            free[size_t(i)] = false;
            if (c == quote)
                quote = QChar();
        } else if (depth == 0 && c == QLatin1Char('/') && i + 1 < read.size()
                   && read.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = read.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? read.size() : end + 2;
            for (qsizetype k = i; k < stop; ++k)
                free[size_t(k)] = false;
            if (end < 0)
                *open = true;
            i = stop - 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            free[size_t(i)] = false;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            free[size_t(i)] = false;
        } else if (c == QLatin1Char(')') && depth > 0) {
            --depth;
            free[size_t(i)] = false;
        } else if (depth > 0) {
            free[size_t(i)] = false;
        }
    }
    if (!quote.isNull() || depth > 0)
        *open = true;
    return free;
}

// A part read out of a longer word ("url(a.png)x", "12px/normal"): what is
// new goes after or before that whole word, never into it, and never past
// the comma that ends a layer.
bool endsWord(const QString &read, const std::vector<bool> &free, qsizetype pos)
{
    return free[size_t(pos)] && (isBlank(read.at(pos)) || read.at(pos) == QLatin1Char(','));
}

qsizetype wordEnd(const QString &read, const std::vector<bool> &free, qsizetype pos)
{
    while (pos < read.size() && !endsWord(read, free, pos))
        ++pos;
    return pos;
}

qsizetype wordStart(const QString &read, const std::vector<bool> &free, qsizetype pos)
{
    while (pos > 0 && !endsWord(read, free, pos - 1))
        --pos;
    return pos;
}

// A custom property or environment value may stand for more than the part
// it was read as, and a keyword of every property stands alone: nothing new
// is placed by them.
bool anchors(const QString &read, const TextSpans &at)
{
    static const QStringList alone{QStringLiteral("inherit"), QStringLiteral("initial"), QStringLiteral("unset"),
                                   QStringLiteral("revert"), QStringLiteral("revert-layer")};
    if (at.empty())
        return false;
    for (const TextSpan &s : at) {
        const QString text = read.mid(s.start, s.length).trimmed();
        if (StandsForSeveral(text) || alone.contains(text, Qt::CaseInsensitive))
            return false;
    }
    return true;
}
} // namespace

std::vector<ValuePart> ZipParts(const std::vector<TextSpans> &at, const QStringList &before,
                                const QStringList &after)
{
    std::vector<ValuePart> out;
    if (at.size() != size_t(before.size()) || before.size() != after.size())
        return out;
    for (size_t i = 0; i < at.size(); ++i)
        out.push_back({at[i], before.at(qsizetype(i)), after.at(qsizetype(i))});
    return out;
}

bool StandsForSeveral(const QString &word)
{
    return word.contains(QLatin1String("var("), Qt::CaseInsensitive)
           || word.contains(QLatin1String("env("), Qt::CaseInsensitive);
}

TextSpans ShiftSpans(TextSpans spans, qsizetype offset)
{
    for (TextSpan &s : spans)
        s.start += offset;
    return spans;
}

ValueWords ReadValueWords(const QString &text)
{
    ValueWords out;
    qsizetype start = -1;
    QChar quote;
    int depth = 0;
    auto end = [&](qsizetype at) {
        if (start >= 0) {
            out.words << text.mid(start, at - start);
            out.at.push_back({start, at - start});
        }
        start = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (depth == 0 && c == QLatin1Char('/') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('*')) {
            end(i);
            out.comment = true;
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0) {
                out.open = true;
                return out;
            }
            i = close + 1;
            continue;
        }
        if (depth == 0 && isBlank(c)) {
            end(i);
            continue;
        }
        if (start < 0)
            start = i;
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
    }
    end(text.size());
    out.open = out.open || !quote.isNull() || depth > 0;
    return out;
}

QString ValueWithoutComments(const QString &text)
{
    const ValueWords w = ReadValueWords(text);
    return w.comment && !w.open ? w.words.join(QLatin1Char(' ')) : text;
}

QString ValueWithinComments(const QString &text)
{
    const ValueWords w = ReadValueWords(text);
    if (w.open || w.at.empty())
        return text;
    const qsizetype start = w.at.front().start;
    return text.mid(start, w.at.back().start + w.at.back().length - start);
}

std::vector<ValuePart> WholeValueChanges(const QString &read, const QString &before, const QString &after)
{
    const ValueWords w = ReadValueWords(read);
    // Half written: the splice tells that no place is sure.
    if (w.open)
        return {{{}, before, after}};
    if (w.at.empty())
        return {};
    const qsizetype start = w.at.front().start;
    return {{{{start, w.at.back().start + w.at.back().length - start}}, before, after}};
}

SpliceOutcome SpliceParts(const QString &read, const std::vector<ValuePart> &parts, QString *out)
{
    *out = read;
    std::vector<Edit> edits;
    bool open = false;
    const std::vector<bool> free = freeCharacters(read, &open);
    bool changed = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const ValuePart &p = parts[i];
        if (p.before == p.after)
            continue;
        changed = true;
        // In a half-written value no place is sure.
        if (open || p.placeless)
            return SpliceOutcome::NotPlaced;
        const int order = int(i);
        for (const TextSpan &s : p.at)
            if (s.start < 0 || s.length <= 0 || s.start + s.length > read.size())
                return SpliceOutcome::NotPlaced;
        if (!p.at.empty()) {
            // The part where it stood; any further stretch of it goes.
            if (p.after.isEmpty())
                edits.push_back(removal(read, p.at.front(), order));
            else
                edits.push_back({p.at.front().start, p.at.front().length, p.after, order});
            for (size_t k = 1; k < p.at.size(); ++k)
                edits.push_back(removal(read, p.at[k], order));
            continue;
        }
        if (p.after.isEmpty())
            continue;
        // A new part: after the nearest part before it that stands in the
        // value, else before the nearest one after it.
        bool placed = false;
        for (size_t j = i; j-- > 0 && !placed;) {
            // A part written straight after another goes only there.
            if (p.attached && j + 1 != i)
                break;
            if (!anchors(read, parts[j].at))
                continue;
            if (p.attached) {
                // Glued to the part before it: only where a blank or the
                // end follows, else it would join the next word.
                const qsizetype at = endOf(parts[j].at);
                if (at < read.size() && !isBlank(read.at(at)))
                    return SpliceOutcome::NotPlaced;
                edits.push_back({at, 0, p.after, order});
            }
            else
                edits.push_back({wordEnd(read, free, endOf(parts[j].at)), 0, QLatin1Char(' ') + p.after, order});
            placed = true;
        }
        for (size_t j = i + 1; j < parts.size() && !placed && !p.attached; ++j) {
            if (!anchors(read, parts[j].at))
                continue;
            // Several new parts before one: in the editor's order.
            edits.push_back({wordStart(read, free, startOf(parts[j].at)), 0, p.after + QLatin1Char(' '), order});
            placed = true;
        }
        if (!placed)
            return SpliceOutcome::NotPlaced;
    }
    if (!changed)
        return SpliceOutcome::Unchanged;

    // Nothing written may take away or split another part's text, or join it.
    for (const Edit &e : edits) {
        if (e.length > 0 && gluesOn(read, e))
            return SpliceOutcome::NotPlaced;
        for (size_t j = 0; j < parts.size(); ++j) {
            for (const TextSpan &s : parts[j].at) {
                const bool fault = e.length > 0 ? int(j) != e.order && overlaps(e, s) : inside(e.start, s);
                if (fault)
                    return SpliceOutcome::NotPlaced;
            }
        }
    }
    for (size_t a = 0; a < edits.size(); ++a)
        for (size_t b = a + 1; b < edits.size(); ++b)
            if (edits[a].length > 0 && edits[b].length > 0
                && overlaps(edits[a], {edits[b].start, edits[b].length}))
                return SpliceOutcome::NotPlaced;

    std::sort(edits.begin(), edits.end(), [](const Edit &x, const Edit &y) {
        if (x.start != y.start)
            return x.start > y.start;
        return x.order > y.order;
    });
    QString text = read;
    for (const Edit &e : edits)
        text.replace(e.start, e.length, e.text);
    // CSS white space only: a character such as U+0085 is part of a word.
    *out = StyleScanner::trimmedCss(text).toString();
    return SpliceOutcome::Spliced;
}

} // namespace kv

#include "core/values/foursides.h"

#include "core/values/shorthandreader.h"
#include "core/css/stylescanner.h"

#include <algorithm>

namespace kv {

QStringList SplitFourSides(const QString &text)
{
    // Only CSS blanks are trimmed: a next line or no-break space is text.
    QString t = StyleScanner::trimmedBlanks(text).toString();
    t.replace(QChar(0x3000), QLatin1Char(' '));
    QString folded;
    folded.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        folded += t.at(i);
        if (t.at(i) == QLatin1Char(' ') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char(' '))
            ++i;
    }
    folded = StyleScanner::trimmedBlanks(folded).toString();
    QStringList parts;
    if (folded.isEmpty())
        return parts;
    folded += QLatin1Char(' ');
    QString part;
    int depth = 0;
    for (const QChar c : std::as_const(folded)) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        if (c == QLatin1Char(' ') && depth == 0) {
            parts << part;
            part.clear();
            if (parts.size() == 4)
                break;
        } else {
            part += c;
        }
    }
    // An unclosed parenthesis runs to the end: keep what was read.
    if (!part.isEmpty() && parts.size() < 4)
        parts << StyleScanner::trimmedBlanks(part).toString();
    return parts;
}

int FourSideCount(const QStringList &parts)
{
    for (int side = 1; side < 4; ++side)
        if (parts.size() <= side || parts.at(side).isEmpty())
            return side;
    return 4;
}

std::array<ColorValue, 4> FourSideColors(const QString &text)
{
    std::array<ColorValue, 4> colors;
    colors.fill(NoColorValue);
    const QStringList parts = SplitFourSides(text);
    for (int i = 0; i < int(parts.size()) && i < 4; ++i) {
        const QString part = StyleScanner::trimmedBlanks(parts.at(i)).toString();
        colors[size_t(i)] = part.isEmpty() ? NoColorValue : CssColorToLong(part);
    }
    if (parts.isEmpty())
        return colors;
    for (int side = FourSideCount(parts); side < 4; ++side)
        colors[size_t(side)] = colors[size_t(FourSideSource(side))];
    return colors;
}

std::vector<ValuePart> FourSideChanges(const QString &read, const std::array<QString, 4> &before,
                                       const std::array<QString, 4> &after)
{
    const ValueWords w = ReadValueWords(read);
    const int count = int(w.words.size());
    if (w.open || count < 1 || count > 4 || SplitFourSides(ValueWithoutComments(read)) != w.words)
        return {};
    auto sourceOf = [](int side, int words) {
        while (side >= words)
            side = FourSideSource(side);
        return side;
    };
    // A side left out repeats a word; where the author sets it apart from
    // that word, the sides up to it are written out after the last word, so
    // no other side changes with it.
    bool allSet = true;
    for (const QString &s : after)
        allSet = allSet && !s.isEmpty();
    int written = count;
    for (bool apart = allSet; apart && written < 4;) {
        apart = false;
        for (int side = written; side < 4 && !apart; ++side)
            apart = after[size_t(side)] != after[size_t(sourceOf(side, written))];
        if (apart)
            ++written;
    }
    // A side written out after the last word must read as a side of its own
    // and leave the words whole: not where a comma outside parentheses
    // joins words or a custom or environment value may stand for several
    // sides, nor where the side reading, blind to quotes, still has a
    // parenthesis open.
    auto joinsByComma = [](const QString &word) {
        int depth = 0;
        for (const QChar c : word) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && depth > 0)
                --depth;
            else if (c == QLatin1Char(',') && depth == 0)
                return true;
        }
        return false;
    };
    const bool custom = std::any_of(w.words.begin(), w.words.end(), StandsForSeveral);
    const bool noPlaceAfter = written > count
        && (custom || std::any_of(w.words.begin(), w.words.end(), joinsByComma)
            || SplitFourSides(ValueWithoutComments(read) + QLatin1String(" 0")).size() != count + 1);
    std::vector<ValuePart> parts;
    for (int k = 0; k < count; ++k) {
        const size_t i = size_t(k);
        TextSpan at = w.at[i];
        if (at.length > 1 && w.words.at(k).endsWith(QLatin1Char(',')))
            --at.length;
        ValuePart part{{at}, before[i], before[i]};
        if (written > count) {
            part.after = after[i];
            part.placeless = custom;
            parts.push_back(part);
            continue;
        }
        // The word's own side and each side missing from the value that
        // repeats it: one new value between them goes in, two do not.
        for (int side = 0; side < 4; ++side) {
            const size_t s = size_t(side);
            if (sourceOf(side, count) != k || after[s] == before[s])
                continue;
            if (part.after != before[i] && part.after != after[s])
                part.placeless = true;
            part.after = after[s];
        }
        parts.push_back(part);
    }
    for (int side = count; side < written; ++side)
        parts.push_back({{}, QString(), after[size_t(side)], false, noPlaceAfter});
    return parts;
}

bool RectOffsets(const QString &value, qsizetype *start, qsizetype *length)
{
    const ValueWords w = ReadValueWords(value);
    if (w.open || w.words.size() != 1)
        return false;
    const QString &word = w.words.front();
    if (!word.startsWith(QLatin1String("rect("), Qt::CaseInsensitive) || !word.endsWith(QLatin1Char(')')))
        return false;
    // The parenthesis after "rect" must be the one the last character closes.
    const qsizetype close = ClosingParenthesis(word, 4);
    if (close >= 0 && close + 1 < word.size())
        return false;
    *start = w.at.front().start + 5;
    *length = word.size() - 6;
    return true;
}

} // namespace kv

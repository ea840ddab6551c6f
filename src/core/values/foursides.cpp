#include "core/values/foursides.h"

#include "core/css/stylescanner.h"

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

} // namespace kv

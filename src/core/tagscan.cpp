/*
 * Finds the ">" that ends a tag in one forward pass, jumping over a quoted value only where the
 * quote follows "=", with or without blanks between.
 */
#include "core/tagscan.h"

namespace kv {

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\n');
}
} // namespace

int FindTagEnd(QStringView text, int from, int limit)
{
    const int end = limit < 0 ? int(text.size()) : qMin(limit, int(text.size()));
    for (int i = qMax(from, 0); i < end; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('>'))
            return i;
        if (c != QLatin1Char('='))
            continue;
        int j = i + 1;
        while (j < end && isBlank(text.at(j)))
            ++j;
        if (j >= end || (text.at(j) != QLatin1Char('"') && text.at(j) != QLatin1Char('\'')))
            continue;
        const int close = int(text.mid(j + 1, end - j - 1).indexOf(text.at(j)));
        if (close < 0) {
            const int gt = int(text.mid(i, end - i).indexOf(QLatin1Char('>')));
            return gt < 0 ? -1 : i + gt;
        }
        // Lands on the closing quote, and ++i steps behind it: in a="x>y"> i goes from 1 to 6 and
        // 7 is returned.
        i = j + 1 + close;
    }
    return -1;
}

} // namespace kv

/*
 * Checks a text against a plain decimal form in one pass from left to right, and rounds doubles;
 * the two functions share nothing.
 */
#include "core/numbertext.h"

#include <cmath>

namespace kv {

bool IsNumber(const QString &text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    // A lone sign or point gets through the loop, so "-" and "." are refused only here.
    return digit;
}

double RoundHalfEven(double value)
{
    // rint rounds in the current mode, which is to-nearest-even by default.
    return std::rint(value);
}

} // namespace kv

#pragma once
// Small text helpers shared by the readers of hand-written HTML and CSS.
#include "core/common/doevents.h"

#include <QString>
#include <QStringView>

namespace kv {

// The line break of every text the program writes.
inline const QString kCrLf = QStringLiteral("\r\n");

// Trimmed of ASCII blanks only: tabs, line breaks and ideographic spaces
// stay, as the readers of the work area expect.
inline QString TrimBlanks(QStringView s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a] == QLatin1Char(' '))
        ++a;
    while (b > a && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a).toString();
}

// Every span of the text from `open` (any letter case) to the next `close`:
// f(start, closePos) handles one and returns where the next search begins.
// A span that is never closed ends the walk.
template <typename F>
void ForEachSpan(QStringView text, QLatin1String open, QChar close, F &&f)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(open, from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        const qsizetype end = text.indexOf(close, at);
        if (end < 0)
            return;
        from = f(at, end);
        DoEvents();
    }
}

} // namespace kv

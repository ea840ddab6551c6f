/*
 * Writes a text into an edit buffer as a single replacement. ReplaceChangedText trims the head and
 * tail both texts share and passes the rest to ReplaceRange, which makes the one ReplaceText call.
 */
#include "core/text/textreplace.h"

#include "core/text/editbuffer.h"

#include <algorithm>

namespace kv {

void ReplaceRange(EditBuffer &buffer, int start, int length, const QString &text)
{
    buffer.ReplaceText(start, length, text);
}

bool ReplaceChangedText(EditBuffer &buffer, const QString &newText)
{
    const QString old = buffer.Text();
    const QChar *a = old.constData();
    const QChar *b = newText.constData();
    const qsizetype shorter = std::min(old.size(), newText.size());
    qsizetype prefix = std::mismatch(a, a + shorter, b).first - a;
    if (prefix == old.size() && prefix == newText.size())
        return false;
    qsizetype suffix = 0;
    // The tail may not reach into the prefix: "aaa" to "aa" has prefix 2 and suffix 0, so one
    // character at 2 goes.
    while (suffix < shorter - prefix && a[old.size() - 1 - suffix] == b[newText.size() - 1 - suffix])
        ++suffix;
    // Never split a CR LF pair: the pane counts it as one line break.
    if (prefix > 0 && a[prefix - 1] == QLatin1Char('\r'))
        --prefix;
    // An LF heading the tail may end a pair whose CR is replaced.
    if (suffix > 0 && a[old.size() - suffix] == QLatin1Char('\n'))
        --suffix;
    ReplaceRange(buffer, int(prefix), int(old.size() - prefix - suffix),
                 newText.mid(prefix, newText.size() - prefix - suffix));
    return true;
}

} // namespace kv

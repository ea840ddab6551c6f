#pragma once
// Reading a four-side value (margin, padding, clip, border colours, styles
// and widths): the parts for top, right, bottom and left as written.
#include <QStringList>

namespace kv {

// Full-width blanks count as blanks; each run of two blanks is folded into
// one in a single pass from the left (three blanks leave two, so an empty
// part stays); the text is trimmed and split at blanks into at most four
// parts, never inside parentheses ("rgb(0, 128, 0)" is one part). What
// follows the fourth part is ignored. An empty text gives no parts.
QStringList SplitFourSides(const QString &text);

} // namespace kv

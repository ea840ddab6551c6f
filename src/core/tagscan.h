#pragma once
// Finding the end of a start tag in hand-written HTML.
#include <QStringView>

namespace kv {

// Position of the ">" that closes the tag starting at or before `from`,
// searched in text[from, limit) (limit -1: the whole text). A ">" inside a
// quoted attribute value does not count; when such a quote is never closed
// the first ">" is taken, so a stray quote cannot swallow the rest of the
// document. -1 when there is no ">".
int FindTagEnd(QStringView text, int from, int limit = -1);

} // namespace kv

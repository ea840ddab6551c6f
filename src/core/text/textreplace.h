#pragma once
// Writing a new text into an edit buffer as one change.
#include <QString>

namespace kv {

class EditBuffer;

// Replaces text[start, start + length) by `text`; the caret ends behind it.
void ReplaceRange(EditBuffer &buffer, int start, int length, const QString &text);

// Writes `newText` as one change of the buffer, replacing only the span
// between the first and the last character that differ (so the pane keeps
// its place and the undo step stays small). False when nothing differs.
bool ReplaceChangedText(EditBuffer &buffer, const QString &newText);

} // namespace kv

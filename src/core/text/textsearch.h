#pragma once
// Find and replace in the design pane's text. The search text is literal
// and only letter case is ignored (no width or kana folding), through one
// comparison, so finding a text, checking a selection before replacing it
// and enabling the replace button always agree.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace kv {

class EditBuffer;

namespace TextSearch {

enum Direction { Down = 0, Up = 1 };

// True when the texts differ at most in letter case.
bool SameText(QStringView a, QStringView b);

// 0-based position of the first occurrence of `what` starting at or after
// `from`; -1 when there is none or `what` is empty.
int FindDown(QStringView text, QStringView what, int from);

// 0-based position of the last occurrence of `what` that ends at or before
// `end`; -1 when there is none or `what` is empty.
int FindUp(QStringView text, QStringView what, int end);

// A search text as the pane holds text: every line break (CR, LF or CR LF)
// as CR LF, so a hit never begins or ends inside a line break and can be
// selected whole.
QString PaneForm(const QString &what);

// Searches from the buffer's selection (down: after it; up: wholly before
// it, or before `upEnd` when that is given) and selects the hit. Never wraps
// around; false when nothing was found, the selection then unchanged.
bool FindNext(EditBuffer &buffer, const QString &what, Direction direction, int upEnd = -1);

// Whether the buffer's selection is not empty and holds `what` (letter case
// and the form of line breaks aside).
bool SelectionMatches(const EditBuffer &buffer, const QString &what);

// Replaces the selection by `with` when it holds `what` (letter case aside).
// Returns where the new text starts, -1 when nothing was replaced; the
// caret stands behind the new text, so a search down goes on past it.
int ReplaceSelection(EditBuffer &buffer, const QString &what, const QString &with);

// A history of recent texts: six slots, newest in slot 0, no two equal.
using History = std::array<QString, 6>;

// Puts `text` into slot 0; an equal slot (compared exactly) is dropped,
// otherwise the oldest slot falls out. An empty text records nothing.
void AddToHistory(History &history, const QString &text);

// The non-empty slots, newest first.
QStringList HistoryEntries(const History &history);

} // namespace TextSearch
} // namespace kv

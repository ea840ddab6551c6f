/*
 * Finds, selects and replaces literal text in an edit buffer, ignoring letter case, and keeps a
 * short list of recent texts. FindNext brings the typed text into the pane's line break form,
 * searches the whole buffer text and selects the hit. ReplaceSelection checks the selection again
 * before it writes, so a selection moved in between is not overwritten by mistake.
 */
#include "core/textsearch.h"

#include "core/editbuffer.h"

namespace kv::TextSearch {

bool SameText(QStringView a, QStringView b)
{
    // Qt folds one code point to one code point, the same folding indexOf
    // uses, so a hit of FindDown/FindUp always passes this check.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

int FindDown(QStringView text, QStringView what, int from)
{
    if (what.isEmpty() || from < 0 || from > text.size() - what.size())
        return -1;
    return int(text.indexOf(what, from, Qt::CaseInsensitive));
}

int FindUp(QStringView text, QStringView what, int end)
{
    end = qMin(end, int(text.size()));
    if (what.isEmpty() || end < what.size())
        return -1;
    // The start is capped so that a hit ends by `end`: for "abc" in "abcabc" with end 5, the
    // search runs back from 2 and finds 0.
    return int(text.left(end).lastIndexOf(what, end - what.size(), Qt::CaseInsensitive));
}

QString PaneForm(const QString &what)
{
    return toCrlf(what);
}

bool FindNext(EditBuffer &buffer, const QString &typed, Direction direction, int upEnd)
{
    const QString what = PaneForm(typed);
    const QString text = buffer.Text();
    const int pos = direction == Down
                        ? FindDown(text, what, buffer.SelStart() + buffer.SelLength())
                        : FindUp(text, what, upEnd >= 0 ? upEnd : buffer.SelStart());
    if (pos < 0)
        return false;
    buffer.setSelStart(pos);
    buffer.setSelLength(int(what.size()));
    return true;
}

bool SelectionMatches(const EditBuffer &buffer, const QString &what)
{
    // Without the length check an empty search text would match an empty selection.
    return buffer.SelLength() > 0 && SameText(buffer.SelText(), PaneForm(what));
}

int ReplaceSelection(EditBuffer &buffer, const QString &what, const QString &with)
{
    if (!SelectionMatches(buffer, what))
        return -1;
    const int start = buffer.SelStart();
    buffer.setSelText(with);
    return start;
}

void AddToHistory(History &history, const QString &text)
{
    if (text.isEmpty())
        return;
    int k = int(history.size()) - 1;
    for (int i = k; i >= 0; --i) {
        if (history[i] == text) {
            k = i;
            break;
        }
    }
    // Slots behind k stay as they are: a, b, c plus c gives k = 2 and then c, a, b. Without a
    // match k is 5 and the last slot falls out.
    for (int i = k; i > 0; --i)
        history[i] = history[i - 1];
    history[0] = text;
}

QStringList HistoryEntries(const History &history)
{
    QStringList entries;
    for (const QString &s : history) {
        if (!s.isEmpty())
            entries << s;
    }
    return entries;
}

} // namespace kv::TextSearch

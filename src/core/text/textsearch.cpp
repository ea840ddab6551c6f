#include "core/text/textsearch.h"

#include "core/text/editbuffer.h"

#include <algorithm>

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
    return int(text.left(end).lastIndexOf(what, end - what.size(), Qt::CaseInsensitive));
}

namespace {
// The search reads the buffer in pieces, growing from a few thousand
// characters: a hit near the selection costs what lies before it, never a
// copy of the whole text. Neighbouring pieces overlap by the length of the
// search text less one, so a hit across their seam is still found.
constexpr int kFirstPiece = 4096;
constexpr int kLargestPiece = 1 << 20;

int findDownIn(const EditBuffer &buffer, QStringView what, int from)
{
    const int n = buffer.TextLength();
    const int w = int(what.size());
    if (w == 0 || from < 0 || from > n - w)
        return -1;
    int piece = kFirstPiece;
    for (int at = from; at <= n - w;) {
        const int len = std::min(n - at, std::max(piece, 2 * w));
        const QString part = buffer.TextMid(at, len);
        const int hit = FindDown(part, what, 0);
        if (hit >= 0)
            return at + hit;
        if (at + len >= n)
            break;
        at += len - (w - 1);
        piece = std::min(piece * 2, kLargestPiece);
    }
    return -1;
}

int findUpIn(const EditBuffer &buffer, QStringView what, int end)
{
    const int w = int(what.size());
    end = std::min(end, buffer.TextLength());
    if (w == 0 || end < w)
        return -1;
    int piece = kFirstPiece;
    for (;;) {
        const int len = std::min(end, std::max(piece, 2 * w));
        const int at = end - len;
        const QString part = buffer.TextMid(at, len);
        const int hit = FindUp(part, what, len);
        if (hit >= 0)
            return at + hit;
        if (at == 0)
            return -1;
        end = at + (w - 1);
        piece = std::min(piece * 2, kLargestPiece);
    }
}
} // namespace

QString PaneForm(const QString &what)
{
    return toCrlf(what);
}

bool FindNext(EditBuffer &buffer, const QString &typed, Direction direction, int upEnd)
{
    const QString what = PaneForm(typed);
    const int pos = direction == Down
                        ? findDownIn(buffer, what, buffer.SelStart() + buffer.SelLength())
                        : findUpIn(buffer, what, upEnd >= 0 ? upEnd : buffer.SelStart());
    if (pos < 0)
        return false;
    buffer.setSelStart(pos);
    buffer.setSelLength(int(what.size()));
    return true;
}

bool SelectionMatches(const EditBuffer &buffer, const QString &what)
{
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

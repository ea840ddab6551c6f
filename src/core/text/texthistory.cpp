#include "core/text/texthistory.h"

#include "core/text/editbuffer.h"

#include <algorithm>

namespace kv {

namespace {
struct WriteGuard
{
    explicit WriteGuard(bool &f) : flag(f) { flag = true; }
    ~WriteGuard() { flag = false; }
    bool &flag;
};
} // namespace

clsTextHistoryMng::clsTextHistoryMng() = default;

clsTextHistoryMng::~clsTextHistoryMng()
{
    setTextBox(nullptr);
}

void clsTextHistoryMng::setTextBox(EditBuffer *box)
{
    if (box == m_box)
        return;
    if (m_box && m_listener)
        m_box->removeChangeListener(m_listener);
    m_box = box;
    m_listener = 0;
    if (m_box)
        m_listener = m_box->addEditListener([this](const TextChanges &c) { record(c); },
                                            EditBuffer::ListenerRole::Recorder);
}

void clsTextHistoryMng::Reset()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    // The saved text stays known only when it is the text kept as the base.
    m_saved = m_saved == m_current && m_savedPath.empty() ? 0 : -1;
    m_savedPath.clear();
    m_current = 0;
    m_groupStarted = false;
    m_baseSelStart = m_box ? m_box->SelStart() : 1;
    m_baseSelLength = m_box ? m_box->SelLength() : 0;
}

void clsTextHistoryMng::record(const TextChanges &changes)
{
    if (m_writing || !m_box)
        return;
    // The steps of one change of the box undo together.
    bool first = true;
    int added = 0;
    for (const TextChange &c : changes) {
        // Only the stretch that differs is kept (a whole text written again
        // mostly repeats itself). A write of the same text is still a step,
        // as it was a change of the box.
        const QChar *a = c.removed.constData();
        const QChar *b = c.inserted.constData();
        const int na = int(c.removed.size());
        const int nb = int(c.inserted.size());
        const int maxPrefix = std::min(na, nb);
        int prefix = int(std::mismatch(a, a + maxPrefix, b).first - a);
        int suffix = 0;
        const int maxSuffix = maxPrefix - prefix;
        while (suffix < maxSuffix && a[na - 1 - suffix] == b[nb - 1 - suffix])
            ++suffix;
        // A stretch that is most of either text is kept whole: shared with
        // the texts, where a cut-out part would be a copy of nearly all.
        if (2 * (na - prefix - suffix) > na || 2 * (nb - prefix - suffix) > nb)
            prefix = suffix = 0;

        // Whatever redo could still bring back is dropped, but for the way
        // to the saved text.
        if (m_saved > m_current) {
            m_savedPath.insert(m_savedPath.begin(), std::make_move_iterator(m_entries.begin() + m_current),
                               std::make_move_iterator(m_entries.begin() + m_saved));
            m_saved = m_current;
        }
        m_entries.resize(size_t(m_current));
        Entry e;
        e.pos = c.pos + prefix;
        e.removed = c.removed.mid(prefix, na - prefix - suffix);
        e.inserted = c.inserted.mid(prefix, nb - prefix - suffix);
        if (m_groupDepth > 0) {
            e.joined = m_groupStarted;
            m_groupStarted = true;
        } else {
            e.joined = !first;
        }
        first = false;
        ++added;
        m_entries.push_back(std::move(e));
        m_current = int(m_entries.size());
    }
    if (!first) {
        // Every step of the change ends in the selection the box shows now.
        const int selStart = m_box->SelStart();
        const int selLength = m_box->SelLength();
        for (int i = m_current - added; i < m_current; ++i) {
            m_entries[size_t(i)].selStart = selStart;
            m_entries[size_t(i)].selLength = selLength;
        }
    }
}

int clsTextHistoryMng::selStartOf(int state) const
{
    return state == 0 ? m_baseSelStart : m_entries[size_t(state - 1)].selStart;
}

int clsTextHistoryMng::selLengthOf(int state) const
{
    return state == 0 ? m_baseSelLength : m_entries[size_t(state - 1)].selLength;
}

void clsTextHistoryMng::moveTo(int target)
{
    if (!m_box)
        return;
    const bool back = target < m_current;
    const Entry &e = m_entries[size_t(back ? m_current - 1 : target - 1)];
    const QString &removed = back ? e.inserted : e.removed;
    const QString &inserted = back ? e.removed : e.inserted;
    m_current = target;

    WriteGuard guard(m_writing);
    // Only the changed stretch is rewritten, so the pane keeps its scroll
    // position and a large document is not reloaded.
    m_box->ReplaceText(e.pos, int(removed.size()), inserted, selStartOf(target), selLengthOf(target));
}

void clsTextHistoryMng::Undo()
{
    while (m_current > 0) {
        const bool joined = m_entries[size_t(m_current - 1)].joined;
        moveTo(m_current - 1);
        if (!joined)
            break;
    }
}

void clsTextHistoryMng::Redo()
{
    if (m_current >= int(m_entries.size()))
        return;
    moveTo(m_current + 1);
    while (m_current < int(m_entries.size()) && m_entries[size_t(m_current)].joined)
        moveTo(m_current + 1);
}

void clsTextHistoryMng::BeginGroup()
{
    if (m_groupDepth++ == 0)
        m_groupStarted = false;
}

void clsTextHistoryMng::EndGroup()
{
    if (m_groupDepth > 0)
        --m_groupDepth;
}

void clsTextHistoryMng::MarkSaved()
{
    m_saved = m_current;
    m_savedPath.clear();
}

bool clsTextHistoryMng::AtSavedText() const
{
    if (m_saved < 0 || !m_box)
        return false;
    // The saved text is built from the box's text only where the changes on
    // the way touch it: a window [lo, lo + win.size()) of the state reached
    // so far, which stands for [lo, hi) of the box's text.
    int lo = -1, hi = -1;
    QString win;
    auto step = [&](int pos, int removed, const QString &inserted) {
        if (lo < 0) {
            lo = hi = pos;
        } else if (pos < lo) {
            win.prepend(m_box->TextMid(pos, lo - pos));
            lo = pos;
        }
        const int end = pos + removed;
        const int winEnd = lo + int(win.size());
        if (end > winEnd) {
            win += m_box->TextMid(hi, end - winEnd);
            hi += end - winEnd;
        }
        win.replace(pos - lo, removed, inserted);
    };
    for (int i = m_current; i > m_saved; --i) {
        const Entry &e = m_entries[size_t(i - 1)];
        step(e.pos, int(e.inserted.size()), e.removed);
    }
    for (int i = m_current + 1; i <= m_saved; ++i) {
        const Entry &e = m_entries[size_t(i - 1)];
        step(e.pos, int(e.removed.size()), e.inserted);
    }
    for (const Entry &e : m_savedPath)
        step(e.pos, int(e.removed.size()), e.inserted);
    return lo < 0 || win == m_box->TextMid(lo, hi - lo);
}

clsTextHistory clsTextHistoryMng::Snapshot(int index) const
{
    clsTextHistory s;
    const int state = int(m_entries.size()) - index + 1;
    if (state < 0 || state > int(m_entries.size()))
        return s;
    QString t = m_box ? m_box->Text() : QString();
    for (int i = m_current; i > state; --i) {
        const Entry &e = m_entries[size_t(i - 1)];
        t.replace(e.pos, e.inserted.size(), e.removed);
    }
    for (int i = m_current + 1; i <= state; ++i) {
        const Entry &e = m_entries[size_t(i - 1)];
        t.replace(e.pos, e.removed.size(), e.inserted);
    }
    s.Text = t;
    s.SelStart = QString::number(selStartOf(state));
    s.SelLength = QString::number(selLengthOf(state));
    return s;
}

qint64 clsTextHistoryMng::MemoryUse() const
{
    qint64 bytes = qint64(m_entries.capacity() * sizeof(Entry));
    for (const Entry &e : m_entries)
        bytes += (e.removed.capacity() + e.inserted.capacity()) * qint64(sizeof(QChar));
    return bytes;
}

} // namespace kv

/*
 * Keeps undo and redo as a list of text deltas beside m_text, a full copy of the current text. A
 * listener on the bound box calls record(), which compares the box's text with m_text and appends
 * the difference as an entry. Undo and Redo walk the entries through moveTo(), which applies a
 * delta to m_text first and then to the box. While it writes, m_writing keeps record() from taking
 * the change for a new edit.
 */
#include "core/texthistory.h"

#include "core/editbuffer.h"

#include <algorithm>

namespace kv {

namespace {
// Raises the flag for one scope. The flag is lowered at the end, not restored, so two guards on
// the same flag must not nest.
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
    // The listener captures this, so it has to go before the box is exchanged or the history is
    // destroyed.
    if (m_box && m_listener)
        m_box->removeChangeListener(m_listener);
    m_box = box;
    m_listener = 0;
    if (m_box) {
        m_listener = m_box->addChangeListener([this] { record(); });
        // The states are kept relative to the text of the bound box.
        m_text = m_box->Text();
    }
}

void clsTextHistoryMng::Reset()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_current = 0;
    // A group may stay open across a reset; its next entry must not join one that was just
    // cleared.
    m_groupStarted = false;
    m_text = m_box ? m_box->Text() : QString();
    m_baseSelStart = m_box ? m_box->SelStart() : 1;
    m_baseSelLength = m_box ? m_box->SelLength() : 0;
}

void clsTextHistoryMng::record()
{
    if (m_writing || !m_box)
        return;
    const QString now = m_box->Text();

    // Whatever redo could still bring back is dropped.
    m_entries.resize(size_t(m_current));

    const ushort *a = m_text.utf16();
    const ushort *b = now.utf16();
    const int na = int(m_text.size());
    const int nb = int(now.size());
    const int maxPrefix = std::min(na, nb);
    const int prefix = int(std::mismatch(a, a + maxPrefix, b).first - a);
    int suffix = 0;
    // The suffix may not overlap the prefix: "aa" to "aaa" gives prefix 2 and suffix 0, so "a" is
    // inserted at 2.
    const int maxSuffix = std::min(na, nb) - prefix;
    while (suffix < maxSuffix && a[na - 1 - suffix] == b[nb - 1 - suffix])
        ++suffix;

    Entry e;
    e.pos = prefix;
    e.removed = m_text.mid(prefix, na - prefix - suffix);
    e.inserted = now.mid(prefix, nb - prefix - suffix);
    e.selStart = m_box->SelStart();
    e.selLength = m_box->SelLength();
    // The first entry of a group stays unjoined and marks where the step begins; later ones are
    // joined to it.
    if (m_groupDepth > 0) {
        e.joined = m_groupStarted;
        m_groupStarted = true;
    }
    m_entries.push_back(std::move(e));
    m_current = int(m_entries.size());
    m_text = now;
}

int clsTextHistoryMng::selStartOf(int state) const
{
    return state == 0 ? m_baseSelStart : m_entries[size_t(state - 1)].selStart;
}

int clsTextHistoryMng::selLengthOf(int state) const
{
    return state == 0 ? m_baseSelLength : m_entries[size_t(state - 1)].selLength;
}

// Moves by one state, because a single entry's delta is applied: target must be a neighbour of
// m_current. Going back swaps the entry's removed and inserted texts.
void clsTextHistoryMng::moveTo(int target)
{
    if (!m_box)
        return;
    int pos = 0;
    QString removed, inserted;
    if (target < m_current) {
        const Entry &e = m_entries[size_t(m_current - 1)];
        pos = e.pos;
        removed = e.inserted;
        inserted = e.removed;
    } else {
        const Entry &e = m_entries[size_t(target - 1)];
        pos = e.pos;
        removed = e.removed;
        inserted = e.inserted;
    }
    m_text.replace(pos, removed.size(), inserted);
    m_current = target;

    WriteGuard guard(m_writing);
    // Only the changed stretch is rewritten, so the pane keeps its scroll
    // position and a large document is not reloaded.
    if (m_box->Text() == m_text) {
        // Nothing to write.
    } else if (!removed.isEmpty() || !inserted.isEmpty()) {
        m_box->setSelStart(pos);
        m_box->setSelLength(int(removed.size()));
        m_box->setSelText(inserted);
        // If the box then holds anything but m_text, the whole text is written instead.
        if (m_box->Text() != m_text)
            m_box->setText(m_text);
    }
    m_box->setSelStart(selStartOf(target));
    m_box->setSelLength(selLengthOf(target));
}

void clsTextHistoryMng::Undo()
{
    while (m_current > 0) {
        // Read before the move, which changes m_current. With joined flags false, true, true, Undo
        // from state 3 passes 2 and 1 and stops at 0.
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

clsTextHistory clsTextHistoryMng::Snapshot(int index) const
{
    clsTextHistory s;
    // With 3 entries, index 1 is state 3 and index 4 is the base, state 0.
    const int state = int(m_entries.size()) - index + 1;
    if (state < 0 || state > int(m_entries.size()))
        return s;
    QString t = m_text;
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
    // Counts reserved capacity, not just what is in use; m_text is left out.
    qint64 bytes = qint64(m_entries.capacity() * sizeof(Entry));
    for (const Entry &e : m_entries)
        bytes += (e.removed.capacity() + e.inserted.capacity()) * qint64(sizeof(QChar));
    return bytes;
}

} // namespace kv

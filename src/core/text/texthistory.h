#pragma once
// Undo history of the design pane. Every change of the bound box's text is
// recorded as the box reports it (where, what went, what came); Undo and
// Redo step through the recorded states and write them back. The whole text
// is never copied, so memory and time grow with the size of the edits, not
// with the size of the document.
#include "core/text/editbuffer.h"

#include <QString>
#include <vector>

namespace kv {

// One state of the box, as handed out by Snapshot().
class clsTextHistory
{
public:
    QString Text;
    QString SelStart;
    QString SelLength;
};

class clsTextHistoryMng
{
public:
    clsTextHistoryMng();
    ~clsTextHistoryMng();
    clsTextHistoryMng(const clsTextHistoryMng &) = delete;
    clsTextHistoryMng &operator=(const clsTextHistoryMng &) = delete;

    EditBuffer *TextBox() const { return m_box; }
    // Binds the box (replacing any earlier binding); takes no snapshot.
    // The history hears of each change of the box before any other
    // listener; binding the same box again changes nothing.
    void setTextBox(EditBuffer *box);

    // One step back or forward; the changes of a group go together.
    void Undo();
    void Redo();

    // Changes recorded between BeginGroup and the matching EndGroup are one
    // step of Undo and Redo, while each keeps its own small delta (a write
    // in the head and one far down the body cost only what they change).
    void BeginGroup();
    void EndGroup();

    // Starts afresh from the box's current text: nothing to undo or redo.
    // Run at every load and new document.
    void Reset();

    // 1 = the newest state; larger after Undo steps.
    int CurrentIndex() const { return int(m_entries.size()) - m_current + 1; }
    int Count() const { return int(m_entries.size()) + 1; }
    bool CanUndo() const { return m_current > 0; }
    bool CanRedo() const { return m_current < int(m_entries.size()); }
    // Marks the current state as the saved text. AtSavedText tells whether
    // the box's text is that text again, from the changes between the two
    // states alone (false once the saved state is no longer known).
    void MarkSaved();
    bool AtSavedText() const;

    // The state at a 1-based index, newest first (for tests and diagnostics).
    clsTextHistory Snapshot(int index) const;
    // Bytes held by the recorded deltas.
    qint64 MemoryUse() const;

private:
    struct Entry
    {
        int pos = 0;        // where the change starts
        QString removed;    // text of the previous state at pos
        QString inserted;   // text of this state at pos
        int selStart = 0;   // selection of this state
        int selLength = 0;
        bool joined = false; // goes with the entry before it
    };

    void record(const TextChanges &changes);
    void moveTo(int target);
    int selStartOf(int state) const;
    int selLengthOf(int state) const;

    EditBuffer *m_box = nullptr;
    int m_listener = 0;
    std::vector<Entry> m_entries;
    int m_current = 0;          // state index: 0 = base, i = after entry i-1
    int m_baseSelStart = 1;
    int m_baseSelLength = 0;
    bool m_writing = false;     // set only around our own writes
    int m_groupDepth = 0;
    bool m_groupStarted = false; // the open group has recorded an entry
    // The saved text: state m_saved, then the changes of m_savedPath (kept
    // from a branch a new change cut off). -1: not known.
    int m_saved = -1;
    std::vector<Entry> m_savedPath;
};

// Holds a group of the history open for its lifetime; no history, no group.
class TextChangeGroup
{
public:
    explicit TextChangeGroup(clsTextHistoryMng *history) : m_history(history)
    {
        if (m_history)
            m_history->BeginGroup();
    }
    ~TextChangeGroup()
    {
        if (m_history)
            m_history->EndGroup();
    }
    TextChangeGroup(const TextChangeGroup &) = delete;
    TextChangeGroup &operator=(const TextChangeGroup &) = delete;

private:
    clsTextHistoryMng *m_history;
};

} // namespace kv

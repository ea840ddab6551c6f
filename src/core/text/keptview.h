#pragma once
// The author's caret, selection and view, kept across a command that
// rebuilds the work area or the style tree (both put the caret at the start)
// or writes the text somewhere else: the author goes on typing where he was.
#include "core/text/editbuffer.h"

namespace kv {

// What a pane shows of its buffer. Positions count as in Text().
struct PaneView
{
    int anchor = 0;     // the fixed end of the selection
    int caret = 0;      // the moving end, where typing goes
    int top = -1;       // the first position of the top line shown; -1 none
    int left = 0;       // horizontal scroll, in the pane's own units
};

// The pane that shows buffers reads and sets their view through these
// (false for a buffer it does not show); other buffers keep only their
// selection.
using PaneViewGetter = bool (*)(const EditBuffer &buffer, PaneView &view);
using PaneViewSetter = bool (*)(EditBuffer &buffer, const PaneView &view);
void SetPaneViewAccess(PaneViewGetter get, PaneViewSetter set);

// Where a position of the text stands after a change: in front of the
// change it stays, behind it it moves with the text, and inside the
// replaced part it goes behind the new text. Only the part that really
// differs counts, so a whole text written back with a few edits moves a
// position by the edits in front of it.
int FollowChange(int pos, const TextChange &change);

// Takes the view at construction and puts it back at restore() or at the
// end of the scope; changes of the text made meanwhile move it along.
class KeptView
{
public:
    explicit KeptView(EditBuffer *buffer);
    ~KeptView();
    KeptView(const KeptView &) = delete;
    KeptView &operator=(const KeptView &) = delete;

    // Puts the view back now; the scope's end does nothing more.
    void restore();
    // The command places the caret itself: nothing is put back.
    void release();
    // The view as it will be put back.
    const PaneView &view() const { return m_view; }

private:
    void stopListening();

    EditBuffer *m_buffer;
    PaneView m_view;
    int m_listener = 0;
};

} // namespace kv

/*
 * Carries a selection and scroll position through text changes: the constructor reads them from
 * the pane, or from the buffer if the pane has none, and a listener shifts them through
 * FollowChange() at each change. restore() writes them back once, also from the destructor, unless
 * release() came first. The buffer must outlive the object until one of the two has run.
 */
#include "core/text/keptview.h"

#include <algorithm>
#include <cstdlib>

namespace kv {

int FollowChange(int pos, const TextChange &change)
{
    const QString &r = change.removed;
    const QString &n = change.inserted;
    const qsizetype shorter = std::min(r.size(), n.size());
    qsizetype prefix = 0;
    while (prefix < shorter && r.at(prefix) == n.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The suffix may not reach into the prefix: "aa" to "aaa" gives prefix 2, suffix 0, so one
    // character inserted at the end.
    while (suffix < shorter - prefix && r.at(r.size() - 1 - suffix) == n.at(n.size() - 1 - suffix))
        ++suffix;
    const int start = change.pos + int(prefix);
    const int removed = int(r.size() - prefix - suffix);
    const int inserted = int(n.size() - prefix - suffix);
    // At the start of a replaced stretch the position stays, but a pure insertion there pushes it
    // behind the new text.
    if (pos < start || (pos == start && removed > 0))
        return pos;
    if (pos >= start + removed)
        return pos + inserted - removed;
    // With "abcdef" at 10 turned into "aXf", start is 11, and position 13 goes to 12.
    return start + inserted;
}

namespace {
PaneViewGetter g_getView = nullptr;
PaneViewSetter g_setView = nullptr;
} // namespace

void SetPaneViewAccess(PaneViewGetter get, PaneViewSetter set)
{
    g_getView = get;
    g_setView = set;
}

KeptView::KeptView(EditBuffer *buffer) : m_buffer(buffer)
{
    if (!m_buffer)
        return;
    if (!g_getView || !g_getView(*m_buffer, m_view)) {
        m_view.anchor = m_buffer->SelStart();
        m_view.caret = m_view.anchor + m_buffer->SelLength();
    }
    // The lambda holds this, so it must be removed before the object dies.
    m_listener = m_buffer->addEditListener([this](const TextChanges &changes) {
        for (const TextChange &c : changes) {
            m_view.anchor = FollowChange(m_view.anchor, c);
            m_view.caret = FollowChange(m_view.caret, c);
            if (m_view.top >= 0)
                m_view.top = FollowChange(m_view.top, c);
        }
    });
}

KeptView::~KeptView()
{
    restore();
}

void KeptView::stopListening()
{
    if (m_buffer && m_listener)
        m_buffer->removeChangeListener(m_listener);
    m_listener = 0;
}

void KeptView::release()
{
    stopListening();
    m_buffer = nullptr;
}

void KeptView::restore()
{
    if (!m_buffer)
        return;
    // This needs m_buffer, so it comes before the pointer is cleared.
    stopListening();
    EditBuffer *buffer = m_buffer;
    m_buffer = nullptr;
    const int length = buffer->TextLength();
    PaneView v = m_view;
    v.anchor = std::clamp(v.anchor, 0, length);
    v.caret = std::clamp(v.caret, 0, length);
    // No lower bound, so that -1 stays -1.
    v.top = std::min(v.top, length);
    if (g_setView && g_setView(*buffer, v))
        return;
    // The caret may lie before the anchor: anchor 9 and caret 4 give start 4, length 5.
    buffer->setSelStart(std::min(v.anchor, v.caret));
    buffer->setSelLength(std::abs(v.caret - v.anchor));
}

} // namespace kv

#pragma once
// Where the body of a document starts, for the enabling of the tag and style
// commands on every keystroke.
#include <QString>

class QMenu;

namespace kv {

// The commands whose menu item, pop-up twin and toolbar button are switched
// together.
enum class Command { Save, Copy, Cut, Paste, SelectAll, Find, Undo, Redo, TagStyle, StyleProperty };

// Where a command shows: the main menu, the design pane's pop-up, the first
// toolbar. Some places switch on their own rule (the paste button
// follows the focus; the menu's redo the history), hence a mask.
enum CommandPlace { InMenu = 1, InPopup = 2, OnButton = 4, Everywhere = InMenu | InPopup | OnButton };

class EditBuffer;
struct TextChange;

// Enables or disables a submenu together with its entry in the parent menu.
// The menu itself is switched too: a menu enabled only through its entry
// would switch the entry back on whenever the window is enabled again.
void SetMenuEnabled(QMenu *menu, bool on);

// Finds the first "<body" (any letter case, comments included) and keeps it:
// as long as the text up to and including that tag is unchanged, the first
// occurrence is still the same, so a keystroke after it costs a compare of
// that prefix instead of a search through the whole document.
class BodyTagFinder
{
public:
    // 1-based position of the "<" of the first "<body", 0 when there is none.
    int find(const QString &text);
    // The same for a buffer: follows its changes since the last call and
    // looks only around them, so a keystroke costs the same in a document of
    // any size.
    int find(const EditBuffer &buffer);
    void clear();

private:
    bool follow(const EditBuffer &buffer, const TextChange &change);

    QString m_prefix;   // the text up to the end of the cached "<body"
    int m_pos = 0;      // 1-based, 0 = nothing cached

    bool m_synced = false;       // m_tag holds for m_revision
    quint64 m_revision = 0;
    int m_tag = -1;              // 0-based "<" of the first "<body", -1 none
};

// True when a caret at selStart (0-based) stands after the "<" of the first
// "<body" of the text.
bool CaretInBody(int selStart, int bodyPos);

} // namespace kv

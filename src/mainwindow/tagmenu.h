#pragma once
// The tag menu: one table of entries that both the main menu ("タ　グ") and
// the editor's pop-up build from. The two menus differ only in a few item
// names and captions, which the table holds side by side.
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace kv {

enum class TagMenuFlavour { Main, Popup };

// What the entries do; the menu's owner supplies it.
struct TagMenuCommands
{
    // Replaces the design pane's selection.
    std::function<void(const QString &text)> write;
    // Opens a window by its registered name.
    std::function<void(const QString &window)> open;
    // The design pane's selection (for the comment entry).
    std::function<QString()> selection;
};

// Fills `menu` with the tag entries. Every item and submenu gets its
// objectName, so the owner finds them with findChild.
void BuildTagMenu(QMenu *menu, TagMenuFlavour flavour, const TagMenuCommands &commands);

} // namespace kv

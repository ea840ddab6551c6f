#pragma once
// The author's ways to a value editor on a running main window: a page
// with rules, a click on a style-tree node, the tree's pop-up entries and
// the value list after typing a property and ":".
#include "testpages.h"

#include <QString>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace kv {
class frmMain;
}

namespace kvtest {

// The tree node of the image kind (kv::CssTreeView) with the text.
QTreeWidgetItem *findNode(QTreeWidget *tree, int image, const QString &text);

// The text as a saved HTML document, with the style tree rebuilt.
void holdPage(kv::frmMain *main, const QString &text);

// Clicks a node as the author does (which selects its rule or declaration).
void clickNode(kv::frmMain *main, QTreeWidgetItem *node);

// Clicks the property node and chooses "ダイアログを開く(&D)...".
void openFromTree(kv::frmMain *main, const QString &property);

// Opens a wizard from one of its entries: "menu" (`menuItem`), "toolbar"
// (the style toolbar's button `toolbarKey`) or else the selector node of
// that name through the style tree's "ウィザードを開く(&W)...".
void openWizard(kv::frmMain *main, const QString &entry, QAction *menuItem, const QString &toolbarKey);

// Puts the caret at `at`, types the property through the property list
// (found by `search`) and ":", and chooses the value list's item by Enter.
// Returns false when a step did not show what the author would see.
bool chooseValueItem(kv::frmMain *main, int at, const QString &search, const QString &property,
                     const QString &item);

} // namespace kvtest

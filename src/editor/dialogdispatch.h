#pragma once
// Opens the editing window that fits what the author points at, after
// storing its target codes (core/dispatchtable.h): the style tree's
// "ダイアログを開く(&D)..." and "ウィザードを開く(&W)...", and the bracketed
// items of the value list and of the tag-style editor's value box.
#include <QString>
#include <functional>

class QWidget;

namespace kv {

namespace DialogDispatch {

// "ダイアログを開く(&D)..." on a property node. `reselect` selects the node's
// declaration again as a click on the node does and tells whether it is
// still there; when it is gone nothing opens.
void mnuDialog_Click(const QString &nodeText, const std::function<bool()> &reselect,
                     QWidget *owner = nullptr);

// "ウィザードを開く(&W)..." on a selector node.
void mnuWizard_Click(const QString &nodeText, QWidget *owner = nullptr);

// A bracketed item of the value list: stores its value-list codes and opens
// its editor, which writes at the caret. False for any other item.
bool OpenValueListEditor(const QString &item, QWidget *owner = nullptr);

// A bracketed item of the tag-style editor's value box: stores its
// tag-style codes, opens its editor over the tag-style editor and, once it
// closed, has the box's register button checked again. False when the
// item opens nothing from there.
bool OpenTagValueEditor(const QString &item, QWidget *owner);

} // namespace DialogDispatch

} // namespace kv

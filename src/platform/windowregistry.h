#pragma once
// One way to open a window: every menu, toolbar button, pop-up entry, list
// item and dialog button opens a window by its name through this registry.
// A window's opener builds the dialog afresh, sets its objectName to the
// window's name and shows it through RunModal, so a test scripts each window
// by name (a picker opened from inside a wizard gets its own script).
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace kv {

// Shows the window over the owner and returns QDialog::Accepted or Rejected.
using WindowOpener = std::function<int(QWidget *owner)>;

void registerWindow(const QString &name, WindowOpener opener);
bool isWindowRegistered(const QString &name);

// Opens the named window. An unregistered name opens nothing and gives -1.
// Without an owner the topmost modal window (else the active window) owns it,
// so a dialog never opens behind the one that opened it.
int openWindow(const QString &name, QWidget *owner = nullptr);

// The window a new dialog should take as parent: the topmost modal dialog,
// else the active window, else the given fallback.
QWidget *topWindow(QWidget *fallback = nullptr);

// Test seam: the dialog whose objectName is `name` is handed to the script
// (after its load, shown) instead of running its own event loop. A script
// returns QDialog::Accepted or Rejected. An empty script removes it.
using WindowScript = std::function<int(QDialog *)>;
void setWindowScript(const QString &name, WindowScript script);
// The script of a name, if any (used by RunModal).
const WindowScript *windowScript(const QString &name);
void clearWindowScripts();

// Forgets every registration (tests that build their own set).
void clearWindowRegistry();

} // namespace kv

#pragma once
// Opening a file or address with the desktop (the shell's "open" verb).
#include <QString>
#include <functional>

class QWidget;

namespace kv {

// Opens a file path or an address with the program the desktop chooses;
// a blank text opens nothing.
void ShellOpen(const QString &pathOrUrl, QWidget *owner = nullptr);

namespace platform {

// As ShellOpen, with the desktop's answer: false when nothing was opened
// (a missing file included).
bool ShellExecuteOpen(const QString &pathOrUrl, QWidget *owner = nullptr);

// Tests replace the desktop: the handler receives the trimmed text and
// answers whether it was opened.
using ShellHandler = std::function<bool(const QString &)>;
ShellHandler setShellHandler(ShellHandler handler);

} // namespace platform
} // namespace kv

#pragma once
// The deprecated-markup conversion as the main window starts it: the run
// over the design pane, the confirmation window dlgDeprecated over the
// main window, and the adjust tool at the end.
class QWidget;

namespace kv {

void ExecDeprecated(QWidget *mainWindow);

} // namespace kv

#pragma once
// Shows the program's message boxes as QMessageBox windows.
namespace kv::platform {
void installMessageBox();
}

#pragma once
// The program's windows, registered by name in the window registry.

namespace kv {

// Registers every window the program can open (again: a second call puts
// back windows a test replaced).
void registerWindows();

} // namespace kv

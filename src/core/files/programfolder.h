#pragma once
// The folder the program runs from (help, readme) and the program-files
// folder (its parent). Tests point them elsewhere.
#include <QString>

namespace kv {

// The program's own folder, without a trailing "/".
QString ProgramFolder();
// Replaces the program's folder ("" returns to the real one).
void SetProgramFolder(const QString &folder);

} // namespace kv

namespace kv {

// The per-user folder: the user's data folder, "/ZR Ardentis", "/Kovane".
QString PerUserFolder();

} // namespace kv

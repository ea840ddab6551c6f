#pragma once
// Texts of file-system failures for the message boxes.
#include <QString>

namespace kv {

// The text to show for a failure the system described as systemText (a
// QFile's errorString()): Japanese for the failures an author can act on
// (no permission, no such file or folder, a full disk, a read-only file
// system); the system's own text for any other.
QString FileErrorText(const QString &systemText);
// The description of a linked style sheet that could not be read: said in
// Japanese, the system's text (as FileErrorText gives it) only as detail.
QString UnreadableSheetText(const QString &path, const QString &systemText);

} // namespace kv

#pragma once
// Encoding checks around loading and saving a document: the encoding of a
// file's bytes, the charset declaration against that encoding, and the
// XHTML mode from the DOCTYPE.
#include <QByteArray>
#include <QString>

namespace kv {

// CodeType of a file's bytes (detection, then the JIS guess, which wins).
// With notify the notices of the encoding are shown (UTF-16 always, the
// others when ShowCodeDialog is 1).
int CodeTypeOfBytes(const QByteArray &bytes, bool notify);

// Sets CodeType from the file at path. An unreadable file shows the error
// box and gives 9.
void CheckCodeType(const QString &path);

// Compares the charset declaration of the design pane's text with CodeType
// and offers to correct it; a style sheet read as Shift_JIS may take its
// declared encoding instead. True when the declaration was replaced.
bool CheckCharset();

// XhtmlMode from the DOCTYPE of the design pane's text.
void CheckXhtml();

// Status panel 4 for a CodeType.
QString CodeTypePanelText(int codeType);

} // namespace kv

#pragma once
// Temporary copies written for a browser to show (the document's preview,
// the page wizard's sample page). Unlike saving, a character the encoding
// cannot hold does not refuse the copy.
#include <QByteArray>
#include <QString>

namespace kv {

// The text in a CodeType (0 Shift_JIS, 1 EUC-JP, 2 ISO-2022-JP, 3 UTF-8),
// every character the encoding cannot hold written as "?".
QByteArray EncodePreviewCopy(const QString &text, int codeType);

// Creates or overwrites the file with the bytes. Raises kv::RuntimeError 75
// (with the path and the reason) when it cannot be written whole.
void WritePreviewCopy(const QString &path, const QByteArray &bytes);

} // namespace kv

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

// What the charset check did: the declaration was replaced; a style sheet
// read or written as Shift_JIS takes the encoding it declares (a CodeType,
// 0 for none).
struct CharsetCheck
{
    bool replaced = false;
    int adopted = 0;
};

// Compares the charset declarations of the design pane's text (an HTML
// page's meta element and leading XML declaration, a style sheet's
// "@charset") with the encoding the text is read or written in, and offers
// to correct the ones that contradict it. Runs before a write, so that the
// file written declares its own encoding.
CharsetCheck CheckCharsetFor(int codeType);

// The same against CodeType, which takes a style sheet's adopted encoding.
// True when a declaration was replaced.
bool CheckCharset();

// XhtmlMode from the DOCTYPE of the design pane's text.
void CheckXhtml();

// Status panel 4 for a CodeType.
QString CodeTypePanelText(int codeType);

} // namespace kv

#pragma once
// Whole-file code conversion through the Japanese code converter.
#include <QByteArray>
#include <QString>

namespace kv {

// Converts the source file into the target file with the converter's
// options (the program passes "-s"). True when the target was written; a
// failure leaves the target as it was. Never raises an error.
bool NkfConvertFile(const QString &source, const QString &target, const QString &options);

// Converts input into output (left unchanged when nothing comes out) and
// returns the converted length, 0 when there is none.
qsizetype NkfConvertBytes(const QByteArray &input, QByteArray &output, const QString &options);

} // namespace kv

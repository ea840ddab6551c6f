/*
 * Encodes text with "?" for what the encoding lacks, and writes bytes to a file or throws.
 */
#include "core/files/previewcopy.h"

#include "core/common/fileerrors.h"
#include "core/common/kverror.h"
#include "core/encoding/modkanjicodeconvert.h"

#include <QFile>

namespace kv {

QByteArray EncodePreviewCopy(const QString &text, int codeType)
{
    QString t = text;
    for (;;) {
        const EncodedText e = EncodeText(t, codeType);
        if (e.ok())
            return e.bytes;
        // badPos counts UTF-16 units, and a character above 0xFFFF takes two; replacing one would
        // leave half a surrogate pair.
        const int units = e.badChar > 0xFFFF ? 2 : 1;
        t.replace(e.badPos, units, QLatin1Char('?'));
    }
}

void WritePreviewCopy(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // flush brings out write errors still held back by buffering.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()
        || !f.flush())
        throw RuntimeError(75, QStringLiteral("パス名またはファイル名が無効です. ") + path + QStringLiteral(" (")
                                   + FileErrorText(f.errorString()) + QLatin1Char(')'));
}

} // namespace kv

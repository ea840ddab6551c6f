/*
 * Converts bytes or a whole file with the converter, reporting failure by return value. The file
 * version reads everything into memory, passes it through NkfConvertBytes and saves the result; an
 * empty source counts as failure.
 */
#include "platform/modnkf32.h"

#include "platform/nkf32.h"

#include <QFile>
#include <QSaveFile>
#include <exception>

namespace kv {

qsizetype NkfConvertBytes(const QByteArray &input, QByteArray &output, const QString &options)
{
    // The options go in by a separate call, which must precede the conversion they apply to.
    platform::SetNkfOption(options.toLatin1());
    QByteArray r;
    if (platform::NkfConvert(r, input) != 1 || r.isEmpty())
        return 0;
    output = r;
    return output.size();
}

bool NkfConvertFile(const QString &source, const QString &target, const QString &options)
{
    try {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly) || in.size() == 0)
            return false;
        const QByteArray bytes = in.readAll();
        in.close();
        if (bytes.isEmpty())
            return false;
        QByteArray converted;
        if (NkfConvertBytes(bytes, converted, options) == 0)
            return false;
        // Written aside and renamed, so a failed write keeps the old target.
        QSaveFile out(target);
        // Returning before commit() makes QSaveFile discard its temporary file.
        if (!out.open(QIODevice::WriteOnly) || out.write(converted) != converted.size())
            return false;
        return out.commit();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace kv

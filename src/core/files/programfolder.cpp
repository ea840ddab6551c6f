/*
 * Gives the program's folder and the per-user data folder. A single override string, shared by the
 * setter, the getter and the reset entry, takes the place of the application's folder while it is
 * not empty.
 */
#include "core/files/programfolder.h"

#include "core/common/resetregistry.h"

#include <QCoreApplication>

namespace kv {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

const ResetEntry resetFolder([] { overrideFolder().clear(); });
} // namespace

QString ProgramFolder()
{
    QString f = overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overrideFolder();
    // The size check keeps a bare "/" whole, while "/opt/app//" becomes "/opt/app".
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

void SetProgramFolder(const QString &folder)
{
    overrideFolder() = folder;
}

} // namespace kv

#include <QStandardPaths>

namespace kv {

QString PerUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/ZR Ardentis/Kovane");
}

} // namespace kv

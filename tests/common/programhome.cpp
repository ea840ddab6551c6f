/*
 * Redirects the per-user folders, the program folder and the splash interval. The old environment
 * values and interval are saved in the initialisers, before the body overwrites them, and the
 * destructor writes them back.
 */
#include "programhome.h"

#include "core/files/programfolder.h"
#include "mainwindow/dlgsplash.h"

#include <QDir>
#include <QTest>

namespace kvtest {

ProgramHome::ProgramHome()
    : m_dataHome(qgetenv("XDG_DATA_HOME")),
      m_configHome(qgetenv("XDG_CONFIG_HOME")),
      m_splashInterval(kv::dlgSplash::Interval)
{
    if (!m_dir.isValid())
        QTest::qFail("no temporary folder for the program's home", __FILE__, __LINE__);
    qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    // Only the program folder is created here; the data and config folders are just named in the
    // environment.
    QDir().mkpath(programFolder());
    kv::SetProgramFolder(programFolder());
    kv::dlgSplash::Interval = 0;
}

ProgramHome::~ProgramHome()
{
    kv::dlgSplash::Interval = m_splashInterval;
    kv::SetProgramFolder(QString());
    qputenv("XDG_DATA_HOME", m_dataHome);
    qputenv("XDG_CONFIG_HOME", m_configHome);
}

QString ProgramHome::path(const QString &rel) const
{
    return rel.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + rel;
}

} // namespace kvtest

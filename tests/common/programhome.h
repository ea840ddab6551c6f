#pragma once
// A home of its own for a test that starts the whole program: the per-user
// folders (data, config) and the program's folder inside a fresh temporary
// folder, and a splash screen that closes at once. All is put back when it
// ends.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kvtest {

class ProgramHome
{
public:
    ProgramHome();
    ~ProgramHome();
    ProgramHome(const ProgramHome &) = delete;
    ProgramHome &operator=(const ProgramHome &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // A path below the temporary folder ("data", "config", "programs" ...).
    QString path(const QString &rel = QString()) const;
    // The program's own folder, "programs/kovane".
    QString programFolder() const { return path(QStringLiteral("programs/kovane")); }
    // The settings file in the per-user folder.
    QString iniPath() const { return path(QStringLiteral("data/ZR Ardentis/Kovane/kovane.ini")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_dataHome, m_configHome;
    int m_splashInterval;
};

} // namespace kvtest

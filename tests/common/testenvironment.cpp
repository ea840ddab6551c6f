// Compiled into every test program: before anything else runs, the program
// gets its own per-user folders in a fresh temporary folder (removed at the
// end) and a display that needs no screen, so it runs the same on its own
// as under ctest and never touches the real settings or sites.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace {

struct TestEnvironment
{
    QTemporaryDir home{QDir::tempPath() + QStringLiteral("/kovane-test-XXXXXX")};

    TestEnvironment()
    {
        if (!home.isValid())
            qFatal("no temporary folder for the test's per-user folders");
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const QString dir = home.path() + QLatin1Char('/') + QString::fromLatin1(name).toLower();
            QDir().mkpath(dir);
            qputenv(name, dir.toUtf8());
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
};

const TestEnvironment environment;

} // namespace

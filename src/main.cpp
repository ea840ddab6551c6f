/*
 * Sets up the application, then runs the main window's event loop unless CheckPreviousInstance
 * yields a false value.
 */
#include "mainwindow/frmmain.h"
#include "platform/messagebox.h"
#include "platform/qttranslations.h"
#include "platform/singleinstance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The embedded preview shares its GL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kovane Sheetwise"));
    kv::platform::InstallQtTranslations(&app);
    kv::platform::installMessageBox();
    // Kept in a named local so that what the check returns lives until the event loop has ended.
    const auto instance = kv::CheckPreviousInstance();
    if (!instance)
        return 0;
    kv::frmMain w;
    w.Start();
    return app.exec();
}

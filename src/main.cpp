#include "mainwindow/frmmain.h"
#include "platform/messagebox.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kovane Sheetwise"));
    kv::platform::installMessageBox();
    kv::frmMain w;
    w.show();
    return app.exec();
}

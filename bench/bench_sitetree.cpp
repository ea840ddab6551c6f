// Builds the site tree of a generated site (10,000 files in 500 folders)
// and prints how long the rebuild takes.
#include "core/mdlcss.h"
#include "mainwindow/sites.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const char *exts[] = {"html", "css", "png", "txt", "js"};
    // 500 folders: 50 at the top, 9 below each; 20 files in each.
    int folders = 0;
    int files = 0;
    for (int i = 0; i < 50; ++i) {
        const QString top = dir.path() + QStringLiteral("/dir%1").arg(i);
        QStringList all = {top};
        for (int j = 0; j < 9; ++j)
            all << top + QStringLiteral("/sub%1").arg(j);
        for (const QString &f : all) {
            QDir().mkpath(f);
            ++folders;
            for (int k = 0; k < 20; ++k) {
                QFile file(f + QStringLiteral("/File%1.%2").arg(k).arg(QLatin1String(exts[k % 5])));
                file.open(QIODevice::WriteOnly);
                ++files;
            }
        }
    }

    QWidget main;
    kv::SiteManager sites(&main);
    mdlCSS::ShowSiteView = -1;
    mdlCSS::LocalSiteFolder = dir.path() + u'/';
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        sites.SetFileView();
        best = qMin(best, t.nsecsElapsed() / 1e6);
        std::printf("run %d: %.1f ms\n", run + 1, t.nsecsElapsed() / 1e6);
    }
    int nodes = 0;
    for (QTreeWidgetItemIterator it(sites.tvwFile); *it; ++it)
        ++nodes;
    std::printf("site tree of %d files in %d folders: %d nodes, best %.1f ms (limit 1000 ms)\n",
                files, folders, nodes, best);
    return best <= 1000 ? 0 : 1;
}

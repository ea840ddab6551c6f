// Builds the site tree of a generated site (10,000 files in 500 folders),
// beside a bare QTreeWidget filled from a directory walk of the same site.
#include "benchsupport.h"
#include "core/common/mdlcss.h"
#include "mainwindow/sites.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <functional>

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

    // The reference: a bare QTreeWidget filled from a sorted directory
    // walk of the same folder, one item per folder and file.
    int bareNodes = 0;
    std::function<void(const QString &, QTreeWidgetItem *)> fill = [&](const QString &path, QTreeWidgetItem *parent) {
        const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                               QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &e : entries) {
            auto *item = new QTreeWidgetItem(parent, {e.fileName()});
            ++bareNodes;
            if (e.isDir())
                fill(e.filePath(), item);
        }
    };
    QTreeWidget bare;

    QWidget main;
    kv::SiteManager sites(&main);
    mdlCSS::ShowSiteView = -1;
    mdlCSS::LocalSiteFolder = dir.path() + u'/';
    bench::Verdict verdict;
    std::vector<double> ours, reference;
    // In turns, so a busy machine weighs on both alike.
    for (int run = 0; run < 5; ++run) {
        ours.push_back(bench::timedMs([&] { sites.SetFileView(); }));
        reference.push_back(bench::timedMs([&] {
            bare.clear();
            bareNodes = 0;
            auto *root = new QTreeWidgetItem(&bare, {dir.path()});
            fill(dir.path(), root);
        }));
        std::printf("run %d: site tree %.1f ms, bare tree %.1f ms\n", run + 1, ours.back(), reference.back());
    }
    int nodes = 0;
    for (QTreeWidgetItemIterator it(sites.tvwFile); *it; ++it)
        ++nodes;
    std::printf("site tree of %d files in %d folders: %d nodes (bare tree %d)\n", files, folders, nodes, bareNodes);
    // Every folder and file once, besides the site's own node.
    verdict.check("every folder and file has its node", bareNodes == files + folders && nodes >= bareNodes
                                                            && nodes <= bareNodes + 1);
    verdict.ratio("site tree rebuild, median of 5 (bare QTreeWidget)", bench::median(ours), bench::median(reference),
                  3.0);
    return verdict.exitCode();
}

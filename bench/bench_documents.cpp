// Opening a large EUC-JP document into the design pane and saving it back.
#include "benchsupport.h"
#include "core/mdlcss.h"
#include "core/modkanjicodeconvert.h"
#include "core/msgbox.h"
#include "editor/designpane.h"
#include "mainwindow/documents.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/sites.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString bigDocument()
{
    QString s = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html lang=\"ja\">\r\n"
                               "<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">\r\n"
                               "<title>大きな文書</title>\r\n<style type=\"text/css\">\r\n<!--\r\n");
    for (int i = 0; i < 2000; ++i)
        s += QStringLiteral("div.block%1 p {\r\n    color : #333333 ;\r\n    margin : %2px 0px ;\r\n}\r\n").arg(i).arg(i % 40);
    s += QStringLiteral("-->\r\n</style>\r\n</head>\r\n<body>\r\n");
    const QString para = QStringLiteral("<p>ホームページを手書きで作るときは、まず文書の構造をHTMLで組み立て、"
                                        "見た目はすべてCSSに任せるのが基本です。ﾊﾝｶｸもあります。</p>\r\n");
    while (kv::EncodeText(s, 1).bytes.size() < 1000 * 1000)
        s += para.repeated(200);
    return s + QStringLiteral("</body>\r\n</html>\r\n");
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::allowWebEngineAsRoot();
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &) { return int(kv::vbNo); });

    QTemporaryDir dir;
    const QString site = dir.path() + QStringLiteral("/site/");
    QDir().mkpath(site);
    const QByteArray bytes = kv::EncodeText(bigDocument(), 1).bytes;
    {
        QFile f(site + QStringLiteral("big.html"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    kv::frmMain main;
    mdlCSS::LocalSiteFolder = site;
    mdlCSS::ShowCodeDialog = 0;
    main.Sites->SiteOpen = -1;
    kv::DocumentManager &docs = *main.Documents;
    main.show();
    QCoreApplication::processEvents();

    kv::FileNode node;
    node.text = QStringLiteral("big.html");
    node.fullPath = QStringLiteral("site\\big.html");
    node.index = 1;

    std::vector<double> open, save;
    for (int run = 0; run < 7; ++run) {
        docs.SetDefaultHtml();
        QElapsedTimer t;
        t.start();
        docs.tvwFile_NodeClick(node);
        // Layout and first paint of the shown pane.
        QCoreApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);
        if (mdlCSS::CodeType != 1 || main.DocModified != 0)
            std::fprintf(stderr, "the document did not load as EUC-JP\n");

        mdlCSS::SaveCodeType = mdlCSS::CodeType;
        t.restart();
        docs.WriteFile();
        save.push_back(t.nsecsElapsed() / 1e6);
    }
    QFile f(site + QStringLiteral("big.html"));
    f.open(QIODevice::ReadOnly);
    const bool same = f.readAll() == bytes;

    std::printf("document: %lld bytes EUC-JP, 2000 style rules, %d lines\n", static_cast<long long>(bytes.size()),
                main.rtxDesign->blockCount());
    std::printf("open (detect, decode, load into the pane, checks): median %.1f ms, best %.1f ms (limit 300 ms)\n",
                median(open), *std::min_element(open.begin(), open.end()));
    std::printf("save (encode, atomic write, checks):              median %.1f ms, best %.1f ms (limit 100 ms)\n",
                median(save), *std::min_element(save.begin(), save.end()));
    std::printf("saved bytes identical: %s\n", same ? "yes" : "NO");
    const bool fast = median(open) <= 300 && median(save) <= 100;
    std::printf("%s\n", fast ? "all limits hold" : "A LIMIT DOES NOT HOLD");
    return same && fast ? 0 : 1;
}

// The page wizard in the finished main window on an HTML document whose
// style element holds 5,000 rules: opening (work area, GetVal, GetProperty)
// and the finish (six rules written as one change, two tree rebuilds).
#include "benchsupport.h"
#include "core/msgbox.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"
#include "wizards/dlgpage.h"
#include "wizards/wizardfields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString document()
{
    QString rules;
    for (int i = 0; i < 5000; ++i) {
        if (i == 2500)
            rules += QStringLiteral("body { color : #333333 ; margin : 0 ; font-size : 12px ; }\r\n"
                                    "a:link { color : blue ; }\r\n");
        rules += QStringLiteral(".c%1 { color : red ; margin : 0 %2px ; }\r\n").arg(i).arg(i % 40);
    }
    return QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n") + rules
           + QStringLiteral("-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n");
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    bench::usePrivateHome(home.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::allowWebEngineAsRoot();
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &) { return 1; });
    kv::dlgSplash::Interval = 0;
    kv::frmMain w;
    w.Form_Load();
    w.show();
    if (!QTest::qWaitFor([&] { return w.isEnabled(); }))
        std::fprintf(stderr, "the splash did not close\n");

    const QString text = document();
    std::vector<double> opens, finishes;
    QElapsedTimer t;
    for (int run = 0; run < 7; ++run) {
        w.rtxDesign->setText(text);
        w.MarkSaved();
        w.mnuStyleview->trigger();
        double open = 0;
        kv::setWindowScript(QStringLiteral("dlgPage"), [&](QDialog *d) {
            open = t.nsecsElapsed() / 1e6;
            auto *p = qobject_cast<kv::dlgPage *>(d);
            p->fontColor->Clear();
            p->link[1]->Show(QStringLiteral("purple"));
            // Through the pages; the sample page is not part of the finish.
            for (int i = 0; i < 3; ++i)
                d->findChild<QAbstractButton *>(QStringLiteral("cmdNext"))->click();
            t.start();
            d->findChild<QAbstractButton *>(QStringLiteral("cmdNext"))->click();
            return d->result();
        });
        t.start();
        w.mnuPage->trigger();
        const double finish = t.nsecsElapsed() / 1e6;
        kv::setWindowScript(QStringLiteral("dlgPage"), nullptr);
        opens.push_back(open);
        finishes.push_back(finish);
    }
    std::printf("page wizard, 5,000 rules (%lld chars): open median %.1f ms (max %.1f); finish median %.1f ms (max %.1f)\n",
                static_cast<long long>(text.size()), median(opens), *std::max_element(opens.begin(), opens.end()),
                median(finishes), *std::max_element(finishes.begin(), finishes.end()));
    return 0;
}

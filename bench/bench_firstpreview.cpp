// The first preview after start: the main window's preview tab and the page
// wizard's sample page, each timed from the click to the page loaded, beside
// a bare web view loading the same page in the same run. The windows must
// keep their native window (not made again for the view) and the activation.
#include "benchsupport.h"
#include "core/msgbox.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"
#include "wizards/dlgpage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>
#include <cstdio>

namespace {

constexpr double kLimitMs = 1000;  // from the click to the page shown
constexpr double kLimitRatio = 1.5; // against the bare view

const QString kPage = QStringLiteral(
    "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n"
    "body { color : #333333 ; background-color : #FFFFEE ; font-size : 12px ; }\r\n"
    "h1 { border-bottom : 1px solid #999 ; }\r\n-->\r\n</style>\r\n</head>\r\n"
    "<body>\r\n<h1>見出し</h1>\r\n<p>本文です。ABCDEFG 12345</p>\r\n</body>\r\n</html>\r\n");

// Milliseconds from start() until the view has loaded; -1 when it did not.
double untilLoaded(QSignalSpy &spy, const QElapsedTimer &t)
{
    if (spy.isEmpty() && !spy.wait(30000))
        return -1;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    bench::usePrivateHome(home.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        bench::useOffscreen();
    bench::allowWebEngineAsRoot();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &) { return 1; });
    kv::dlgSplash::Interval = 0;

    kv::frmMain w;
    w.Form_Load();
    w.show();
    if (!QTest::qWaitFor([&] { return w.isEnabled(); }) || !QTest::qWaitForWindowActive(&w))
        return bench::fail("the main window did not come up");
    w.rtxDesign->setText(kPage);
    w.MarkSaved();
    // The author looks at the page before choosing the tab.
    QTest::qWait(1500);

    // The main window's preview tab.
    auto *view = qobject_cast<QWebEngineView *>(w.wbPreview);
    if (!view)
        return bench::fail("no preview view");
    const WId mainId = w.winId();
    const QWindow *mainHandle = w.windowHandle();
    QSignalSpy mainLoaded(view, &QWebEngineView::loadFinished);
    QElapsedTimer t;
    t.start();
    w.TabDesign->setCurrentIndex(1);
    const double ours = untilLoaded(mainLoaded, t);
    QTest::qWait(200);
    const bool mainKept = w.winId() == mainId && w.windowHandle() == mainHandle && w.isActiveWindow();
    w.TabDesign->setCurrentIndex(0);

    // The page wizard's sample page, its first showing.
    double sample = -1;
    bool wizardKept = false;
    kv::setWindowScript(QStringLiteral("dlgPage"), [&](QDialog *d) {
        auto *p = qobject_cast<kv::dlgPage *>(d);
        if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }))
            return int(QDialog::Rejected);
        const WId id = d->winId();
        const QWindow *handle = d->windowHandle();
        auto *next = d->findChild<QAbstractButton *>(QStringLiteral("cmdNext"));
        // Pages 1 to 3 as an author goes through them, then the click that
        // shows the sample page.
        for (int i = 0; i < 2; ++i) {
            QTest::qWait(500);
            next->click();
        }
        QSignalSpy loaded(p->WebBrowser1, &QWebEngineView::loadFinished);
        QElapsedTimer s;
        s.start();
        next->click();
        sample = untilLoaded(loaded, s);
        QTest::qWait(200);
        wizardKept = d->winId() == id && d->windowHandle() == handle && QApplication::activeWindow() == d;
        return int(QDialog::Rejected);
    });
    w.mnuPage->trigger();
    kv::setWindowScript(QStringLiteral("dlgPage"), nullptr);

    // A bare view beside them, shown and loading the page the tab showed.
    const QUrl shown = view->url();
    QWebEngineView bare;
    bare.resize(view->size());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return bench::fail("the bare view did not show");
    QSignalSpy bareLoaded(&bare, &QWebEngineView::loadFinished);
    t.start();
    bare.load(shown);
    const double reference = untilLoaded(bareLoaded, t);

    const double ratio = reference > 0 ? ours / reference : 0;
    std::printf("first preview (%s): preview tab %.0f ms, wizard sample page %.0f ms; bare web view %.0f ms; "
                "ratio tab/bare %.2f (limits %.0f ms, ratio %.1f)\n",
                qPrintable(QGuiApplication::platformName()), ours, sample, reference, ratio, kLimitMs,
                kLimitRatio);
    std::printf("windows kept (not made again, still active): main %s, wizard %s\n", mainKept ? "yes" : "no",
                wizardKept ? "yes" : "no");
    if (ours < 0 || sample < 0 || reference < 0)
        return bench::fail("a page did not load");
    if (!mainKept || !wizardKept)
        return bench::fail("a window was made again or lost the activation");
    if (ours > kLimitMs || sample > kLimitMs)
        return bench::fail("a first preview took longer than the limit");
    if (ratio > kLimitRatio)
        return bench::fail("the preview tab is slower than a bare view beyond the ratio");
    return 0;
}

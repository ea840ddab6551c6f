// The first preview after start: the main window's preview tab and the page
// wizard's sample page, each timed from the click to the page loaded, beside
// a bare web view's first showing of the same page. Each side runs in a
// process of its own, in turns. The windows must keep their native window
// (not made again for the view) and the activation.
#include "benchsupport.h"
#include "core/common/msgbox.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/preview.h"
#include "platform/windowregistry.h"
#include "wizards/dlgpage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>
#include <cstdio>
#include <vector>

namespace {

constexpr double kLimitMs = 1000;  // from the click to the page shown
constexpr double kLimitRatio = 1.5; // against the bare view's first showing
constexpr double kWizardOpenMs = 200; // the run's first page wizard, from the entry to shown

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

// The reference, in a fresh process: a bare view shown and loading the page,
// timed until it is on screen and loaded; prints the milliseconds.
int bareFirstShow(const QString &path, const QSize &size)
{
    int argc = 1;
    char name[] = "bench_firstpreview";
    char *argv[] = {name, nullptr};
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView bare;
    bare.resize(size);
    QSignalSpy loaded(&bare, &QWebEngineView::loadFinished);
    QElapsedTimer t;
    t.start();
    bare.show();
    bare.load(QUrl::fromLocalFile(path));
    if (!QTest::qWaitForWindowExposed(&bare))
        return bench::fail("the bare view did not show");
    const double ms = untilLoaded(loaded, t);
    if (ms < 0 || !loaded.first().first().toBool())
        return bench::fail("the bare view did not load the page");
    std::printf("%.1f\n", ms);
    return 0;
}

// Milliseconds of the bare view's first showing; -1 when it failed.
double bareReference(const QString &self, const QString &path, const QSize &size)
{
    QProcess p;
    p.start(self, {QStringLiteral("bare"), path, QString::number(size.width()), QString::number(size.height())});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        return -1;
    }
    bool ok = false;
    const double ms = p.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

// The program's side, in this process: prints "tab sample mainKept
// wizardKept width height" and leaves a copy of the page the tab showed at
// pageCopy.
int programFirstPreview(const QString &pageCopy)
{
    int argc = 1;
    char name[] = "bench_firstpreview";
    char *argv[] = {name, nullptr};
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
    QWebEngineView *view = w.Preview->wbPreview;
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
    double wizardOpen = -1;
    bool wizardKept = false;
    QElapsedTimer o;
    kv::setWindowScript(QStringLiteral("dlgPage"), [&](QDialog *d) {
        wizardOpen = o.nsecsElapsed() / 1e6;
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
    o.start();
    w.mnuPage->trigger();
    kv::setWindowScript(QStringLiteral("dlgPage"), nullptr);

    if (ours < 0 || sample < 0)
        return bench::fail("a page did not load");
    if (view->title() != QLatin1String("t"))
        return bench::fail("the tab did not show the document");
    QFile::remove(pageCopy);
    if (!QFile::copy(view->url().toLocalFile(), pageCopy))
        return bench::fail("cannot copy the page the tab showed");
    std::printf("%.1f %.1f %d %d %d %d %.1f\n", ours, sample, int(mainKept), int(wizardKept), view->width(),
                view->height(), wizardOpen);
    return 0;
}

struct ProgramRun
{
    double tab = -1, sample = -1, wizardOpen = -1;
    bool mainKept = false, wizardKept = false;
    QSize size;
};

bool runProgram(const QString &self, const QString &pageCopy, ProgramRun &r)
{
    QProcess p;
    p.start(self, {QStringLiteral("program"), pageCopy});
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 7)
        return false;
    r.wizardOpen = f[6].toDouble();
    r.tab = f[0].toDouble();
    r.sample = f[1].toDouble();
    r.mainKept = f[2] == "1";
    r.wizardKept = f[3] == "1";
    r.size = QSize(f[4].toInt(), f[5].toInt());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && QByteArray(argv[1]) == "bare")
        return bareFirstShow(QString::fromLocal8Bit(argv[2]),
                             QSize(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt()));
    if (argc == 3 && QByteArray(argv[1]) == "program")
        return programFirstPreview(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir home;
    bench::usePrivateHome(home.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        bench::useOffscreen();
    bench::allowWebEngineAsRoot();
    const QString self = QString::fromLocal8Bit(argv[0]);
    const QString pageCopy = home.path() + QStringLiteral("/shown.html");
    std::vector<double> tabs, samples, references, opens;
    bool kept = true;
    // The tab's first preview starts the engine, so the reference is a bare
    // view's first showing with its engine cold too: in a process of its own.
    // Medians of five: on a busy machine one start of the engine in a few
    // is stretched by what else runs, on either side.
    for (int run = 0; run < 5; ++run) {
        ProgramRun r;
        if (!runProgram(self, pageCopy, r))
            return bench::fail("the program's side failed");
        const double reference = bareReference(self, pageCopy, r.size);
        if (reference < 0)
            return bench::fail("the bare view's side failed");
        tabs.push_back(r.tab);
        samples.push_back(r.sample);
        references.push_back(reference);
        opens.push_back(r.wizardOpen);
        kept = kept && r.mainKept && r.wizardKept;
        std::printf("run %d: preview tab %.0f ms, first page wizard open %.0f ms (limit %.0f), wizard sample page "
                    "%.0f ms, bare first showing %.0f ms; windows kept: main %s, wizard %s\n",
                    run + 1, r.tab, r.wizardOpen, kWizardOpenMs, r.sample, reference, r.mainKept ? "yes" : "no",
                    r.wizardKept ? "yes" : "no");
    }
    const double ours = bench::median(tabs);
    const double sample = bench::median(samples);
    const double reference = bench::median(references);
    const double open = bench::median(opens);
    const double ratio = reference > 0 ? ours / reference : 0;
    const bool inTime = ours <= kLimitMs && sample <= kLimitMs && open <= kWizardOpenMs;
    std::printf("first preview (%s, medians of 5): preview tab %.0f ms, wizard sample page %.0f ms, first page "
                "wizard open %.0f ms; bare web view's first showing %.0f ms; ratio tab/bare %.2f (limits %.0f ms, "
                "wizard open %.0f ms, ratio %.1f)\n",
                qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toLocal8Bit().constData(), ours,
                sample, open, reference, ratio, kLimitMs, kWizardOpenMs, kLimitRatio);
    if (!kept)
        return bench::fail("a window was made again or lost the activation");
    if (!inTime)
        return bench::fail("a first preview took longer than the limit");
    if (ratio > kLimitRatio)
        return bench::fail("the preview tab is slower than a bare view beyond the ratio");
    return 0;
}

// Under a real X server the main window stays on the raster path: the web
// view of the preview composes in a native window of its own, so a typed
// key never makes Qt compose the whole main window through OpenGL. Only an
// X server shows the difference (offscreen windows are raster anyway): the
// program starts its own Xvfb and runs on it.
#include "programhome.h"
#include "testsupport.h"

#include "core/common/mdlcss.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/preview.h"

#include <QApplication>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>
#include <QScreen>
#include <QImage>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t g_server = 0;
pid_t g_manager = 0;
QString g_whyNoServer;

// Starts Xvfb on a free display (it writes the number to a pipe once it
// accepts clients) and points the program at it.
bool startServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        g_whyNoServer = QStringLiteral("Xvfb is not installed (scripts/deps.sh installs it)");
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        g_whyNoServer = QStringLiteral("no pipe for Xvfb");
        return false;
    }
    const QByteArray program = xvfb.toLocal8Bit();
    const QByteArray fd = QByteArray::number(fds[1]);
    g_server = fork();
    if (g_server == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    QByteArray number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (g_server < 0 || number.isEmpty()) {
        g_whyNoServer = QStringLiteral("Xvfb did not start");
        return false;
    }
    qputenv("DISPLAY", ":" + number);
    qputenv("QT_QPA_PLATFORM", "xcb");
    // A window manager, as on a desktop: it hands the activation around.
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!openbox.isEmpty()) {
        const QByteArray wm = openbox.toLocal8Bit();
        g_manager = fork();
        if (g_manager == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(wm.constData(), "openbox", static_cast<char *>(nullptr));
            _exit(127);
        }
        usleep(300000);
    }
    return true;
}

void stopServer()
{
    if (g_manager > 0) {
        kill(g_manager, SIGTERM);
        waitpid(g_manager, nullptr, 0);
    }
    if (g_server > 0) {
        kill(g_server, SIGTERM);
        waitpid(g_server, nullptr, 0);
    }
}

} // namespace

class tst_RasterComposition : public QObject
{
    Q_OBJECT
private slots:
    void init() { kvtest::resetSharedState(); }
    void cleanup() { kvtest::resetSharedState(); }
    void mainWindowStaysRasterAroundFirstPreview();
};

void tst_RasterComposition::mainWindowStaysRasterAroundFirstPreview()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP(qPrintable(g_whyNoServer));
    kvtest::ProgramHome home;
    QVERIFY(home.isValid());
    auto w = kvtest::startMainWindow();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QWindow *handle = w->windowHandle();
    const WId id = w->winId();
    QCOMPARE(handle->surfaceType(), QSurface::RasterSurface);

    // No render-to-texture widget anywhere in the main window's own tree.
    QWebEngineView *view = w->Preview->wbPreview;
    QVERIFY(view->window() != w.get());
    QVERIFY(!w->findChild<QQuickWidget *>());
    QVERIFY(!w->findChild<QWebEngineView *>());
    QWindow *viewWindow = view->window()->windowHandle();
    QVERIFY(viewWindow);

    // Typing before the first preview leaves it raster.
    w->rtxDesign->setText(QStringLiteral("<html><head><title>見本</title></head><body style=\"background:#ff0000\">本文</body></html>"));
    w->MarkSaved();
    w->rtxDesign->setFocus();
    QTest::keyClicks(w->rtxDesign, "abc");
    QCOMPARE(handle->surfaceType(), QSurface::RasterSurface);

    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    w->TabDesign->setCurrentIndex(1);
    QVERIFY(loaded.wait(30000) || loaded.count() > 0);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(view->title(), QStringLiteral("見本"));
    QVERIFY(w->wbPreview->isVisible());
    QVERIFY(view->isVisible());
    // The view's own window sits inside the main window.
    QCOMPARE(view->window()->windowHandle(), viewWindow);
    bool embedded = false;
    for (QWindow *p = viewWindow->parent(); p; p = p->parent())
        embedded = embedded || p == handle;
    QVERIFY(embedded);
    // The page is on screen where the view is.
    QTest::qWait(500);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QCOMPARE(shot.pixelColor(view->mapToGlobal(view->rect().center())), QColor(255, 0, 0));
    // The preview has the focus, and the main window stays the active one.
    QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == w->wbPreview
                                                 || w->wbPreview->isAncestorOf(QApplication::focusWidget())));
    QVERIFY(w->isActiveWindow());

    // After it: the same native window, still raster, with the view's
    // surface kept out of it; typing goes on in the same window.
    w->TabDesign->setCurrentIndex(0);
    QTest::keyClicks(w->rtxDesign, "def");
    QCoreApplication::processEvents();
    QCOMPARE(w->winId(), id);
    QCOMPARE(w->windowHandle(), handle);
    QCOMPARE(handle->surfaceType(), QSurface::RasterSurface);
    QVERIFY(!w->findChild<QQuickWidget *>());
    QVERIFY(w->rtxDesign->Text().contains(QStringLiteral("abc")));
    QVERIFY(w->rtxDesign->Text().contains(QStringLiteral("def")));
}

int main(int argc, char **argv)
{
    // A display chosen by the caller is not used: the check needs X.
    startServer();
    int status = 0;
    {
        QApplication app(argc, argv);
        tst_RasterComposition t;
        status = QTest::qExec(&t, argc, argv);
    }
    stopServer();
    return status;
}

#include "tst_rastercomposition.moc"

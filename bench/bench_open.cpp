// Opening a 10 MB Shift_JIS page in the finished main window (detection,
// decoding, pane, work area, style tree, painting) beside a bare decode and
// QPlainTextEdit::setPlainText in the same run. Each side runs in a process
// of its own, so that peak memory is its own too.
#include "benchsupport.h"
#include "core/mdlcss.h"
#include "core/modkanjicodeconvert.h"
#include "editor/designpane.h"
#include "mainwindow/documents.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

QString page()
{
    const QString line = QStringLiteral(
        "<p class=\"note\">日本語の段落とテキスト、漢字も仮名も sample 0123456789 <a href=\"x.html\">リンク</a></p>\r\n");
    QString t = QStringLiteral("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                               "charset=Shift_JIS\">\r\n<title>大きなページ</title>\r\n"
                               "<style type=\"text/css\">\r\np.note { color : red ; }\r\n</style>\r\n</head>\r\n<body>\r\n");
    // 10 MB once written in Shift_JIS.
    const qsizetype lineBytes = kv::EncodeText(line, 0).bytes.size();
    for (qsizetype bytes = 0; bytes < 10 * 1024 * 1024; bytes += lineBytes)
        t += line;
    t += QStringLiteral("</body>\r\n</html>\r\n");
    return t;
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// One side, in this process: prints "ms baseMb peakMb".
int child(const QString &mode, const QString &path, qsizetype expectedLength)
{
    bench::useOffscreen();
    int argc = 1;
    char name[] = "bench_open";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    if (mode == QLatin1String("app")) {
        kv::frmMain w;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return bench::fail("main window not exposed");
        mdlCSS::LocalSiteFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
        // As the program starts: a new page in the pane, which the open replaces.
        w.Documents->SetDefaultHtml();
        settle();
        const double base = bench::peakMb();
        QElapsedTimer t;
        t.start();
        const bool opened = w.Documents->OpenFile(path);
        settle();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const double peak = bench::peakMb();
        if (!opened || mdlCSS::CodeType != 0 || w.rtxDesign->TextLength() != expectedLength
            || w.DocModified != 0)
            return bench::fail("the page did not open as Shift_JIS with its whole text");
        std::printf("%.1f %.1f %.1f\n", ms, base, peak);
        return 0;
    }
    QPlainTextEdit bare;
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.resize(800, 600);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return bench::fail("bare editor not exposed");
    settle();
    const double base = bench::peakMb();
    QElapsedTimer t;
    t.start();
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return bench::fail("cannot read the page");
        QStringDecoder decode("Shift_JIS");
        if (!decode.isValid())
            return bench::fail("no Shift_JIS decoder");
        const QString text = decode(f.readAll());
        bare.setPlainText(text);
    }
    settle();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const double peak = bench::peakMb();
    if (bare.document()->characterCount() <= 1)
        return bench::fail("bare editor empty");
    std::printf("%.1f %.1f %.1f\n", ms, base, peak);
    return 0;
}

struct Result
{
    double ms = 1e12, base = 0, peak = 0;
};

bool runSide(const QString &self, const QString &mode, const QString &path, qsizetype length, Result &best)
{
    for (int run = 0; run < 3; ++run) {
        QProcess p;
        p.start(self, {mode, path, QString::number(length)});
        if (!p.waitForFinished(300000) || p.exitCode() != 0) {
            std::fprintf(stderr, "%s", p.readAllStandardError().constData());
            return false;
        }
        const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
        if (f.size() != 3)
            return false;
        if (f[0].toDouble() < best.ms) {
            best.ms = f[0].toDouble();
            best.base = f[1].toDouble();
        }
        best.peak = run == 0 ? f[2].toDouble() : std::min(best.peak, f[2].toDouble());
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4)
        return child(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                     QByteArray(argv[3]).toLongLong());
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/large.html");
    const QString text = page();
    {
        QFile f(path);
        const QByteArray bytes = kv::EncodeText(text, 0).bytes;
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return bench::fail("cannot write the page");
        std::printf("page: %.1f MB Shift_JIS, %lld characters\n", double(bytes.size()) / 1048576.0,
                    static_cast<long long>(text.size()));
    }
    const QString self = QString::fromLocal8Bit(argv[0]);
    Result app, bare;
    if (!runSide(self, QStringLiteral("app"), path, text.size(), app)
        || !runSide(self, QStringLiteral("bare"), path, text.size(), bare))
        return bench::fail("a side failed");
    const double timeRatio = app.ms / bare.ms;
    const double memRatio = app.peak / bare.peak;
    std::printf("open, best of 3: window %.0f ms, bare decode + setPlainText %.0f ms: %.2fx (at most 1.3x: %s)\n",
                app.ms, bare.ms, timeRatio, timeRatio <= 1.3 ? "yes" : "NO");
    std::printf("peak memory: window %.0f MB (%.0f MB before opening), bare %.0f MB (%.0f MB before): %.2fx "
                "(at most 1.2x: %s); growth %.0f MB against %.0f MB\n",
                app.peak, app.base, bare.peak, bare.base, memRatio, memRatio <= 1.2 ? "yes" : "NO",
                app.peak - app.base, bare.peak - bare.base);
    return 0;
}

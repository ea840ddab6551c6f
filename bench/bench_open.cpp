// Opening a 10 MB Shift_JIS page in the finished main window (detection,
// decoding, pane, work area, style tree, painting) beside a bare decode and
// QPlainTextEdit::setPlainText in the same run. Each side runs in a process
// of its own, so that peak memory is its own too.
#include "benchsupport.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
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

// About 10 MB once written in Shift_JIS: a varied Japanese page.
QString page()
{
    QString t = bench::japanesePage(7200 * 1000, bench::japaneseWords(), 9);
    t.replace(t.indexOf(QLatin1String("<head>\r\n")), 8,
              QStringLiteral("<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
                             "<style type=\"text/css\">\r\np.note { color : red ; }\r\n</style>\r\n"));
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
    bench::allowWebEngineAsRoot();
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
        const qint64 heap = bench::heapBytes();
        QElapsedTimer t;
        t.start();
        const bool opened = w.Documents->OpenFile(path);
        settle();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const double peak = bench::peakMb();
        if (!opened || mdlCSS::CodeType != 0 || w.rtxDesign->TextLength() != expectedLength
            || w.DocModified != 0)
            return bench::fail("the page did not open as Shift_JIS with its whole text");
        std::printf("%.1f %.1f %.1f %.1f\n", ms, base, peak, double(bench::heapBytes() - heap) / 1048576.0);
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
    const qint64 heap = bench::heapBytes();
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
        // The scroll bar shown before the text goes in keeps the viewport's
        // width, so the lines are laid out once: the fast way to fill it.
        bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        bare.setPlainText(text);
        bare.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    settle();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const double peak = bench::peakMb();
    if (bare.document()->characterCount() <= 1)
        return bench::fail("bare editor empty");
    std::printf("%.1f %.1f %.1f %.1f\n", ms, base, peak, double(bench::heapBytes() - heap) / 1048576.0);
    return 0;
}

struct Result
{
    std::vector<double> ms, peak, heap;
    double base = 0;
};

bool runSide(const QString &self, const QString &mode, const QString &path, qsizetype length, Result &r)
{
    QProcess p;
    p.start(self, {mode, path, QString::number(length)});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 4)
        return false;
    r.ms.push_back(f[0].toDouble());
    r.base = f[1].toDouble();
    // What the open adds to the resident peak: the libraries a window loads
    // on the platform (OpenGL under X) are not the open's.
    r.peak.push_back(f[2].toDouble() - f[1].toDouble());
    r.heap.push_back(f[3].toDouble());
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
    // The two sides in turns, each in a fresh process, which one goes first
    // changing every round so a rising or falling load favours neither.
    for (int run = 0; run < 9; ++run) {
        const bool appFirst = run % 2 == 0;
        if (!runSide(self, appFirst ? QStringLiteral("app") : QStringLiteral("bare"), path, text.size(),
                     appFirst ? app : bare)
            || !runSide(self, appFirst ? QStringLiteral("bare") : QStringLiteral("app"), path, text.size(),
                        appFirst ? bare : app))
            return bench::fail("a side failed");
    }
    bench::Verdict verdict;
    verdict.ratio("open 10 MB: window (bare decode + setPlainText)", bench::median(app.ms), bench::median(bare.ms), 1.3);
    // The window holds the text twice by design (the pane's document and
    // its CRLF copy), which a bare editor does not.
    verdict.ratio("heap growth of the open", bench::median(app.heap), bench::median(bare.heap), 1.6, "MB");
    verdict.ratio("peak resident memory added by the open", bench::median(app.peak), bench::median(bare.peak), 1.3,
                  "MB");
    return verdict.exitCode();
}

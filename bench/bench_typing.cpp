// What an author feels when typing: keystrokes in the finished main window,
// shown on the offscreen platform, each with the events it posts processed
// and the window painted, at the start, middle and end of 1 MB and 10 MB
// pages; a bare QPlainTextEdit (same font, no wrapping) typed into the same
// way in the same run is the reference.
#include "benchsupport.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>

namespace {

QString page(int bytes)
{
    const QString line = QStringLiteral(
        "<p class=\"note\">日本語の段落と sample text 0123456789 <a href=\"x.html\">link</a></p>\r\n");
    QString t = QStringLiteral("<html>\r\n<head>\r\n<title>大きなページ</title>\r\n</head>\r\n<body>\r\n");
    t.reserve(bytes + 64);
    while (t.size() * 2 < bytes)
        t += line;
    t += QStringLiteral("</body>\r\n</html>\r\n");
    return t;
}

class PaintCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Run
{
    bench::Stats stats;
    int paints = 0;
    bool typed = false;
};

// Types n letters at caretPos (0 start, 1 middle, 2 end); setCaret and
// textAt read the widget under test.
Run typeInto(QWidget *keys, QWidget *viewport, const std::function<int(int)> &setCaret,
             const std::function<QString(int, int)> &textAt, int length, int where)
{
    // Where the caret went (never between CR and LF).
    const int pos = setCaret(where == 0 ? 0 : where == 1 ? length / 2 : length);
    settle();
    PaintCounter paints;
    viewport->installEventFilter(&paints);
    const int n = 120, warm = 10;
    std::vector<double> ms;
    QString typed;
    for (int i = 0; i < n; ++i) {
        const char c = char('a' + i % 26);
        typed += QLatin1Char(c);
        QElapsedTimer t;
        t.start();
        QTest::keyClick(keys, c);
        // What the key posted, the repaint of the window among it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (i >= warm)
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    viewport->removeEventFilter(&paints);
    Run r;
    r.stats = bench::stats(ms);
    r.paints = paints.count;
    r.typed = textAt(pos, n) == typed;
    return r;
}

const char *const kWhere[] = {"start", "middle", "end"};

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreen();
    bench::allowWebEngineAsRoot();
    QApplication app(argc, argv);
    bool ok = true;
    bool figures = true;
    for (const int mb : {1, 10}) {
        const QString text = page(mb * 1024 * 1024);

        kv::frmMain w;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return bench::fail("main window not exposed");
        w.rtxDesign->setText(text);
        w.MarkSaved();
        w.rtxDesign->setFocus();
        settle();

        QPlainTextEdit bare;
        bare.setLineWrapMode(QPlainTextEdit::NoWrap);
        bare.setFont(w.rtxDesign->font());
        bare.resize(w.rtxDesign->size());
        bare.show();
        if (!QTest::qWaitForWindowExposed(&bare))
            return bench::fail("bare editor not exposed");
        bare.setPlainText(text);
        bare.setFocus();
        settle();

        for (int where = 0; where < 3; ++where) {
            kv::DesignPane *pane = w.rtxDesign;
            const Run app = typeInto(
                pane, pane->viewport(),
                [&](int p) {
                    pane->setSelStart(p);
                    pane->ensureCursorVisible();
                    return pane->SelStart();
                },
                [&](int p, int n) { return pane->TextMid(p, n); }, pane->TextLength(), where);
            const Run ref = typeInto(
                &bare, bare.viewport(),
                [&](int p) {
                    QTextCursor c = bare.textCursor();
                    c.setPosition(std::min(p, bare.document()->characterCount() - 1));
                    bare.setTextCursor(c);
                    bare.ensureCursorVisible();
                    return c.position();
                },
                [&](int p, int n) { return bare.document()->toRawText().mid(p, n); },
                bare.document()->characterCount() - 1, where);
            const bool medianOk = app.stats.median <= 2 * ref.stats.median + 0.5;
            const bool p95Ok = mb != 10 || app.stats.p95 <= 5.0;
            figures = figures && medianOk && p95Ok;
            std::printf("%2d MB %-6s  window: median %6.3f ms  p95 %6.3f ms  worst %7.3f ms  paints %3d | "
                        "bare QPlainTextEdit: median %6.3f ms  p95 %6.3f ms  worst %7.3f ms  paints %3d | "
                        "median <= 2x bare + 0.5: %s%s\n",
                        mb, kWhere[where], app.stats.median, app.stats.p95, app.stats.worst, app.paints,
                        ref.stats.median, ref.stats.p95, ref.stats.worst, ref.paints,
                        medianOk ? "yes" : "NO", mb == 10 ? (p95Ok ? ", p95 <= 5 ms: yes" : ", p95 <= 5 ms: NO") : "");
            if (!app.typed || !ref.typed)
                ok = false;
            if (app.paints == 0 || ref.paints == 0)
                ok = false;
        }
        if (w.DocModified != -1 || !w.mnuUndo->isEnabled())
            ok = false;
    }
    std::printf("figures %s\n", figures ? "hold" : "DO NOT HOLD");
    if (!ok)
        return bench::fail("typed text, painting or modified state wrong");
    return figures ? 0 : 1;
}

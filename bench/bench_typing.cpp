// What an author feels when typing: keystrokes in the finished main window,
// each with the events it posts processed and the window painted and
// flushed, at the start, middle and end of 1 MB and 10 MB Japanese pages,
// and Return in the middle; before the first preview and again after it
// (the web engine then runs in the process). A bare QPlainTextEdit (same
// font, no wrapping, same text) in its own window is typed into the same
// way in the same run, in turns with ours, as the reference.
//
// Limit per row: median <= 2 x the bare editor's + 0.5 ms.
#include "benchsupport.h"
#include "core/common/mdlcss.h"
#include "editor/designpane.h"
#include "core/common/msgbox.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <cstdio>

namespace {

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

// One editor under test: where its caret goes, what it holds.
struct Editor
{
    QWidget *keys;
    QWidget *viewport;
    std::function<int(int)> setCaret;          // returns where the caret went
    std::function<QString(int, int)> textAt;
    std::function<int()> length;
    std::function<int()> caret;
};

struct Row
{
    std::vector<double> ms;
    int paints = 0;
    bool typed = true;
};

// Types `count` keys at the caret; letters, or Return when ret.
void typeBlock(const Editor &e, Row &row, int count, bool ret, int &pos, bool warm)
{
    e.setCaret(pos);
    e.keys->window()->activateWindow();
    e.keys->setFocus();
    settle();
    PaintCounter paints;
    e.viewport->installEventFilter(&paints);
    QString typed;
    const int at = pos;
    for (int i = 0; i < count; ++i) {
        const char c = char('a' + i % 26);
        QElapsedTimer t;
        t.start();
        if (ret)
            QTest::keyClick(e.keys, Qt::Key_Return);
        else
            QTest::keyClick(e.keys, c);
        // What the key posted, the repaint and flush of the window among it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (!warm)
            row.ms.push_back(ms);
        typed += ret ? QStringLiteral("\n") : QString(QLatin1Char(c));
    }
    e.viewport->removeEventFilter(&paints);
    row.paints += paints.count;
    QString got = e.textAt(at, ret ? count * 2 : count);
    got.remove(QLatin1Char('\r'));
    got.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    row.typed = row.typed && got.left(typed.size()) == typed;
    pos = e.caret();
}

// Both editors in turns, in blocks, so load hits both alike.
void compare(bench::Verdict &v, const char *label, const Editor &ours, const Editor &bare, int where, bool ret)
{
    int posOurs = ours.setCaret(where == 0 ? 0 : where == 1 ? ours.length() / 2 : ours.length());
    int posBare = bare.setCaret(where == 0 ? 0 : where == 1 ? bare.length() / 2 : bare.length());
    Row a, b;
    typeBlock(ours, a, 5, ret, posOurs, true);
    typeBlock(bare, b, 5, ret, posBare, true);
    // Short turns, so a busy spell of the machine falls on both alike.
    for (int round = 0; round < 24; ++round) {
        typeBlock(ours, a, 5, ret, posOurs, false);
        typeBlock(bare, b, 5, ret, posBare, false);
    }
    const bench::Stats sa = bench::stats(a.ms), sb = bench::stats(b.ms);
    char what[160];
    std::snprintf(what, sizeof what, "%s, median", label);
    v.scaled(what, sa.median, sb.median, 2.0, 0.5);
    std::printf("    p95 ours %.3f ms, bare %.3f ms; worst ours %.3f ms, bare %.3f ms; paints ours %d, bare %d\n",
                sa.p95, sb.p95, sa.worst, sb.worst, a.paints, b.paints);
    char check[160];
    std::snprintf(check, sizeof check, "%s: keys landed and painted in both", label);
    v.check(check, a.typed && b.typed && a.paints > 0 && b.paints > 0);
}

const char *const kWhere[] = {"start", "middle", "end"};

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreen();
    bench::allowWebEngineAsRoot();
    QTemporaryDir home;
    bench::usePrivateHome(home.path());
    QApplication app(argc, argv);
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return int(kv::vbOK);
    });
    kv::dlgSplash::Interval = 0;
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    bench::Verdict v;
    const QStringList words = bench::japaneseWords();
    for (const int mb : {1, 10}) {
        const QString text = bench::japanesePage(mb * 1024 * 1024 / 2, words, quint32(mb));

        kv::frmMain w;
        w.Form_Load();
        w.resize(900, 700);
        w.move(0, 0);
        w.show();
        if (!QTest::qWaitFor([&] { return w.isEnabled(); }) || !QTest::qWaitForWindowExposed(&w))
            return bench::fail("main window not ready");
        w.rtxDesign->setText(text);
        w.MarkSaved();
        mdlCSS::DocKind = 0;
        settle();

        QPlainTextEdit bare;
        bare.setLineWrapMode(QPlainTextEdit::NoWrap);
        bare.setFont(w.rtxDesign->font());
        bare.resize(w.rtxDesign->size());
        bare.move(920, 0);
        bare.show();
        if (!QTest::qWaitForWindowExposed(&bare))
            return bench::fail("bare editor not exposed");
        bare.setPlainText(text);
        settle();

        kv::DesignPane *pane = w.rtxDesign;
        const Editor ours{pane, pane->viewport(),
                          [pane](int p) {
                              pane->setSelStart(p);
                              pane->ensureCursorVisible();
                              return pane->SelStart();
                          },
                          [pane](int p, int n) { return pane->TextMid(p, n); },
                          [pane] { return pane->TextLength(); }, [pane] { return pane->SelStart(); }};
        const Editor ref{&bare, bare.viewport(),
                         [&bare](int p) {
                             QTextCursor c = bare.textCursor();
                             c.setPosition(std::min(p, bare.document()->characterCount() - 1));
                             bare.setTextCursor(c);
                             bare.ensureCursorVisible();
                             return c.position();
                         },
                         [&bare](int p, int n) {
                             QTextCursor c(bare.document());
                             c.setPosition(p);
                             c.setPosition(std::min(p + n, bare.document()->characterCount() - 1),
                                           QTextCursor::KeepAnchor);
                             return c.selectedText();
                         },
                         [&bare] { return bare.document()->characterCount() - 1; },
                         [&bare] { return bare.textCursor().position(); }};

        for (const bool previewed : {false, true}) {
            if (previewed) {
                // The first preview: shown, loaded, then back to the source.
                QSignalSpy loaded(w.Preview->wbPreview, &QWebEngineView::loadFinished);
                QElapsedTimer t;
                t.start();
                w.TabDesign->setCurrentIndex(1);
                const bool ok = loaded.count() > 0 || loaded.wait(120000);
                std::printf("%2d MB first preview loaded in %.0f ms\n", mb, double(t.nsecsElapsed()) / 1e6);
                v.check("first preview loaded", ok && loaded.first().first().toBool());
                QTest::qWait(300);
                w.TabDesign->setCurrentIndex(0);
                settle();
            }
            for (int where = 0; where < 3; ++where) {
                char label[96];
                std::snprintf(label, sizeof label, "%2d MB %-6s letters, %s preview", mb, kWhere[where],
                              previewed ? "after" : "before");
                compare(v, label, ours, ref, where, false);
            }
            char label[96];
            std::snprintf(label, sizeof label, "%2d MB middle Return,  %s preview", mb, previewed ? "after" : "before");
            compare(v, label, ours, ref, 1, true);
        }
        v.check("document marked modified, undo enabled", w.DocModified == -1 && w.mnuUndo->isEnabled());
        w.MarkSaved();
    }
    return v.exitCode();
}

// Undo history memory: 10,000 single-character edits to a 200 KB document,
// in the in-memory buffer and in the design pane; undoing them all must give
// the document back exactly.
#include "benchsupport.h"
#include "core/editbuffer.h"
#include "core/texthistory.h"
#include "editor/designpane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

QString document(int bytes)
{
    const QString line = QStringLiteral("<p class=\"note\">日本語のテキスト sample text 0123456789</p>\r\n");
    QString t;
    while (t.size() * 2 < bytes)
        t += line;
    return t;
}

// Returns false when undoing everything does not give the original back.
bool run(kv::EditBuffer &b, const char *label)
{
    const QString original = b.Text();
    kv::clsTextHistoryMng h;
    h.setTextBox(&b);
    h.Reset();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 10000; ++i) {
        b.setSelStart((i * 7919) % b.TextLength());
        b.setSelLength(i % 5 == 0 ? 1 : 0);
        b.setSelText(QStringLiteral("x"));
    }
    const double editMs = double(t.nsecsElapsed()) / 1e6;
    const double mb = double(h.MemoryUse()) / (1024.0 * 1024.0);
    t.start();
    while (h.CanUndo())
        h.Undo();
    const double undoMs = double(t.nsecsElapsed()) / 1e6;
    const bool back = b.Text() == original;
    std::printf("%s: 10000 single-character edits to a %.0f KB document: history %.2f MB (at most 2 MB: %s); "
                "edits %.0f ms, undoing all %.0f ms; original restored: %s\n",
                label, double(original.size() * 2) / 1024.0, mb, mb <= 2.0 ? "yes" : "NO", editMs, undoMs,
                back ? "yes" : "NO");
    return back;
}

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreen();
    QApplication app(argc, argv);
    const QString text = document(200 * 1024);
    kv::PlainEditBuffer plain(text);
    kv::DesignPane pane;
    pane.setText(text);
    const bool ok = run(plain, "in-memory buffer") && run(pane, "design pane");
    return ok ? 0 : bench::fail("undo did not restore the document");
}

// Undo history: 10,000 small edits to a 200 KB page in the shown design
// pane, then undoing and redoing them all, beside a shown QPlainTextEdit
// with Qt's own undo stack doing the same edits. Memory is the heap's
// growth as the allocator sees it; undoing everything must give the page
// back exactly, redoing everything the edited page.
#include "benchsupport.h"
#include "core/editbuffer.h"
#include "core/texthistory.h"
#include "core/textreplace.h"
#include "editor/designpane.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kEdits = 10000;

// Where edit i goes and how much it replaces.
int editPos(int i, int length) { return (i * 7919) % length; }
int editLen(int i) { return i % 5 == 0 ? 1 : 0; }

struct Run
{
    double editMs = 0;
    double undoMs = 0;
    double redoMs = 0;
    double heapMb = 0;
    bool restored = false;
    bool redone = false;
};

Run runOurs(const QString &page)
{
    Run r;
    kv::DesignPane pane;
    pane.resize(800, 600);
    pane.show();
    pane.setText(page);
    QApplication::processEvents();
    const QString original = pane.Text();
    const qint64 before = bench::heapBytes();
    kv::clsTextHistoryMng h;
    h.setTextBox(&pane);
    h.Reset();
    r.editMs = bench::timedMs([&] {
        for (int i = 0; i < kEdits; ++i) {
            // As the program's windows write: one replace of a range.
            kv::ReplaceRange(pane, editPos(i, pane.TextLength()), editLen(i), QStringLiteral("x"));
        }
    });
    r.heapMb = double(bench::heapBytes() - before) / 1048576.0;
    const QString edited = pane.Text();
    r.undoMs = bench::timedMs([&] {
        while (h.CanUndo())
            h.Undo();
    });
    r.restored = pane.Text() == original;
    r.redoMs = bench::timedMs([&] {
        while (h.CanRedo())
            h.Redo();
    });
    r.redone = pane.Text() == edited;
    return r;
}

Run runQt(const QString &page)
{
    Run r;
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(800, 600);
    edit.show();
    edit.setPlainText(page);
    QApplication::processEvents();
    const QString original = edit.toPlainText();
    const qint64 before = bench::heapBytes();
    r.editMs = bench::timedMs([&] {
        for (int i = 0; i < kEdits; ++i) {
            QTextCursor c = edit.textCursor();
            const int length = edit.document()->characterCount() - 1;
            c.setPosition(editPos(i, length));
            c.setPosition(std::min(length, editPos(i, length) + editLen(i)), QTextCursor::KeepAnchor);
            c.insertText(QStringLiteral("x"));
            edit.setTextCursor(c);
        }
    });
    r.heapMb = double(bench::heapBytes() - before) / 1048576.0;
    const QString edited = edit.toPlainText();
    r.undoMs = bench::timedMs([&] {
        while (edit.document()->isUndoAvailable())
            edit.undo();
    });
    r.restored = edit.toPlainText() == original;
    r.redoMs = bench::timedMs([&] {
        while (edit.document()->isRedoAvailable())
            edit.redo();
    });
    r.redone = edit.toPlainText() == edited;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreen();
    QApplication app(argc, argv);
    bench::Verdict verdict;
    const QString page = bench::japanesePage(100 * 1000, bench::japaneseWords(), 3);
    std::printf("page: %lld characters; %d edits of one character, a fifth replacing one\n",
                static_cast<long long>(page.size()), kEdits);

    std::vector<double> oe, ou, orr, om, qe, qu, qr, qm;
    bool restored = true;
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    for (int run = 0; run < runs; ++run) {
        const Run o = runOurs(page);
        const Run q = runQt(page);
        oe.push_back(o.editMs);
        ou.push_back(o.undoMs);
        orr.push_back(o.redoMs);
        om.push_back(o.heapMb);
        qe.push_back(q.editMs);
        qu.push_back(q.undoMs);
        qr.push_back(q.redoMs);
        qm.push_back(q.heapMb);
        restored = restored && o.restored && o.redone && q.restored && q.redone;
    }
    verdict.ratio("10,000 edits with the history (Qt: its undo stack)", bench::median(oe), bench::median(qe), 2.0);
    verdict.ratio("undoing them all", bench::median(ou), bench::median(qu), 2.0);
    verdict.ratio("redoing them all", bench::median(orr), bench::median(qr), 2.0);
    verdict.ratio("heap growth of the edits, history included", bench::median(om), bench::median(qm), 2.0, "MB");
    verdict.check("undo gives the page back, redo the edited page", restored);
    return verdict.exitCode();
}

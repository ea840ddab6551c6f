// Undo history: 10,000 small edits to a 200 KB page in the shown design
// pane, then undoing and redoing them all, beside a shown QPlainTextEdit
// with Qt's own undo stack doing the same edits. Memory is the heap's
// growth as the allocator sees it; undoing everything must give the page
// back exactly, redoing everything the edited page.
#include "benchsupport.h"
#include "core/text/editbuffer.h"
#include "core/text/texthistory.h"
#include "core/text/textreplace.h"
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

// Both editors hold the page at once and take their steps in turns of
// kTurn, so a busy machine weighs on both alike. Each side's time and heap
// growth is the sum over its own turns.
constexpr int kTurn = 250;

struct Side
{
    double editMs = 0;
    double undoMs = 0;
    double redoMs = 0;
    qint64 heap = 0;
};

template <typename F>
void turn(double &ms, qint64 *heap, F f)
{
    const qint64 before = heap ? bench::heapBytes() : 0;
    ms += bench::timedMs(f);
    if (heap)
        *heap += bench::heapBytes() - before;
}

struct Run
{
    Side ours, qt;
    bool restored = false;
    bool redone = false;
};

Run runBoth(const QString &page)
{
    Run r;
    kv::DesignPane pane;
    pane.resize(800, 600);
    pane.show();
    pane.setText(page);
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(800, 600);
    edit.show();
    edit.setPlainText(page);
    QApplication::processEvents();
    const QString original = pane.Text();
    const QString originalQt = edit.toPlainText();
    kv::clsTextHistoryMng h;
    h.setTextBox(&pane);
    h.Reset();

    for (int from = 0; from < kEdits; from += kTurn) {
        const int to = std::min(kEdits, from + kTurn);
        turn(r.ours.editMs, &r.ours.heap, [&] {
            for (int i = from; i < to; ++i) {
                // As the program's windows write: one replace of a range.
                kv::ReplaceRange(pane, editPos(i, pane.TextLength()), editLen(i), QStringLiteral("x"));
            }
        });
        turn(r.qt.editMs, &r.qt.heap, [&] {
            for (int i = from; i < to; ++i) {
                QTextCursor c = edit.textCursor();
                const int length = edit.document()->characterCount() - 1;
                c.setPosition(editPos(i, length));
                c.setPosition(std::min(length, editPos(i, length) + editLen(i)), QTextCursor::KeepAnchor);
                c.insertText(QStringLiteral("x"));
                edit.setTextCursor(c);
            }
        });
    }
    const QString edited = pane.Text();
    const QString editedQt = edit.toPlainText();
    for (int done = 0; done < kEdits; done += kTurn) {
        turn(r.ours.undoMs, nullptr, [&] {
            for (int i = 0; i < kTurn && h.CanUndo(); ++i)
                h.Undo();
        });
        turn(r.qt.undoMs, nullptr, [&] {
            for (int i = 0; i < kTurn && edit.document()->isUndoAvailable(); ++i)
                edit.undo();
        });
    }
    r.restored = pane.Text() == original && edit.toPlainText() == originalQt;
    for (int done = 0; done < kEdits; done += kTurn) {
        turn(r.ours.redoMs, nullptr, [&] {
            for (int i = 0; i < kTurn && h.CanRedo(); ++i)
                h.Redo();
        });
        turn(r.qt.redoMs, nullptr, [&] {
            for (int i = 0; i < kTurn && edit.document()->isRedoAvailable(); ++i)
                edit.redo();
        });
    }
    r.redone = pane.Text() == edited && edit.toPlainText() == editedQt;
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
        const Run r = runBoth(page);
        oe.push_back(r.ours.editMs);
        ou.push_back(r.ours.undoMs);
        orr.push_back(r.ours.redoMs);
        om.push_back(double(r.ours.heap) / 1048576.0);
        qe.push_back(r.qt.editMs);
        qu.push_back(r.qt.undoMs);
        qr.push_back(r.qt.redoMs);
        qm.push_back(double(r.qt.heap) / 1048576.0);
        restored = restored && r.restored && r.redone;
    }
    verdict.ratio("10,000 edits with the history (Qt: its undo stack)", bench::median(oe), bench::median(qe), 2.0);
    verdict.ratio("undoing them all", bench::median(ou), bench::median(qu), 2.0);
    verdict.ratio("redoing them all", bench::median(orr), bench::median(qr), 2.0);
    verdict.ratio("heap growth of the edits, history included", bench::median(om), bench::median(qm), 2.0, "MB");
    verdict.check("undo gives the page back, redo the edited page", restored);
    return verdict.exitCode();
}

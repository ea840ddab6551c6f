/*
 * Checks the undo history that listens to an edit buffer and keeps its states, numbered backwards
 * from 1 for the newest. Binding the buffer takes the first snapshot, and each later change adds
 * one, unless it comes from the history's own undo or redo or falls inside a change group. Undo
 * and redo write text and caret back into the same buffer, so the tests compare the buffer with
 * the states they expect. Binding has to come before the edits, since a change made earlier cannot
 * be undone.
 */
#include "core/text/editbuffer.h"
#include "core/text/texthistory.h"

#include <QRandomGenerator>
#include <QtTest>

using kv::clsTextHistoryMng;
using kv::PlainEditBuffer;

namespace {
// Types one string at the caret, as a keystroke would.
void type(PlainEditBuffer &b, const QString &s)
{
    // Any selected text is replaced, and the caret ends up behind the new text; the tests rely on
    // that when they type several times in a row.
    b.setSelText(s);
}
} // namespace

class tst_TextHistory : public QObject
{
    Q_OBJECT
private slots:
    void creationState();
    void undoRedoRestoreTextAndSelection();
    void undoAtOldestAndRedoAtNewestDoNothing();
    void newChangeAfterUndoDropsRedo();
    void ownWritesAreNotRecorded();
    void resetStartsAfresh();
    void matchesFullSnapshots();
    void groupUndoesAsOneStep();
    void wholeTextWrites_data();
    void wholeTextWrites();
    void heardBeforeOtherListeners_data();
    void heardBeforeOtherListeners();
};

// An empty buffer already counts as one state, so the count is never 0 once bound. Its selection
// is held as strings, with the start at 1 although the text is empty.
void tst_TextHistory::creationState()
{
    PlainEditBuffer b;
    clsTextHistoryMng h;
    h.setTextBox(&b);
    QCOMPARE(h.Count(), 1);
    QCOMPARE(h.CurrentIndex(), 1);
    const kv::clsTextHistory s = h.Snapshot(1);
    QCOMPARE(s.Text, QString());
    QCOMPARE(s.SelStart, QStringLiteral("1"));
    QCOMPARE(s.SelLength, QStringLiteral("0"));
}

void tst_TextHistory::undoRedoRestoreTextAndSelection()
{
    PlainEditBuffer b;
    clsTextHistoryMng h;
    h.setTextBox(&b);
    type(b, QStringLiteral("abc"));
    type(b, QStringLiteral("\r\ndef"));
    b.setSelStart(1);
    b.setSelLength(2);
    type(b, QStringLiteral("X")); // "aX\r\ndef", caret 2
    QCOMPARE(b.Text(), QStringLiteral("aX\r\ndef"));

    h.Undo();
    QCOMPARE(b.Text(), QStringLiteral("abc\r\ndef"));
    // The caret returns to where it stood right after the second typing, at 8. The selection made
    // later, just before the "X", belongs to no snapshot.
    QCOMPARE(b.SelStart(), 8);
    QCOMPARE(b.SelLength(), 0);
    h.Undo();
    QCOMPARE(b.Text(), QStringLiteral("abc"));
    QCOMPARE(b.SelStart(), 3);
    h.Undo();
    // Back to the first snapshot of all: empty, caret asked at 1.
    QCOMPARE(b.Text(), QString());
    QCOMPARE(b.SelStart(), 0);
    // Four states exist, the empty one and three typings, so the oldest has index 4.
    QCOMPARE(h.CurrentIndex(), 4);

    h.Redo();
    h.Redo();
    h.Redo();
    QCOMPARE(b.Text(), QStringLiteral("aX\r\ndef"));
    QCOMPARE(b.SelStart(), 2);
    QCOMPARE(h.CurrentIndex(), 1);
}

void tst_TextHistory::undoAtOldestAndRedoAtNewestDoNothing()
{
    PlainEditBuffer b;
    clsTextHistoryMng h;
    h.setTextBox(&b);
    type(b, QStringLiteral("a"));
    h.Redo();
    QCOMPARE(b.Text(), QStringLiteral("a"));
    h.Undo();
    // The second undo finds nothing older and leaves text and index as they are.
    h.Undo();
    QCOMPARE(b.Text(), QString());
    QCOMPARE(h.CurrentIndex(), 2);
}

// Typing after an undo cuts off the states ahead of the current one, so the redo that follows has
// nowhere to go.
void tst_TextHistory::newChangeAfterUndoDropsRedo()
{
    PlainEditBuffer b;
    clsTextHistoryMng h;
    h.setTextBox(&b);
    type(b, QStringLiteral("a"));
    type(b, QStringLiteral("b"));
    type(b, QStringLiteral("c"));
    h.Undo();
    h.Undo();
    QCOMPARE(b.Text(), QStringLiteral("a"));
    type(b, QStringLiteral("z"));
    QCOMPARE(h.CurrentIndex(), 1);
    // The states left are the empty text, "a" and "az"; "ab" and "abc" are gone.
    QCOMPARE(h.Count(), 3);
    h.Redo();
    QCOMPARE(b.Text(), QStringLiteral("az"));
    h.Undo();
    QCOMPARE(b.Text(), QStringLiteral("a"));
}

void tst_TextHistory::ownWritesAreNotRecorded()
{
    PlainEditBuffer b;
    clsTextHistoryMng h;
    h.setTextBox(&b);
    int changes = 0;
    b.addChangeListener([&] { ++changes; });
    type(b, QStringLiteral("a"));
    type(b, QStringLiteral("b"));
    h.Undo();
    // The undo's write is a change for everyone else, not for the history.
    QCOMPARE(changes, 3);
    QCOMPARE(h.Count(), 3);
    type(b, QStringLiteral("c"));
    // The "ab" that was undone is dropped and "ac" takes its place, so the count is 3 again.
    QCOMPARE(h.Count(), 3);
    QCOMPARE(h.Snapshot(1).Text, QStringLiteral("ac"));
}

void tst_TextHistory::resetStartsAfresh()
{
    PlainEditBuffer b;
    clsTextHistoryMng h;
    h.setTextBox(&b);
    type(b, QStringLiteral("old document"));
    b.setText(QStringLiteral("new document"));
    // Called after the new text is in the buffer, so that text becomes the single state and the
    // old document can no longer be reached.
    h.Reset();
    h.Undo();
    QCOMPARE(b.Text(), QStringLiteral("new document"));
    QCOMPARE(h.Count(), 1);
}

// Random edits: every undo and redo step must give exactly what full
// snapshots of text and selection would.
void tst_TextHistory::matchesFullSnapshots()
{
    PlainEditBuffer b;
    clsTextHistoryMng h;
    h.setTextBox(&b);
    struct Snap { QString text; int start; int len; };
    // The first entry expects the caret at 0: the history asks for 1, but the empty text clamps
    // it.
    QList<Snap> snaps{{QString(), 0, 0}};
    // The fixed seed gives the same edits on every run, so a failure can be repeated.
    QRandomGenerator rng(42);
    // CR and LF are separate letters here, so edits can split a CRLF pair, join one or add half of
    // one.
    const QString alphabet = QStringLiteral("ab\r\nあ{};: ");
    for (int i = 0; i < 300; ++i) {
        const int n = int(b.Text().size());
        // The upper bound is exclusive, so n + 1 lets the caret also stand at the very end.
        b.setSelStart(int(rng.bounded(n + 1)));
        b.setSelLength(int(rng.bounded(4)));
        QString ins;
        const int k = int(rng.bounded(4));
        for (int j = 0; j < k; ++j)
            ins += alphabet.at(int(rng.bounded(int(alphabet.size()))));
        const QString before = b.Text();
        b.setSelText(ins);
        // Mirrors when a state is recorded: replacing text by an equal one still counts, while an
        // empty write over an empty selection does not.
        if (b.Text() != before || (!ins.isEmpty()))
            snaps.append({b.Text(), b.SelStart(), b.SelLength()});
    }
    QCOMPARE(h.Count(), snaps.size());
    // The last entry is the present state, so the walk back starts one before it.
    for (int i = snaps.size() - 2; i >= 0; --i) {
        h.Undo();
        QCOMPARE(b.Text(), snaps[i].text);
        QCOMPARE(b.SelStart(), snaps[i].start);
    }
    for (int i = 1; i < snaps.size(); ++i) {
        h.Redo();
        QCOMPARE(b.Text(), snaps[i].text);
        QCOMPARE(b.SelStart(), snaps[i].start);
        QCOMPARE(b.SelLength(), snaps[i].len);
    }
}

// Edits made while a group is alive form one state, recorded once the outermost group has ended.
// Here the "?" and the "+" undo together, while the "!" before and the "x" after stay steps of
// their own.
void tst_TextHistory::groupUndoesAsOneStep()
{
    PlainEditBuffer b(QStringLiteral("head|body"));
    clsTextHistoryMng h;
    h.setTextBox(&b);
    b.setSelStart(9);
    type(b, QStringLiteral("!"));
    {
        kv::TextChangeGroup outer(&h);
        kv::TextChangeGroup inner(&h); // nesting keeps one group
        b.setSelStart(9);
        b.setSelLength(1);
        type(b, QStringLiteral("?"));
        b.setSelStart(4);
        type(b, QStringLiteral("+"));
    }
    type(b, QStringLiteral("x"));
    QCOMPARE(b.Text(), QStringLiteral("head+x|body?"));

    h.Undo();
    QCOMPARE(b.Text(), QStringLiteral("head+|body?"));
    h.Undo();
    QCOMPARE(b.Text(), QStringLiteral("head|body!"));
    // The caret belongs to the state before the group, behind the "!" at 10, not to any position
    // used inside it.
    QCOMPARE(b.SelStart(), 10);
    h.Redo();
    QCOMPARE(b.Text(), QStringLiteral("head+|body?"));
    h.Undo();
    h.Undo();
    QCOMPARE(b.Text(), QStringLiteral("head|body"));
    QVERIFY(!h.CanUndo());
    // A group without a history must be harmless to create and destroy.
    kv::TextChangeGroup none(nullptr);
}

// A new text written over the whole old one, as a load does: undo and redo
// give each text back, whatever the two have in common.
void tst_TextHistory::wholeTextWrites_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("same head and tail") << "<html>\r\n<p>a</p>\r\n</html>" << "<html>\r\n<p>bcdefghij</p>\r\n</html>";
    QTest::newRow("most of it kept") << "<html>\r\n<p>a</p>\r\n</html>" << "<html>\r\n<p>b</p>\r\n</html>";
    QTest::newRow("nothing in common") << "abc" << "xyz\r\n";
    QTest::newRow("emptied") << "abc" << "";
    // The old text is both the head and the tail of the new one. Together they would claim 8
    // characters of a text that has 4, so the shared parts must not overlap.
    QTest::newRow("head repeated") << "aaaa" << "aaaaaaaa";
}

void tst_TextHistory::wholeTextWrites()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // Starting from a third text makes both writes real changes, so there are three states: "x",
    // before and after.
    PlainEditBuffer b(QStringLiteral("x"));
    clsTextHistoryMng h;
    h.setTextBox(&b);
    b.setText(before);
    b.setText(after);
    QCOMPARE(h.Snapshot(2).Text, before);
    h.Undo();
    QCOMPARE(b.Text(), before);
    h.Undo();
    QCOMPARE(b.Text(), QStringLiteral("x"));
    h.Redo();
    h.Redo();
    QCOMPARE(b.Text(), after);
    // The redos only move the current position; the oldest state still has index 3.
    QCOMPARE(h.Snapshot(3).Text, QStringLiteral("x"));
}

// A listener asking whether the text is back at the saved state gets the
// answer for the change it hears of, however the two were wired.
void tst_TextHistory::heardBeforeOtherListeners_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::newRow("history bound first") << "history first";
    QTest::newRow("listener added first") << "listener first";
    QTest::newRow("history bound again after the listener") << "bound again";
}

// The text goes from "ab" to "axb" and back. A history that heard of a change after the listener
// would still answer for the text before it, giving true then false.
void tst_TextHistory::heardBeforeOtherListeners()
{
    QFETCH(QString, wiring);
    PlainEditBuffer b(QStringLiteral("ab"));
    clsTextHistoryMng h;
    QList<bool> atSaved;
    // Adding the listener is wrapped in a lambda so that each wiring can place it before or after
    // the binding.
    auto listen = [&] { b.addChangeListener([&] { atSaved << h.AtSavedText(); }); };
    if (wiring == QLatin1String("history first")) {
        h.setTextBox(&b);
        listen();
    } else {
        if (wiring == QLatin1String("bound again"))
            h.setTextBox(&b);
        listen();
        h.setTextBox(&b);
    }
    h.MarkSaved();
    b.setSelStart(1);
    type(b, QStringLiteral("x"));
    b.setSelStart(1);
    b.setSelLength(1);
    // An empty string over the selected "x" deletes it, which brings the saved text back.
    type(b, QString());
    QCOMPARE(atSaved, (QList<bool>{false, true}));
    // Two edits make two new states; after binding twice, a change must still be recorded once.
    QCOMPARE(h.Count(), 3);
}

QTEST_GUILESS_MAIN(tst_TextHistory)
#include "tst_texthistory.moc"

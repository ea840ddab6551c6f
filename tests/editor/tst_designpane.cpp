/*
 * Tests a text pane that presents its text with CR LF line breaks, while the QTextDocument below
 * it counts each break as one character, so pane positions and document positions drift apart by
 * one per line. Tests of text, selection and key handling build a bare DesignPane and drive it by
 * setter calls or simulated keys. Tests of the modified state, undo menus and status bar build a
 * whole frmMain and act on its rtxDesign. The history test ties a clsTextHistoryMng to a bare pane
 * and replays its steps against stored snapshots.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using kv::DesignPane;

namespace {
// Bytes the allocator has handed out and not had back; -1 where unknown.
qint64 heapInUse()
{
#ifdef __GLIBC__
    // Large blocks such as long strings are usually mapped outside the heap arenas and counted
    // only in hblkhd, so uordblks alone would miss just the buffers that matter here.
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
#else
    return -1;
#endif
}

// The pane's text read from its document, apart from the pane's own copy.
QString documentText(const DesignPane &p)
{
    // toRawText leaves no-break spaces as they are, where toPlainText would turn them into
    // ordinary spaces. Each paragraph separator, one character, becomes the two of CR LF.
    return p.document()->toRawText().replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
}
} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data fills the rows for the
// test of the same name. A new test has to be declared here to run at all.
class tst_DesignPane : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test and again before each data row, so a value like
    // XhtmlMode set by one row is followed by a reset before the next.
    void init() { kvtest::resetSharedState(); }
    void textIsCrlf();
    void movedTextIsLetGo_data();
    void movedTextIsLetGo();
    void replacingEditedTextCopiesNoOldText();
    void caretAfterLineBreak();
    void selectionAcrossLines();
    void selTextAcrossLines();
    void positionBetweenCrAndLf();
    void specialSpacesKept();
    void oneWriteIsOneChange();
    void sameTextRaisesNoChange();
    void shiftEnterWritesBreakTag_data();
    void shiftEnterWritesBreakTag();
    void typingRaisesKeyPress();
    void modifiedStateFollowsSavedText();
    void undoThroughPaneAndModifiedState();
    void lineNumberKeys_data();
    void lineNumberKeys();
    void historyMatchesFullSnapshots();
    void modifiedStateThroughEdits_data();
    void modifiedStateThroughEdits();
    void undoAfterSave();
    void scrollBarComesWithText_data();
    void scrollBarComesWithText();
};

void tst_DesignPane::textIsCrlf()
{
    DesignPane p;
    p.setText(QStringLiteral("a\nbc\r\nd"));
    QCOMPARE(p.Text(), QStringLiteral("a\r\nbc\r\nd"));
    QCOMPARE(p.toPlainText(), QStringLiteral("a\nbc\nd"));
    QCOMPARE(p.SelStart(), 0);
}

void tst_DesignPane::movedTextIsLetGo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("crlf");
    QTest::newRow("crlf") << "a\r\nb" << "a\r\nb";
    QTest::newRow("lf") << "a\nb\n" << "a\r\nb\r\n";
    QTest::newRow("cr") << "a\rb" << "a\r\nb";
    QTest::newRow("paragraph separator") << "a\u2029b\r\nc" << "a\r\nb\r\nc";
    QTest::newRow("line separator") << "a\u2028b" << "a\r\nb";
}

// A file's text handed over is not kept beside the pane's own while the
// document fills; the same text given as a copy stays the caller's.
void tst_DesignPane::movedTextIsLetGo()
{
    QFETCH(QString, text);
    QFETCH(QString, crlf);
    DesignPane kept;
    // A const string cannot be moved from, so this call takes the copying path; the moved pane
    // below takes the other one.
    const QString given = text;
    kept.setText(given);
    QCOMPARE(given, text);
    DesignPane moved;
    QString handed = text;
    moved.setText(std::move(handed));
    // std::move is only a cast, so the string ends up null only if setText really takes its
    // content over.
    QVERIFY(handed.isNull());
    for (const DesignPane *p : {&kept, &moved}) {
        QCOMPARE(p->Text(), crlf);
        QCOMPARE(documentText(*p), crlf);
    }
}

// A page opened over an edited one: the old text is reported as removed
// without a copy of it beside the new document, as when it was not edited.
void tst_DesignPane::replacingEditedTextCopiesNoOldText()
{
    if (heapInUse() < 0)
        QSKIP("the heap in use cannot be read here");
    // One line is 13 characters, so the page has 1,300,000 characters, or 2,600,000 bytes as
    // UTF-16. A copy of that size stands out from the ordinary noise of the heap.
    const QString page = QStringLiteral("<p>行の文字</p>\r\n").repeated(100000);
    const QString next = QStringLiteral("<li>次</li>\r\n").repeated(100000);
    struct Replaced { qint64 growth = 0; QString removed; QString text; };
    // Measures one replacement of the page in a fresh pane. The edited run differs only by an x
    // inserted at position 10, so whatever else the two runs allocate largely cancels out when
    // their growths are subtracted.
    auto replace = [&](bool edited) {
        Replaced r;
        DesignPane p;
        p.setText(page);
        if (edited) {
            p.setSelStart(10);
            p.setSelText(QStringLiteral("x"));
        }
        p.addEditListener([&](const kv::TextChanges &c) { r.removed = c.front().removed; });
        // Read after the edit and after the listener is in place, so that neither counts as
        // growth.
        const qint64 before = heapInUse();
        qint64 filled = 0;
        // The peak is sampled while the document reports its changes, because a copy that lives
        // only during setText would be gone from a reading taken afterwards.
        connect(p.document(), &QTextDocument::contentsChange, &p,
                [&] { filled = std::max(filled, heapInUse()); });
        p.setText(next);
        r.growth = filled - before;
        r.text = p.Text();
        return r;
    };
    const Replaced plain = replace(false);
    const Replaced changed = replace(true);
    QCOMPARE(plain.removed, page);
    QCOMPARE(changed.removed, QString(page).insert(10, QLatin1Char('x')));
    QCOMPARE(changed.text, next);
    const qint64 unedited = plain.growth;
    const qint64 edited = changed.growth;
    // The limit is the character count taken as bytes: 1,300,000, half of what a UTF-16 copy of
    // the old page needs. An extra copy goes over it, while small differences between the runs
    // stay below.
    QVERIFY2(edited - unedited < qint64(page.size()),
             qPrintable(QStringLiteral("%1 bytes more than %2").arg(edited - unedited).arg(unedited)));
}

void tst_DesignPane::caretAfterLineBreak()
{
    DesignPane p;
    p.setText(QStringLiteral("ab\r\ncd"));
    // In pane positions a, b, CR, LF take 0 to 3 and c is 4. The document has one separator for CR
    // LF, so there c is 3.
    p.setSelStart(4); // before "c"
    QCOMPARE(p.textCursor().position(), 3);
    QCOMPARE(p.SelStart(), 4);
    p.setSelStart(6);
    QCOMPARE(p.SelStart(), 6);
    QCOMPARE(p.textCursor().position(), 5);
}

void tst_DesignPane::selectionAcrossLines()
{
    DesignPane p;
    p.setText(QStringLiteral("ab\r\ncd\r\nef"));
    p.setSelStart(1);
    // The range holds two line breaks, each counted twice by the pane and once by the document: 7
    // characters against 5.
    p.setSelLength(7); // "b\r\ncd\r\n"
    QCOMPARE(p.SelLength(), 7);
    QCOMPARE(p.SelText(), QStringLiteral("b\r\ncd\r\n"));
    QCOMPARE(p.textCursor().selectedText().size(), 5);
}

void tst_DesignPane::selTextAcrossLines()
{
    DesignPane p;
    p.setText(QStringLiteral("ab\r\ncd\r\nef"));
    p.setSelStart(1);
    // The range from 1 with length 6 ends at 7, between the second CR and its LF. The end is drawn
    // back to 6, so only "b\r\ncd" is replaced and the break before "ef" survives. The caret then
    // stands after the four new characters, at 1 + 4 = 5.
    p.setSelLength(6);
    p.setSelText(QStringLiteral("X\r\nY"));
    QCOMPARE(p.Text(), QStringLiteral("aX\r\nY\r\nef"));
    QCOMPARE(p.SelStart(), 5);
    QCOMPARE(p.SelLength(), 0);
}

void tst_DesignPane::positionBetweenCrAndLf()
{
    DesignPane p;
    p.setText(QStringLiteral("ab\r\ncd"));
    // Position 3 lies between CR and LF: the caret goes to the line's end.
    p.setSelStart(3);
    QCOMPARE(p.SelStart(), 2);
    QCOMPARE(p.toCrlfPos(p.toDocPos(3)), 2);
    // A selection that would end between CR and LF ends before the CR.
    p.setSelStart(1);
    p.setSelLength(2);
    QCOMPARE(p.SelText(), QStringLiteral("b"));
}

void tst_DesignPane::specialSpacesKept()
{
    DesignPane p;
    // No-break and ideographic spaces are easily lost when text passes through a document, and a
    // page would then change merely by being opened.
    const QString t = QStringLiteral("a\u00A0b\u3000c\r\n\u00A0");
    p.setText(t);
    QCOMPARE(p.Text(), t);
    p.setSelStart(1);
    p.setSelLength(1);
    QCOMPARE(p.SelText(), QStringLiteral("\u00A0"));
    p.setSelText(QStringLiteral("\u3000\u00A0"));
    QCOMPARE(p.Text(), QStringLiteral("a\u3000\u00A0b\u3000c\r\n\u00A0"));
}

void tst_DesignPane::oneWriteIsOneChange()
{
    DesignPane p;
    p.setText(QStringLiteral("abc\r\ndef"));
    int changes = 0;
    // Attached after the first setText, so loading is not counted. The caret and selection moves
    // below must not count either, as the total after them and the write is 1.
    p.addChangeListener([&] { ++changes; });
    p.setSelStart(1);
    p.setSelLength(5);
    p.setSelText(QStringLiteral("1\r\n2\r\n3"));
    QCOMPARE(changes, 1);
    p.setText(QStringLiteral("other"));
    QCOMPARE(changes, 2);
}

void tst_DesignPane::sameTextRaisesNoChange()
{
    DesignPane p;
    p.setText(QStringLiteral("abc"));
    int changes = 0;
    p.addChangeListener([&] { ++changes; });
    p.setText(QStringLiteral("abc"));
    QCOMPARE(changes, 0);
}

void tst_DesignPane::shiftEnterWritesBreakTag_data()
{
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("html") << 0 << int(Qt::ShiftModifier) << QStringLiteral("a<br>\r\nb");
    // XhtmlMode is a number used as a flag, with -1 for on and 0 for off; DocModified in the tests
    // below uses the same values.
    QTest::newRow("xhtml") << -1 << int(Qt::ShiftModifier) << QStringLiteral("a<br />\r\nb");
    QTest::newRow("ctrl+shift xhtml") << -1 << int(Qt::ShiftModifier | Qt::ControlModifier)
                                      << QStringLiteral("a<br />\r\nb");
    QTest::newRow("plain enter") << -1 << int(Qt::NoModifier) << QStringLiteral("a\r\nb");
}

void tst_DesignPane::shiftEnterWritesBreakTag()
{
    QFETCH(int, xhtml);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    DesignPane p;
    mdlCSS::XhtmlMode = xhtml;
    p.setText(QStringLiteral("ab"));
    p.setSelStart(1);
    QTest::keyClick(&p, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(p.Text(), expected);
    // Shift+Enter in a Qt text edit normally inserts U+2028, which toPlainText would show as a
    // plain newline. The raw text reveals whether one got in beside the tag.
    QVERIFY(!p.document()->toRawText().contains(QChar(QChar::LineSeparator)));
    // Only "b" follows the caret, so it stands one before the end: in the html row the text has 8
    // characters and the caret is at 7.
    QCOMPARE(p.SelStart(), int(expected.size()) - 1);
}

void tst_DesignPane::typingRaisesKeyPress()
{
    DesignPane p;
    QList<int> pressed;
    QList<int> up;
    connect(&p, &DesignPane::KeyPress, this, [&](int c) { pressed << c; });
    connect(&p, &DesignPane::KeyUp, this, [&](int k, int) { up << k; });
    QTest::keyClicks(&p, QStringLiteral("<a"));
    QTest::keyClick(&p, Qt::Key_Backspace);
    QTest::keyClick(&p, Qt::Key_F12);
    QCOMPARE(p.Text(), QStringLiteral("<"));
    // Backspace arrives as character 8, whereas F12 raises no KeyPress and shows up only in KeyUp,
    // as 123.
    QCOMPARE(pressed, (QList<int>{'<', 'a', 8}));
    QVERIFY(up.contains(123));
}

void tst_DesignPane::modifiedStateFollowsSavedText()
{
    kv::frmMain w;
    w.rtxDesign->setText(QStringLiteral("<html>\r\n</html>"));
    w.MarkSaved();
    QCOMPARE(w.DocModified, 0);
    QVERIFY(!w.mnuSave->isEnabled());
    w.rtxDesign->setSelStart(6);
    QTest::keyClicks(w.rtxDesign, QStringLiteral("x"));
    QCOMPARE(w.DocModified, -1);
    QVERIFY(w.mnuSave->isEnabled());
    QVERIFY(w.mnuUndo->isEnabled());
    // Typed back to the saved text: not modified.
    QTest::keyClick(w.rtxDesign, Qt::Key_Backspace);
    QCOMPARE(w.DocModified, 0);
    QVERIFY(!w.mnuSave->isEnabled());
    // Undo is unavailable here too, although typing and deleting the x were two separate edits.
    QVERIFY(!w.mnuUndo->isEnabled());
}

void tst_DesignPane::undoThroughPaneAndModifiedState()
{
    kv::frmMain w;
    w.rtxDesign->setText(QStringLiteral("body {\r\n}"));
    w.MarkSaved();
    w.rtxDesign->setSelStart(8);
    w.rtxDesign->setSelText(QStringLiteral("    color : red ;\r\n"));
    QCOMPARE(w.DocModified, -1);
    w.mnuUndo_Click();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("body {\r\n}"));
    QCOMPARE(w.DocModified, 0);
    QVERIFY(!w.mnuUndo->isEnabled());
    QVERIFY(w.mnuRedo->isEnabled());
    w.mnuRedo_Click();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("body {\r\n    color : red ;\r\n}"));
    // The inserted line has 19 characters with its CR LF, so the caret after redo is at 8 + 19 =
    // 27.
    QCOMPARE(w.rtxDesign->SelStart(), 27);
    QCOMPARE(w.DocModified, -1);
}

void tst_DesignPane::lineNumberKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("panel");
    QTest::newRow("down updates") << int(Qt::Key_Down) << QStringLiteral("2行目");
    QTest::newRow("page down does not") << int(Qt::Key_PageDown) << QStringLiteral("1行目");
    QTest::newRow("end does not") << int(Qt::Key_End) << QStringLiteral("1行目");
}

void tst_DesignPane::lineNumberKeys()
{
    QFETCH(int, key);
    QFETCH(QString, panel);
    kv::frmMain w;
    w.rtxDesign->setText(QStringLiteral("a\r\nb\r\nc"));
    w.rtxDesign->setSelStart(0);
    mdlCSS::ShowLineNumber();
    QTest::keyClick(w.rtxDesign, Qt::Key(key));
    // Without proof that the caret moved, an unchanged panel would say nothing about Page Down.
    if (key == Qt::Key_PageDown)
        QVERIFY(w.rtxDesign->SelStart() > 0);
    QCOMPARE(w.StatusBar1->panelText(1), panel);
}

// Random typing, deleting, line breaks, writes and pastes of many lines,
// with selections across CR LF: the pane's text always matches its
// document, and every undo and redo step gives exactly the text and
// selection a full snapshot would have kept.
void tst_DesignPane::historyMatchesFullSnapshots()
{
    DesignPane p;
    kv::clsTextHistoryMng h;
    h.setTextBox(&p);
    p.setText(QStringLiteral("<html>\r\n<body>\r\n\r\n</body>\r\n</html>"));
    // Makes the loaded text the first history entry, matching the first snapshot; both lists must
    // start from the same state for the counts to agree.
    h.Reset();
    struct Snap { QString text; int start; int len; };
    QList<Snap> snaps{{p.Text(), p.SelStart(), p.SelLength()}};
    int changes = 0;
    p.addChangeListener([&] { ++changes; });
    QString manyLines;
    for (int i = 0; i < 40; ++i)
        manyLines += QStringLiteral("<li>行 %1</li>\n").arg(i);
    const QStringList pieces{QStringLiteral("a"), QStringLiteral("あ"), QStringLiteral("\r\n"),
                             QStringLiteral("x\r\ny"), QStringLiteral("\r\n\r\n"), QStringLiteral("\n"),
                             QStringLiteral("\r"), QString(), manyLines};
    // The fixed seed gives the same sequence on every run, so a failing step can be reproduced.
    QRandomGenerator rng(16);
    for (int i = 0; i < 400; ++i) {
        // The bound is one above the length so that the end of the text can be drawn too.
        // Positions between CR and LF also come up, and a length of 0 to 4 may reach past the end.
        p.setSelStart(int(rng.bounded(p.TextLength() + 1)));
        p.setSelLength(int(rng.bounded(5)));
        const int before = changes;
        switch (rng.bounded(6)) {
        case 0: QTest::keyClicks(&p, QStringLiteral("q")); break;
        case 1: QTest::keyClick(&p, Qt::Key_Backspace); break;
        case 2: QTest::keyClick(&p, Qt::Key_Delete); break;
        case 3: QTest::keyClick(&p, Qt::Key_Return); break;
        case 4: p.setSelText(pieces.at(int(rng.bounded(int(pieces.size()))))); break;
        default:
            QGuiApplication::clipboard()->setText(rng.bounded(2) ? manyLines : QStringLiteral("\r\nz\r\n"));
            p.paste();
            break;
        }
        QCOMPARE(p.Text(), documentText(p));
        QCOMPARE(p.TextLength(), int(p.Text().size()));
        // Rounds that change nothing, such as Backspace at the very start, add no snapshot. A
        // round adds at most one, so the count below agrees only if each changing operation is a
        // single history step.
        if (changes != before)
            snaps.append({p.Text(), p.SelStart(), p.SelLength()});
    }
    QCOMPARE(h.Count(), snaps.size());
    // The last snapshot is the current state, so undo starts from the one before it. With 3
    // snapshots, two undos reach the first and CanUndo must then be false.
    for (int i = int(snaps.size()) - 2; i >= 0; --i) {
        h.Undo();
        QCOMPARE(p.Text(), snaps[i].text);
        QCOMPARE(documentText(p), snaps[i].text);
        QCOMPARE(p.SelStart(), snaps[i].start);
        QCOMPARE(p.SelLength(), snaps[i].len);
    }
    QVERIFY(!h.CanUndo());
    for (int i = 1; i < snaps.size(); ++i) {
        h.Redo();
        QCOMPARE(p.Text(), snaps[i].text);
        QCOMPARE(p.SelStart(), snaps[i].start);
        QCOMPARE(p.SelLength(), snaps[i].len);
    }
}

// Edits as (position, length, new text), saves, undo and redo steps after
// loading "ab\r\ncd"; the modified state after each.
void tst_DesignPane::modifiedStateThroughEdits_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QList<int>>("modified");
    QTest::newRow("typed and deleted") << QStringList{"1|0|x", "1|1|"} << QList<int>{-1, 0};
    QTest::newRow("same letters, other order") << QStringList{"0|2|ba", "0|2|ab"} << QList<int>{-1, 0};
    // "ab\r\ncd" becomes "abcd" and then "a\r\nbcd": same length and same characters as the saved
    // text, yet still modified, so neither can stand in for a comparison.
    QTest::newRow("line break moved") << QStringList{"2|2|", "1|0|\r\n"} << QList<int>{-1, -1};
    QTest::newRow("line break back") << QStringList{"2|2|", "2|0|\r\n"} << QList<int>{-1, 0};
    QTest::newRow("replaced by itself") << QStringList{"0|6|ab\r\ncd"} << QList<int>{0};
    QTest::newRow("whole text and back") << QStringList{"0|6|other", "0|5|ab\r\ncd"} << QList<int>{-1, 0};
    QTest::newRow("two edits that cancel") << QStringList{"0|1|b", "1|1|a"} << QList<int>{-1, -1};
    QTest::newRow("saved, edited and reverted")
        << QStringList{"1|0|x", "save", "2|0|y", "2|1|"} << QList<int>{-1, 0, -1, 0};
    QTest::newRow("undone past the saved text and typed again")
        << QStringList{"1|0|x", "save", "undo", "1|0|x"} << QList<int>{-1, 0, -1, 0};
    // The saved text "axyb" took two edits and is reached again by one, after both were undone and
    // other text was typed. The state must therefore follow the text itself, not the number of
    // history steps.
    QTest::newRow("undone past it, other text, then back")
        << QStringList{"1|0|x", "2|0|y", "save", "undo", "undo", "0|0|z", "0|1|", "1|0|xy"}
        << QList<int>{-1, -1, 0, -1, -1, -1, -1, 0};
    QTest::newRow("undo and redo around the saved text")
        << QStringList{"1|0|x", "save", "2|0|y", "undo", "undo", "redo"} << QList<int>{-1, 0, -1, 0, -1, 0};
}

void tst_DesignPane::modifiedStateThroughEdits()
{
    QFETCH(QStringList, edits);
    QFETCH(QList<int>, modified);
    kv::frmMain w;
    w.rtxDesign->setText(QStringLiteral("ab\r\ncd"));
    w.MarkSaved();
    for (int i = 0; i < edits.size(); ++i) {
        if (edits[i] == QLatin1String("save")) {
            // What a save does to the state.
            w.DocState.markSaved(*w.rtxDesign);
            // The test marks the state directly instead of running the save command, so it
            // switches the menu item off itself; the check below expects item and state to agree.
            w.mnuSave->setEnabled(false);
        } else if (edits[i] == QLatin1String("undo")) {
            w.mnuUndo_Click();
        } else if (edits[i] == QLatin1String("redo")) {
            w.mnuRedo_Click();
        } else {
            // split keeps empty parts, so "1|1|" still gives three fields and the empty last one
            // deletes the selection.
            const QStringList e = edits[i].split(QLatin1Char('|'));
            w.rtxDesign->setSelStart(e[0].toInt());
            w.rtxDesign->setSelLength(e[1].toInt());
            w.rtxDesign->setSelText(e[2]);
        }
        QCOMPARE(w.DocModified, modified[i]);
        QCOMPARE(w.mnuSave->isEnabled(), modified[i] == -1);
    }
}

// Saving keeps the history: undo then leads away from the saved text and
// redo back to it.
void tst_DesignPane::undoAfterSave()
{
    kv::frmMain w;
    w.rtxDesign->setText(QStringLiteral("<p></p>"));
    w.MarkSaved();
    w.rtxDesign->setSelStart(3);
    // Each typed character is an undo step of its own: the first undo removes only the b.
    QTest::keyClicks(w.rtxDesign, QStringLiteral("ab"));
    // What saving does to the state.
    w.DocState.markSaved(*w.rtxDesign);
    QCOMPARE(w.DocModified, 0);
    w.mnuUndo_Click();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("<p>a</p>"));
    QCOMPARE(w.DocModified, -1);
    w.mnuUndo_Click();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("<p></p>"));
    QCOMPARE(w.DocModified, -1);
    w.mnuRedo_Click();
    w.mnuRedo_Click();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("<p>ab</p>"));
    QCOMPARE(w.rtxDesign->SelStart(), 5);
    QCOMPARE(w.DocModified, 0);
}

// The scroll bar a text needs is there as the text goes in: the viewport
// keeps its width afterwards, so the lines are not laid out again.
void tst_DesignPane::scrollBarComesWithText_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("bar");
    QTest::newRow("longer than the pane") << 2000 << true;
    QTest::newRow("a few lines") << 3 << false;
}

void tst_DesignPane::scrollBarComesWithText()
{
    QFETCH(int, lines);
    QFETCH(bool, bar);
    DesignPane p;
    p.resize(400, 300);
    p.show();
    // A scroll bar counts as visible only while its window is shown, so the checks below need the
    // pane on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.setText(QStringLiteral("line\r\n").repeated(lines));
    // Read before the event loop runs again. A bar that appeared only during the wait would narrow
    // the viewport and break the comparison below.
    const int width = p.viewport()->width();
    QTest::qWait(20);
    QCOMPARE(p.verticalScrollBar()->isVisible(), bar);
    QCOMPARE(p.viewport()->width(), width);
    // However the bar was made ready for the text, the policy must be back to as-needed, or it
    // would stay beside the short text set next.
    QCOMPARE(p.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // A short text lets the bar go again.
    p.setText(QStringLiteral("x"));
    QTest::qWait(20);
    QVERIFY(!p.verticalScrollBar()->isVisible());
}

// The moc include after this is required because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(tst_DesignPane)
#include "tst_designpane.moc"

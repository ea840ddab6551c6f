/*
 * Checks the plain text buffer that stands in for an edit control: line ends turned into CRLF, a
 * selection given by start and length, and listeners told of changes. Writing the whole text and
 * writing over the selection both normalise line ends, so positions afterwards count the CRLF
 * form. The tests drive the buffer only through its public calls and share no state.
 */
#include "core/text/editbuffer.h"

#include <QtTest>

using kv::PlainEditBuffer;

class tst_EditBuffer : public QObject
{
    Q_OBJECT
private slots:
    void lineEndsBecomeCrlf_data();
    void lineEndsBecomeCrlf();
    void crlfCopyFitsItsText_data();
    void crlfCopyFitsItsText();
    void selectionIsClamped();
    void selTextReplacesAndMovesCaret();
    void changeRaisedOnlyForRealChanges();
    void lineFromChar();
};

void tst_EditBuffer::lineEndsBecomeCrlf_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("lf") << "a\nb" << "a\r\nb";
    QTest::newRow("cr") << "a\rb" << "a\r\nb";
    QTest::newRow("crlf kept") << "a\r\nb" << "a\r\nb";
    // Three breaks in three forms: the CRLF stays one break, the lone LF and the final CR each
    // become a CRLF.
    QTest::newRow("mixed") << "a\r\n\nb\r" << "a\r\n\r\nb\r\n";
    QTest::newRow("lone cr after crlf") << "a\r\nb\r" << "a\r\nb\r\n";
    QTest::newRow("lf at the start") << "\na\r\n" << "\r\na\r\n";
    // The first CR has no LF right behind it and is a break of its own; the second belongs to its
    // LF. Two breaks come out, not three.
    QTest::newRow("cr before crlf") << "a\r\r\nb" << "a\r\n\r\nb";
    QTest::newRow("no breaks") << QString::fromUtf8("あ\u3000b") << QString::fromUtf8("あ\u3000b");
}

void tst_EditBuffer::lineEndsBecomeCrlf()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    PlainEditBuffer b;
    b.setText(in);
    QCOMPARE(b.Text(), out);
}

// Each row is one unit that the test repeats 2000 times. The empty lines grow most, from 2000 to
// 4000 characters, and the long ones least, from 71 to 72 per line.
void tst_EditBuffer::crlfCopyFitsItsText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("crlfLine");
    QTest::newRow("short lf lines") << "ab\n" << "ab\r\n";
    QTest::newRow("empty lf lines") << "\n" << "\r\n";
    QTest::newRow("one-character lf lines") << "x\n" << "x\r\n";
    QTest::newRow("short cr lines") << "ab\r" << "ab\r\n";
    QTest::newRow("mixed") << "a\r\n\nb\r" << "a\r\n\r\nb\r\n";
    QTest::newRow("long lines") << QString(70, QLatin1Char('x')) + QLatin1Char('\n')
                                << QString(70, QLatin1Char('x')) + QLatin1String("\r\n");
}

// An opened page is held in this copy: it is as long as its text, however
// many line ends it had to gain.
void tst_EditBuffer::crlfCopyFitsItsText()
{
    QFETCH(QString, line);
    QFETCH(QString, crlfLine);
    const QString crlf = kv::toCrlf(line.repeated(2000));
    QCOMPARE(crlf, crlfLine.repeated(2000));
    // The spare room may be at most an eighth of the text: for "ab" lines the copy has 8000
    // characters, so up to 1000 unused ones pass.
    QVERIFY2(crlf.capacity() - crlf.size() <= crlf.size() / 8,
             qPrintable(QStringLiteral("%1 characters in room for %2").arg(crlf.size()).arg(crlf.capacity())));
}

void tst_EditBuffer::selectionIsClamped()
{
    PlainEditBuffer b(QStringLiteral("abcdef"));
    b.setSelStart(99);
    // A start behind the end is pulled back to the text's length, here 6.
    QCOMPARE(b.SelStart(), 6);
    b.setSelStart(2);
    b.setSelLength(99);
    // Only 4 characters follow position 2, so the length is cut to 4.
    QCOMPARE(b.SelLength(), 4);
    QCOMPARE(b.SelText(), QStringLiteral("cdef"));
    b.setSelStart(-5);
    QCOMPARE(b.SelStart(), 0);
    // Setting the start also drops the old length of 4.
    QCOMPARE(b.SelLength(), 0);
}

void tst_EditBuffer::selTextReplacesAndMovesCaret()
{
    PlainEditBuffer b(QStringLiteral("line1\r\nline2"));
    b.setSelStart(3);
    b.setSelLength(6); // "e1\r\nli"
    QCOMPARE(b.SelText(), QStringLiteral("e1\r\nli"));
    b.setSelText(QStringLiteral("X\nY"));
    QCOMPARE(b.Text(), QStringLiteral("linX\r\nYne2"));
    // The LF written in grew to CRLF, so the new text has 4 characters and the caret lands at 3 +
    // 4 = 7.
    QCOMPARE(b.SelStart(), 7);
    QCOMPARE(b.SelLength(), 0);
}

void tst_EditBuffer::changeRaisedOnlyForRealChanges()
{
    PlainEditBuffer b(QStringLiteral("abc"));
    int changes = 0;
    b.addChangeListener([&] { ++changes; });
    // Writing an equal text counts as no change, so listeners stay quiet.
    b.setText(QStringLiteral("abc"));
    QCOMPARE(changes, 0);
    b.setText(QStringLiteral("abd"));
    QCOMPARE(changes, 1);
    b.setSelStart(1);
    b.setSelText(QString()); // empty selection, nothing to write
    QCOMPARE(changes, 1);
    // With "b" selected, the same empty write is a deletion and does raise a change.
    b.setSelLength(1);
    b.setSelText(QString());
    QCOMPARE(changes, 2);
    QCOMPARE(b.Text(), QStringLiteral("ad"));
}

void tst_EditBuffer::lineFromChar()
{
    PlainEditBuffer b(QStringLiteral("a\r\nb\r\nc"));
    QCOMPARE(b.LineFromChar(0), 0);
    QCOMPARE(b.LineFromChar(3), 1);
    QCOMPARE(b.LineFromChar(6), 2);
    b.setSelStart(4);
    // An index of -1 asks for the caret's line; position 4 is in the second line, counted from 0.
    QCOMPARE(b.LineFromChar(-1), 1);
}

QTEST_GUILESS_MAIN(tst_EditBuffer)
#include "tst_editbuffer.moc"

/*
 * Data-driven Qt tests for text search, replace and search history, run on an in-memory edit
 * buffer. A row supplies the text and selection, the test calls FindNext or ReplaceSelection, and
 * the checks read the selection and text left behind, so the selection carries the state from one
 * call to the next. ReplaceSelection has to come before the search that follows it. It returns
 * where it wrote, or a negative number when it left the text alone, and an upward search takes
 * that position as its limit. The history tests use no buffer.
 */
#include "core/text/editbuffer.h"
#include "core/text/textsearch.h"

#include <QtTest>

using namespace kv;
using TextSearch::Direction;

class tst_TextSearch : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot once per row of the slot with the same name plus _data, so the two names
    // must stay in step.
    void findNext_data();
    void findNext();
    void replace_data();
    void replace();
    void replaceAllMovesOn_data();
    void replaceAllMovesOn();
    void history_data();
    void history();
};

void tst_TextSearch::findNext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("newStart");     // the selection afterwards
    QTest::addColumn<int>("newLength");

    // QFETCH needs the exact type of the column, so the enumerators travel as int and are cast
    // back to Direction in the test.
    const int D = TextSearch::Down, U = TextSearch::Up;
    QTest::newRow("down from the caret") << "abcABC" << 0 << 0 << "abc" << D << true << 0 << 3;
    QTest::newRow("down after the selection, other case") << "abcABC" << 0 << 3 << "abc" << D << true << 3 << 3;
    // A failed search leaves the selection as it was, here still 3 and 3.
    QTest::newRow("down at the end does not wrap") << "abcABC" << 3 << 3 << "abc" << D << false << 3 << 3;
    // A downward search starts at the end of the selection, 1 + 0 = 1. The hit at 0 lies behind
    // that, so the one at 3 is next.
    QTest::newRow("down from inside a hit skips it") << "abcabc" << 1 << 0 << "abc" << D << true << 3 << 3;
    QTest::newRow("up from the end") << "abcabc" << 6 << 0 << "abc" << U << true << 3 << 3;
    QTest::newRow("up again") << "abcabc" << 3 << 3 << "ABC" << U << true << 0 << 3;
    QTest::newRow("up from the start searches nothing") << "abcabc" << 0 << 3 << "abc" << U << false << 0 << 3;
    // The hit at 3 runs to 6, past the selection start at 4. Upward hits must end at or before
    // that start, so the one at 0 is taken.
    QTest::newRow("up: a hit reaching into the selection is not taken")
        << "abcabc" << 4 << 2 << "abc" << U << true << 0 << 3;
    // Read as a pattern, a.c would already match abc at 0. In the next row a+b would match aab,
    // also at 0.
    QTest::newRow("dot is literal") << "abc a.c" << 0 << 0 << "a.c" << D << true << 4 << 3;
    QTest::newRow("plus and brackets are literal") << "aab a+b [a]" << 0 << 0 << "a+b" << D << true << 4 << 3;
    QTest::newRow("backslash is literal") << "a\\d a1" << 0 << 0 << "\\d" << D << true << 1 << 2;
    QTest::newRow("full-width letters are other letters") << "ＡＢＣ abc" << 0 << 0 << "abc" << D << true << 4 << 3;
    QTest::newRow("full-width letters differ in case only") << "abc ａｂｃ" << 0 << 0 << "ＡＢＣ" << D << true << 4 << 3;
    QTest::newRow("katakana is not hiragana") << "アイ あい" << 0 << 0 << "あい" << D << true << 3 << 2;
    QTest::newRow("half-width katakana is not full-width") << "ｱｲ アイ" << 5 << 0 << "アイ" << U << true << 3 << 2;
    // Lower-casing a capital sigma gives the ordinary small sigma, not the final form, so this row
    // needs real case folding.
    QTest::newRow("final sigma matches capital sigma") << "x οδος" << 0 << 0 << "ΟΔΟΣ" << D << true << 2 << 4;
    // The letter takes two UTF-16 units, hence length 2, and its case can't be folded one unit at
    // a time.
    QTest::newRow("letters beyond the BMP") << "a\U00010428b" << 0 << 0 << "\U00010400" << D << true << 1 << 2;
    QTest::newRow("a line break counts two") << "ab\r\ncd\r\nab" << 0 << 2 << "AB" << D << true << 8 << 2;
    QTest::newRow("across a line break") << "ab\r\ncd" << 0 << 0 << "b\r\nc" << D << true << 1 << 4;
    // An empty hit would match everywhere without moving on, so a replace run could never end.
    QTest::newRow("empty search text finds nothing") << "abc" << 0 << 0 << "" << D << false << 0 << 0;
    QTest::newRow("longer than the rest") << "abc" << 1 << 0 << "abcd" << D << false << 1 << 0;
}

void tst_TextSearch::findNext()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(int, direction);
    PlainEditBuffer buffer(text);
    buffer.setSelStart(selStart);
    buffer.setSelLength(selLength);
    // This call moves the selection that the next two checks read.
    QTEST(TextSearch::FindNext(buffer, what, Direction(direction)), "found");
    QTEST(buffer.SelStart(), "newStart");
    QTEST(buffer.SelLength(), "newLength");
    QCOMPARE(buffer.Text(), text);
    // Whatever the search selects, the replace check accepts.
    QFETCH(bool, found);
    if (found)
        QVERIFY(TextSearch::SameText(buffer.SelText(), what));
}

void tst_TextSearch::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newLength");

    const int D = TextSearch::Down, U = TextSearch::Up;
    // ABC becomes x and the caret lands at 1, so the search goes on to the abc at 2.
    QTest::newRow("other case replaced, search goes on after it")
        << "ABC abc" << 0 << 3 << "abc" << "x" << D << "x abc" << true << 2 << 3;
    QTest::newRow("selection not matching: nothing replaced, search runs")
        << "abd abc" << 0 << 3 << "abc" << "x" << D << "abd abc" << true << 4 << 3;
    QTest::newRow("caret only: nothing replaced")
        << "abc" << 0 << 0 << "abc" << "x" << D << "abc" << true << 0 << 3;
    QTest::newRow("empty replacement deletes")
        << "abc-abc" << 0 << 3 << "abc" << "" << D << "-abc" << true << 1 << 3;
    // The caret stands at 6 after the new text. The hit is therefore the old abc at 7, not one of
    // the two copies just written.
    QTest::newRow("down: replacement holding the search text")
        << "abc abc" << 0 << 3 << "abc" << "abcabc" << D << "abcabc abc" << true << 7 << 3;
    // The caret ends at 9, and an upward search from there would hit the ABC at 5. The limit of 4,
    // where the replacement begins, keeps the search in front of it.
    QTest::newRow("up: replacement holding the search text is not found again")
        << "abc abc" << 4 << 3 << "abc" << "xABCx" << U << "abc xABCx" << true << 0 << 3;
    QTest::newRow("up: nothing before, caret stays after the new text")
        << "abc" << 0 << 3 << "ABC" << "abcd" << U << "abcd" << false << 4 << 0;
    QTest::newRow("across lines")
        << "a\r\nb a\r\nb" << 0 << 4 << "A\r\nB" << "c" << D << "c a\r\nb" << true << 2 << 4;
}

void tst_TextSearch::replace()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(int, direction);
    QFETCH(QString, result);
    PlainEditBuffer buffer(text);
    buffer.setSelStart(selStart);
    buffer.setSelLength(selLength);
    // Counts notifications: a replace must report exactly one change, and a refused one none.
    int changes = 0;
    buffer.addChangeListener([&] { ++changes; });
    const int at = TextSearch::ReplaceSelection(buffer, what, with);
    // Comparing the texts tells whether a replace was due, so no row may replace a text by an
    // identical one.
    QCOMPARE(at >= 0, result != text);
    QCOMPARE(changes, result != text ? 1 : 0);
    // The caret must follow the new text. with.size() is the written length only because no row
    // here writes a lone CR or LF, which would grow to two characters.
    if (at >= 0)
        QCOMPARE(buffer.SelStart(), at + with.size());
    QTEST(TextSearch::FindNext(buffer, what, Direction(direction), direction == TextSearch::Up ? at : -1),
          "found");
    QCOMPARE(buffer.Text(), result);
    QTEST(buffer.SelStart(), "newStart");
    QTEST(buffer.SelLength(), "newLength");
}

// Find, then replace and search on until nothing is found, as a replace
// run clicks through a text: each replace moves past what it wrote, so the
// run ends, whatever the line ends of the text, the search text and the
// replacement.
void tst_TextSearch::replaceAllMovesOn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("replaced");

    const int D = TextSearch::Down, U = TextSearch::Up;
    // A lone LF, a lone CR and CR LF all count as the same line break. The hit covers both
    // characters, so no CR is left beside the dash.
    QTest::newRow("lone LF searched in CR LF text")
        << "a\r\nb\r\nc" << "\n" << "-" << D << "a-b-c" << 2;
    QTest::newRow("lone CR searched, lone LF written")
        << "x\ry\nz" << "\r" << "\n" << D << "x\r\ny\r\nz" << 2;
    // The two LFs are written as CR LF each, four characters in all. A caret moved by with.size(),
    // only 2, would stop before the second new break and find it again.
    QTest::newRow("line break replaced by two")
        << "a\r\nb" << "\r\n" << "\n\n" << D << "a\r\n\r\nb" << 1;
    // The break at 4 goes first, then the one at 1. The breaks written at 4 lie behind the limit
    // and stay untouched.
    QTest::newRow("line break replaced by two, upwards")
        << "a\r\nb\r\n" << "\n" << "\r\r" << U << "a\r\n\r\nb\r\n\r\n" << 2;
    QTest::newRow("search text holding a lone CR, mixed with Japanese")
        << "日本\r語\nテ\r\nスト日本\n語" << "本\r語" << "ほん\n語" << D
        << "日ほん\r\n語\r\nテ\r\nスト日ほん\r\n語" << 2;
    // The new text holds b, CR LF, a once more, but only a b follows it, so one replacement ends
    // the run.
    QTest::newRow("replacement holding the search text")
        << "ab\nab" << "b\r\na" << "b\nab\na" << D << "ab\r\nab\r\nab" << 1;
    // The text reads as CR, CR LF, LF: three breaks, neither two nor four.
    QTest::newRow("emptied line breaks")
        << "\r\r\n\n" << "\n" << "" << D << "" << 3;
}

void tst_TextSearch::replaceAllMovesOn()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(int, direction);
    PlainEditBuffer buffer(text);
    const Direction dir = Direction(direction);
    // The end is asked of the buffer, as text.size() counts a lone CR or LF as one character.
    buffer.setSelStart(dir == TextSearch::Up ? buffer.TextLength() : 0);
    int replaced = 0;
    bool found = TextSearch::FindNext(buffer, what, dir);
    // Each proper hit uses up at least one character of the text, so there can't be more hits than
    // characters. Further rounds mean that replacements are being found again; the guard then
    // stops with found still true, which fails the check below.
    for (int guard = 0; found && guard <= text.size(); ++guard) {
        QVERIFY(TextSearch::SelectionMatches(buffer, what));
        const int at = TextSearch::ReplaceSelection(buffer, what, with);
        QVERIFY(at >= 0);
        ++replaced;
        found = TextSearch::FindNext(buffer, what, dir, dir == TextSearch::Up ? at : -1);
    }
    QVERIFY2(!found, "the run never ends");
    QTEST(buffer.Text(), "result");
    QTEST(replaced, "replaced");
}

void tst_TextSearch::history_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("seven texts keep the six newest")
        << QStringList{"a", "b", "c", "d", "e", "f", "g"} << QStringList{"g", "f", "e", "d", "c", "b"};
    QTest::newRow("an older entry moves to the top, the others keep their order")
        << QStringList{"a", "b", "c", "d", "b"} << QStringList{"b", "d", "c", "a"};
    // Moving an entry frees its slot, so a full history loses nothing: a leaves the sixth slot and
    // the other five shift down.
    QTest::newRow("the oldest of a full history moves to the top")
        << QStringList{"a", "b", "c", "d", "e", "f", "a"} << QStringList{"a", "f", "e", "d", "c", "b"};
    QTest::newRow("the newest again changes nothing") << QStringList{"a", "b", "b"} << QStringList{"b", "a"};
    QTest::newRow("letter case makes two entries") << QStringList{"abc", "ABC"} << QStringList{"ABC", "abc"};
    QTest::newRow("blanks are kept") << QStringList{"a", " a"} << QStringList{" a", "a"};
    // An empty string marks an unused slot, so storing one would leave a gap among the entries.
    QTest::newRow("empty text records nothing") << QStringList{"a", "", "b", ""} << QStringList{"b", "a"};
}

void tst_TextSearch::history()
{
    QFETCH(QStringList, added);
    TextSearch::History h;
    for (const QString &s : added)
        TextSearch::AddToHistory(h, s);
    QTEST(TextSearch::HistoryEntries(h), "entries");
    // Filled slots come first, the rest stay empty.
    QFETCH(QStringList, entries);
    // QString() compares equal to an empty string, so either form passes for an unused slot.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(h[i], i < entries.size() ? entries[i] : QString());
}

// The guiless main needs no display. The moc include is required because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_TextSearch)
#include "tst_textsearch.moc"

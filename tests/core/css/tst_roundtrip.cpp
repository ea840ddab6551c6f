/*
 * Checks the judgement whether a CSS value, taken apart and composed again, still means what was
 * read. RoundTripWords() splits a value into words, and CompareRoundTrip() weighs the read value
 * against the composed one and answers Same, Normalised or Lossy, depending on which changes the
 * caller allows. The last test drives RoundTripGuard, which remembers the read value and the
 * allowances and says whether the author's text should be kept.
 */
#include "core/css/roundtrip.h"

#include <QtTest>

using kv::RoundTrip;

// Lets the enum travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(kv::RoundTrip)

class tst_RoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void compare_data();
    void compare();
    void guard();
};

void tst_RoundTrip::words_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("blanks and line breaks") << "1px\r\n    solid\tred" << QStringList{"1px", "solid", "red"};
    // Parentheses hold a function together as one word, and the line break with its indent inside
    // them shrinks to a single blank.
    QTest::newRow("function holds its blanks") << "linear-gradient(#fff,\r\n  #eee) no-repeat"
                                               << QStringList{"linear-gradient(#fff, #eee)", "no-repeat"};
    // A comma outside parentheses is a word of its own, which lets the comparison see where one
    // layer ends.
    QTest::newRow("layers") << "url(a.png) no-repeat, url(b.png)"
                            << QStringList{"url(a.png)", "no-repeat", ",", "url(b.png)"};
    QTest::newRow("slash") << "12px/1.5 serif" << QStringList{"12px", "/", "1.5", "serif"};
    QTest::newRow("comment is one word") << "0 /* top */ auto" << QStringList{"0", "/* top */", "auto"};
    QTest::newRow("quoted family") << "\"Times New Roman\",serif"
                                   << QStringList{"\"Times New Roman\"", ",", "serif"};
    QTest::newRow("slash inside quotes") << "url(\"a/b c.png\")" << QStringList{"url(\"a/b c.png\")"};
    // With no end mark the comment runs to the end of the value and still counts as one word.
    QTest::newRow("unclosed comment") << "red /* x" << QStringList{"red", "/* x"};
}

void tst_RoundTrip::words()
{
    QFETCH(QString, value);
    QFETCH(QStringList, words);
    QCOMPARE(kv::RoundTripWords(value), words);
}

void tst_RoundTrip::compare_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("composed");
    // The pieces the composed value was put together from, in their written order, with an empty
    // string for a piece that was not set.
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<unsigned>("allowed");
    QTest::addColumn<RoundTrip>("result");
    const unsigned none = kv::NoNormalisation;
    const unsigned reorder = kv::ReorderParts;
    const unsigned sides = kv::RepeatSides | kv::RectWithoutCommas;
    const unsigned pair = kv::RepeatForBoth | kv::ReorderParts;
    const unsigned font = kv::ReorderParts | kv::DropNormal;
    // An empty list means that the value was not composed from parts.
    const QStringList whole;
    // The literals go through fromUtf8() because some rows hold Japanese font names.
    auto row = [](const char *tag, const char *read, const char *composed, const QStringList &parts,
                  unsigned allowed, RoundTrip result) {
        QTest::newRow(tag) << QString::fromUtf8(read) << QString::fromUtf8(composed) << parts << allowed
                           << result;
    };
    row("same words", "1px solid red", "1px solid red", whole, none, RoundTrip::Same);
    row("line breaks only", "1px\r\n  solid red", "1px solid red", whole, none, RoundTrip::Same);
    // Keywords ignore case in CSS, so this needs no allowance. The next row differs: names of
    // custom properties are case-sensitive, and --W is not --w.
    row("keyword case", "THICK", "thick", whole, none, RoundTrip::Normalised);
    row("function case kept", "var(--W)", "var(--w)", whole, none, RoundTrip::Lossy);
    row("bare number gets a unit", "5", "5px", whole, sides, RoundTrip::Lossy);

    row("border parts reordered", "solid 1px red", "1px solid red", {"1px", "solid", "red"}, reorder,
        RoundTrip::Normalised);
    row("reordering not allowed", "solid 1px red", "1px solid red", {"1px", "solid", "red"}, none,
        RoundTrip::Lossy);
    row("border colour lost", "var(--w) solid var(--c)", "solid var(--w)", {"", "solid", "var(--w)"}, reorder,
        RoundTrip::Lossy);
    // No word is lost here, yet the result is lossy. The words of one part must have stood side by
    // side in the read value, and "1px orchid" joins the first word to the last.
    row("a word moved into another part", "1px solid tomato orchid", "1px orchid solid tomato",
        {"1px orchid", "solid", "tomato"}, reorder, RoundTrip::Lossy);
    row("background layers merged", "linear-gradient(#fff, #eee) no-repeat, url(a.png)",
        "linear-gradient(#fff, #eee) url(a.png) no-repeat , , ",
        {"linear-gradient(#fff, #eee)", "url(a.png)", "no-repeat , ,"}, reorder, RoundTrip::Lossy);
    // "left top" was read as neighbours, so the pair may move ahead of fixed as one part. Compare
    // the split position further down, where fixed stood between them.
    row("background position kept whole", "#FFF url(a.png) repeat-x fixed left top",
        "#FFF url(a.png) repeat-x left top fixed", {"#FFF", "url(a.png)", "repeat-x", "left top", "fixed"},
        reorder, RoundTrip::Normalised);
    row("background position for both rows", "url(a.gif) no-repeat center", "url(a.gif) no-repeat center center",
        {"", "url(a.gif)", "no-repeat", "center center", ""}, reorder | kv::RepeatForBoth, RoundTrip::Normalised);
    row("layers read as a position", "linear-gradient(#fff, #eee) no-repeat, url(a.png)",
        "linear-gradient(#fff, #eee) url(a.png) no-repeat , ,",
        {"linear-gradient(#fff, #eee)", "url(a.png)", "no-repeat", ", ,", ""}, reorder | kv::RepeatForBoth,
        RoundTrip::Lossy);
    // A comma parts layers, a slash binds its neighbours: no part moves
    // across them.
    row("repeat moved into the first layer", "url(a.png) 0 1px, url(b.png) repeat-x",
        "url(a.png) repeat-x 0 1px, url(b.png)", {"", "url(a.png)", "repeat-x", "0 1px, url(b.png)", ""},
        reorder | kv::RepeatForBoth, RoundTrip::Lossy);
    // The form feed and the line feed are blanks, so "no-repea" and "t" are separate words. The
    // repeat-x still comes from behind the comma and may not enter the first layer.
    row("a word parted from the layer by a line break", "url(a.png) \fno-repea\nt, url(b.png) repeat-x",
        "url(a.png) repeat-x \fno-repea\nt, url(b.png)",
        {"", "url(a.png)", "repeat-x", "\fno-repea\nt, url(b.png)", ""}, reorder | kv::RepeatForBoth,
        RoundTrip::Lossy);
    row("parts reordered within their layers", "bold italic 12px/1.5 Arial, serif",
        "italic bold 12px/1.5 Arial, serif", {"italic", "", "bold", "12px/1.5", "Arial, serif"}, font,
        RoundTrip::Normalised);
    // The slash stood between 1px and red and would now stand between 1px and solid, which changes
    // what it binds.
    row("slash given another neighbour", "solid 1px / red", "1px / solid red", {"1px /", "solid", "red"}, reorder,
        RoundTrip::Lossy);
    row("slash between its words, moved whole", "url(a.png) center / cover repeat-x",
        "url(a.png) repeat-x center / cover", {"", "url(a.png)", "repeat-x", "center / cover", ""},
        reorder | kv::RepeatForBoth, RoundTrip::Normalised);
    row("background position split", "#FFF url(a.png) left fixed top",
        "#FFF url(a.png) left top fixed", {"#FFF", "url(a.png)", "", "left top", "fixed"}, reorder,
        RoundTrip::Lossy);

    // Words alike but for case cannot be told apart once moved.
    // Within parentheses "/*" opens no comment, as the shorthand readers
    // have it.
    row("quote of a comment inside parentheses runs on", "#old v(/*'*/)t", "v(/*'*/)t #old",
        {"v(/*'*/)t", "", "#old"}, reorder, RoundTrip::Lossy);
    row("comment opener inside an address", "url(a/*.png) red", "red url(a/*.png)", {"red", "url(a/*.png)"},
        reorder, RoundTrip::Normalised);

    row("alike words swapped", "1pxd to tO", "1pxd tO to", {"1pxd tO", "", "to"}, reorder, RoundTrip::Lossy);
    row("alike words reordered", "tO 1pxd to", "1pxd to tO", {"1pxd to", "", "tO"}, reorder, RoundTrip::Lossy);
    row("repeated keyword moved", "fi fixed  fixed  fi", "fi fixed fi fixed", {"fi", "", "", "fixed fi", "fixed"},
        pair, RoundTrip::Lossy);
    // Words that differ just by case are accepted as long as none of them moves.
    row("alike words in their places", "1PX solid SOLID", "1px solid solid", whole, none,
        RoundTrip::Normalised);

    row("two sides written out", "0 auto", "0 auto 0 auto", whole, sides, RoundTrip::Normalised);
    // CSS takes a missing fourth side from the second, so 1px 2px 3px becomes 1px 2px 3px 2px
    // without a change of meaning.
    row("three sides written out", "1px 2px 3px", "1px 2px 3px 2px", whole, sides, RoundTrip::Normalised);
    row("comment is no side", "0 /* top */ auto", "0 /* top */ 0 /* top */", whole, sides, RoundTrip::Lossy);
    row("fifth side dropped", "1em 2em 3em 4em 5em", "1em 2em 3em 4em", whole, sides, RoundTrip::Lossy);
    // A var() may stand for several values, so writing two of them out as four sides is not sure
    // to mean the same.
    row("custom properties are no sides", "var(--a) var(--b)", "var(--a) var(--b) var(--a) var(--b)", whole, sides,
        RoundTrip::Lossy);
    // CSS accepts inherit just as the whole value; four of them would make the declaration
    // invalid.
    row("a keyword of every property stands alone", "inherit", "inherit inherit inherit inherit", whole, sides,
        RoundTrip::Lossy);
    row("calc is no side", "0 calc(-1 * 8px)", "0 calc(-1 * 8px) 0 calc(-1 * 8px)", whole, sides,
        RoundTrip::Lossy);
    // SOLID alone would pass as a change of case, like THICK above. Beside a var() the same change
    // counts as lossy.
    row("keyword case beside a custom property", "SOLID var(--s)", "solid var(--s)", whole, none,
        RoundTrip::Lossy);
    row("slash form is no sides", "1px / 2px", "1px / 2px /", whole, sides, RoundTrip::Lossy);
    row("rectangle without commas", "rect(1px, 2px, 3px, 4px)", "rect(1px 2px 3px 4px)", whole, sides,
        RoundTrip::Normalised);
    // Either all the commas go or the form is not the known one. Here one comma is left, which
    // shows that the sides were paired wrongly.
    row("rectangle misread", "rect(0, auto, 10px, 0)", "rect(0 auto, 10px 0)", whole, sides, RoundTrip::Lossy);
    row("rectangle commas need the allowance", "rect(1px, 2px, 3px, 4px)", "rect(1px 2px 3px 4px)", whole,
        none, RoundTrip::Lossy);

    row("position for both rows", "center", "center center", {"center", "center"}, pair,
        RoundTrip::Normalised);
    row("position horizontal first", "top left", "left top", {"left", "top"}, pair, RoundTrip::Normalised);
    // "4px right" stood together in the read value, but "8px top" joins its last word to its
    // first.
    row("four-part position", "top 4px right 8px", "4px right 8px top", {"4px right", "8px top"}, pair,
        RoundTrip::Lossy);

    row("normal left out", "normal bold 12px serif", "bold 12px serif", {"", "", "bold", "12px", "serif"}, font,
        RoundTrip::Normalised);
    // Dropping normal is allowed where it stands as a word of its own, not as the line height
    // behind a slash, where the slash would vanish with it.
    row("keyword line height lost", "12px/normal Arial", "12px Arial", {"", "", "", "12px", "Arial"}, font,
        RoundTrip::Lossy);
    row("size added", "inherit", "medium inherit", {"", "", "", "medium", "inherit"}, font, RoundTrip::Lossy);
    row("family added", "bold 12px/", "bold 12px/ sans-serif", {"", "", "bold", "12px/", "sans-serif"}, font,
        RoundTrip::Lossy);
    // Text left half-written is never taken apart and put together again.
    row("string left open", "solid 1px \"red", "1px solid \"red", {"1px", "solid", "\"red"}, reorder,
        RoundTrip::Lossy);
    row("bracket left open", "solid 1px [red", "1px solid [red", {"1px", "solid", "[red"}, reorder,
        RoundTrip::Lossy);
    row("string left open after a word", "url(a.png) no-repeat blue\" left top",
        "blue\" left top url(a.png) no-repeat", {"blue\" left top", "url(a.png)", "no-repeat", "", ""}, reorder,
        RoundTrip::Lossy);
    // The counterpart to the open string above: once the string is closed, the same move is
    // accepted.
    row("closed string moved", "solid 1px \"a b\"", "1px solid \"a b\"", {"1px", "solid", "\"a b\""}, reorder,
        RoundTrip::Normalised);
    row("line height kept", "bold 12px/1.5 \"ＭＳ ゴシック\", serif", "bold 12px/1.5 \"ＭＳ ゴシック\", serif",
        {"", "", "bold", "12px/1.5", "\"ＭＳ ゴシック\", serif"}, font, RoundTrip::Same);
}

void tst_RoundTrip::compare()
{
    QFETCH(QString, read);
    QFETCH(QString, composed);
    QFETCH(QStringList, parts);
    QFETCH(unsigned, allowed);
    QFETCH(RoundTrip, result);
    QCOMPARE(kv::CompareRoundTrip(read, composed, parts, allowed), result);
}

void tst_RoundTrip::guard()
{
    kv::RoundTripGuard g;
    // The allowance is given before any value is read and still holds after setRead().
    g.allow(kv::ReorderParts);
    QVERIFY(!g.keeps(QStringLiteral("medium sans-serif"))); // nothing read: the editor's own defaults
    g.setRead(QStringLiteral("solid\r\n    1px red"));
    // A normalised result is fit to be written, so the guard does not hold on to the author's
    // text.
    QVERIFY(!g.keeps(QStringLiteral("1px solid red"), {QStringLiteral("1px"), QStringLiteral("solid"),
                                                      QStringLiteral("red")}));
    QVERIFY(g.keeps(QStringLiteral("solid 1px red"))); // the same words: the author's layout stays
    // The colour is missing, so the result is lossy and the read text has to stay. Same and lossy
    // both keep it, for opposite reasons.
    QVERIFY(g.keeps(QStringLiteral("1px solid")));
}

QTEST_MAIN(tst_RoundTrip)
#include "tst_roundtrip.moc"

/*
 * Checks how the shorthands background, border and font are read into parts, joined again, and
 * edited in place. The readers rest on taking whole words out of the text, so that test comes
 * first. SpliceParts goes the other way: it gets the value as read plus a list of parts with their
 * places, and rewrites only what changed. Where a change could alter the meaning of the text
 * around it, it reports NotPlaced and hands back the value untouched. The tables write part lists
 * as one string with bars between the fields, which keeps empty fields visible.
 */
#include "core/values/partsplice.h"
#include "core/values/shorthandreader.h"
#include "core/values/shorthandvalues.h"

#include <QtTest>

using namespace kv;

class tst_ShorthandValues : public QObject
{
    Q_OBJECT
private slots:
    void wholeWords_data();
    void wholeWords();
    void background_data();
    void background();
    void border_data();
    void border();
    void font_data();
    void font();
    void join();
    void fontFamilies();
    void splice_data();
    void splice();
};

void tst_ShorthandValues::wholeWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("rest"); // "" when not found: the text unchanged
    // The single blank only says "found", since an empty string in this column means the opposite.
    // The test turns it back into an empty text before comparing.
    QTest::newRow("alone") << "fixed" << "FIXED" << " ";
    // Only the word itself is cut out; the blanks on both sides stay, so two are left.
    QTest::newRow("between blanks") << "a fixed b" << "fixed" << "a  b";
    QTest::newRow("after slash") << "12px/normal x" << "normal" << "12px/ x";
    QTest::newRow("after comma") << "serif,bold" << "bold" << "serif,";
    // Text inside url( ) or quotes is no word, or a file name could switch on a keyword.
    QTest::newRow("inside a file name") << "url(img/fixed.png)" << "fixed" << "";
    QTest::newRow("inside quotes") << "\"Arial Narrow Bold\"" << "bold" << "";
    QTest::newRow("single quotes") << "'a bold b'" << "bold" << "";
    // A hyphen belongs to the word, so "repeat" must not be taken out of "no-repeat".
    QTest::newRow("part of a word") << "no-repeat" << "repeat" << "";
    QTest::newRow("prefix of a word") << "boldface" << "bold" << "";
    QTest::newRow("after a form feed") << "a\ffixed" << "fixed" << "a\f";
}

void tst_ShorthandValues::wholeWords()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, rest);
    ShorthandText t(text);
    const bool found = t.takeWord(word);
    QCOMPARE(found, !rest.isEmpty());
    // The conditionals nest to the right: not found gives the original text, found gives the rest,
    // and a blank rest gives an empty string.
    QCOMPARE(t.text(), found ? rest.trimmed().isEmpty() ? QString() : rest : text);
}

void tst_ShorthandValues::background_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("parts"); // color|image|repeat|attachment|posX|posY
    QTest::newRow("all parts") << "#FFCC00 url(img/bg.gif) no-repeat fixed right bottom"
                               << "#FFCC00|url(img/bg.gif)|no-repeat|fixed|right|bottom";
    // A single length follows the repeat direction: with repeat-x it is the vertical position,
    // with repeat-y in the next row the horizontal one.
    QTest::newRow("repeat-x one token") << "url(a.gif) repeat-x 50%" << "|url(a.gif)|repeat-x|||50%";
    QTest::newRow("rgb with blanks") << "rgb(255, 0, 0) url(a.gif) repeat-y 10px"
                                     << "rgb(255, 0, 0)|url(a.gif)|repeat-y||10px|";
    // One "center" fills both positions, unlike a single length.
    QTest::newRow("center both") << "url(a.gif) no-repeat center" << "|url(a.gif)|no-repeat||center|center";
    // A known colour name comes back in the table's spelling, "Gray", whatever its case was;
    // "darkgreen" below is not in the table and stays as written.
    QTest::newRow("two tokens") << "GRAY url(x.png) 10px 20px" << "Gray|url(x.png)|||10px|20px";
    QTest::newRow("keyword in the address") << "url(img/fixed.png)" << "|url(img/fixed.png)||||";
    QTest::newRow("quoted address with blanks")
        << "url(\"top left.png\") no-repeat left top" << "|url(\"top left.png\")|no-repeat||left|top";
    QTest::newRow("colour outside the names") << "darkgreen" << "darkgreen|||||";
    QTest::newRow("hash wins over rgb") << "rgb(1,2,3) #123" << "#123|||||";
    QTest::newRow("transparent") << "Transparent" << "transparent|||||";
    // The leftover word is taken whole as the colour. A search for known names inside it would
    // wrongly give "red".
    QTest::newRow("red inside a word is no colour") << "url(r.png) reddish" << "reddish|url(r.png)||||";
    QTest::newRow("form feed between words") << "no-repeat\ffixed" << "||no-repeat|fixed||";
    // The first address becomes the image; the second must not end up in the colour field as a
    // leftover word.
    QTest::newRow("second address is no colour") << "url(a.png) url(b.png) left top" << "|url(a.png)|||left|top";
}

void tst_ShorthandValues::background()
{
    QFETCH(QString, value);
    QFETCH(QString, parts);
    const BackgroundParts p = ReadBackground(value);
    // Joining with bars keeps each field in its place, so a value that slips into the neighbouring
    // field fails even when the others are empty.
    QCOMPARE(QStringList({p.color, p.image, p.repeat, p.attachment, p.posX, p.posY}).join('|'), parts);
}

void tst_ShorthandValues::border_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("parts"); // style|width|color
    QTest::newRow("number") << "1px solid #999999" << "solid|1px|#999999";
    QTest::newRow("keywords") << "thin dotted red" << "dotted|thin|red";
    QTest::newRow("rgb with blanks") << "2pt double rgb(0, 0, 255)" << "double|2pt|rgb(0, 0, 255)";
    QTest::newRow("name in capitals") << "3em groove GRAY" << "groove|3em|Gray";
    QTest::newRow("no style") << "1px" << "|1px|";
    QTest::newRow("colour outside the names") << "1px solid darkgreen" << "solid|1px|darkgreen";
    QTest::newRow("transparent kept") << "1px solid transparent" << "solid|1px|transparent";
    // A zero needs no unit to count as a width.
    QTest::newRow("bare zero") << "0 none" << "none|0|";
    // No width is given, so that field stays empty, and "redwood" is kept whole rather than cut to
    // "red".
    QTest::newRow("name inside a word") << "solid redwood" << "solid||redwood";
}

void tst_ShorthandValues::border()
{
    QFETCH(QString, value);
    QFETCH(QString, parts);
    const BorderParts p = ReadBorder(value);
    QCOMPARE(QStringList({p.style, p.width, p.color}).join('|'), parts);
}

void tst_ShorthandValues::font_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("parts"); // style|variant|weight|size|lineHeight|family
    QTest::newRow("everything") << "italic small-caps bold 12pt/150% \"ＭＳ Ｐゴシック\",sans-serif"
                                << "italic|small-caps|bold|12pt|150%|\"ＭＳ Ｐゴシック\",sans-serif";
    // Style, variant and weight that are not written are reported as "normal", whereas a missing
    // line height stays empty.
    QTest::newRow("size and family") << "12px Arial" << "normal|normal|normal|12px||Arial";
    // The number in front of the size is the weight. After the size, as in "12px Foo 300" below,
    // it belongs to the family.
    QTest::newRow("numeric weight") << "100 12px Arial" << "normal|normal|100|12px||Arial";
    QTest::newRow("bare line height") << "bold 10pt/1.5 serif" << "normal|normal|bold|10pt|1.5|serif";
    // A line height of "normal" is reported just like a missing one, so the two cannot be told
    // apart afterwards.
    QTest::newRow("normal line height") << "12px/normal Arial" << "normal|normal|normal|12px||Arial";
    QTest::newRow("size keyword") << "x-small monospace" << "normal|normal|normal|x-small||monospace";
    QTest::newRow("keyword in a quoted family")
        << "12px \"Arial Narrow Bold\"" << "normal|normal|normal|12px||\"Arial Narrow Bold\"";
    QTest::newRow("weight number in a family") << "12px Foo 300" << "normal|normal|normal|12px||Foo 300";
    // Keywords are returned in lower case, but the size keeps its spelling and the family its
    // capitals.
    QTest::newRow("capitals") << "ITALIC BOLD 12PX Arial" << "italic|normal|bold|12PX||Arial";
    // The slash in quotes must not be read as the start of a line height.
    QTest::newRow("slash in a quoted family") << "12px \"A/B\"" << "normal|normal|normal|12px||\"A/B\"";
}

void tst_ShorthandValues::font()
{
    QFETCH(QString, value);
    QFETCH(QString, parts);
    const FontParts p = ReadFont(value);
    QCOMPARE(QStringList({p.style, p.variant, p.weight, p.size, p.lineHeight, p.family}).join('|'), parts);
}

void tst_ShorthandValues::join()
{
    // Empty parts add no blank, so three gaps in a row still leave one blank between a and b.
    QCOMPARE(JoinShorthand({"a", "", "", "", "b"}), QStringLiteral("a b"));
    QCOMPARE(JoinShorthand({"", "", "c"}), QStringLiteral("c"));
    QCOMPARE(JoinShorthand({"", "", ""}), QString());
}

// One table: the editor's and the dialog's rows, as the wizards' rows.
void tst_ShorthandValues::fontFamilies()
{
    const QStringList rows = FontFamilyEditorRows();
    QCOMPARE(rows.size(), 8);
    QCOMPARE(rows.first(), QStringLiteral("(未指定)"));
    // The rows after "not specified" must be the wizards' rows in the same order; a change to only
    // one of the lists fails here.
    QCOMPARE(rows.mid(1, 4), FontFamilyRows(false));
    // Both the "not specified" row and an empty choice fall back to a generic family, so the
    // dialog gets a usable name.
    QCOMPARE(FontDialogFamily(QStringLiteral("(未指定)")), QStringLiteral("sans-serif"));
    QCOMPARE(FontDialogFamily(QString()), QStringLiteral("sans-serif"));
    QCOMPARE(FontDialogFamily(QStringLiteral("ＭＳ 明朝 と類似フォント")),
             QStringLiteral("\"ＭＳ Ｐ明朝\",\"平成明朝\",serif"));
    QCOMPARE(FontDialogFamily(QStringLiteral("等幅フォント")), QStringLiteral("monospace"));
    // A name that is no row label passes through with its outer blanks removed.
    QCOMPARE(FontDialogFamily(QStringLiteral(" Osaka ")), QStringLiteral("Osaka"));
}


// Parts given as "text@place" (the text found at that character, "-" for a
// part not in the value), "before>after" each, separated by "|"; "^" before
// a part writes it straight after the one before it.
void tst_ShorthandValues::splice_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QString>("written"); // "" when the value stays as read

    // var(--w) belongs to no part and must survive. Only the 5 characters from place 9 are
    // replaced, and the first part, absent and empty, writes nothing.
    QTest::newRow("one part replaced")
        << "var(--w) solid red" << "-|solid@9 solid>dotted|red@15 red>red" << "var(--w) dotted red";
    QTest::newRow("cleared at the start, blanks with it")
        << "red url(a.png) /* r */" << "red@0 red>|url(a.png)@4 url(a.png)>url(a.png)" << "url(a.png) /* r */";
    QTest::newRow("cleared at the end, blanks before it")
        << "env(x) solid red" << "-|solid@7 solid>solid|red@13 red>" << "env(x) solid";
    // Neither new part has a place of its own, so both go in front of the next part that has one.
    // "/normal" is covered by no part and stays where it is.
    QTest::newRow("two new parts before one, in order")
        << "12px/normal Arial" << "- >italic|- >bold|12px@0 12px>12px|Arial@12 Arial>Arial"
        << "italic bold 12px/normal Arial";
    // The new word goes behind "/normal", not straight behind the 4 characters of "12px", which
    // would tear the value apart.
    QTest::newRow("new part after a whole word")
        << "12px/normal" << "12px@0 12px>12px|- >serif" << "12px/normal serif";
    QTest::newRow("slash part cleared without its blanks")
        << "12px/1.5 Arial" << "12px@0 12px>12px|^/1.5@4 /1.5>|Arial@9 Arial>Arial" << "12px Arial";
    QTest::newRow("slash part put straight after")
        << "12px Arial" << "12px@0 12px>12px|^- >/2pt|Arial@5 Arial>Arial" << "12px/2pt Arial";
    // The part before the slash part is absent and stays empty. Attaching "/2pt" to "bold" would
    // give it to the wrong word, so nothing is written.
    QTest::newRow("slash part after no part")
        << "bold Arial" << "bold@0 bold>bold|- >|^- >/2pt|Arial@5 Arial>Arial" << "";
    QTest::newRow("nothing but a custom property beside")
        << "var(--b)" << "- >dotted|var(--b)@0 var(--b)>var(--b)" << "";
    // CSS allows such a keyword only as the whole value, so "dotted inherit" would be invalid.
    QTest::newRow("nothing but a keyword of every property beside")
        << "inherit" << "- >dotted|inherit@0 inherit>inherit" << "";
    // Everything after the open quote belongs to the string, so no place in the value can be
    // relied on.
    QTest::newRow("string left open") << "solid \"red" << "solid@0 solid>dotted" << "";
    // Inside parentheses a comment is no comment to the reader: its quote
    // runs on to the end, and "url(a/*" opens none.
    QTest::newRow("quote of a comment inside parentheses")
        << "f(/*'*/) red" << "f(/*'*/)@0 x>x|red@9 red>red|- >left top" << "";
    QTest::newRow("comment opener inside an address")
        << "url(a/*.png) red" << "url(a/*.png)@0 url(a/*.png)>url(a/*.png)|red@13 red>blue" << "url(a/*.png) blue";
    // U+0085 is no CSS white space: the word ending in it keeps it.
    QTest::newRow("word ending in a next-line character")
        << QStringLiteral("red x\u0085") << QStringLiteral("red@0 red>blue|x\u0085@4 x\u0085>x\u0085")
        << QStringLiteral("blue x\u0085");
    // A vertical tab is no CSS white space: "/2pt" written before it would
    // join the word after it.
    QTest::newRow("slash part before a vertical tab")
        << "12px\x0bx" << "12px@0 12px>12px|^- >/2pt" << "";
    // The two places overlap, 5 to 8 inside 4 to 8, so replacing one would destroy the other.
    QTest::newRow("over another part") << "12px/bold Arial" << "bold@5 bold>bold|^/bold@4 >/2pt" << "";
    // A part written in place of one glued to the next word must not join it.
    QTest::newRow("replaced part before a word that follows straight")
        << "bold 12px/fixed rif" << "bold@0 bold>bold|12px/@5 12px/>left top|fixed@10 fixed>fixed" << "";
    // Taking out places 6 to 10 would leave "url(a)fixed", two words with nothing between them.
    QTest::newRow("taken out between two words it kept apart")
        << "url(a)12px/fixed" << "url(a)@0 url(a)>url(a)|12px/@6 12px/>|fixed@11 fixed>fixed" << "";
    // The slash separates by itself, so "14px" cannot run into what follows.
    QTest::newRow("replaced before a slash")
        << "12px/1.5 Arial" << "12px@0 12px>14px|^/1.5@4 /1.5>/1.5|Arial@9 Arial>Arial" << "14px/1.5 Arial";
    // Here the two parts already touched before the change, so replacing the second adds no new
    // join and is accepted.
    QTest::newRow("glued as the author wrote it")
        << "url(a.png)no-repeat" << "url(a.png)@0 url(a.png)>url(a.png)|no-repeat@10 no-repeat>repeat-x"
        << "url(a.png)repeat-x";
    // The slash part would have to stand between "12px/" and "normal", and "/2pt" would run into
    // that word.
    QTest::newRow("slash part where a word follows straight")
        << "12px/normal" << "12px/@0 12px/>12px/|^- >/2pt" << "";
}

void tst_ShorthandValues::splice()
{
    QFETCH(QString, read);
    QFETCH(QString, parts);
    QFETCH(QString, written);
    std::vector<ValuePart> list;
    // The bar separates parts and the first blank ends the place, so the found text can hold
    // neither, while the new text may contain blanks.
    for (const QString &spec : parts.split(QLatin1Char('|'))) {
        ValuePart p;
        QString s = spec;
        p.attached = s.startsWith(QLatin1Char('^'));
        if (p.attached)
            s.remove(0, 1);
        const QString where = s.section(QLatin1Char(' '), 0, 0);
        const QString change = s.section(QLatin1Char(' '), 1);
        if (where != QLatin1String("-")) {
            // The place follows the last @, so the text in front of it may contain that sign.
            const qsizetype at = where.section(QLatin1Char('@'), -1).toLongLong();
            const QString text = where.section(QLatin1Char('@'), 0, -2);
            // Guards the table itself: a miscounted place fails here and not as a puzzling splice
            // result. QCOMPARE returns from the slot on failure.
            QCOMPARE(read.mid(at, text.size()), text);
            // Place and length are set only for a part found in the value; a "-" leaves it unset,
            // which marks the part as absent.
            p.at = {{at, text.size()}};
        }
        p.before = change.section(QLatin1Char('>'), 0, 0);
        p.after = change.section(QLatin1Char('>'), 1);
        list.push_back(p);
    }
    QString out;
    const SpliceOutcome r = SpliceParts(read, list, &out);
    // An empty column stands for refusal, so a row cannot expect an empty string as a successful
    // result.
    QCOMPARE(int(r), int(written.isEmpty() ? SpliceOutcome::NotPlaced : SpliceOutcome::Spliced));
    // On refusal the output must still hold the value as read, so a caller can write it back
    // without looking at the outcome.
    QCOMPARE(out, written.isEmpty() ? read : written);
}

QTEST_GUILESS_MAIN(tst_ShorthandValues)
#include "tst_shorthandvalues.moc"

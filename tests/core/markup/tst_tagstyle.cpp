/*
 * Runs the functions that find, read and rewrite the style attribute of the tag around a caret,
 * with fixtures held in plain text buffers. SelectStyleAttribute selects the attribute, or the
 * empty place for a new one. ParseStyleAttribute turns the selected text into entries, and
 * StyleAttributeText turns entries back into the text that replaces the selection. Further tests
 * check the property and value lists and the rules for accepting an entry. Each function ending in
 * _data fills a table, and Qt Test runs the function of the same base name once per row. The tests
 * share no buffer, so their order is free.
 */
#include "core/text/editbuffer.h"
#include "core/markup/tagstyle.h"
#include "core/values/valuetable.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

using namespace kv::TagStyle;
// addColumn<TagFault>() and QFETCH carry the enum inside a QVariant, so Qt has to know it as a
// metatype. The macro specialises a Qt template and therefore stands outside every namespace.
Q_DECLARE_METATYPE(kv::TagStyle::TagFault)

namespace {

// "|" marks the caret in a fixture; the result shows the selection made
// as "⟦…⟧" (an empty selection as "⟦⟧").
kv::PlainEditBuffer bufferAt(const QString &marked)
{
    QString text = marked;
    // The first bar is the caret, so a fixture needs one and cannot use that character as text.
    // Its index is also the caret position after removal, since only the characters before it
    // count: "<p>ab|c</p>" gives caret 5 in "<p>abc</p>".
    const int caret = int(text.indexOf(QLatin1Char('|')));
    text.remove(caret, 1);
    kv::PlainEditBuffer b(text);
    b.setSelStart(caret);
    return b;
}

QString showSelection(const kv::PlainEditBuffer &b)
{
    QString t = b.Text();
    // The closing mark goes in first, because inserting the opening one would shift the end
    // position. With start 2 and length 0, "<p>" first becomes "<p⟧>" and then "<p⟦⟧>".
    t.insert(b.SelStart() + b.SelLength(), QStringLiteral("⟧"));
    t.insert(b.SelStart(), QStringLiteral("⟦"));
    return t;
}

} // namespace

class tst_TagStyle : public QObject
{
    Q_OBJECT
private slots:
    void selectAttribute_data();
    void selectAttribute();
    void faultKeepsSelection();
    void beyond16BitPositions();
    void parse_data();
    void parse();
    void compose_data();
    void compose();
    void rewrite_data();
    void rewrite();
    void untouchedOkIsStable();
    void splitEntry();
    void propertyRows();
    void valueRows_data();
    void valueRows();
    void registerRule_data();
    void registerRule();
    void entryFault_data();
    void entryFault();
};

// Rows with fault None expect either the whole style attribute with the blank before it, or an
// empty selection where a new attribute can be inserted. The later rows expect a fault and leave
// the selected column empty.
void tst_TagStyle::selectAttribute_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<TagFault>("fault");
    // The name keeps the case of the source. For an end tag it includes the slash, as in "/p".
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected");   // "" for a fault

    const TagFault ok = TagFault::None;
    // With no style present, the selection is empty and sits behind the last attribute, wherever
    // in the tag the caret was.
    QTest::newRow("no style: caret before >")
        << "<p cl|ass=\"a\">x</p>" << ok << "p" << "<p class=\"a\"⟦⟧>x</p>";
    QTest::newRow("caret right after > is still in the tag")
        << "<p class=\"a\">|x</p>" << ok << "p" << "<p class=\"a\"⟦⟧>x</p>";
    QTest::newRow("caret right after <") << "<|p>" << ok << "p" << "<p⟦⟧>";
    // The blank before style belongs to the selection and the blank after it does not. Replacing
    // the selection therefore leaves " title" properly separated.
    QTest::newRow("whole attribute through its closing quote")
        << "<div id=\"m\" style=\"color:red; margin:0\" t|itle=\"x\">" << ok << "div"
        << "<div id=\"m\"⟦ style=\"color:red; margin:0\"⟧ title=\"x\">";
    QTest::newRow("name in capitals")
        << "<P STYLE=\"Color:Red; ;margin:0\"|>" << ok << "P" << "<P⟦ STYLE=\"Color:Red; ;margin:0\"⟧>";
    QTest::newRow("one blank each side of =")
        << "<p| style = \"color:red\">" << ok << "p" << "<p⟦ style = \"color:red\"⟧>";
    QTest::newRow("several blanks around =")
        << "<p| style  =\t\"color:red\">" << ok << "p" << "<p⟦ style  =\t\"color:red\"⟧>";
    QTest::newRow("tab before style")
        << "<p\tstyle=\"color:red\"|>" << ok << "p" << "<p⟦\tstyle=\"color:red\"⟧>";
    // The search has to step over quoted values as units. A plain text search for " style" would
    // stop inside the title value and the rewrite would damage that attribute.
    QTest::newRow("style inside another attribute's value is no attribute")
        << "<td title=\" style=x\" st|yle=\"color:red\">" << ok << "td"
        << "<td title=\" style=x\"⟦ style=\"color:red\"⟧>";
    QTest::newRow("style only inside a value")
        << "<td title=\" style=x\"|>" << ok << "td" << "<td title=\" style=x\"⟦⟧>";
    QTest::newRow("style inside an apostrophe-quoted value")
        << "<p data-x='a style=\"b\"' |style='color:red'>" << ok << "p"
        << "<p data-x='a style=\"b\"'⟦ style='color:red'⟧>";
    QTest::newRow("tab after the name: a start tag")
        << "<img\tsrc=\"images/a.png\" alt=\"\"|>" << ok << "img"
        << "<img\tsrc=\"images/a.png\" alt=\"\"⟦⟧>";
    // A CR LF pair before style is taken as one blank, so both characters are inside the
    // selection. Taking just the LF would leave a lone CR when the attribute is replaced.
    QTest::newRow("line break after the name")
        << "<img\r\nsrc=\"images/a.png\"\r\nstyle=\"border:0\"|>" << ok << "img"
        << "<img\r\nsrc=\"images/a.png\"⟦\r\nstyle=\"border:0\"⟧>";
    QTest::newRow("several blanks after the name")
        << "<img   src=\"a/b.png\"|>" << ok << "img" << "<img   src=\"a/b.png\"⟦⟧>";
    // Nothing separates the two attributes here, so the selection starts at the "s" itself and
    // must not take the quote that closes class.
    QTest::newRow("style glued to a quote")
        << "<p class=\"a\"style=\"color:red\"|>" << ok << "p" << "<p class=\"a\"⟦style=\"color:red\"⟧>";
    // Without "=" the attribute ends with its name. The following class attribute must not be
    // taken for its value.
    QTest::newRow("style without a value")
        << "<p style cl|ass=\"a\">" << ok << "p" << "<p⟦ style⟧ class=\"a\">";
    QTest::newRow("custom property")
        << "<div style=\"--gap: 4px\"|>" << ok << "div" << "<div⟦ style=\"--gap: 4px\"⟧>";
    QTest::newRow("var() of a custom property")
        << "<p st|yle=\"margin: var(--gap, 1em) 0\">" << ok << "p"
        << "<p⟦ style=\"margin: var(--gap, 1em) 0\"⟧>";
    QTest::newRow("apostrophes through the closing one")
        << "<p style='color:red' |class=\"a\">" << ok << "p" << "<p⟦ style='color:red'⟧ class=\"a\">";
    QTest::newRow("apostrophes holding double quotes")
        << "<p style='font-family:\"A B\"'|>" << ok << "p" << "<p⟦ style='font-family:\"A B\"'⟧>";
    // Without quotes a blank ends the value, so the selection stops before " class".
    QTest::newRow("unquoted value ends at the blank")
        << "<p style=color:red cl|ass=\"a\">" << ok << "p" << "<p⟦ style=color:red⟧ class=\"a\">";
    // With no closing quote the end of the value is unknown. The selection stops after "=", and
    // the text from the open quote onwards stays outside it.
    QTest::newRow("unclosed quote: through =")
        << "<p style=\"color:red|>" << ok << "p" << "<p⟦ style=⟧\"color:red>";
    // Just the one blank directly before style is selected. The line break in front of that blank
    // stays outside, unlike in the row where the line break itself touches the name. Line breaks
    // inside the value are selected with it.
    QTest::newRow("attribute over lines")
        << "<p\r\n style=\"color:red;\r\nmargin:0\"|>" << ok << "p" << "<p\r\n⟦ style=\"color:red;\r\nmargin:0\"⟧>";
    // A new attribute has to go before the closing slash, and before the blank that leads to it,
    // so that the result still ends in " />".
    QTest::newRow("empty element: before the blank and slash")
        << "<br |/>" << ok << "br" << "<br⟦⟧ />";
    QTest::newRow("empty element with attributes")
        << "<img src=\"a.png\" alt=\"\" /|>" << ok << "img" << "<img src=\"a.png\" alt=\"\"⟦⟧ />";
    QTest::newRow("slash glued to a quote")
        << "<img src=\"a.png\"/|>" << ok << "img" << "<img src=\"a.png\"⟦⟧/>";
    // In an unquoted value the slash is part of the value. An insertion before it would cut the
    // address short, so the empty selection goes behind it.
    QTest::newRow("slash of an unquoted address stays in it")
        << "<a href=http://host/|>" << ok << "a" << "<a href=http://host/⟦⟧>";
    QTest::newRow("slash ending an unquoted value holding a quote")
        << "<p title=a\"/|>" << ok << "p" << "<p title=a\"/⟦⟧>";
    QTest::newRow("slash as an unquoted value behind blanks")
        << "<a href= /|>" << ok << "a" << "<a href= /⟦⟧>";
    // Text placed after a bare "=" would be read as the value of title. The insertion point
    // therefore moves in front of that attribute, blank included.
    QTest::newRow("= without a value: before that attribute")
        << "<p class=\"a\" title=|>" << ok << "p" << "<p class=\"a\"⟦⟧ title=>";
    // The same holds for an open quote: anything inserted behind it would become part of the
    // quoted value.
    QTest::newRow("quote left open: before that attribute")
        << "<p id=a title='x|>" << ok << "p" << "<p id=a⟦⟧ title='x>";
    // Comments are not skipped: a complete tag inside one is handled like a tag in the page.
    QTest::newRow("tag written inside a comment")
        << "<!-- <p|> -->" << ok << "p" << "<!-- <p⟦⟧> -->";

    QTest::newRow("end tag") << "<p>x</|p>" << TagFault::EndTag << "/p" << "";
    // A slash directly behind the name is read as part of it, giving "br/", and the tag is then
    // reported as EndTag. With a blank before the slash, as in "<br />" above, it is an ordinary
    // start tag.
    QTest::newRow("br without blank") << "<br/|>" << TagFault::EndTag << "br/" << "";
    QTest::newRow("text between tags") << "<p>ab|c</p>" << TagFault::NoTag << "" << "";
    QTest::newRow("caret right before <") << "<p>x|</p>" << TagFault::NoTag << "" << "";
    QTest::newRow("comment text") << "<!-- a|b -->" << TagFault::NoTag << "" << "";
    QTest::newRow("comment holding --") << "<!-- a -- b|c -->" << TagFault::NoTag << "" << "";
    // The next ">" after the caret belongs to "-->", so it does not close the "<p" before it.
    QTest::newRow("tag left open inside a comment") << "<!-- <p a|b -->" << TagFault::NoTag << "" << "";
    QTest::newRow("caret at the start") << "|<p>" << TagFault::NoTag << "" << "";
    QTest::newRow("no > after the caret") << "<p cl|ass" << TagFault::NoTag << "" << "";
    QTest::newRow("no < before the caret") << "a|bc>" << TagFault::NoTag << "" << "";
    // A "<" opens a tag only before a letter, or "/" and a letter.
    QTest::newRow("comparison in body text") << "<p>a < b an|d c > d</p>" << TagFault::NoTag << "" << "";
    QTest::newRow("comparison right after <") << "<p>a <| b > d</p>" << TagFault::NoTag << "" << "";
    QTest::newRow("< before dashes") << "<--|t>" << TagFault::NoTag << "" << "";
    QTest::newRow("< before a digit") << "x <1|0 and y>" << TagFault::NoTag << "" << "";
    QTest::newRow("< before a line break") << "<\r\np cla|ss=a>" << TagFault::NoTag << "" << "";
    QTest::newRow("< before a blank") << "< p cla|ss=a>" << TagFault::NoTag << "" << "";
    QTest::newRow("< and / before a blank") << "</ p|>" << TagFault::NoTag << "" << "";
    QTest::newRow("doctype is no element") << "<!DOCTYPE ht|ml>" << TagFault::NoTag << "" << "";
    QTest::newRow("xml declaration is no element") << "<?xml versi|on=\"1.0\"?>" << TagFault::NoTag << "" << "";
    // The letter is a full-width "ｐ". Unicode counts it as a letter, but here just ASCII letters
    // open a tag.
    QTest::newRow("< of a non-ASCII letter") << "<ｐ cl|ass=a>" << TagFault::NoTag << "" << "";
    QTest::newRow("capital letter opens a tag") << "<P cl|ass=a>" << ok << "P" << "<P class=a⟦⟧>";
    QTest::newRow("end tag of a capital name") << "</P|>" << TagFault::EndTag << "/P" << "";
}

void tst_TagStyle::selectAttribute()
{
    QFETCH(QString, marked);
    QFETCH(TagFault, fault);
    QFETCH(QString, name);
    QFETCH(QString, selected);
    kv::PlainEditBuffer b = bufferAt(marked);
    const TagSpan span = SelectStyleAttribute(b);
    QCOMPARE(span.fault, fault);
    // For NoTag there is no tag to name, so the name is left unchecked.
    if (fault != TagFault::NoTag)
        QCOMPARE(span.name, name);
    // The selection is compared on success alone. That a fault leaves it as it was is checked in
    // faultKeepsSelection.
    if (fault == TagFault::None)
        QCOMPARE(showSelection(b), selected);
}

// The selection covers "bc" in body text, where no tag encloses position 4. The call has to report
// NoTag and leave both start and length as they were, so that a user's selection survives a
// refused command.
void tst_TagStyle::faultKeepsSelection()
{
    kv::PlainEditBuffer b(QStringLiteral("<p>abc</p>"));
    b.setSelStart(4);
    b.setSelLength(2);
    QCOMPARE(SelectStyleAttribute(b).fault, TagFault::NoTag);
    QCOMPARE(b.SelStart(), 4);
    QCOMPARE(b.SelLength(), 2);
}

void tst_TagStyle::beyond16BitPositions()
{
    // 40000 lies above 32767, the largest signed 16-bit value, and two fillers plus the 21
    // characters of the tag make 80021, above the unsigned limit of 65535. The caret at 40003 is
    // just behind the blank, and the selection has to start on that blank at 40002.
    const QString filler(40000, QLatin1Char('x'));
    kv::PlainEditBuffer b(filler + QStringLiteral("<p style=\"color:red\">") + filler);
    b.setSelStart(int(filler.size()) + 3);
    QCOMPARE(SelectStyleAttribute(b).fault, TagFault::None);
    QCOMPARE(b.SelStart(), int(filler.size()) + 2);
    QCOMPARE(b.SelText(), QStringLiteral(" style=\"color:red\""));
}

// The input is what SelectStyleAttribute leaves selected, including the leading blank. An empty
// selection or a missing value has to give an empty list.
void tst_TagStyle::parse_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("entries");   // joined by "|"
    QTest::newRow("empty selection") << "" << "";
    QTest::newRow("without =") << " style" << "";
    QTest::newRow("trimmed pieces, empty ones dropped")
        << " STYLE=\"Color:Red; ;margin:0\"" << "Color:Red|margin:0";
    // Line breaks are dropped, not turned into blanks, so "A,\r\nB" becomes "A,B". The break after
    // the first semicolon vanishes in the same way.
    QTest::newRow("line breaks removed")
        << " style=\"color:red;\r\nfont-family:A,\r\nB;\"" << "color:red|font-family:A,B";
    // Splitting at a later "=" would lose the start of the address: the value begins after the
    // first one and keeps "?x=1".
    QTest::newRow("value after the first = only")
        << " style=\"background:url(a.png?x=1)\"" << "background:url(a.png?x=1)";
    QTest::newRow("apostrophes keep inner double quotes")
        << " style='font-family:\"A B\";color:red'" << "font-family:\"A B\"|color:red";
    QTest::newRow("unquoted") << " style=color:red" << "color:red";
    QTest::newRow("only =") << " style=" << "";
}

void tst_TagStyle::parse()
{
    QFETCH(QString, attribute);
    QFETCH(QString, entries);
    QCOMPARE(ParseStyleAttribute(attribute).join(QLatin1Char('|')), entries);
}

void tst_TagStyle::compose_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("attribute");
    // An empty list still gives a complete attribute with its leading blank, ready to be inserted
    // after a tag name or another attribute.
    QTest::newRow("none") << QStringList{} << " style=\"\"";
    QTest::newRow("two") << QStringList{"color:red", "margin:0"} << " style=\"color:red;margin:0;\"";
    // The attribute is written in double quotes, so a double quote inside an entry would end it
    // early. The inner ones become apostrophes. Each entry also gets a closing semicolon, the last
    // one included.
    QTest::newRow("double quotes turned")
        << QStringList{"font-family:\"MS Gothic\", serif", "background:url(\"a.png\")"}
        << " style=\"font-family:'MS Gothic', serif;background:url('a.png');\"";
}

void tst_TagStyle::compose()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, attribute);
    QCOMPARE(ComposeStyleAttribute(entries), attribute);
}

// OK on an untouched list: only the style attribute changes, and the blank
// before it stays.
void tst_TagStyle::rewrite_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("result");
    QTest::newRow("style inside another value")
        << "<td title=\" style=x\" style=\"color:red\"|>" << "<td title=\" style=x\" style=\"color:red;\">";
    QTest::newRow("tab before style")
        << "<p\tstyle=\"color:red\"|>" << "<p\tstyle=\"color:red;\">";
    QTest::newRow("line break before style")
        << "<div class=\"a\"\r\nstyle=\"--gap: 4px; margin: var(--gap)\"|>"
        << "<div class=\"a\"\r\nstyle=\"--gap: 4px;margin: var(--gap);\">";
    QTest::newRow("apostrophes and a value holding style=")
        << "<p data-x='a style=\"b\"' style='color:red'|>" << "<p data-x='a style=\"b\"' style=\"color:red;\">";
    // The selection is empty here, so the parsed list is empty too, and an empty style attribute
    // with a plain blank is added.
    QTest::newRow("tab after the name, new attribute")
        << "<img\tsrc=\"images/a.png\" alt=\"\"|>" << "<img\tsrc=\"images/a.png\" alt=\"\" style=\"\">";
}

void tst_TagStyle::rewrite()
{
    QFETCH(QString, marked);
    kv::PlainEditBuffer b = bufferAt(marked);
    QCOMPARE(SelectStyleAttribute(b).fault, TagFault::None);
    // The old selection is passed along with the entries, since the blank to keep is in it: for
    // "\tstyle=..." the tab comes back in front of the new text. Both reads of SelText() finish
    // before setSelText() replaces the selection.
    b.setSelText(StyleAttributeText(b.SelText(), ParseStyleAttribute(b.SelText())));
    QTEST(b.Text(), "result");
}

// On random tags made of attribute pieces: a second untouched OK changes
// nothing the first did not, and the text outside the tag never changes.
void tst_TagStyle::untouchedOkIsStable()
{
    // The pieces include lone quotes, a lone "=", a slash and values that contain "style=", so
    // that joining them gives broken tags as well as valid ones.
    const QStringList pieces = {" ", "\t", "\r\n", "title=\" style=x\"", "style=\"color:red\"", "STYLE='a:b'",
                                "style", "=", "class=a", "\"", "'", "style=\"--gap:1px;margin:var(--gap)\"",
                                "/", "data-x='style=\"y\"'", "style =\tb:c"};
    // The fixed seed produces the same tags on every run, so a failure can be repeated.
    QRandomGenerator rng(38);
    for (int round = 0; round < 3000; ++round) {
        QString tag = QStringLiteral("<td");
        for (int i = 0; i < 5; ++i)
            tag += pieces.at(int(rng.bounded(qsizetype(pieces.size()))));
        const QString text = QStringLiteral("<p>") + tag + QStringLiteral(">x</p>");
        QString once;
        for (int run = 0; run < 2; ++run) {
            kv::PlainEditBuffer b(run == 0 ? text : once);
            // Position 5 lies between "t" and "d" of "<td", so the caret is within the tag
            // whatever pieces follow.
            b.setSelStart(5);
            // A tag that is refused has nothing to rewrite. The round ends there and does not
            // count as a failure.
            if (SelectStyleAttribute(b).fault != TagFault::None)
                break;
            b.setSelText(StyleAttributeText(b.SelText(), ParseStyleAttribute(b.SelText())));
            const QString after = b.Text();
            // Only text between "<td" and the last ">" may differ. The surrounding paragraph has
            // to come through unchanged.
            QVERIFY2(after.startsWith(QStringLiteral("<p><td")) && after.endsWith(QStringLiteral(">x</p>")),
                     qPrintable(text));
            // The first run may normalise, for example by adding the semicolon after "color:red".
            // Its result is the input of the second run, which must then return exactly the same
            // text.
            if (run == 0)
                once = after;
            else
                QVERIFY2(after == once, qPrintable(text + QStringLiteral(" -> ") + once + QStringLiteral(" -> ") + after));
        }
    }
}

void tst_TagStyle::splitEntry()
{
    QString p, v;
    QVERIFY(SplitEntry(QStringLiteral(" background-image : url(http://a/b.png) "), p, v));
    QCOMPARE(p, QStringLiteral("background-image"));
    QCOMPARE(v, QStringLiteral("url(http://a/b.png)"));
    // Without a colon the result is false, but the trimmed text still arrives as the property. The
    // value has to be cleared, as p and v still hold the results of the call above.
    QVERIFY(!SplitEntry(QStringLiteral(" color "), p, v));
    QCOMPARE(p, QStringLiteral("color"));
    QCOMPARE(v, QString());
}

// The property list holds the value table's names but "behavior", sorted.
void tst_TagStyle::propertyRows()
{
    const QStringList rows = PropertyRows();
    // One row for the unset choice plus 95 property names.
    QCOMPARE(rows.size(), 96);
    QCOMPARE(rows.first(), QStringLiteral("(未指定)"));
    QStringList names;
    for (const kv::ListValueRow &r : kv::ListValueTable())
        if (r.property != QLatin1String("behavior"))
            names << r.property;
    std::sort(names.begin(), names.end());
    // Comparing everything after the first row checks the order, the exclusion of "behavior" and
    // the absence of extra names in one step.
    QCOMPARE(rows.mid(1), names);
}

// Names are matched exactly, with case and blanks counting. A name without values of its own still
// gets the unset row, so the list is never empty in these cases.
void tst_TagStyle::valueRows_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("rows");
    QTest::newRow("color") << "color" << "(未指定)|[文字色の指定]";
    QTest::newRow("capital is another name") << "Color" << "(未指定)";
    QTest::newRow("blank around is another name") << " color" << "(未指定)";
    QTest::newRow("border-style") << "border-style" << "(未指定)|[スタイルの指定]";
    QTest::newRow("side style")
        << "border-top-style" << "(未指定)|none|solid|hidden|dotted|dashed|double|groove|ridge|inset|outset";
    QTest::newRow("z-index")
        << "z-index" << "(未指定)|auto|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20";
    QTest::newRow("behavior") << "behavior" << "(未指定)|[スクリプト指定]";
    QTest::newRow("unknown") << "unknown" << "(未指定)";
    QTest::newRow("unset") << "(未指定)" << "(未指定)";
}

void tst_TagStyle::valueRows()
{
    QFETCH(QString, property);
    QFETCH(QString, rows);
    QCOMPARE(ValueRows(property).join(QLatin1Char('|')), rows);
}

// The current column is the state before the call. It matters only for the unset property, which
// returns it unchanged; in the other rows the value decides.
void tst_TagStyle::registerRule_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("value") << "color" << "red" << false << true;
    QTest::newRow("empty value") << "color" << "" << true << false;
    QTest::newRow("unset value") << "color" << "(未指定)" << true << false;
    QTest::newRow("bracketed row") << "color" << "[文字色の指定]" << true << false;
    // A closing bracket alone does not switch the state off here, while entryFault below expects
    // the same value to be refused.
    QTest::newRow("only ]") << "color" << "red]" << false << true;
    QTest::newRow("unset property keeps off") << "(未指定)" << "red" << false << false;
    QTest::newRow("unset property keeps on") << "(未指定)" << "red" << true << true;
    // An empty property is not the unset row, so the value alone decides and the result is true.
    QTest::newRow("empty property") << "" << "red" << false << true;
}

void tst_TagStyle::registerRule()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(bool, current);
    QFETCH(bool, enabled);
    QCOMPARE(RegisterEnabled(property, value, current), enabled);
}

// An empty fault text means the entry is acceptable. The property is checked before the value, so
// an entry lacking both reports the property.
void tst_TagStyle::entryFault_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("fault");
    const QString noProperty = QStringLiteral("有効なプロパティが指定されていません.");
    const QString noValue = QStringLiteral("有効な値が指定されていません.");
    QTest::newRow("fine") << "color" << "red" << "";
    // The property is not looked up in the known names: a misspelt one that was typed in passes.
    QTest::newRow("typed property") << "colour" << "red" << "";
    QTest::newRow("empty property first") << "" << "" << noProperty;
    QTest::newRow("unset property") << "(未指定)" << "red" << noProperty;
    QTest::newRow("empty value") << "color" << "" << noValue;
    QTest::newRow("unset value") << "color" << "(未指定)" << noValue;
    QTest::newRow("[") << "color" << "[文字色の指定]" << noValue;
    QTest::newRow("]") << "color" << "red]" << noValue;
}

void tst_TagStyle::entryFault()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, fault);
    QCOMPARE(EntryFault(property, value), fault);
}

// These tests use no windows, so a core application is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_TagStyle)
#include "tst_tagstyle.moc"

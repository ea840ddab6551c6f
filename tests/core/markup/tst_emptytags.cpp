/*
 * Checks the switch of empty elements such as br and img between the HTML form and the XHTML form,
 * which ends in a blank and a slash. convertAll runs the conversion for one prefix after the other
 * and adds up the counts. Its results are held against a table, against a tag-by-tag replacement
 * in an edit buffer, and against each other: a second run must change nothing, and to HTML and
 * back must give the same XHTML. The random texts come from fixed seeds, so a failure can be
 * repeated.
 */
#include "core/text/editbuffer.h"
#include "core/markup/emptytags.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace kv;

namespace {

// Every prefix in order, as the converter runs them.
int convertAll(QString &text, bool toXhtml)
{
    int count = 0;
    // The text is changed in place, so each prefix sees what those before it left. The sum counts
    // tags changed, not tags found.
    for (int i = 0; i < EmptyTags::PrefixCount; ++i)
        count += toXhtml ? EmptyTags::HtoX(text, EmptyTags::Prefix(i)) : EmptyTags::XtoH(text, EmptyTags::Prefix(i));
    return count;
}

// The tag-by-tag replacement in the pane, from the end of the text, with a
// copy cut at each occurrence: the result the one-pass conversion must give.
int tagByTag(EditBuffer &pane, const QString &prefix, bool toXhtml)
{
    int count = 0;
    // A copy from before this run's edits. Work goes from the end, so each edit lies behind the
    // part of the copy still to be searched, and positions in that part hold for the pane too.
    QString t = pane.Text();
    qsizetype a = t.lastIndexOf(prefix, -1, Qt::CaseInsensitive);
    while (a >= 0) {
        // The copy ends where the previous match began, so a tag with no > before the next one of
        // its prefix finds none and is skipped.
        const qsizetype b = t.indexOf(QLatin1Char('>'), a);
        if (b >= 0) {
            // Selects the two characters before the >. In a plain br tag they are "br" and become
            // "br /"; in the XHTML form they are the blank and the slash, which the way to HTML
            // takes out.
            pane.setSelStart(int(b - 2));
            pane.setSelLength(2);
            const QString two = pane.SelText();
            if (toXhtml && two != QLatin1String(" /")) {
                pane.setSelText(two + QStringLiteral(" /"));
                ++count;
            } else if (!toXhtml && two == QLatin1String(" /")) {
                pane.setSelText(QString());
                ++count;
            }
        }
        t.truncate(a);
        // A match at 0 has no text in front of it, which ends the loop.
        a = a == 0 ? -1 : t.lastIndexOf(prefix, -1, Qt::CaseInsensitive);
    }
    return count;
}

} // namespace

class tst_EmptyTags : public QObject
{
    Q_OBJECT
private slots:
    void convert_data();
    void convert();
    void sameAsTagByTag();
    void fixedPoint_data();
    void fixedPoint();
    void fixedPointOnPieces();
};

void tst_EmptyTags::convert_data()
{
    QTest::addColumn<bool>("toXhtml");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("count");

    QTest::newRow("br, letter case kept") << true << "a<br>b<BR>c" << "a<br />b<BR />c" << 2;
    QTest::newRow("img with an empty alt")
        << true << "<img src=\"a.png\" alt=\"\">" << "<img src=\"a.png\" alt=\"\" />" << 1;
    QTest::newRow("already XHTML not counted") << true << "<br /><hr />\r\n<img src=x />" << "<br /><hr />\r\n<img src=x />" << 0;
    QTest::newRow("unquoted last attribute") << true << "<br clear=all>" << "<br clear=all />" << 1;
    // br, hr, area, col and frame stand both bare and with an attribute, which makes 10, and the
    // other six only with one: 16. Their bare forms have a row of their own further down.
    QTest::newRow("every element")
        << true
        << "<br><br a><img a><hr><hr a><meta a><link a><input a><base a><param a>"
           "<area><area a><col><col a><frame><frame a>"
        << "<br /><br a /><img a /><hr /><hr a /><meta a /><link a /><input a /><base a /><param a />"
           "<area /><area a /><col /><col a /><frame /><frame a />"
        << 16;
    // A prefix takes in the blank or > behind the name, so col does not catch colgroup. For the
    // same reason a tab or a line break after the name is no match.
    QTest::newRow("longer element names untouched")
        << true << "<colgroup><frameset><basefont size=3><hr\tsize=2><br\r\n>"
        << "<colgroup><frameset><basefont size=3><hr\tsize=2><br\r\n>" << 0;
    QTest::newRow("tags in comments and scripts too")
        << true << "<!-- <br> --><script>s='<br>';</script>" << "<!-- <br /> --><script>s='<br />';</script>" << 2;
    // Both tags would reach the same >. It is used once, for the second tag, so the count is 1.
    QTest::newRow("a tag without > before the next one is skipped")
        << true << "<img src=a <img src=b>" << "<img src=a <img src=b />" << 1;
    QTest::newRow("empty text") << true << "" << "" << 0;
    QTest::newRow("nothing to convert") << true << "<p>text</p>" << "<p>text</p>" << 0;
    // Mends: a slash without blank is the XHTML form already, and a quoted
    // ">" is no tag end.
    QTest::newRow("slash without blank counts as converted")
        << true << "<img src=\"a\"/><br/>" << "<img src=\"a\"/><br/>" << 0;
    QTest::newRow("quoted > in a value")
        << true << "<img alt=\"a>b\" src='c>d'>" << "<img alt=\"a>b\" src='c>d' />" << 1;
    QTest::newRow("unclosed quote falls back to the first >")
        << true << "<img alt=\"a>b\r\n<p>x</p>" << "<img alt=\"a />b\r\n<p>x</p>" << 1;

    QTest::newRow("to HTML") << false << "<br /><hr />x<IMG src=a />" << "<br><hr>x<IMG src=a>" << 3;
    QTest::newRow("HTML form not counted") << false << "<br><hr size=2>" << "<br><hr size=2>" << 0;
    QTest::newRow("slash without blank left alone") << false << "<br/>" << "<br/>" << 0;
    QTest::newRow("quoted /> in a value stays")
        << false << "<img alt=\"x />\" src=a />" << "<img alt=\"x />\" src=a>" << 1;
    QTest::newRow("two tags") << false << "<br />\r\n<br />" << "<br>\r\n<br>" << 2;
    QTest::newRow("elements written bare")
        << true << "<img><meta><link><input><base><param>" << "<img /><meta /><link /><input /><base /><param />" << 6;
    // The end is a blank and a slash already, yet the tag is rewritten to have just one. It counts
    // once however many slashes go, so the two tags of the next row give 2.
    QTest::newRow("repeated slashes to XHTML") << true << "<br / />" << "<br />" << 1;
    QTest::newRow("repeated slashes to HTML") << false << "<br / /><hr / / />" << "<br><hr>" << 2;
}

void tst_EmptyTags::convert()
{
    QFETCH(bool, toXhtml);
    QFETCH(QString, text);
    const int count = convertAll(text, toXhtml);
    QTEST(text, "result");
    QTEST(count, "count");
}

// Outside the mended cases (quoted ">", "/>" without blank) the one pass
// gives the text and count of the tag-by-tag replacement, both ways.
void tst_EmptyTags::sameAsTagByTag()
{
    // The pieces leave out what the tag-by-tag way treats differently: a quoted >, a slash without
    // blank and repeated slashes. The br and img pieces without > run into whatever piece follows
    // them.
    const QStringList pieces = {
        "<br>", "<BR>", "<br />", "<br clear=all>", "<img src=\"a.png\" alt=\"\">", "<img src=a />",
        "<hr>", "<hr />", "<hr size=2>", "<meta name=a content=b>", "<link rel=a />", "<input type=text>",
        "<base href=a>", "<param name=a>", "<area>", "<area shape=a>", "<col>", "<col span=2 />",
        "<frame>", "<frame src=a>", "<colgroup>", "<basefont size=3>", "<img src=a ", "text", "\r\n",
        "<p>", "</p>", " ", "<br", "<hr\t>",
    };
    QRandomGenerator rng(32);
    for (int round = 0; round < 40; ++round) {
        QString doc;
        for (int i = 0; i < 300; ++i)
            doc += pieces.at(int(rng.bounded(qsizetype(pieces.size()))));
        for (bool toXhtml : {true, false}) {
            PlainEditBuffer pane(doc);
            int expected = 0;
            // Same prefixes in the same order as in convertAll, each working on the result of the
            // one before, so that text and count can be compared at the end.
            for (int i = 0; i < EmptyTags::PrefixCount; ++i)
                expected += tagByTag(pane, EmptyTags::Prefix(i), toXhtml);
            QString text = doc;
            const int count = convertAll(text, toXhtml);
            QCOMPARE(text, pane.Text());
            QCOMPARE(count, expected);
        }
    }
}

// Both directions reach a fixed point: a second run changes nothing, and
// to HTML and back gives what to XHTML gives at once.
void tst_EmptyTags::fixedPoint_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("slash twice") << "<br / />";
    // To HTML this becomes the bare tag. The way back must know that form too, or the slash would
    // be lost for good.
    QTest::newRow("bare meta in XHTML form") << "<meta />";
    QTest::newRow("bare meta") << "<meta>";
    QTest::newRow("glued slash then a spaced one") << "<img src=\"a.png\"/ />";
    QTest::newRow("blank after the slash") << "<br / >";
    QTest::newRow("head of a page")
        << "<head>\r\n<meta charset=\"utf-8\" />\r\n<meta name=\"viewport\" content=\"width=device-width\">\r\n"
           "<link rel=\"stylesheet\" href=\"css/a.css\"/>\r\n<base href=/>\r\n</head>";
    QTest::newRow("form") << "<input type=\"checkbox\" checked><input value=\"a > b\" / /><br clear=all>";
    QTest::newRow("unclosed quote") << "<img alt=\"a>b / />\r\n<p>x</p>";
    // The prefix occurs again inside the value of its own match, and both must settle in a single
    // run.
    QTest::newRow("value holding the same element")
        << "<meta content=\"<meta />\" />";
    // The br has no > of its own before the inner meta, so one > is the end for tags of two
    // prefixes.
    QTest::newRow("the > of a br ends a meta in a value")
        << "<meta a=\"<br /<meta /> b=\"c\" />";
}

void tst_EmptyTags::fixedPoint()
{
    QFETCH(QString, text);
    // x is the text taken to XHTML, h the text taken to HTML. A second letter names the run that
    // follows, so hx went to HTML first and then to XHTML.
    QString x = text, h = text;
    convertAll(x, true);
    convertAll(h, false);
    QString xx = x, hh = h, hx = h, xh = x;
    QCOMPARE(convertAll(xx, true), 0);
    QCOMPARE(convertAll(hh, false), 0);
    convertAll(hx, true);
    QCOMPARE(hx, x);
    // The other way round must hold as well: XHTML taken to HTML gives what the text gives
    // directly.
    convertAll(xh, false);
    QCOMPARE(xh, h);
}

// The same on random texts made of tags, slashes and blanks.
void tst_EmptyTags::fixedPointOnPieces()
{
    // Half tags, lone quotes and loose slashes join at random, twelve to a text, into forms the
    // table does not list.
    const QStringList pieces = {"<br", "<BR", "<meta", "<img", "<col", "<colgroup", " ", "/", " /", ">",
                                "\"", "'", "=", "a", "src=\"x/\"", "\t", "\r\n", "<p>"};
    QRandomGenerator rng(43);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        for (int i = 0; i < 12; ++i)
            text += pieces.at(int(rng.bounded(qsizetype(pieces.size()))));
        QString x = text, h = text;
        convertAll(x, true);
        convertAll(h, false);
        QString xx = x, hh = h, hx = h;
        convertAll(xx, true);
        convertAll(hh, false);
        convertAll(hx, true);
        // Compares the three texts only, not the counts. On failure the source text is printed, so
        // it can be added as a row to fixedPoint_data.
        QVERIFY2(xx == x && hh == h && hx == x, qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(tst_EmptyTags)
#include "tst_emptytags.moc"

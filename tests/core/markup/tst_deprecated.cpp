// The deprecated-markup conversion without windows: the value mappings,
// and whole runs over a plain buffer with each dialog decision scripted.
#include "core/markup/deprecatedconverter.h"
#include "core/markup/deprecatedmarkup.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/common/kverror.h"
#include "core/text/texthistory.h"

#include <QQueue>
#include <QtTest>

using namespace kv;

namespace {

const QString Title = QStringLiteral("非推奨タグ・属性変換");

// Builds a whole document with CRLF line ends and one style element in its head. The default style
// holds only an opening and a closing comment mark, the place where converted rules are written.
// The body is inserted as given, so callers supply the body tags themselves.
QString page(const QString &body, const QString &style = QStringLiteral("<!--\r\n-->\r\n"))
{
    return "<html>\r\n<head>\r\n<style type=\"text/css\">\r\n" + style + "</style>\r\n</head>\r\n"
           + body + "</html>\r\n";
}

// Decisions as words: "c" convert with "(なし)", "c.name" as class,
// "c#name" as ID, "s" skip, "q" quit, "x" the dialog fails.
class ScriptUi : public DeprecatedUi
{
public:
    // Decisions are used up in the order given, one for each dialog the converter opens.
    explicit ScriptUi(const QStringList &decisions)
    {
        for (const QString &d : decisions)
            m_decisions.enqueue(d);
    }
    // Plays the author's part: logs what the converter has put into mdlCSS, then carries out the
    // next decision. Returning without converting and without clearing DeprecatedContinue counts
    // as a skip, and the run goes on to the next tag.
    void ShowDialog() override
    {
        QString shown = mdlCSS::DeprecatedTag;
        for (const DeprecatedItem &i : mdlCSS::DeprecatedItems) {
            // Items without a selector are left out, so the log names only the attributes that
            // have a CSS counterpart in this tag.
            if (!i.Selector.isEmpty())
                shown += " [" + i.AttributeName + "=" + i.AttributeValue + ": " + i.Selector + " "
                         + i.CssProperty + " " + i.CssValue + "]";
        }
        // The step selects the start tag for the author to see.
        const QString sel = mdlCSS::rtxDesign->SelText();
        // The selection enters the log only when it is not a complete tag. No expected list
        // contains such an entry, so a wrong selection fails the comparison in run().
        if (!sel.startsWith(QLatin1Char('<')) || !sel.endsWith(QLatin1Char('>')))
            shown += " (selection " + sel + ")";
        log << shown;
        // With the script used up, the run is ended just as "q" does. The surplus dialog has
        // already been logged, so it still shows up as a difference.
        if (m_decisions.isEmpty()) {
            mdlCSS::DeprecatedContinue = 0;
            return;
        }
        const QString d = m_decisions.dequeue();
        if (d == QLatin1String("s"))
            return;
        if (d == QLatin1String("q")) {
            mdlCSS::DeprecatedContinue = 0;
            return;
        }
        // Leaves the dialog by an exception, to see that the converter ends the run and still
        // reports the conversions done so far.
        if (d == QLatin1String("x"))
            throw RuntimeError(5, QStringLiteral("broken"));
        // "c.big" gives classId 1 and the name "big", "c#main" gives 2 and "main". A plain "c"
        // keeps 0, and mid(2) beyond its end yields an empty name.
        int classId = 0;
        if (d.size() > 1)
            classId = d[1] == QLatin1Char('.') ? 1 : 2;
        const DeprecatedConvert r = ConvertDeprecated(classId, d.mid(2));
        // A refusal becomes a log entry of its own. The rows of run() expect none, so a conversion
        // refused there fails the row even if the text happens to match.
        if (r != DeprecatedConvert::Converted)
            log << "refused " + QString::number(int(r));
    }
    void UnloadDialog() override { ++unloads; }
    void OrderCss() override { ++adjusts; }

    QStringList log;
    // Both counters are compared in run(): one unload for a run, and one OrderCss call only if
    // something was converted.
    int unloads = 0;
    int adjusts = 0;

private:
    QQueue<QString> m_decisions;
};

} // namespace

// Tests the conversion at three levels: single values through DeprecatedCssValue, whole runs
// through ExecDeprecated with a scripted dialog, and the reasons ConvertDeprecated gives for
// refusing. Whole runs work on m_buf, which the converter reaches through mdlCSS::rtxDesign, and
// their message boxes are collected in m_boxes.
class tst_Deprecated : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void mappings_data();
    void mappings();
    void run_data();
    void run();
    void refusals_data();
    void refusals();
    void notHtmlOrNoBody();
    void conversionIsOneUndoStep();

private:
    // Lives as long as the test object, so the pointer to it in mdlCSS stays valid from one test
    // to the next; init() empties it.
    PlainEditBuffer m_buf;
    QList<MsgBoxRequest> m_boxes;
};

// Runs before every row. The buffer pointer is set after ResetState, so the reset cannot undo it.
void tst_Deprecated::init()
{
    mdlCSS::ResetState();
    mdlCSS::rtxDesign = &m_buf;
    m_buf.setText(QString());
    m_boxes.clear();
    // Records each message box and answers OK at once, so a run needs no window and no user. The
    // tests read the texts, titles and icons back from m_boxes.
    setMsgBoxHandler([this](const MsgBoxRequest &r) {
        m_boxes << r;
        return int(vbOK);
    });
}

void tst_Deprecated::mappings_data()
{
    QTest::addColumn<QString>("tag");
    // Position of the attribute in the converter's list for that tag. For font the rows use 0 for
    // size, 1 for color and 2 for face; for td, 0 is bgcolor and 2 is width.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("css");
    // Pairs of attribute value and expected CSS value. Relative sizes stop at four steps either
    // way: "+7" gives 205% like "+4", and "-9" gives 48% like "-4". Zero and an empty value fall
    // back to medium.
    const QStringList sizes = {"1", "xx-small", "2", "small", "3", "medium", "4", "large", "5",
                               "x-large", "6", "xx-large", "7", "xx-large", "+1", "120%", "+2",
                               "144%", "+3", "173%", "+4", "205%", "-1", "83%", "-2", "69%",
                               "-3", "58%", "-4", "48%", "+7", "205%", "-9", "48%", "0", "medium",
                               "", "medium", " 3", "medium"};
    // Takes two entries per row, so the list must keep an even length, or sizes[i + 1] would read
    // past its end.
    for (int i = 0; i < sizes.size(); i += 2)
        QTest::addRow("font size '%s'", qPrintable(sizes[i])) << "font" << 0 << sizes[i] << sizes[i + 1];
    QTest::newRow("basefont size") << "basefont" << 0 << "+2" << "144%";
    // Font names are put in quotes, but a generic family must stay bare, since CSS reads a quoted
    // "sans-serif" as the name of a font.
    QTest::newRow("face: names quoted, generic kept with its blank")
        << "font" << 2 << "Arial, sans-serif" << "\"Arial\", sans-serif";
    QTest::newRow("face: quotes of a name replaced") << "font" << 2 << "\"MS Gothic\",serif"
                                                     << "\"MS Gothic\",serif";
    // With a capital S the word is not taken for the generic family, so it is quoted like a font
    // name.
    QTest::newRow("face: generic compares exactly") << "basefont" << 2 << "Serif" << "\"Serif\"";
    QTest::newRow("face: empty") << "font" << 2 << "" << "";
    QTest::newRow("font colour as found") << "font" << 1 << "#FF0000" << "#FF0000";
    // A bare number gets px, since CSS lengths need a unit; the percentage in the next row already
    // has one and stays as it is.
    QTest::newRow("td width number") << "td" << 2 << "100" << "100px";
    QTest::newRow("td width percent") << "td" << 2 << "50%" << "50%";
    QTest::newRow("th height decimal") << "th" << 1 << "1.5" << "1.5px";
    // Exponent notation counts as a number too, so it also receives the unit.
    QTest::newRow("th height exponent") << "th" << 1 << "1e2" << "1e2px";
    QTest::newRow("td bgcolor as found") << "td" << 0 << "silver" << "silver";
    QTest::newRow("hr size") << "hr" << 0 << "3" << "3px";
    QTest::newRow("hr width empty") << "hr" << 1 << "" << "";
    QTest::newRow("ol A") << "ol" << 0 << "A" << "upper-alpha";
    QTest::newRow("ol a") << "ol" << 0 << "a" << "lower-alpha";
    QTest::newRow("ol I") << "ol" << 0 << "I" << "upper-roman";
    QTest::newRow("ol i") << "ol" << 0 << "i" << "lower-roman";
    QTest::newRow("ol 1") << "ol" << 0 << "1" << "decimal";
    QTest::newRow("ol disc") << "ol" << 0 << "disc" << "decimal";
    QTest::newRow("li square") << "li" << 0 << "square" << "square";
    QTest::newRow("li I") << "li" << 0 << "I" << "upper-roman";
    QTest::newRow("ul circle") << "ul" << 0 << "circle" << "circle";
    QTest::newRow("body background") << "body" << 5 << "img/bg.gif" << "url(\"img/bg.gif\")";
    QTest::newRow("body text") << "body" << 3 << "black" << "black";
    // An upper-case name misses the width mapping, so 100 comes back without px. Callers have to
    // pass the tag in lower case.
    QTest::newRow("tag compares exactly") << "TD" << 2 << "100" << "100";
    // A value never opens a string, comment or block in the sheet.
    QTest::newRow("colour holding an apostrophe") << "font" << 1 << "re'd" << "re\\'d";
    // Left alone, this value would close the td rule and start a rule for body. The semicolon and
    // the braces each get a backslash; the colon may stay.
    QTest::newRow("colour ending its rule") << "td" << 0 << "red;}body{color:blue" << "red\\;\\}body\\{color:blue";
    QTest::newRow("colour opening a comment") << "font" << 1 << "red/*" << "red\\/*";
    QTest::newRow("bracket left open") << "basefont" << 1 << "rgb(1,2" << "rgb\\(1,2";
    // A balanced pair has to stay bare, or rgb would stop being a function. Only the bracket left
    // open in the row above is escaped.
    QTest::newRow("brackets closed stay") << "font" << 1 << "rgb(1, 2, 3)" << "rgb(1, 2, 3)";
    QTest::newRow("backslash at the end") << "body" << 3 << "red\\" << "red\\\\";
    // The stray quote makes this neither a number nor a percentage, so it gets no px and its
    // special characters are escaped instead.
    QTest::newRow("width that is no number") << "td" << 2 << "50%\"" << "50%\\\"";
    QTest::newRow("list type ending the style element") << "li" << 0 << "</style>" << "\\<\\/style\\>";
    // The comma splits the value into two names. The backslash of the first is doubled so that it
    // cannot escape the closing quote, and the slash of the second is escaped so that no style end
    // tag appears in the sheet.
    QTest::newRow("face holding a backslash and </")
        << "font" << 2 << "A\\, </style>" << "\"A\\\\\",\"<\\/style>\"";
    // CR, LF and form feed each turn into one blank, which gives two blanks after A and one after
    // B. A raw line break would end the CSS string early.
    QTest::newRow("face holding line breaks and a form feed")
        << "font" << 2 << "A\r\nB\fC" << "\"A  B C\"";
    QTest::newRow("face holding an apostrophe") << "font" << 2 << "Joe's Hand" << "\"Joe's Hand\"";
    // In an address the line breaks and the form feed are dropped instead of becoming blanks, so
    // the parts join up to img/bg.gif.
    QTest::newRow("background holding line breaks and </")
        << "body" << 5 << "img/\r\nbg\f.gif</style>" << "url(\"img/bg.gif<\\/style>\")";
    QTest::newRow("background holding a backslash") << "body" << 5 << "img\\bg.gif" << "url(\"img\\\\bg.gif\")";
}

void tst_Deprecated::mappings()
{
    QFETCH(QString, tag);
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(QString, css);
    QCOMPARE(DeprecatedCssValue(tag, index, value), css);
}

void tst_Deprecated::run_data()
{
    // Each row holds the whole document before the run, one decision per dialog, the document
    // afterwards, the dialogs expected in order, and the text of the final message box.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("decisions");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("message");

    const QString a = "<body>\r\n<p><font size=\"4\" color=\"red\">big</font></p>\r\n</body>\r\n";
    // Each new rule goes directly below the comment opener and pushes the earlier ones down. Size
    // is written first and colour second, so colour ends up on top.
    QTest::newRow("font as class: span, rules in reverse order under <!--")
        << page(a) << QStringList{"c.big"}
        << page("<body>\r\n<p><span class=\"big\">big</span></p>\r\n</body>\r\n",
                "<!--\r\nspan.big { color : red ; }\r\nspan.big { font-size : large ; }\r\n-->\r\n")
        << QStringList{"font [size=4: span font-size large] [color=red: span color red]"}
        << "1 件の変換を行いました.";
    // The log shows the names in lower case although the source has them in upper case, while the
    // value keeps its spelling. The upper-case end tag is found as well.
    QTest::newRow("font as ID, upper-case tag and attributes")
        << page("<body>\r\n<FONT FACE=\"Arial, serif\">x</FONT>\r\n</body>\r\n") << QStringList{"c#main"}
        << page("<body>\r\n<span id=\"main\">x</span>\r\n</body>\r\n",
                "<!--\r\nspan#main { font-family : \"Arial\", serif ; }\r\n-->\r\n")
        << QStringList{"font [face=Arial, serif: span font-family \"Arial\", serif]"}
        << "1 件の変換を行いました.";
    QTest::newRow("quit at the first dialog: nothing converted")
        << page(a) << QStringList{"q"} << page(a)
        << QStringList{"font [size=4: span font-size large] [color=red: span color red]"}
        << "変換しませんでした.";
    QTest::newRow("nothing to convert") << page("<body>\r\n<p>x</p>\r\n</body>\r\n") << QStringList{}
                                        << page("<body>\r\n<p>x</p>\r\n</body>\r\n") << QStringList{}
                                        << "変換しませんでした.";

    // Skipped ones are offered once; after a conversion the scan starts again.
    const QString three = "<body>\r\n<font color=\"red\">1</font><font color=\"blue\">2</font>"
                          "<font color=\"lime\">3</font>\r\n</body>\r\n";
    // Four dialogs for three tags: red is skipped, blue is converted, then the new scan offers red
    // once more before it reaches lime.
    QTest::newRow("skip, convert, skip again, skip all")
        << page(three) << QStringList{"s", "c.b", "s", "s"}
        << page("<body>\r\n<font color=\"red\">1</font><span class=\"b\">2</span>"
                "<font color=\"lime\">3</font>\r\n</body>\r\n",
                "<!--\r\nspan.b { color : blue ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]", "font [color=blue: span color blue]",
                       "font [color=red: span color red]", "font [color=lime: span color lime]"}
        << "1 件の変換を行いました.";
    // The second conversion gives no name, so its span carries no attribute and its selector is
    // just the element. Being the later one, its rule stands above span.a.
    QTest::newRow("stop after two conversions")
        << page(three) << QStringList{"c.a", "c", "q"}
        << page("<body>\r\n<span class=\"a\">1</span><span>2</span><font color=\"lime\">3</font>\r\n"
                "</body>\r\n",
                "<!--\r\nspan { color : blue ; }\r\nspan.a { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]", "font [color=blue: span color blue]",
                       "font [color=lime: span color lime]"}
        << "2 件の変換を行いました.";

    // Once bgcolor and width are gone, the first cell has only align left, which is not on offer,
    // so the second dialog is already for the other cell.
    QTest::newRow("td with (なし) keeps other attributes; the converted tag shows no dialog")
        << page("<body>\r\n<table><tr><td align=\"left\" bgcolor=\"#ccc\" width=\"100\">x</td>"
                "<td width=\"50%\">y</td></tr></table>\r\n</body>\r\n")
        << QStringList{"c", "s"}
        << page("<body>\r\n<table><tr><td align=\"left\">x</td><td width=\"50%\">y</td></tr></table>\r\n"
                "</body>\r\n",
                "<!--\r\ntd { width : 100px ; }\r\ntd { background-color : #ccc ; }\r\n-->\r\n")
        << QStringList{"td [bgcolor=#ccc: td background-color #ccc] [width=100: td width 100px]",
                       "td [width=50%: td width 50%]"}
        << "1 件の変換を行いました.";
    // These tags convert by themselves and not through an attribute, so the log shows an empty
    // name and value before the colon. The spelling logged is the converter's own: a capital S for
    // a lower-case tag, a small strike for an upper-case one.
    QTest::newRow("u, S and strike become spans")
        << page("<body>\r\n<u>a</u><s>b</s><STRIKE>c</STRIKE>\r\n</body>\r\n")
        << QStringList{"c.u", "c.s", "c"}
        << page("<body>\r\n<span class=\"u\">a</span><span class=\"s\">b</span><span>c</span>\r\n</body>\r\n",
                "<!--\r\nspan { text-decoration : line-through ; }\r\n"
                "span.s { text-decoration : line-through ; }\r\n"
                "span.u { text-decoration : underline ; }\r\n-->\r\n")
        << QStringList{"u [=: span text-decoration underline]", "S [=: span text-decoration line-through]",
                       "strike [=: span text-decoration line-through]"}
        << "3 件の変換を行いました.";
    QTest::newRow("<u> with attributes, <hr> and <body> without blank are not matched")
        << page("<body>\r\n<u class=\"x\">a</u><hr>\r\n</body>\r\n") << QStringList{}
        << page("<body>\r\n<u class=\"x\">a</u><hr>\r\n</body>\r\n") << QStringList{}
        << "変換しませんでした.";
    // The dialog lists link before bgcolor, unlike the source, so the order is the converter's.
    // The link colour needs the selector a:link, while the size of basefont moves to body, and the
    // tag itself disappears because no element remains to carry it.
    QTest::newRow("body and basefont: kept attributes, removed element, body rules")
        << page("<body bgcolor=\"white\" id=\"top\" link=\"blue\" background=\"bg.gif\">\r\n"
                "<basefont size=\"2\">x\r\n</body>\r\n")
        << QStringList{"c", "c"}
        << page("<body id=\"top\">\r\nx\r\n</body>\r\n",
                "<!--\r\nbody { font-size : small ; }\r\nbody { background-image : url(\"bg.gif\") ; }\r\n"
                "body { background-color : white ; }\r\na:link { color : blue ; }\r\n-->\r\n")
        << QStringList{"body [link=blue: a:link color blue] [bgcolor=white: body background-color white] "
                       "[background=bg.gif: body background-image url(\"bg.gif\")]",
                       "basefont [size=2: body font-size small]"}
        << "2 件の変換を行いました.";
    // Browsers use the first of several equal attributes, so navy is the colour converted. If the
    // later ones stayed, removing the first would bring black into effect.
    QTest::newRow("an attribute named again: the later ones go too")
        << page("<body text=\"navy\" bgcolor=\"white\" TEXT=\"black\" id=\"top\" text=red>\r\nx\r\n</body>\r\n")
        << QStringList{"c"}
        << page("<body id=\"top\">\r\nx\r\n</body>\r\n",
                "<!--\r\nbody { background-color : white ; }\r\nbody { color : navy ; }\r\n-->\r\n")
        << QStringList{"body [text=navy: body color navy] [bgcolor=white: body background-color white]"}
        << "1 件の変換を行いました.";
    // The value of text ends at the quote after "color=", so it contains two whole tag beginnings.
    // What follows, red with a quote, is left as an odd attribute, and the second text attribute
    // is removed as a repeat.
    QTest::newRow("a value running over later tags, its attribute named again")
        << page("<body text=\"a<p><font color=\"red\" text=\"black\">\r\nx\r\n</body>\r\n") << QStringList{"c"}
        << page("<body red\">\r\nx\r\n</body>\r\n",
                "<!--\r\nbody { color : a\\<p\\>\\<font color= ; }\r\n-->\r\n")
        << QStringList{"body [text=a<p><font color=: body color a\\<p\\>\\<font color=]"}
        << "1 件の変換を行いました.";
    // Dialogs come tag by tag in the converter's order, ul, ol, li, hr, and not by position in the
    // document. The sheet shows them reversed, with the two hr rules on top.
    QTest::newRow("ol, li, ul and hr")
        << page("<body>\r\n<ol type=\"A\"><li type=\"square\">x</li></ol><ul type=\"circle\"></ul>"
                "<hr size=\"2\" width=\"80%\" />\r\n</body>\r\n")
        << QStringList{"c", "c", "c", "c"}
        << page("<body>\r\n<ol><li>x</li></ol><ul></ul><hr />\r\n</body>\r\n",
                "<!--\r\nhr { width : 80% ; }\r\nhr { height : 2px ; }\r\nli { list-style-type : square ; }\r\n"
                "ol { list-style-type : upper-alpha ; }\r\nul { list-style-type : circle ; }\r\n-->\r\n")
        << QStringList{"ul [type=circle: ul list-style-type circle]", "ol [type=A: ol list-style-type upper-alpha]",
                       "li [type=square: li list-style-type square]",
                       "hr [size=2: hr height 2px] [width=80%: hr width 80%]"}
        << "4 件の変換を行いました.";

    // Mends.
    QTest::newRow("unquoted size stays, quoted colour converts")
        << page("<body>\r\n<font size=3 color=\"red\">x</font><font size=3>y</font>\r\n</body>\r\n")
        << QStringList{"c"}
        << page("<body>\r\n<span size=3>x</span><font size=3>y</font>\r\n</body>\r\n",
                "<!--\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]"} << "1 件の変換を行いました.";
    // The search for width must skip the quoted style value, which contains the same letters. Only
    // the real attribute goes, and its 9 becomes 9px.
    QTest::newRow("a name inside another value is no attribute")
        << page("<body>\r\n<td style=\"a; width=\" width=\"9\">x</td>\r\n</body>\r\n") << QStringList{"c"}
        << page("<body>\r\n<td style=\"a; width=\">x</td>\r\n</body>\r\n", "<!--\r\ntd { width : 9px ; }\r\n-->\r\n")
        << QStringList{"td [width=9: td width 9px]"} << "1 件の変換を行いました.";
    // The new name joins the existing class value, giving "x big". A second class attribute would
    // be ignored by browsers, and the rule would not apply.
    QTest::newRow("font keeps id, style and title; class is merged")
        << page("<body>\r\n<font class=\"x\" id=\"f\" color=\"red\" title=\"t\">a</font>\r\n</body>\r\n")
        << QStringList{"c.big"}
        << page("<body>\r\n<span class=\"x big\" id=\"f\" title=\"t\">a</span>\r\n</body>\r\n",
                "<!--\r\nspan.big { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]"} << "1 件の変換を行いました.";
    // Ending the tag at the first closing bracket would cut the title in two and miss the color
    // attribute behind it.
    QTest::newRow("a > inside a quoted value neither ends the tag nor goes")
        << page("<body>\r\n<font title=\"a>b\" color=\"red\">x</font>\r\n</body>\r\n") << QStringList{"c"}
        << page("<body>\r\n<span title=\"a>b\">x</span>\r\n</body>\r\n", "<!--\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]"} << "1 件の変換を行いました.";
    QTest::newRow("td class merged, single quotes kept")
        << page("<body>\r\n<td class='a' bgcolor=\"red\">x</td>\r\n</body>\r\n") << QStringList{"c.b"}
        << page("<body>\r\n<td class='a b'>x</td>\r\n</body>\r\n", "<!--\r\ntd.b { background-color : red ; }\r\n-->\r\n")
        << QStringList{"td [bgcolor=red: td background-color red]"} << "1 件の変換を行いました.";
    // Content of a style element is plain text, and the end tag name followed by a quote does not
    // close it. The second decision stays unused, since only the first font opens a dialog.
    QTest::newRow("a tag in the text of a style element is not converted")
        << page("<body>\r\n<font color=\"red\">a</font>\r\n"
                "<style>p::after { content : \"</style\" } <font color=\"blue\"> </style>\r\n</body>\r\n")
        << QStringList{"c", "c"}
        << page("<body>\r\n<span>a</span>\r\n"
                "<style>p::after { content : \"</style\" } <font color=\"blue\"> </style>\r\n</body>\r\n",
                "<!--\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]"} << "1 件の変換を行いました.";
    // Here too the second decision is left over: the font in the alt value must not be offered.
    QTest::newRow("a tag written in an attribute value is not converted")
        << page("<body>\r\n<img alt='<font color=\"blue\">' src=\"a.png\"><font color=\"red\">a</font>\r\n</body>\r\n")
        << QStringList{"c", "c"}
        << page("<body>\r\n<img alt='<font color=\"blue\">' src=\"a.png\"><span>a</span>\r\n</body>\r\n",
                "<!--\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]"} << "1 件の変換を行いました.";
    // The longer name begins with the same letters, so a comparison of the beginning alone would
    // pair the wrong end tag.
    QTest::newRow("end tag of a longer name is not the font's")
        << page("<body>\r\n<font color=\"red\">a</fonts>b</font>\r\n</body>\r\n") << QStringList{"c"}
        << page("<body>\r\n<span>a</fonts>b</span>\r\n</body>\r\n", "<!--\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]"} << "1 件の変換を行いました.";
    // Two false end tags come before the real one, one in a comment and one in a title. Replacing
    // either would leave the span without its partner.
    QTest::newRow("end tags in a comment or a quoted value are text")
        << page("<body>\r\n<font color=\"red\">a<!-- </font> --><e title=\"</font>\">b</font>\r\n</body>\r\n")
        << QStringList{"c"}
        << page("<body>\r\n<span>a<!-- </font> --><e title=\"</font>\">b</span>\r\n</body>\r\n",
                "<!--\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]"} << "1 件の変換を行いました.";
    QTest::newRow("an end tag of u in a comment is text")
        << page("<body>\r\n<u>a<!-- </u> --><i title=\"</u>\">b</i></u>\r\n</body>\r\n") << QStringList{"c"}
        << page("<body>\r\n<span>a<!-- </u> --><i title=\"</u>\">b</i></span>\r\n</body>\r\n",
                "<!--\r\nspan { text-decoration : underline ; }\r\n-->\r\n")
        << QStringList{"u [=: span text-decoration underline]"} << "1 件の変換を行いました.";
    // The font is offered first although the u tag stands before it, again the converter's own
    // order of tags. No end tag is made up for the font.
    QTest::newRow("font without end tag: only its start tag is rewritten")
        << page("<body>\r\n<u>a</u> <font color=\"red\">b\r\n</body>\r\n") << QStringList{"c", "c"}
        << page("<body>\r\n<span>a</span> <span>b\r\n</body>\r\n",
                "<!--\r\nspan { text-decoration : underline ; }\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]", "u [=: span text-decoration underline]"}
        << "2 件の変換を行いました.";
    // The end tag has 7 characters and the line break 2, hence 9.
    const QString head = page(QString()).chopped(9); // without "</html>"
    // The unfinished font is not offered, and the run still ends normally after the one
    // conversion.
    QTest::newRow("a start tag without > ends its row, no repeat")
        << head + "<body>\r\n<u>a</u><font color=\"red\"" << QStringList{"c"}
        << page(QString(), "<!--\r\nspan { text-decoration : underline ; }\r\n-->\r\n").chopped(9)
               + "<body>\r\n<span>a</span><font color=\"red\""
        << QStringList{"u [=: span text-decoration underline]"} << "1 件の変換を行いました.";
    // The u tag lies within the title value of a paragraph tag that has no closing bracket, so it
    // is part of that value and no dialog opens.
    QTest::newRow("a tag in a value of a start tag never closed is not converted")
        << head + "<body>\r\n<p title=\"<u>a</u>\"" << QStringList{} << head + "<body>\r\n<p title=\"<u>a</u>\""
        << QStringList{} << "変換しませんでした.";
    // The value's quote runs on to the first ">" as the editor reads it; the
    // quotes a conversion writes behind it would close the value.
    const QString openValue = "<body>\r\n<p title=\"a>b<u>c</u><font color=red>d</font></p>\r\n</body>\r\n";
    // Two decisions are supplied but no dialog may open. Writing id="x" into the u tag would put a
    // quote where the open title value ends at the next quote.
    QTest::newRow("tags where a start tag's quote is still open are not converted")
        << page(openValue) << QStringList{"c#x", "c.y"} << page(openValue) << QStringList{} << "変換しませんでした.";
    // The blank between the two dashes and the closing bracket is deliberate in the expected text:
    // without it the three characters would form a comment end, and the comment opened in the line
    // above would stop there.
    QTest::newRow("a kept attribute ending in -- closes no comment left open before")
        << page("<body>\r\n<!-- a\r\n<font x-- color=\"red\">b</font>\r\n</body>\r\n") << QStringList{"c"}
        << page("<body>\r\n<!-- a\r\n<span x-- >b</span>\r\n</body>\r\n", "<!--\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]"} << "1 件の変換を行いました.";
    // "</" without a name is a bogus comment running to the first ">", here
    // the one in the value; the rest of the value is text shown.
    const QString bogus = "<body>\r\n</ <font face=\">\">x</font>\r\n</body>\r\n";
    QTest::newRow("a tag in a bogus comment is not converted")
        << page(bogus) << QStringList{} << page(bogus) << QStringList{} << "変換しませんでした.";
    const QString runsOn = "<body>\r\n<table =\"a bgcolor=\"red\">x</table><p title=\"b\">y</p>\r\n</body>\r\n";
    // Without bgcolor the tag would be left with a single opening quote, and it would no longer
    // end at its own closing bracket. It is passed over without a dialog.
    QTest::newRow("a tag whose kept attributes would run on to another > stays")
        << page(runsOn) << QStringList{} << page(runsOn) << QStringList{} << "変換しませんでした.";
    // The new rule gets its own line after the opener. The old rule moves to the next line and
    // keeps the blank that separated it from the mark.
    QTest::newRow("<!-- sharing its line with a rule")
        << page("<body>\r\n<u>a</u>\r\n</body>\r\n", "<!-- p { color : red ; }\r\n-->\r\n") << QStringList{"c"}
        << page("<body>\r\n<span>a</span>\r\n</body>\r\n",
                "<!--\r\nspan { text-decoration : underline ; }\r\n p { color : red ; }\r\n-->\r\n")
        << QStringList{"u [=: span text-decoration underline]"} << "1 件の変換を行いました.";
    QTest::newRow("an apostrophe in a value opens no string; the rules after it stay")
        << page("<body>\r\n<font color=\"re'd\">x</font>\r\n</body>\r\n", "<!--\r\np { color : red ; }\r\n-->\r\n")
        << QStringList{"c"}
        << page("<body>\r\n<span>x</span>\r\n</body>\r\n",
                "<!--\r\nspan { color : re\\'d ; }\r\np { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=re'd: span color re\\'d]"} << "1 件の変換を行いました.";
    // Script text and comments hold markup that looks convertible, yet only the font outside them
    // is offered and only that one changes.
    QTest::newRow("tags in a script or a comment are no tags")
        << page("<body>\r\n<script>s = '<font color=\"blue\">';</script><!-- <u>old</u> -->\r\n"
                "<font color=\"red\">x</font>\r\n</body>\r\n")
        << QStringList{"c"}
        << page("<body>\r\n<script>s = '<font color=\"blue\">';</script><!-- <u>old</u> -->\r\n"
                "<span>x</span>\r\n</body>\r\n",
                "<!--\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]"} << "1 件の変換を行いました.";
    // The exception comes from the second dialog. The first conversion is kept, the third font is
    // not offered any more, and the message still counts one.
    QTest::newRow("an error in a step stops the run, with the count")
        << page(three) << QStringList{"c", "x"}
        << page("<body>\r\n<span>1</span><font color=\"blue\">2</font><font color=\"lime\">3</font>\r\n"
                "</body>\r\n",
                "<!--\r\nspan { color : red ; }\r\n-->\r\n")
        << QStringList{"font [color=red: span color red]", "font [color=blue: span color blue]"}
        << "1 件の変換を行いました.";
}

void tst_Deprecated::run()
{
    QFETCH(QString, text);
    QFETCH(QStringList, decisions);
    QFETCH(QString, expected);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);

    m_buf.setText(text);
    // A fresh script for each row, so log and counters start from nothing.
    ScriptUi ui(decisions);
    DeprecatedConverter(ui).ExecDeprecated();
    QCOMPARE(m_buf.Text(), expected);
    QCOMPARE(ui.log, shown);
    // Guards the call of last() below, which requires a list that is not empty.
    QVERIFY(!m_boxes.isEmpty());
    // Only the last box is compared, so a box shown earlier in the run does not fail the row.
    const MsgBoxRequest &last = m_boxes.last();
    QCOMPARE(last.text, message);
    QCOMPARE(last.title, Title);
    QCOMPARE(last.icon(), int(vbInformation));
    // The text for a run without conversions is the one that starts with these characters; the
    // others start with the count. OrderCss is expected once in those and not at all otherwise.
    QCOMPARE(ui.adjusts, message.startsWith(QStringLiteral("変換")) ? 0 : 1);
    QCOMPARE(ui.unloads, 1);
    // During the run the selection follows the tags on offer; at the end it has to be back at the
    // start of the text with nothing selected.
    QCOMPARE(m_buf.SelStart(), 0);
    QCOMPARE(m_buf.SelLength(), 0);
}

void tst_Deprecated::refusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("classId");
    QTest::addColumn<QString>("name");
    // The DeprecatedConvert value as a number, or -1 where the dialog must not open at all.
    QTest::addColumn<int>("result");

    const QString font = page("<body>\r\n<font color=\"red\" id=\"f\">x</font>\r\n</body>\r\n");
    // A single blank counts as no name, just like the empty string in the next row.
    QTest::newRow("class without name") << font << 1 << " " << int(DeprecatedConvert::NoName);
    QTest::newRow("ID without name") << font << 2 << "" << int(DeprecatedConvert::NoName);
    // A CSS identifier cannot begin with a bare digit, so .2col would make the whole rule invalid.
    QTest::newRow("leading digit") << font << 1 << "2col" << int(DeprecatedConvert::LeadingDigit);
    // The font already has id "f", and an element can hold only one. A class would still be
    // possible, as it can be merged.
    QTest::newRow("ID on a tag with an id") << font << 2 << "main" << int(DeprecatedConvert::IdPresent);
    // From here on most rows pass 0 and no name, so the only possible reason for refusal is the
    // missing place for the rule.
    QTest::newRow("head without style")
        << "<html><head></head><body><font color=\"red\">x</font></body></html>" << 0 << ""
        << int(DeprecatedConvert::NoStyleArea);
    QTest::newRow("style without <!--")
        << "<html><head><style>p{}</style></head><body><font color=\"red\">x</font></body></html>" << 0
        << "" << int(DeprecatedConvert::NoStyleArea);
    // The start tag of style runs on to the first closing bracket, the one that ends the comment
    // mark. The opener therefore lies inside the tag and not in the sheet.
    QTest::newRow("<!-- inside a style start tag without >")
        << "<html><head><style type=\"text/css\"\r\n<!--\r\np { color : red ; }\r\n-->\r\n</style></head>"
           "<body><font color=\"red\">x</font></body></html>"
        << 0 << "" << int(DeprecatedConvert::NoStyleArea);
    // A rule written behind this opener would land between @media print and its block and be read
    // as part of the at-rule.
    QTest::newRow("<!-- inside an at-rule")
        << "<html><head><style>@media print <!--\r\np { color : red ; }\r\n--></style></head>"
           "<body><font color=\"red\">x</font></body></html>"
        << 0 << "" << int(DeprecatedConvert::NoStyleArea);
    // The opener stands within a CSS comment, so a rule inserted behind it would have no effect.
    QTest::newRow("<!-- inside a comment")
        << "<html><head><style>/* <!-- */\r\np { color : red ; }\r\n--></style></head>"
           "<body><font color=\"red\">x</font></body></html>"
        << 0 << "" << int(DeprecatedConvert::NoStyleArea);
    // The outer comment ends at the first end mark, which is after the style start tag. Hence the
    // head has no style element, only a stray end tag.
    QTest::newRow("style start tag only inside a comment")
        << "<html><head><!--<style><!-- -->\r\n</style></head>"
           "<body><font color=\"red\">x</font></body></html>"
        << 0 << "" << int(DeprecatedConvert::NoStyleArea);
    // The opener is directly followed by a closing bracket, and its own dashes do not count as the
    // end mark. With no end mark further on, the area is not accepted.
    QTest::newRow("<!--> without a later -->")
        << "<html><head><style><!-->\r\np { color : red ; }\r\n</style></head>"
           "<body><font color=\"red\">x</font></body></html>"
        << 0 << "" << int(DeprecatedConvert::NoStyleArea);
    // A font written inside another tag is no tag: nothing is shown.
    QTest::newRow("style area only inside a tag in a tag")
        << "<head><style<body<font face=\"<style><!--</style\"--></style></head>\"" << 0 << "" << -1;
    QTest::newRow("only head inside a tag in a tag")
        << "<style<body<font face=\"<head><yb\"<style><!--</style<head><--></style></head>" << 1 << "c1" << -1;
    QTest::newRow("another head inside a tag in a tag")
        << "<body<font face=\"<style>-</styl\"\"><head><style><!--\"--></st face=\"<style>-</style\">"
           "<head><style><!--\"--></style></head>"
        << 1 << "c1" << -1;
    QTest::newRow("quote left open in the style start tag")
        << "<html><head><style =\"><!--\r\n--></style></head><body><font color=\"red\">x</font></body></html>"
        << 0 << "" << int(DeprecatedConvert::NoStyleArea);
    // The outer tag's quote runs over a style end tag, so the markup inside
    // it is read; a quote in a rule written there would close it.
    QTest::newRow("style element where a start tag's quote is still open")
        << "<style title=\"<head><style><!--\r\n--></style></head><body><font face=\"Arial\">x</font></body>"
        << 1 << "c1" << int(DeprecatedConvert::NoStyleArea);
    // Rules are written only into a style element of the head, even if one in the body has the
    // marks.
    QTest::newRow("style only in the body")
        << "<html><head></head><body><style><!-- --></style><font color=\"red\">x</font></body></html>"
        << 0 << "" << int(DeprecatedConvert::NoStyleArea);
}

// A refused conversion writes nothing and counts nothing.
void tst_Deprecated::refusals()
{
    QFETCH(QString, text);
    QFETCH(int, classId);
    QFETCH(QString, name);
    QFETCH(int, result);

    m_buf.setText(text);
    QStringList seen;
    // Makes a single attempt with the given kind and name, keeps the result, and ends the run, so
    // at most one result is collected. Unlike ScriptUi it stores the result as it is, even a
    // success.
    struct Ui : DeprecatedUi
    {
        int classId;
        QString name;
        QList<int> results;
        void ShowDialog() override
        {
            results << int(ConvertDeprecated(classId, name));
            mdlCSS::DeprecatedContinue = 0;
        }
        void UnloadDialog() override {}
        void OrderCss() override {}
    } ui;
    // Both values have to be in place before ExecDeprecated, because the dialog reads them while
    // that call is running.
    ui.classId = classId;
    ui.name = name;
    DeprecatedConverter(ui).ExecDeprecated();
    // For -1 the list must be empty, which proves that the dialog was not opened, not merely that
    // the conversion was refused.
    QCOMPARE(ui.results, result < 0 ? QList<int>() : QList<int>{result});
    QCOMPARE(m_buf.Text(), text);
    QCOMPARE(mdlCSS::DeprecatedCount, 0);
}

// Covers the two checks that end a run before its first dialog. The same ui and m_boxes serve both
// runs, so the second message is found at index 1.
void tst_Deprecated::notHtmlOrNoBody()
{
    ScriptUi ui({});
    m_buf.setText(QStringLiteral("p { color : red }"));
    // With kind 1 the run is expected to stop at the HTML message; 0 further down lets it get as
    // far as looking for the body.
    mdlCSS::DocKind = 1;
    DeprecatedConverter(ui).ExecDeprecated();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QStringLiteral("HTMLファイルではありません."));
    QCOMPARE(m_boxes[0].title, Title);
    QCOMPARE(m_boxes[0].icon(), int(vbInformation));

    mdlCSS::DocKind = 0;
    // The font could be converted if there were a body, so the unchanged text at the end shows
    // that the run stopped beforehand.
    m_buf.setText(QStringLiteral("<html><font color=\"red\">x</font></html>"));
    DeprecatedConverter(ui).ExecDeprecated();
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].text, QStringLiteral("BODYセクションが見つかりませんでした."));
    QCOMPARE(m_boxes[1].title, QStringLiteral("非推奨タグ/属性チェッカ"));
    QCOMPARE(m_boxes[1].icon(), int(vbInformation));
    QCOMPARE(ui.log, QStringList());
    // The counters only go up, so a sum of 0 means that both are 0: without a dialog there is
    // nothing to unload and no sheet to put in order.
    QCOMPARE(ui.unloads + ui.adjusts, 0);
    QCOMPARE(m_buf.Text(), QStringLiteral("<html><font color=\"red\">x</font></html>"));
}

// One conversion changes the start tag, the end tag and the style sheet, and here the first one
// even writes two rules. The author must still get rid of it with a single Undo.
void tst_Deprecated::conversionIsOneUndoStep()
{
    clsTextHistoryMng history;
    history.setTextBox(&m_buf);
    mdlCSS::TextHistory = &history;
    // Two fonts for two conversions, the first with two attributes so that it adds two rules.
    const QString before = page("<body>\r\n<font size=\"1\" color=\"red\">a</font><font color=\"red\">b</font>\r\n</body>\r\n");
    m_buf.setText(before);
    ScriptUi ui({"c.a", "c.b"});
    DeprecatedConverter(ui).ExecDeprecated();
    const QString after = m_buf.Text();
    history.Undo();
    // One Undo takes back the second span together with its rule, while the first conversion stays
    // complete, with both of its rules in the sheet.
    QCOMPARE(m_buf.Text(), page("<body>\r\n<span class=\"a\">a</span><font color=\"red\">b</font>\r\n</body>\r\n",
                                "<!--\r\nspan.a { color : red ; }\r\nspan.a { font-size : xx-small ; }\r\n-->\r\n"));
    history.Undo();
    QCOMPARE(m_buf.Text(), before);
    history.Redo();
    // Two steps were undone, so two are needed to reach the final text again.
    history.Redo();
    QCOMPARE(m_buf.Text(), after);
    mdlCSS::TextHistory = nullptr;
}

// The guiless main sets up a core application without a window system, which is enough because the
// plain buffer and the scripted dialog replace the widgets.
QTEST_GUILESS_MAIN(tst_Deprecated)
#include "tst_deprecated.moc"

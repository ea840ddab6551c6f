// Every value editor opened on a declaration from the style tree and closed
// with OK, the author touching nothing: the declaration comes back as it
// was, or with only the normalisation its editor documents.
#include "core/values/dispatchtable.h"
#include "core/common/mdlcss.h"
#include "core/values/valuetarget.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QDialog>
#include <QtTest>

// The tests go from values the editors understand to values they understand only in part.
// untouched() covers known values, everyDialogKeeps() and keptOwnValue() values that have to
// survive unread, and leftOpen() broken strings. oneControlChanged() and onlyChangedPart() then
// change controls and look at how much of the text moves. There is no shared fixture: each run
// builds its own EditorDriver and so starts with its own page and message count.
class tst_UntouchedOk : public QObject
{
    Q_OBJECT
private slots:
    void untouched_data();
    void untouched();
    void everyDialogKeeps_data();
    void everyDialogKeeps();
    void keptOwnValue_data();
    void keptOwnValue();
    void leftOpen_data();
    void leftOpen();
    void oneControlChanged_data();
    void oneControlChanged();
    void onlyChangedPart_data();
    void onlyChangedPart();
};

namespace {
// A value as a style sheet writes it over several lines: each blank
// outside quotes a line break and indentation.
QString overLines(const QString &value)
{
    // "quote" holds the quote sign that opened the current string, or null outside one. A
    // different quote sign inside the string does not end it, and the blanks within "Times New
    // Roman" are copied as they are.
    QString out;
    QChar quote;
    for (const QChar c : value) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(' ')) {
            // The line break takes the blank's place, so the loop must skip the append at the
            // bottom. "0 auto" becomes "0", a line break, eight blanks and "auto".
            out += QLatin1String("\r\n        ");
            continue;
        }
        out += c;
    }
    return out;
}

// Opens the window of the property's dispatch row on each form of the
// value (one line or several, with and without a priority), presses OK
// untouched and gives what differs from the declaration line written back
// with the value as read, one line per form; "" when nothing does.
enum class Forms { All, Two };

// Collects faults as text and does not assert, so a caller that loops over many windows can go on
// after a failure and report everything. The driver is the caller's. After the last form its pane
// still holds that form's result, which keptOwnValue() builds on.
QString untouchedForms(kvtest::EditorDriver &driver, const QString &property, const QString &value,
                       Forms forms = Forms::All)
{
    // The table decides which window belongs to a property. A property without a row is reported
    // as a fault here, before the row is used.
    const kv::DialogRow *row = kv::FindDialogRow(property);
    if (!row)
        return QStringLiteral("no dialog for ") + property;
    QStringList faults;
    for (const bool lines : {false, true}) {
        for (const QString &priority : {QString(), QStringLiteral("!important")}) {
            // Two forms: one line without a priority, several lines with one.
            if (forms == Forms::Two && lines == priority.isEmpty())
                continue;
            // The form as the author might have typed it: no blank before the colon or the
            // semicolon, and for several lines a break after the colon as well.
            const QString v = lines ? overLines(value) : value;
            const QString read = property + (lines ? QStringLiteral(":\r\n        ") : QStringLiteral(": ")) + v
                                 + (priority.isEmpty() ? QString() : QLatin1Char(' ') + priority) + QLatin1Char(';');
            // The same declaration as the editors write it, with a blank around the colon and
            // before the semicolon. Without a priority the joined text ends in a blank, which
            // trimmed() removes, so "0 auto" gives "margin : 0 auto ;" with single blanks. The
            // inner line breaks of a long value are part of "v" and must survive.
            const QString line = property + QLatin1String(" : ") + (v + QLatin1Char(' ') + priority).trimmed()
                                 + QLatin1String(" ;");
            auto rule = [](const QString &d) { return kvtest::stylePage("h1 {\r\n    " + d + "\r\n}\r\n"); };
            driver.hold(rule(read));
            // The driver is reused for all forms, so its message count only grows. Each form is
            // compared with the count just before it.
            const int boxes = driver.boxes().count();
            // Stays -1 if the script never ran, which cannot be mistaken for an accepted dialog.
            int result = -1;
            kvtest::WindowScript script(QString::fromLatin1(row->window),
                                        [&result](QDialog *d) { return result = kvtest::pressOk(d); });
            // Either the command failed or the window did not open exactly once. The text
            // comparison would mean nothing then, so the next form is tried.
            if (!driver.openFromTree(property) || script.count() != 1) {
                faults << QStringLiteral("%1 did not open on %2").arg(row->window, read);
                continue;
            }
            // A window whose OK refuses the value writes nothing at all.
            const QString expected = result == QDialog::Accepted ? rule(line) : rule(read);
            // The whole page is compared, but the message quotes just the inside of the "h1" rule
            // to stay readable.
            if (driver.pane()->Text() != expected)
                faults << QStringLiteral("%1 on [%2] wrote [%3]")
                              .arg(QString::fromLatin1(row->window), read,
                                   driver.pane()->Text().section(QStringLiteral("h1 {\r\n    "), 1).section(QStringLiteral("\r\n}"), 0, 0));
            // An untouched OK has nothing to complain about, so even a refused value must not
            // raise a message box.
            if (driver.boxes().count() != boxes)
                faults << QStringLiteral("%1 showed a message on %2").arg(row->window, read);
        }
    }
    // An empty result means that every form passed. The callers rely on this.
    return faults.join(QLatin1Char('\n'));
}
} // namespace

void tst_UntouchedOk::untouched_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("written");

    // For declarations that must come back letter for letter: the text read is also the text
    // expected.
    auto same = [](const char *tag, const char *declaration, const char *property, const char *window) {
        QTest::newRow(tag) << QString::fromUtf8(declaration) << QString::fromUtf8(property)
                           << QString::fromUtf8(window) << QString::fromUtf8(declaration);
    };
    same("colour name", "color : red ;", "color", "dlg216Color");
    same("colour code", "color : #00FF00 !important ;", "color", "dlg216Color");
    same("transparent background", "background-color : transparent ;", "background-color", "dlg216Color");
    same("number with unit", "width : 120px ;", "width", "dlgValue");
    // "rem" is not among the units the window offers. The declaration still has to keep it, just
    // as the next but one row keeps a keyword its table lacks.
    same("unlisted unit", "margin-top : 1.5rem ;", "margin-top", "dlgValue");
    same("keyword", "float : left ;", "float", "dlgValue");
    same("keyword outside the table", "page-break-after : avoid ;", "page-break-after", "dlgValue");
    same("bare number", "line-height : 1.5 ;", "line-height", "dlgValue");
    same("position keywords", "background-position : center top ;", "background-position", "dlg2Values");
    same("position lengths", "background-position : 10px 20% ;", "background-position", "dlg2Values");
    same("spacing", "border-spacing : 2px 4px ;", "border-spacing", "dlg2Values");
    same("four lengths", "margin : 1px 2px 3px 4px ;", "margin", "dlg4Values");
    // A single length stays single when nothing is touched. It is not spread over the four sides,
    // and the priority stays behind it.
    same("one length", "padding : 5px !important ;", "padding", "dlg4Values");
    same("four-side keyword", "margin : auto ;", "margin", "dlg4Values");
    same("four colours", "border-color : #FF0000 #00FF00 #0000FF #FFFFFF ;", "border-color", "dlg4Color");
    same("one colour", "border-color : #FF0000 ;", "border-color", "dlg4Color");
    same("four styles", "border-style : solid dotted dashed double ;", "border-style", "dlg4Styles");
    same("one style", "border-style : solid ;", "border-style", "dlg4Styles");
    same("four widths", "border-width : 1px thin 2px thick ;", "border-width", "dlg4Border");
    same("one width", "border-width : medium ;", "border-width", "dlg4Border");
    // Names with double-byte letters and a blank inside quotes have to keep their quotes, or the
    // blank would split the family name.
    same("font families", "font-family : \"ＭＳ Ｐゴシック\",Osaka,sans-serif ;", "font-family", "dlgFontFamily");
    same("background shorthand", "background : #FF0000 url(a.png) no-repeat ;", "background", "dlgBackground");
    same("border shorthand", "border : 1px solid #000000 ;", "border", "dlgBorder");
    same("border side shorthand", "border-top : thin dotted #FF0000 ;", "border-top", "dlgBorder");
    same("font shorthand", "font : bold 12pt serif ;", "font", "dlgFont");
    same("image", "background-image : url(img/a.png) ;", "background-image", "dlgImgUrl");

    // The documented normalisations: the horizontal position first, one
    // spacing for both, four sides written out, shorthands in their order.
    QTest::newRow("position, vertical first") << "background-position : top left ;" << "background-position"
                                              << "dlg2Values" << "background-position : left top ;";
    // One length stands for both directions in CSS, and this editor writes both out. The meaning
    // is the same although the text grows.
    QTest::newRow("one spacing") << "border-spacing : 2px ;" << "border-spacing" << "dlg2Values"
                                 << "border-spacing : 2px 2px ;";
    // Two values mean top and bottom, then right and left. Written out in the order top, right,
    // bottom, left, "0 auto" gives "0 auto 0 auto".
    QTest::newRow("two sides") << "margin : 0 auto ;" << "margin" << "dlg4Values" << "margin : 0 auto 0 auto ;";
    // The shorthand is written with the attachment last, so "fixed" moves behind "left top". The
    // order does not change what the shorthand means.
    QTest::newRow("background parts reordered")
        << "background : #FFFFFF url(a.png) repeat-x fixed left top ;" << "background" << "dlgBackground"
        << "background : #FFFFFF url(a.png) repeat-x left top fixed ;";
    // The written order is width, style, colour, so "2px" moves in front of "solid".
    QTest::newRow("border parts reordered") << "border : solid 2px red ;" << "border" << "dlgBorder"
                                            << "border : 2px solid red ;";
    same("rgb colour", "color : rgb(255, 0, 0) ;", "color", "dlg216Color");
    // A short code is kept as typed and not widened to six digits. The same goes for the capital
    // letter in "Red" below.
    same("short colour", "color : #f00 ;", "color", "dlg216Color");
    same("inherit colour", "color : inherit ;", "color", "dlg216Color");
    same("capital colour name", "background-color : Red ;", "background-color", "dlg216Color");
    same("negative number", "vertical-align : -2px ;", "vertical-align", "dlgValue");
    same("keyword auto", "width : auto !important ;", "width", "dlgValue");
    same("z-index", "z-index : 10 ;", "z-index", "dlgValue");
    same("percent position", "background-position : 50% 50% ;", "background-position", "dlg2Values");
    // The vertical part is missing and must not be filled in with a "center" that the author did
    // not write.
    same("one position", "background-position : left ;", "background-position", "dlg2Values");
    same("bare zero margin", "margin : 0 ;", "margin", "dlg4Values");
    same("margin inherit", "margin : inherit ;", "margin", "dlg4Values");
    same("margin em", "margin : 1em 2em 1em 2em ;", "margin", "dlg4Values");
    same("clip", "clip : rect(1px 2px 3px 4px) ;", "clip", "dlg4Values");
    // A clip made only of lengths is laid out with blanks between its sides, so the commas go. The
    // row above shows that this form is then stable.
    QTest::newRow("clip without commas") << "clip : rect(1px, 2px, 3px, 4px) ;" << "clip" << "dlg4Values"
                                         << "clip : rect(1px 2px 3px 4px) ;";
    same("colours rgb", "border-color : rgb(1, 2, 3) ;", "border-color", "dlg4Color");
    same("colours names", "border-color : red blue green black ;", "border-color", "dlg4Color");
    same("styles none", "border-style : none ;", "border-style", "dlg4Styles");
    same("widths unlisted", "border-width : 1rem ;", "border-width", "dlg4Border");
    // The blank after each comma belongs to the author's text and stays, though the editor's own
    // lists may be joined without one.
    same("families with blanks", "font-family : Arial, \"Times New Roman\", serif ;", "font-family", "dlgFontFamily");
    same("families one", "font-family : serif ;", "font-family", "dlgFontFamily");
    same("background image only", "background : url(a.png) ;", "background", "dlgBackground");
    same("background none", "background : none ;", "background", "dlgBackground");
    same("background short colour", "background : #fff ;", "background", "dlgBackground");
    same("border none", "border : none ;", "border", "dlgBorder");
    same("border width only", "border : thin ;", "border", "dlgBorder");
    same("border rgb", "border-left : 1px solid rgb(0, 0, 0) ;", "border-left", "dlgBorder");
    // The size and line height form one part around the slash, and a bare line height has to
    // remain without a unit.
    same("font line height", "font : 12px/1.5 serif ;", "font", "dlgFont");
    same("font full", "font : italic small-caps bold 10pt \"ＭＳ ゴシック\", monospace ;", "font", "dlgFont");
    // A system font stands alone: never a size or family added to it.
    same("font caption", "font : caption ;", "font", "dlgFont");
    same("font icon", "font : icon ;", "font", "dlgFont");
    same("font menu", "font : menu ;", "font", "dlgFont");
    same("font message-box", "font : message-box ;", "font", "dlgFont");
    same("font small-caption", "font : small-caption ;", "font", "dlgFont");
    same("font status-bar", "font : status-bar ;", "font", "dlgFont");
    // Capitals do not stop the word from counting as a system font, and it is written back in the
    // author's spelling.
    same("font system capitals, priority", "font : SMALL-CAPTION !important ;", "font", "dlgFont");
    same("image none", "background-image : none ;", "background-image", "dlgImgUrl");
    same("image quoted", "list-style-image : url(\"a b.png\") ;", "list-style-image", "dlgImgUrl");
    same("behavior", "behavior : url(a.htc) ;", "behavior", "dlgImgUrl");
}

// Opens the declaration's window once, presses OK and compares the whole page. No message may
// appear.
void tst_UntouchedOk::untouched()
{
    QFETCH(QString, declaration);
    QFETCH(QString, property);
    QFETCH(QString, window);
    QFETCH(QString, written);
    kvtest::EditorDriver driver;
    // The neighbour declaration in front shows that only the edited declaration is rewritten and
    // that the rest of the rule keeps its one-line layout.
    const QString before = kvtest::stylePage("h1 { z-index : 1 ; " + declaration + " }\r\n");
    driver.hold(before);
    kvtest::WindowScript script(window, [](QDialog *d) { return kvtest::pressOk(d); });
    QVERIFY(driver.openFromTree(property));
    QCOMPARE(script.count(), 1);
    QCOMPARE(driver.pane()->Text(), kvtest::stylePage("h1 { z-index : 1 ; " + written + " }\r\n"));
    QCOMPARE(driver.boxes().count(), 0);
}

// Values no window can show, through every row of the dialog dispatch: each
// is written back as read, whatever the window.
void tst_UntouchedOk::everyDialogKeeps_data()
{
    QTest::addColumn<QString>("value");
    // One column only: the property comes from the dispatch table, so each value here meets every
    // window.
    auto row = [](const char *tag, const char *value) { QTest::newRow(tag) << QString::fromUtf8(value); };
    row("custom property", "var(--kv-a)");
    row("custom property with fallback", "var(--kv-a, 4px)");
    row("two custom properties", "var(--kv-a) var(--kv-b)");
    row("environment", "env(safe-area-inset-top, 8px)");
    row("calc", "calc(100% - 2em)");
    row("min and max", "min(10px, 2em) max(1em, 5%)");
    row("clamp", "clamp(1rem, 2.5vw, 2rem)");
    row("inherit", "inherit");
    row("initial", "initial");
    row("unset", "unset");
    row("revert", "revert");
    row("revert-layer", "revert-layer");
    row("slash form", "1px / 2px");
    row("several layers", "var(--kv-a), var(--kv-b)");
    // The comment is part of the value, so the word alone would not be enough.
    row("comment", "inherit /* kept */");
    row("vendor keyword", "-webkit-fill-available");
}

// Multiplies each value by all rows of the dispatch table. One driver serves the whole loop, since
// untouchedForms() loads a new page for each form.
void tst_UntouchedOk::everyDialogKeeps()
{
    QFETCH(QString, value);
    kvtest::EditorDriver driver;
    QStringList faults;
    for (const kv::DialogRow &row : kv::DialogRows()) {
        // The first property name of a row is enough, because the names of one row share a window.
        // Two forms instead of four keep the number of openings down.
        const QString fault = untouchedForms(driver, kv::RowNames(row.properties).first(), value, Forms::Two);
        if (!fault.isEmpty())
            faults << fault;
    }
    // All faults are printed before the check, so one run names every window that failed and not
    // just the first.
    for (const QString &f : faults)
        qInfo().noquote() << f;
    QVERIFY(faults.isEmpty());
}

// Values real style sheets give the shorthand and side editors, each
// through its own window.
void tst_UntouchedOk::keptOwnValue_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    auto row = [](const char *tag, const char *property, const char *value) {
        QTest::newRow(tag) << QString::fromUtf8(property) << QString::fromUtf8(value);
    };
    row("border of custom properties", "border", "var(--w) solid var(--c)");
    row("border side of custom properties", "border-top", "var(--w) var(--s) var(--c)");
    // Both words are colours, and the window has a single colour. Taking one and dropping the
    // other would change the author's text.
    row("border with two colour words", "border", "1px solid tomato orchid");
    // "to" and "tO" differ only by case, and the first word merely looks like a length. Writing by
    // way of a search that ignores case would mix up the two. The next row has the same words in
    // another order.
    row("border of words alike but for case", "border", "1pxd to tO");
    row("border of words alike, moved", "border", "tO 1pxd to");
    row("border width only", "border", "1px");
    row("border colour outside the table", "border-bottom", "1px solid rebeccapurple");
    row("font inherit", "font", "inherit");
    row("font custom property", "font", "var(--x)");
    row("font keyword line height", "font", "12px/normal Arial");
    // Nothing follows the slash. The unfinished part must stay unfinished, with no line height put
    // in and the slash not removed.
    row("font unfinished line height", "font", "bold 12px/");
    row("font without family", "font", "bold 12px");
    // "bold" stands after the families, where it cannot be a weight. It has to stay there and not
    // move to the front of the shorthand.
    row("font keyword in the last family", "font", "12px Arial, serif bold");
    row("background of a custom property", "background", "transparent var(--icon) center/1em auto no-repeat");
    // The comma inside the gradient and the comma between the layers look alike, but only the
    // second separates layers. Both must come back in place.
    row("background layers", "background", "linear-gradient(#fff, #eee) no-repeat, url(a.png)");
    row("background gradient", "background", "linear-gradient(to bottom, #fff 0%, #eee 100%)");
    row("background of two addresses", "background", "url(a.png) url(b.png)");
    // Four parts give an offset from a named edge in each direction. That is more than the
    // editor's two rows can hold.
    row("four-part position", "background-position", "top 4px right 8px");
    row("position of calc", "background-position", "calc(100% - 8px) center");
    row("spacing in rem", "border-spacing", "0.5rem 1rem");
    // The comment stands between the sides, so a rewrite from the four rows alone would lose it.
    row("side comment", "margin", "0 /* top */ auto");
    row("negative calc side", "margin", "0 calc(-1 * var(--gutter))");
    // The 5 has no unit. It must not gain one just because the window's unit list shows something.
    row("bare side number", "padding", "0 5");
    // Here the commas survive, unlike in the clip of plain lengths in untouched_data(). The value
    // goes back as text and is not composed from the rows.
    row("clip with commas and auto", "clip", "rect(0, auto, 10px, 0)");
    row("colours of custom properties", "border-color", "var(--a) transparent");
    row("styles with a custom property", "border-style", "solid var(--s)");
    row("width of calc", "border-width", "thin calc(1px + 0.1em)");
    // One width more than there are sides. The fifth must not be cut off.
    row("widths over four", "border-width", "1em 2em 3em 4em 5em");
    row("family of a custom property", "font-family", "var(--font-sans)");
    row("family over lines", "font-family", "system-ui, -apple-system, \"Segoe UI\", sans-serif");
}

// Goes through all four forms and then opens the last one again as the editor left it.
void tst_UntouchedOk::keptOwnValue()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    kvtest::EditorDriver driver;
    const QString fault = untouchedForms(driver, property, value);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // A second untouched OK changes nothing either.
    const QString once = driver.pane()->Text();
    // The scripts in untouchedForms() have ended with their loop passes, so the second opening
    // needs one of its own.
    kvtest::WindowScript script(QString::fromLatin1(kv::FindDialogRow(property)->window),
                                [](QDialog *d) { return kvtest::pressOk(d); });
    QVERIFY(driver.openFromTree(property));
    QCOMPARE(driver.pane()->Text(), once);
}

// A string left open runs to the line's end, over the ";": the value is
// written back as read, without a " ;" inside the string, once and again.
void tst_UntouchedOk::leftOpen_data()
{
    // The written form is given in full, because the usual " ;" ending cannot be expected here.
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("written");
    auto row = [](const char *tag, const char *property, const char *declaration, const char *written) {
        QTest::newRow(tag) << QString::fromUtf8(property) << QString::fromUtf8(declaration)
                           << QString::fromUtf8(written);
    };
    // The string swallows the semicolon, so only the blanks around the colon change. A blank put
    // before the ";" would land inside the string and alter it.
    row("font family", "font", "font: 12px bold \"Times;", "font : 12px bold \"Times;");
    row("border width", "border", "border: solid 1px\" red;", "border : solid 1px\" red;");
    // The quote sign opens in the middle of the value, so the words before it are still readable
    // parts. They too must stay in the author's order.
    row("background colour", "background", "background: url(a.png) no-repeat blue\" left top;",
        "background : url(a.png) no-repeat blue\" left top;");
    row("colour", "color", "color: 'red;", "color : 'red;");
}

// The editor's own output is opened again in the second pass and must give the same text, so
// nothing may be added with each OK.
void tst_UntouchedOk::leftOpen()
{
    QFETCH(QString, property);
    QFETCH(QString, declaration);
    QFETCH(QString, written);
    kvtest::EditorDriver driver;
    auto rule = [](const QString &d) { return kvtest::stylePage("h1 {\r\n    " + d + "\r\n}\r\n"); };
    driver.hold(rule(declaration));
    kvtest::WindowScript script(QString::fromLatin1(kv::FindDialogRow(property)->window),
                                [](QDialog *d) { return kvtest::pressOk(d); });
    for (int ok = 1; ok <= 2; ++ok) {
        QVERIFY(driver.openFromTree(property));
        // One script serves both passes, so its count has to rise with the loop.
        QCOMPARE(script.count(), ok);
        QCOMPARE(driver.pane()->Text(), rule(written));
    }
    QCOMPARE(driver.boxes().count(), 0);
}

// One control changed: the composed value is written, and only the part
// of that control differs from what was read.
void tst_UntouchedOk::oneControlChanged_data()
{
    // The steps name a control and its new value, joined by "=" and separated by ";". A name alone
    // is a control to press. The control names are those of the property's own window.
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("written");
    auto row = [](const char *tag, const char *declaration, const char *property, const char *steps,
                  const char *written) {
        QTest::newRow(tag) << QString::fromUtf8(declaration) << QString::fromUtf8(property)
                           << QString::fromUtf8(steps) << QString::fromUtf8(written);
    };
    row("border style", "border : 1px solid #FF0000 ;", "border", "cmbStyle=点線",
        "border : 1px dotted #FF0000 ;");
    row("border width", "border-top : thin dotted red !important ;", "border-top", "cmbKW=太め",
        "border-top : thick dotted red !important ;");
    row("background attachment", "background : #FFFFFF url(a.png) no-repeat ;", "background",
        "cmbAttach=スクロールしない", "background : #FFFFFF url(a.png) no-repeat fixed ;");
    // The normal weight is the default of the shorthand, so the word is dropped and "normal" is
    // not written in its place.
    row("font weight", "font : bold 12px/1.5 serif ;", "font", "cmbWeight=通常",
        "font : 12px/1.5 serif ;");
    row("font family", "font : italic 10pt serif ;", "font", "cmbFontFamily=等幅フォント",
        "font : italic 10pt monospace ;");
    row("position row", "background-position : left top ;", "background-position", "cmbKW(1)=下端",
        "background-position : left bottom ;");
    // Only the number is typed. The unit list of that row still shows pixels, so the result is
    // 6px.
    row("spacing row", "border-spacing : 2px 4px ;", "border-spacing", "txtValue(1)=6",
        "border-spacing : 2px 6px ;");
    row("margin side", "margin : 1px 2px 3px 4px ;", "margin", "txt4(1)=5", "margin : 1px 5px 3px 4px ;");
    row("border width side", "border-width : 1px thin 2px thick ;", "border-width", "cmbKWBorderWidth(3)=細め",
        "border-width : 1px thin 2px thin ;");
    row("border style side", "border-style : solid dotted dashed double ;", "border-style", "cmbStyle(2)=実線",
        "border-style : solid dotted solid double ;");
    // The left side has no colour after the clear. By the CSS rule for four sides it then takes
    // the right side's, so "blue" is written there. The fourth place cannot be left empty between
    // four written values.
    row("border colour side", "border-color : red blue green black ;", "border-color", "cmdColorClear(3)",
        "border-color : red blue green blue ;");
    row("single value", "width : 120px !important ;", "width", "txtValue=80", "width : 80px !important ;");
    row("font family row", "font-family : serif ;", "font-family", "cmbFontFamily=等幅フォント",
        "font-family : monospace ;");
    // A button and not a list: it sets the word "transparent" in place of the colour.
    row("colour", "background-color : #FF0000 ;", "background-color", "cmdTransparent",
        "background-color : transparent ;");
}

void tst_UntouchedOk::oneControlChanged()
{
    QFETCH(QString, declaration);
    QFETCH(QString, property);
    QFETCH(QString, steps);
    QFETCH(QString, written);
    kvtest::EditorDriver driver;
    driver.hold(kvtest::stylePage("h1 { z-index : 1 ; " + declaration + " }\r\n"));
    // The steps come first, so OK sees the changed controls. An unchanged control must contribute
    // its part exactly as it was read.
    kvtest::WindowScript script(QString::fromLatin1(kv::FindDialogRow(property)->window), [&](QDialog *d) {
        kvtest::setControls(d, steps);
        return kvtest::pressOk(d);
    });
    QVERIFY(driver.openFromTree(property));
    QCOMPARE(driver.pane()->Text(), kvtest::stylePage("h1 { z-index : 1 ; " + written + " }\r\n"));
}

// One control changed on a value its window cannot take apart whole: only
// that control's part of the text changes, everything else stays where it
// stood; the row already shown is no change. A part with no place that
// loses nothing leaves the value as read and says so in the status bar.
void tst_UntouchedOk::onlyChangedPart_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("written");
    // Tells the two kinds of unchanged text apart: false where nothing was asked for, true where a
    // change was asked for and could not be placed.
    QTest::addColumn<bool>("told");
    // The change finds its place: new text and no message.
    auto row = [](const char *tag, const char *declaration, const char *steps, const char *written) {
        QTest::newRow(tag) << QString::fromUtf8(declaration) << QString::fromUtf8(steps)
                           << QString::fromUtf8(written) << false;
    };
    // The step chooses what the window already shows. That is no change, so the text stays and the
    // status bar stays empty.
    auto same = [](const char *tag, const char *declaration, const char *steps) {
        QTest::newRow(tag) << QString::fromUtf8(declaration) << QString::fromUtf8(steps)
                           << QString::fromUtf8(declaration) << false;
    };
    // The step is a real change without a place in the text. The declaration must come back
    // untouched and the status bar must carry the message.
    auto refused = [](const char *tag, const char *declaration, const char *steps) {
        QTest::newRow(tag) << QString::fromUtf8(declaration) << QString::fromUtf8(steps)
                           << QString::fromUtf8(declaration) << true;
    };
    // The window cannot tell what "var(--w)" holds, but the style is a word of its own. It is
    // exchanged where it stands.
    row("style by a custom width", "border : var(--w) solid red ;", "cmbStyle=点線", "border : var(--w) dotted red ;");
    same("shown style by a custom width", "border : var(--w) solid red ;", "cmbStyle=実線");
    row("style by a calc width", "border : calc(1px + 1px) solid red ;", "cmbStyle=点線",
        "border : calc(1px + 1px) dotted red ;");
    same("shown style by a calc width", "border : calc(1px + 1px) solid red ;", "cmbStyle=実線");
    row("style before a comment", "border : thin solid red /* x */ ;", "cmbStyle=二重線",
        "border : thin double red /* x */ ;");
    row("width by a custom colour", "border-top : 1px solid var(--c) !important ;", "cmbKW=太め",
        "border-top : thick solid var(--c) !important ;");
    // Removing a part takes the blank next to it along, so there is one blank and not two before
    // the semicolon.
    row("colour cleared by an environment width", "border : env(safe-area-inset-top) solid red ;",
        "cmdColorClear", "border : env(safe-area-inset-top) solid ;");
    // The word in the comment reads like a style but is none. "dashed" is the part to replace, and
    // the comment keeps its text.
    row("style word inside a comment", "border : thin /* solid */ dashed red ;", "cmbStyle=点線",
        "border : thin /* solid */ dotted red ;");
    // The first layer had no attachment, so the new word goes to the end of that layer, in front
    // of the comma. Behind the comma it would belong to the second image.
    row("attachment of the first layer", "background : url(a.png) no-repeat, url(b.png) repeat-x ;",
        "cmbAttach=スクロールしない", "background : url(a.png) no-repeat fixed, url(b.png) repeat-x ;");
    // The controls speak for the first layer, so "repeat-y" changes and the "repeat-x" of the
    // second layer does not.
    row("repeat of the first layer", "background : url(a.png) repeat-y, url(b.png) repeat-x blue ;",
        "cmbRepeat=全体に繰り返す", "background : url(a.png) repeat, url(b.png) repeat-x blue ;");
    same("shown attachment of layers", "background : url(a.png) fixed, url(b.png) ;",
         "cmbAttach=スクロールしない");
    row("colour cleared before a comment", "background : red url(a.png) no-repeat /* r */ ;", "cmdBackColorClear",
        "background : url(a.png) no-repeat /* r */ ;");
    row("attachment by a gradient", "background : linear-gradient(#fff, #eee) url(a.png) no-repeat ;",
        "cmbAttach=スクロールする", "background : linear-gradient(#fff, #eee) url(a.png) no-repeat scroll ;");
    // In the font shorthand the weight has to stand before the size. The new word therefore goes
    // to the front and not to the end, where it would join the family name.
    row("weight before a keyword line height", "font : 12px/normal Arial ;", "cmbWeight=太字",
        "font : bold 12px/normal Arial ;");
    // No weight is written, so the window shows the normal one. Choosing that again must not
    // insert a word.
    same("shown weight before a keyword line height", "font : 12px/normal Arial ;", "cmbWeight=通常");
    // The box is ticked first so that the number can be typed. The keyword after the slash is
    // replaced by the number and the unit on show, which gives "2pt", and the size before the
    // slash stays.
    row("line height in place of a keyword", "font : 12px/normal Arial ;", "CheckLineHeight;txtLineHeight=2",
        "font : 12px/2pt Arial ;");
    row("family after a comment", "font : bold /* b */ 12px serif ;", "cmbFontFamily=等幅フォント",
        "font : bold /* b */ 12px monospace ;");
    row("weight by a comment among the families", "font : 12px Arial, /* c */ serif ;", "cmbWeight=太字",
        "font : bold 12px Arial, /* c */ serif ;");
    row("style before a custom family", "font : 12px/1.5 var(--f) ;", "cmbStyle=斜体",
        "font : italic 12px/1.5 var(--f) ;");
    // Only the part before the slash is the size. The calc after it contains blanks and brackets
    // but counts as a single line height.
    row("size by a calc line height", "font : bold 12px/calc(1em + 2px) serif ;", "cmbSize=大きめ",
        "font : bold x-large/calc(1em + 2px) serif ;");
    // A side set apart from the word it repeated is written out; the other
    // sides keep their values.
    row("side before a comment", "margin : 0 /* top */ auto ;", "txt4(0)=5", "margin : 5px /* top */ auto 0 ;");
    // The left side gets its 4px from the same word as the right. Changing the right alone would
    // mean writing out the bottom and the left too, and the bottom has only the custom property to
    // repeat, which may stand for several words.
    refused("right side by a custom top", "margin : var(--m) 4px ;", "txt4(1)=8");
    same("shown side row by a custom top", "margin : var(--m) 4px ;", "cmbKW(1)=[数値]");
    // The bottom side was repeating the top's 1px. Now that the top is 3px, the bottom is written
    // out with the old value, and the left still follows the calc of the right.
    row("top side by a calc side", "padding : 1px calc(1em + 2px) ;", "txt4(0)=3",
        "padding : 3px calc(1em + 2px) 1px ;");
    // The bottom has a word of its own, so it can be exchanged in place. The number of words stays
    // the same, and the custom property next to it does no harm.
    row("bottom side by a custom top", "padding : var(--p) 2px 3px !important ;", "txt4(2)=6",
        "padding : var(--p) 2px 6px !important ;");
    row("width side by a calc width", "border-width : thin calc(1px + 0.1em) ;", "cmbKWBorderWidth(0)=太め",
        "border-width : thick calc(1px + 0.1em) thin ;");
    // The top and bottom read 1px, the right and left 2px. Once the right is "thin", all four
    // differ in source and are written: 1px, thin, 1px, 2px. The comment stays behind the first.
    row("width side after a comment", "border-width : 1px /* w */ 2px ;", "cmbKWBorderWidth(1)=細め",
        "border-width : 1px /* w */ thin 1px 2px ;");
    // A side written out after the last word must read as a side of its own.
    refused("side written out after a trailing comma", "margin : 1px 2px, ;", "txt4(2)=9");
    // The left side has no word of its own, so a fourth would have to be added after words that
    // are not cleanly separated by blanks.
    refused("side written out after a comma between words", "margin : 1px,2px 3px /* c */ ;", "txt4(3)=9");
    refused("side written out after a quoted parenthesis", "margin : 1px \"a(\" /* c */ ;", "txt4(2)=9");
    // The bottom would need a third word to stay "solid". A calc counts as one value and allows
    // that, but a custom property may expand to several words, and an added one could then fall on
    // another side.
    refused("style side by a custom style", "border-style : solid var(--s) ;", "cmbStyle(0)=点線");
    same("shown style side by a custom style", "border-style : solid var(--s) ;", "cmbStyle(0)=実線");
    // A cleared right side takes the top's colour, which is red. The left used to follow the right
    // and must stay blue, so the bottom has to be written too: red, red, red, blue.
    row("colour side cleared after a comment", "border-color : red /* r */ blue ;", "cmdColorClear(1)",
        "border-color : red /* r */ red red blue ;");
    row("single value before a comment", "width : 120px /* w */ ;", "txtValue=80", "width : 80px /* w */ ;");
    row("single value after a comment", "width : /* w */ 120px !important ;", "txtValue=80",
        "width : /* w */ 80px !important ;");
    // Typing the same number counts as no change, because the result is compared with what the row
    // showed.
    same("single value typed as shown", "width : 120px /* w */ ;", "txtValue=120");
    // The families form one list, so choosing another replaces all of "Arial, serif". The comment
    // behind the list is not part of it.
    row("family list before a comment", "font-family : Arial, serif /* fallback */ ;", "cmbFontFamily=等幅フォント",
        "font-family : monospace /* fallback */ ;");
    row("custom family after a comment", "font-family : /* f */ var(--f) ;", "cmbFontFamily=等幅フォント",
        "font-family : /* f */ monospace ;");
    row("vertical row by a custom horizontal", "background-position : var(--x) top ;", "cmbKW(1)=下端",
        "background-position : var(--x) bottom ;");
    same("shown vertical row by a custom horizontal", "background-position : var(--x) top ;", "cmbKW(1)=上端");
    // The vertical word stands first, and the editor's second row is the one that changes. The
    // word is found by its meaning and replaced where it stands, so the order is not turned round
    // here.
    row("vertical row written first", "background-position : top var(--x) ;", "cmbKW(1)=下端",
        "background-position : bottom var(--x) ;");
    row("vertical row by a calc horizontal", "background-position : calc(100% - 8px) center ;", "cmbKW(1)=下端",
        "background-position : calc(100% - 8px) bottom ;");
    row("spacing row after a comment", "border-spacing : 2px /* h */ 4px ;", "txtValue(1)=6",
        "border-spacing : 2px /* h */ 6px ;");
    row("colour before a comment", "background-color : red /* r */ ;", "cmdTransparent",
        "background-color : transparent /* r */ ;");
    row("colour after a comment", "background-color : /* r */ #FF0000 !important ;", "cmdTransparent",
        "background-color : /* r */ transparent !important ;");
    // Inside the brackets each side has its own place, so the right side can change although the
    // top is unknown. No side has to be written out for another.
    row("clip side by a custom side", "clip : rect(var(--t) 2px 3px 4px) ;", "txt4(1)=8",
        "clip : rect(var(--t) 8px 3px 4px) ;");
    same("shown clip side by a custom side", "clip : rect(var(--t) 2px 3px 4px) ;", "txt4(1)=2");
    row("clip side before a comment", "clip : rect(1px 2px 3px 4px) /* c */ !important ;", "txt4(3)=9",
        "clip : rect(1px 2px 3px 9px) /* c */ !important ;");
    // Replacing one side in the text leaves the separators alone, so the commas stay, which they
    // would not if the whole clip were composed anew.
    row("clip side among commas by a calc side", "clip : rect(calc(1px + 1px), 2px, 3px, 4px) ;", "txt4(2)=7",
        "clip : rect(calc(1px + 1px), 2px, 7px, 4px) ;");
    // One length served both directions. The second value goes in directly behind it and before
    // the comment.
    row("second spacing by one read for both", "border-spacing : 2px /* s */ ;", "txtValue(1)=6",
        "border-spacing : 2px 6px /* s */ ;");
    // Now the first changes, so the second must be written with the old 2px or it would follow to
    // 5px.
    row("first spacing by one read for both", "border-spacing : 2px /* s */ ;", "txtValue(0)=5",
        "border-spacing : 5px 2px /* s */ ;");
    same("shown spacing read for both", "border-spacing : 2px /* s */ ;", "txtValue(1)=2");
    row("spacing by one calc read for both", "border-spacing : calc(1px + 1px) ;", "txtValue(1)=6",
        "border-spacing : calc(1px + 1px) 6px ;");
    // "top" alone leaves the horizontal row empty. The new keyword is put before it, in the usual
    // order of horizontal first.
    row("horizontal row by a vertical keyword read alone", "background-position : top /* t */ ;", "cmbKW(0)=右端",
        "background-position : right top /* t */ ;");
    // The custom property could already hold a style. A second one next to it might make the
    // declaration invalid, so nothing is added.
    refused("style next to nothing but a custom property", "border : var(--b) ;", "cmbStyle=点線");
    refused("weight next to nothing but a custom family", "font : var(--font) ;", "cmbWeight=太字");
    // The word after the slash was read as a weight, so the line height that the box would write
    // has no place of its own to go to.
    refused("line height over a weight read after its slash", "font : 12px/bold Arial ;", "CheckLineHeight");
    // Both sides change here, yet they share the single word 4px. Giving each its own value needs
    // added words next to the custom property, as in the case with one side.
    refused("two sides a custom value's word stands for, set apart", "margin : var(--m) 4px ;",
            "txt4(1)=8;txt4(3)=9");
    refused("vertical row by one custom pair", "background-position : var(--xy) ;", "cmbKW(1)=下端");
}

void tst_UntouchedOk::onlyChangedPart()
{
    QFETCH(QString, declaration);
    QFETCH(QString, steps);
    QFETCH(QString, written);
    QFETCH(bool, told);
    kvtest::EditorDriver driver;
    // The property is the first word of the declaration, so the data needs no column for it.
    const QString property = declaration.section(QLatin1Char(' '), 0, 0);
    driver.hold(kvtest::stylePage("h1 { z-index : 1 ; " + declaration + " }\r\n"));
    kvtest::WindowScript script(QString::fromLatin1(kv::FindDialogRow(property)->window), [&](QDialog *d) {
        kvtest::setControls(d, steps);
        return kvtest::pressOk(d);
    });
    QVERIFY(driver.openFromTree(property));
    QCOMPARE(script.count(), 1);
    // Comparing the full page shows that comments, custom properties and the neighbour declaration
    // kept their exact text.
    QCOMPARE(driver.pane()->Text(), kvtest::stylePage("h1 { z-index : 1 ; " + written + " }\r\n"));
    // The panel must hold exactly the message or nothing at all, so a change that was placed may
    // not leave a notice behind either. The notice appears in the status bar alone, which the
    // message box count below confirms.
    QCOMPARE(mdlCSS::StatusBar1->panelText(2), told ? kv::kPartNotPlacedMessage : QString());
    QCOMPARE(driver.boxes().count(), 0);
}

QTEST_MAIN(tst_UntouchedOk)
#include "tst_untouchedok.moc"

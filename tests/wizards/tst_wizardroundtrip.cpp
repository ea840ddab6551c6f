// Every wizard and the scroll-bar dialog, opened from its menu entry and
// finished without a change, over rules as real sheets write them: the
// text comes back as it was but for the rule layout the wizards write. A
// second table changes one control and checks that only its part changed;
// a third weighs each longhand's winner and the comments before and after.
#include "core/common/mdlcss.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What finish() needs to drive one wizard. The menu item is a plain pointer into the driver's main
// window, so an entry is good only while that window lives, and it is built anew on each call.
struct WizardEntry
{
    QString window;
    QAction *menuItem = nullptr;
    QString finishButton;
};

// Maps the wizard word of a data row to its dialog, its menu action and the button that moves it
// on. Seven wizards go forward with cmdNext until they close; the scroll-bar dialog has a single
// OKButton.
WizardEntry entryOf(kv::frmMain *main, const QString &wizard)
{
    const QString next = QStringLiteral("cmdNext");
    if (wizard == QLatin1String("block"))
        return {QStringLiteral("dlgBox"), main->mnuBlock, next};
    if (wizard == QLatin1String("page"))
        return {QStringLiteral("dlgPage"), main->mnuPage, next};
    if (wizard == QLatin1String("layout"))
        return {QStringLiteral("dlgColumn"), main->mnuColumn, next};
    if (wizard == QLatin1String("menu"))
        return {QStringLiteral("dlgMenu"), main->mnuMenu, next};
    if (wizard == QLatin1String("table"))
        return {QStringLiteral("dlgTable"), main->mnuTable, next};
    if (wizard == QLatin1String("list"))
        return {QStringLiteral("dlgList"), main->mnuList, next};
    if (wizard == QLatin1String("inline"))
        return {QStringLiteral("dlgInline"), main->mnuInline, next};
    // Reached by the "scrollbar" rows, but by any other unlisted word too, so a new wizard needs
    // its own branch above or its rows will open the scroll-bar dialog.
    return {QStringLiteral("dlgScrollBar"), main->mnuSBar, QStringLiteral("OKButton")};
}

// The first steps that choose what each wizard rewrites.
QStringList chooseSteps(const QString &wizard)
{
    // The choices here have to agree with the selectors in the fixtures. The block rows all use a
    // bare "p" rule, hence the paragraph entry with no class or ID.
    if (wizard == QLatin1String("block"))
        return {"set cmbSelector=段落 p", "set cmbClassName=(クラス/IDなし)"};
    if (wizard == QLatin1String("layout"))
        return {"click lblColumn(0)"};
    // The menu fixtures are written for the rules div.menu1, a.menu1 and a.menu1:hover, which go
    // with the "1" chosen here.
    if (wizard == QLatin1String("menu"))
        return {"set cmbClassName=1"};
    if (wizard == QLatin1String("table"))
        return {"set cmbClassName=(クラス/IDなし)"};
    if (wizard == QLatin1String("list"))
        return {"set cmbSelector=通常マーク ul", "set cmbClassName=(クラス/IDなし)"};
    if (wizard == QLatin1String("inline"))
        return {"set cmbSelector=汎用 span", "set cmbClassName=(クラス/IDなし)"};
    // The page and scroll-bar rows have nothing to choose first; their steps begin directly with
    // the change, if there is one.
    return {};
}

// The longhands of the shorthands the fixtures use, spelled out here.
QStringList longhandsOf(const QString &name)
{
    // Built once, on the first call. cascade() can only see that two declarations overlap if the
    // shorthand has an entry here. A new cascade row with, say, border-top needs one first, or the
    // name would count as a longhand of its own.
    static const QHash<QString, QString> families{
        {"margin", "margin-top margin-right margin-bottom margin-left"},
        {"padding", "padding-top padding-right padding-bottom padding-left"},
        {"border", "border-top-width border-right-width border-bottom-width border-left-width "
                   "border-top-style border-right-style border-bottom-style border-left-style "
                   "border-top-color border-right-color border-bottom-color border-left-color"},
        {"border-width", "border-top-width border-right-width border-bottom-width border-left-width"},
        {"border-style", "border-top-style border-right-style border-bottom-style border-left-style"},
        {"border-color", "border-top-color border-right-color border-bottom-color border-left-color"},
        {"background", "background-color background-image background-repeat background-attachment "
                       "background-position-x background-position-y background-size background-origin background-clip"},
        {"background-position", "background-position-x background-position-y"},
        {"font", "font-style font-variant font-weight font-stretch font-size line-height font-family"},
        {"list-style", "list-style-type list-style-position list-style-image"},
        {"text-decoration", "text-decoration-line text-decoration-style text-decoration-color text-decoration-thickness"},
        {"overflow", "overflow-x overflow-y"},
    };
    // A name outside the table comes back as a list holding just itself in lower case, so "COLOR"
    // gives {"color"} and callers can loop over the result without a special case.
    const QString n = name.toLower();
    return families.contains(n) ? families.value(n).split(u' ') : QStringList{n};
}

// The rule of a selector in a simple sheet (no strings, no braces in
// comments): the winner of each longhand, and each comment with its place
// ("before <next name>", "before }" or "in <name>").
struct ReadRule
{
    // Tells a rule that is missing from one that is there but empty; both leave the other two
    // fields empty.
    bool found = false;
    QHash<QString, QString> winners; // longhand: "name: value" and " !important"
    QStringList comments;
};

// Reads the first matching rule only. It is written apart from the editor's own CSS code, so that
// the test does not judge the wizards by the parser they may share.
ReadRule readRule(const QString &sheet, const QString &selector)
{
    ReadRule out;
    // The selector must open a line and be followed directly by its brace, so "a" does not match
    // "a.menu1 {" or "a:link {". Escaping keeps the dot of "a.menu1" a plain dot.
    const QRegularExpression head(QStringLiteral("(^|\\n)\\s*") + QRegularExpression::escape(selector) + QStringLiteral("\\s*\\{"),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sheet);
    if (!m.hasMatch())
        return out;
    out.found = true;
    // The first closing brace ends the rule, so a fixture read this way must not hold a nested
    // block; the rows with nested rules are compared as whole text instead.
    const qsizetype close = sheet.indexOf(u'}', m.capturedEnd());
    const QString body = sheet.mid(m.capturedEnd(), close - m.capturedEnd());
    // Remembers for each longhand whether its present winner was important, which decides whether
    // a later plain declaration may replace it.
    QHash<QString, bool> importantWon;
    // Comments seen since the last finished declaration: "pending" holds those met before a colon,
    // "inside" those met after it, within the value.
    QStringList pending, inside;
    QString decl;
    // Closes the declaration gathered so far: names the places of its comments, then lets it
    // compete for each of its longhands. It runs at every semicolon and once more at the end of
    // the body.
    auto finishDecl = [&] {
        const qsizetype colon = decl.indexOf(u':');
        // Blank text without a colon is no declaration. The pending comments are kept on purpose
        // here: they belong to the next declaration, or to the closing brace if none follows.
        if (colon < 0) {
            decl.clear();
            return;
        }
        const QString name = decl.left(colon).trimmed().toLower();
        // Runs of white space and line breaks shrink to one space, so a value compares equal
        // before and after the wizard has laid it out anew.
        QString value = decl.mid(colon + 1).simplified();
        const bool important = value.endsWith(QLatin1String("!important"), Qt::CaseInsensitive);
        // "!important" has 10 characters: "0 !important" is cut to "0 " and trimmed to "0". The
        // mark is put back in one fixed spelling when the winner is stored.
        if (important)
            value = value.chopped(10).trimmed();
        for (const QString &c : pending)
            out.comments << c + QStringLiteral(" before ") + name;
        for (const QString &c : inside)
            out.comments << c + QStringLiteral(" in ") + name;
        // Without this the same comments would be reported again for the next declaration.
        pending.clear();
        inside.clear();
        // The cascade within one rule: a later declaration wins unless the present winner is
        // important and the new one is not. For "margin-top: 5px !important; margin: 0", margin
        // first loses margin-top and then takes the other three sides.
        for (const QString &l : longhandsOf(name)) {
            if (importantWon.value(l) && !important)
                continue;
            // The winner is kept under the name the author wrote and with the whole value, not
            // split into parts. After "margin: 0" the entry for margin-left reads "margin: 0", so
            // a swap of shorthand for longhand would show up as a difference.
            out.winners[l] = name + QStringLiteral(": ") + value + (important ? QStringLiteral(" !important") : QString());
            importantWon[l] = important;
        }
        decl.clear();
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = body.indexOf(QLatin1String("*/"), i + 2) + 2;
            (decl.contains(u':') ? inside : pending) << body.mid(i, end - i);
            decl += u' ';
            // The loop's own increment then lands on the first character after the comment.
            i = end - 1;
        } else if (body[i] == u';') {
            finishDecl();
        } else {
            decl += body[i];
        }
    }
    // The last declaration of a rule may lack its semicolon. If only blanks are left, there is no
    // colon and nothing is recorded.
    finishDecl();
    for (const QString &c : pending)
        out.comments << c + QStringLiteral(" before }");
    return out;
}

// Two declarations that stand unchanged in the a.menu1 rule of the menu row in oneChange_data().
// Sharing one string keeps the text before and the text expected after from drifting apart.
const QString kMenuFixed = QStringLiteral("    display : block ;\r\n    text-decoration : none ;\r\n");

} // namespace

// Qt Test pairs each slot with the "_data" slot of the same name and runs it once for each row,
// with init() and cleanup() around every run. Renaming one of a pair alone would leave the test
// without its rows.
class tst_WizardRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void untouched_data();
    void untouched();
    void oneChange_data();
    void oneChange();
    void halfWritten_data();
    void halfWritten();
    void cascade_data();
    void cascade();

private:
    // Opens the wizard from its menu entry, runs the steps ("set
    // <controls>", "click <name>", "pick <button>" (a colour picker's first
    // swatch), "next"), then presses "next" (or OK) until it closes.
    void finish(const QString &wizard, const QStringList &steps);

    // Owns the main window that finish() works on; it lives for one data row only.
    std::unique_ptr<kvtest::EditorDriver> m_driver;
    // One directory for the whole run, removed with the test object. The rows reuse the names
    // style.css and page.html in it, so no row may count on what an earlier one left there.
    QTemporaryDir m_dir;
};

// Every row starts with a new driver, so text, undo steps or window state of one row cannot reach
// the next.
void tst_WizardRoundTrip::init()
{
    m_driver = std::make_unique<kvtest::EditorDriver>();
}

// The driver goes first, so the shared state is reset when this test's main window no longer
// exists to use it.
void tst_WizardRoundTrip::cleanup()
{
    m_driver.reset();
    kvtest::resetSharedState();
}

// Both scripts have to be in place before the menu item is triggered, because the dialog is worked
// from inside that call. The edited text is then read from the pane by the calling test.
void tst_WizardRoundTrip::finish(const QString &wizard, const QStringList &steps)
{
    kv::frmMain *main = m_driver->main();
    const WizardEntry entry = entryOf(main, wizard);
    // Answers the colour dialog that a "pick" step opens from within the wizard. It stands ready
    // in every run, though most rows never need it, so its count is not checked. The rows expect
    // the first swatch to give #FF0000.
    kvtest::WindowScript color("dlg216Color", [](QDialog *p) {
        QTest::mouseClick(kvtest::child<kv::ColorSwatch>(p, "picColor(0)"), Qt::LeftButton);
        return kvtest::pressOk(p);
    });
    kvtest::WindowScript script(entry.window, [&](QDialog *d) {
        // The wizard's own choices come before the row's steps, since a control changed first
        // would be set before its target rule was chosen.
        for (const QString &step : chooseSteps(wizard) + steps) {
            // Only the first space divides, so "set cmbSelector=段落 p" gives the verb "set" and the
            // argument "cmbSelector=段落 p" with its inner space kept.
            const QString verb = step.section(u' ', 0, 0);
            const QString arg = step.section(u' ', 1);
            if (verb == QLatin1String("set")) {
                // One step may set several controls, parted by semicolons, as in
                // "HCheckHeight=click;HtxtHeight=20"; there the box is clicked before its number
                // is typed.
                kvtest::setControls(d, arg);
            } else if (verb == QLatin1String("click")) {
                // Sends a real mouse press to the middle of the widget, so it also works for a
                // label such as lblColumn(0), which is no button and has no click().
                QWidget *w = kvtest::child<QWidget>(d, arg);
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            } else if (verb == QLatin1String("pick")) {
                kvtest::child<QAbstractButton>(d, arg)->click();
            } else if (verb == QLatin1String("next")) {
                // One press moves to the next page, for rows whose control is not on the first
                // one, such as the header's height in the layout wizard.
                kvtest::clickButton(d, entry.finishButton);
            }
        }
        // Presses on through the remaining pages and stops once the dialog has closed. The limit
        // of 12 keeps a wizard that refuses to go on from holding the test forever.
        for (int i = 0; i < 12 && d->isVisible(); ++i)
            kvtest::clickButton(d, entry.finishButton);
        // A dialog still open after that is cancelled, so that the menu call can return and the
        // row can fail on its text instead of hanging.
        return d->isVisible() ? kvtest::clickButton(d, QStringLiteral("CancelButton")) : d->result();
    });
    entry.menuItem->trigger();
    // Proves that the wizard did open, and just once; otherwise an untouched text could pass for a
    // good round trip. A failure here leaves only finish(), and the calling test still goes on to
    // its own comparison.
    QCOMPARE(script.count(), 1);
}

// "before" is written as authors do, with two spaces and "name: value;", while "after" has the
// wizards' layout of four spaces and "name : value ;". Declarations may change places, but values
// and fallback pairs have to survive.
void tst_WizardRoundTrip::untouched_data()
{
    QTest::addColumn<QString>("wizard");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Known properties come out in the wizard's order, so width moves to the top. The two
    // text-align lines stay together and in order, because the browser takes the last one it
    // understands. Unknown properties and the nested rules follow at the end, with the text of the
    // nested rules unchanged.
    QTest::newRow("block: nesting, var(), calc(), clamp(), fallback pair, several lines")
        << "block"
        << QStringLiteral("/* card */\r\np {\r\n  margin: 0 auto;\r\n  padding: calc(var(--gap) * 2) clamp(1rem, 2vw, 2rem);\r\n"
                          "  color: var(--fg, #333) !important;\r\n  font-family:\r\n    system-ui,\r\n    \"Hiragino Sans\",\r\n"
                          "    sans-serif;\r\n  font-size: clamp(1rem, 0.9rem + 0.5vw, 1.25rem);\r\n  line-height: 1.7;\r\n"
                          "  text-align: start;\r\n  text-align: -webkit-match-parent;\r\n"
                          "  background: linear-gradient(#fff, #eee) no-repeat, url(a.png);\r\n  border-radius: 4px / 8px;\r\n"
                          "  -webkit-font-smoothing: antialiased;\r\n  width: min(100%, 60ch);\r\n  overflow: clip;\r\n"
                          "  z-index: var(--z);\r\n  & em { color: red; }\r\n  @media print { margin: 1em; }\r\n}\r\n")
        << QStringLiteral("/* card */\r\np {\r\n    width : min(100%, 60ch) ;\r\n    margin : 0 auto ;\r\n"
                          "    padding : calc(var(--gap) * 2) clamp(1rem, 2vw, 2rem) ;\r\n"
                          "    color : var(--fg, #333) !important ;\r\n    font-family : system-ui,\r\n"
                          "    \"Hiragino Sans\",\r\n    sans-serif ;\r\n"
                          "    font-size : clamp(1rem, 0.9rem + 0.5vw, 1.25rem) ;\r\n    text-align : start ;\r\n"
                          "    text-align : -webkit-match-parent ;\r\n    line-height : 1.7 ;\r\n    overflow : clip ;\r\n"
                          "    z-index : var(--z) ;\r\n"
                          "    background : linear-gradient(#fff, #eee) no-repeat, url(a.png) ;\r\n"
                          "    border-radius : 4px / 8px ;\r\n    -webkit-font-smoothing : antialiased ;\r\n"
                          "    & em { color: red; }\r\n    @media print { margin: 1em; }\r\n}\r\n");
    // Shows where spelling may change: BOLD and BOTH come back in lower case, while border-style
    // keeps NONE, and 1E3PX, +1px and the bare zeros stay as typed. A zero must not gain a unit on
    // the way.
    QTest::newRow("block: numbers and keywords the lists cannot show")
        << "block"
        << QStringLiteral("p {\r\n  width: 0;\r\n  height: 1E3PX;\r\n  margin: 0;\r\n  border-width: 0;\r\n  border-style: NONE;\r\n"
                          "  font-size: 0;\r\n  font-weight: BOLD;\r\n  line-height: normal;\r\n  position: absolute;\r\n"
                          "  top: -webkit-calc(1px + 2px);\r\n  left: +1px;\r\n  float: inline-start;\r\n  clear: BOTH;\r\n"
                          "  font-style: oblique 10deg;\r\n  overflow: hidden auto;\r\n  z-index: 0;\r\n  color: #FFF;\r\n}\r\n")
        << QStringLiteral("p {\r\n    width : 0 ;\r\n    height : 1E3PX ;\r\n    margin : 0 ;\r\n"
                          "    border-style : NONE ;\r\n    border-width : 0 ;\r\n    position : absolute ;\r\n"
                          "    top : -webkit-calc(1px + 2px) ;\r\n    left : +1px ;\r\n    float : inline-start ;\r\n"
                          "    clear : both ;\r\n    color : #FFF ;\r\n    font-size : 0 ;\r\n    font-weight : bold ;\r\n"
                          "    font-style : oblique 10deg ;\r\n    line-height : normal ;\r\n"
                          "    overflow : hidden auto ;\r\n    z-index : 0 ;\r\n}\r\n");
    // Six rules are rewritten in one pass and each stays in its place. UNDERLINE becomes
    // "underline", but "underline dotted" is kept whole, and a:active keeps both colours, the
    // plain one before the newer rgb() form.
    QTest::newRow("page: body and links with keywords, env(), several layers")
        << "page"
        << QStringLiteral("body {\r\n  color: CanvasText;\r\n  font-family: var(--font-sans);\r\n  font-size: 100%;\r\n"
                          "  line-height: 1.5;\r\n  background-color: #FFF;\r\n  background-image: url(bg.png), linear-gradient(red, blue);\r\n"
                          "  background-repeat: no-repeat, repeat;\r\n  padding: env(safe-area-inset-top) 0 0;\r\n"
                          "  @media (prefers-color-scheme: dark) { color: white; }\r\n}\r\n"
                          "a { color: inherit; text-decoration: underline dotted; }\r\n"
                          "a:link { color: #0066CC; text-decoration: none; }\r\n"
                          "a:visited { color: revert; text-decoration: unset; }\r\n"
                          "a:hover { color: color-mix(in srgb, red 50%, blue); background-color: initial; text-decoration: UNDERLINE; }\r\n"
                          "a:active { color: red; color: rgb(255 0 0 / 50%); }\r\n")
        << QStringLiteral("body {\r\n    color : CanvasText ;\r\n    font-family : var(--font-sans) ;\r\n"
                          "    font-size : 100% ;\r\n    line-height : 1.5 ;\r\n    background-color : #FFF ;\r\n"
                          "    background-image : url(bg.png), linear-gradient(red, blue) ;\r\n"
                          "    background-repeat : no-repeat, repeat ;\r\n    padding : env(safe-area-inset-top) 0 0 ;\r\n"
                          "    @media (prefers-color-scheme: dark) { color: white; }\r\n}\r\na {\r\n"
                          "    color : inherit ;\r\n    text-decoration : underline dotted ;\r\n}\r\na:link {\r\n"
                          "    color : #0066CC ;\r\n    text-decoration : none ;\r\n}\r\na:visited {\r\n"
                          "    color : revert ;\r\n    text-decoration : unset ;\r\n}\r\na:hover {\r\n"
                          "    color : color-mix(in srgb, red 50%, blue) ;\r\n    background-color : initial ;\r\n"
                          "    text-decoration : underline ;\r\n}\r\na:active {\r\n    color : red ;\r\n"
                          "    color : rgb(255 0 0 / 50%) ;\r\n}\r\n");
    // In #cheader, position moves ahead of height while top stays behind the background colour.
    // The wizard must keep values such as sticky, grid and min() although it rewrites the rules
    // around them.
    QTest::newRow("layout: the three rules of a header and main layout")
        << "layout"
        << QStringLiteral("#ccontainer {\r\n  width: min(960px, 100% - 2rem);\r\n  margin: 0 auto;\r\n  display: grid;\r\n}\r\n"
                          "#cheader {\r\n  height: auto;\r\n  background-color: var(--brand);\r\n  position: sticky;\r\n  top: 0;\r\n}\r\n"
                          "#cmain {\r\n  padding: 1rem 2rem;\r\n  font-size: 1.125rem;\r\n  color: #333 !important;\r\n"
                          "  & > h2 { margin-top: 0; }\r\n}\r\n")
        << QStringLiteral("#ccontainer {\r\n    width : min(960px, 100% - 2rem) ;\r\n    margin : 0 auto ;\r\n"
                          "    display : grid ;\r\n}\r\n#cheader {\r\n    position : sticky ;\r\n    height : auto ;\r\n"
                          "    background-color : var(--brand) ;\r\n    top : 0 ;\r\n}\r\n#cmain {\r\n"
                          "    padding : 1rem 2rem ;\r\n    font-size : 1.125rem ;\r\n    color : #333 !important ;\r\n"
                          "    & > h2 { margin-top: 0; }\r\n}\r\n");
    // The pair of display values has to stay in order: with "flex" first, a browser that knows
    // both would end up with -webkit-box.
    QTest::newRow("menu: a link menu with vendor keywords and a hover rule")
        << "menu"
        << QStringLiteral("div.menu1 {\r\n  width: 100%;\r\n  display: -webkit-box;\r\n  display: flex;\r\n}\r\n"
                          "a.menu1 {\r\n  display: block;\r\n  text-decoration: none;\r\n  padding: .5em 1em;\r\n"
                          "  color: var(--link);\r\n  font-weight: 600;\r\n  transition: color .2s ease-in-out;\r\n"
                          "  &:focus-visible { outline: 2px solid; }\r\n}\r\n"
                          "a.menu1:hover {\r\n  color: inherit;\r\n  background-color: rgba(0,0,0,.05);\r\n}\r\n")
        << QStringLiteral("div.menu1 {\r\n    width : 100% ;\r\n    display : -webkit-box ;\r\n    display : flex ;\r\n"
                          "}\r\na.menu1 {\r\n    display : block ;\r\n    text-decoration : none ;\r\n"
                          "    padding : .5em 1em ;\r\n    color : var(--link) ;\r\n    font-weight : 600 ;\r\n"
                          "    transition : color .2s ease-in-out ;\r\n    &:focus-visible { outline: 2px solid; }\r\n}\r\na.menu1:hover {\r\n"
                          "    background-color : rgba(0,0,0,.05) ;\r\n    color : inherit ;\r\n}\r\n");
    QTest::newRow("table: the four rules with a fallback pair")
        << "table"
        << QStringLiteral("table {\r\n  width: 100%;\r\n  border-collapse: collapse;\r\n  border-spacing: 0;\r\n}\r\n"
                          "th {\r\n  text-align: inherit;\r\n  text-align: -webkit-match-parent;\r\n  font-weight: bold;\r\n"
                          "  padding: .5rem;\r\n}\r\n"
                          "td {\r\n  padding: .5rem;\r\n  vertical-align: top;\r\n  border-top: 1px solid var(--border);\r\n}\r\n"
                          "caption {\r\n  caption-side: bottom;\r\n  color: #6c757d;\r\n}\r\n")
        << QStringLiteral("table {\r\n    width : 100% ;\r\n    border-collapse : collapse ;\r\n"
                          "    border-spacing : 0 ;\r\n}\r\nth {\r\n    font-weight : bold ;\r\n"
                          "    text-align : inherit ;\r\n    text-align : -webkit-match-parent ;\r\n"
                          "    padding : .5rem ;\r\n}\r\ntd {\r\n    padding : .5rem ;\r\n    vertical-align : top ;\r\n"
                          "    border-top : 1px solid var(--border) ;\r\n}\r\ncaption {\r\n    color : #6c757d ;\r\n"
                          "    caption-side : bottom ;\r\n}\r\n");
    // Only the first line of the nested block takes the new indent. Its inner lines are copied as
    // they are, which is why its closing brace still stands at two spaces.
    QTest::newRow("list: a list without marks")
        << "list"
        << QStringLiteral("ul {\r\n  list-style-type: none;\r\n  list-style-image: none;\r\n  padding-left: 0;\r\n"
                          "  margin-block: 0 1rem;\r\n  @supports (list-style-type: disclosure-closed) {\r\n    & > li { list-style-type: disclosure-closed; }\r\n  }\r\n}\r\n")
        << QStringLiteral("ul {\r\n    list-style-type : none ;\r\n    list-style-image : none ;\r\n"
                          "    padding-left : 0 ;\r\n    margin-block : 0 1rem ;\r\n"
                          "    @supports (list-style-type: disclosure-closed) {\r\n    & > li { list-style-type: disclosure-closed; }\r\n  }\r\n}\r\n");
    // "font" also sets size, weight and line height, so it has to stay behind those three as in
    // the source; moved ahead of them, it would lose to the very values it overrides here.
    QTest::newRow("inline: slash forms and revert-layer")
        << "inline"
        << QStringLiteral("span {\r\n  font-size: .875em;\r\n  font-weight: bolder;\r\n  line-height: 1;\r\n"
                          "  vertical-align: -0.125em;\r\n  color: revert-layer;\r\n  font: italic 1rem/1.2 serif;\r\n"
                          "  text-decoration: underline wavy red;\r\n  &:hover { color: red; }\r\n}\r\n")
        << QStringLiteral("span {\r\n    color : revert-layer ;\r\n    font-size : .875em ;\r\n"
                          "    font-weight : bolder ;\r\n    line-height : 1 ;\r\n"
                          "    text-decoration : underline wavy red ;\r\n    vertical-align : -0.125em ;\r\n"
                          "    font : italic 1rem/1.2 serif ;\r\n    &:hover { color: red; }\r\n}\r\n");
    QTest::newRow("scroll bar: colours and a nested rule")
        << "scrollbar"
        << QStringLiteral("html,body {\r\n  scrollbar-face-color: #EEE;\r\n  scrollbar-arrow-color: var(--c);\r\n"
                          "  scrollbar-color: #888 transparent;\r\n  & ::-webkit-scrollbar { width: 8px; }\r\n}\r\n")
        << QStringLiteral("html,body {\r\n    scrollbar-face-color : #EEE ;\r\n    scrollbar-arrow-color : var(--c) ;\r\n"
                          "    scrollbar-color : #888 transparent ;\r\n    & ::-webkit-scrollbar { width: 8px; }\r\n}\r\n");
}

void tst_WizardRoundTrip::untouched()
{
    QFETCH(QString, wizard);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The second argument is the kind of document: 1 for a style sheet, 0 for an HTML page, as the
    // file names in halfWritten() show.
    m_driver->holdAs(before, 1, m_dir.filePath(QStringLiteral("style.css")));
    finish(wizard, {});
    QCOMPARE(m_driver->pane()->Text(), after);
}

// "before" already has the wizards' layout here, so any difference in the result comes from the
// changed control and not from the layout.
void tst_WizardRoundTrip::oneChange_data()
{
    QTest::addColumn<QString>("wizard");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");

    const QString th = QStringLiteral("th {\r\n    text-align : inherit ;\r\n    text-align : -webkit-match-parent ;\r\n}\r\n");
    // Empty rules for the cells the row does not look at. The table wizard adds rules that are
    // missing, so leaving them out would put new text into the result.
    const QString cells = QStringLiteral("td {\r\n}\r\ncaption {\r\n}\r\n");
    // The list has no entry for var(--w), yet the choice must replace it, while the weight of the
    // nested "& b" rule stays 900.
    QTest::newRow("block: a weight chosen")
        << "block" << QStringLiteral("p {\r\n    font-weight : var(--w) ;\r\n    & b { font-weight: 900; }\r\n}\r\n")
        << QStringList{"set cmbFontWeight(1)=太字"}
        << QStringLiteral("p {\r\n    font-weight : bold ;\r\n    & b { font-weight: 900; }\r\n}\r\n");
    // Clearing has to remove both colour lines. If only the winning CanvasText went, the fallback
    // #333 would take over and the text would still have a colour.
    QTest::newRow("page: the text colour cleared")
        << "page"
        << QStringLiteral("body {\r\n    color : #333 ;\r\n    color : CanvasText ;\r\n    font-family : system-ui,\r\n"
                          "      sans-serif ;\r\n}\r\na {\r\n    color : red ;\r\n}\r\na:link {\r\n    color : red ;\r\n}\r\n"
                          "a:visited {\r\n    color : red ;\r\n}\r\na:hover {\r\n    color : red ;\r\n}\r\n"
                          "a:active {\r\n    color : red ;\r\n}\r\n")
        << QStringList{"click cmdBODYFontColorClear"}
        << QStringLiteral("body {\r\n    font-family : system-ui,\r\n      sans-serif ;\r\n}\r\na {\r\n    color : red ;\r\n}\r\n"
                          "a:link {\r\n    color : red ;\r\n}\r\na:visited {\r\n    color : red ;\r\n}\r\n"
                          "a:hover {\r\n    color : red ;\r\n}\r\na:active {\r\n    color : red ;\r\n}\r\n");
    // Height sits on the second page, hence the "next". The typed 20 is written as 20px in place
    // of auto, and the nested print block stays.
    QTest::newRow("layout: the header's height set")
        << "layout"
        << QStringLiteral("#ccontainer {\r\n    margin : 0 auto ;\r\n}\r\n#cheader {\r\n    height : auto ;\r\n"
                          "    @media print { display: none; }\r\n}\r\n#cmain {\r\n    color : var(--fg) ;\r\n}\r\n")
        << QStringList{"next", "set HCheckHeight=click;HtxtHeight=20"}
        << QStringLiteral("#ccontainer {\r\n    margin : 0 auto ;\r\n}\r\n#cheader {\r\n    height : 20px ;\r\n"
                          "    @media print { display: none; }\r\n}\r\n#cmain {\r\n    color : var(--fg) ;\r\n}\r\n");
    QTest::newRow("menu: the links' weight chosen")
        << "menu"
        << QStringLiteral("div.menu1 {\r\n    width : 100% ;\r\n}\r\na.menu1 {\r\n") + kMenuFixed
               + QStringLiteral("    color : var(--link) ;\r\n    font-weight : 600 ;\r\n}\r\na.menu1:hover {\r\n    color : inherit ;\r\n}\r\n")
        << QStringList{"set cmbFontWeight=太字"}
        << QStringLiteral("div.menu1 {\r\n    width : 100% ;\r\n}\r\na.menu1 {\r\n") + kMenuFixed
               + QStringLiteral("    color : var(--link) ;\r\n    font-weight : bold ;\r\n}\r\na.menu1:hover {\r\n    color : inherit ;\r\n}\r\n");
    // One chosen value takes the place of both lines of the pair; a leftover -webkit-match-parent
    // after it would win over "center".
    QTest::newRow("table: a fallback pair replaced by the alignment chosen")
        << "table" << QStringLiteral("table {\r\n    width : 100% ;\r\n}\r\n") + th + cells
        << QStringList{"set cmbTextAlign(1)=中央"}
        << QStringLiteral("table {\r\n    width : 100% ;\r\n}\r\nth {\r\n    text-align : center ;\r\n}\r\n") + cells;
    QTest::newRow("list: a mark chosen")
        << "list" << QStringLiteral("ul {\r\n    list-style-type : none ;\r\n    list-style-image : var(--dot) ;\r\n}\r\n")
        << QStringList{"set cmbUL=白丸"}
        << QStringLiteral("ul {\r\n    list-style-type : circle ;\r\n    list-style-image : var(--dot) ;\r\n}\r\n");
    // The new font-style is written after the weights though the old one stood before them. The
    // pair 600 and bolder belongs to an untouched field and is kept whole.
    QTest::newRow("inline: a style chosen")
        << "inline"
        << QStringLiteral("span {\r\n    font-style : oblique 10deg ;\r\n    font-weight : 600 ;\r\n    font-weight : bolder ;\r\n}\r\n")
        << QStringList{"set cmbFontStyle=斜体(italic)"}
        << QStringLiteral("span {\r\n    font-weight : 600 ;\r\n    font-weight : bolder ;\r\n    font-style : italic ;\r\n}\r\n");
    // The picked colour goes to scrollbar-base-color, which the rule did not have, so a line is
    // added and the existing face colour keeps its var().
    QTest::newRow("scroll bar: a colour picked")
        << "scrollbar"
        << QStringLiteral("html,body {\r\n    scrollbar-face-color : var(--face) ;\r\n    & ::-webkit-scrollbar { width: 8px; }\r\n}\r\n")
        << QStringList{"pick cmdColor(0)"}
        << QStringLiteral("html,body {\r\n    scrollbar-base-color : #FF0000 ;\r\n    scrollbar-face-color : var(--face) ;\r\n"
                          "    & ::-webkit-scrollbar { width: 8px; }\r\n}\r\n");
}

void tst_WizardRoundTrip::oneChange()
{
    QFETCH(QString, wizard);
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    m_driver->holdAs(before, 1, m_dir.filePath(QStringLiteral("style.css")));
    finish(wizard, steps);
    // QTEST fetches the "after" column itself, so that column has no QFETCH above.
    QTEST(m_driver->pane()->Text(), "after");
}

// Text the wizards cannot read stays as written and nothing is written
// into it; a second untouched finish changes nothing.
void tst_WizardRoundTrip::halfWritten_data()
{
    QTest::addColumn<QString>("wizard");
    // 0 holds the text as an HTML page and 1 as a style sheet; the file name in halfWritten()
    // follows from it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QString links = QStringLiteral("a {\r\n    color : red ;\r\n}\r\na:link {\r\n    color : red ;\r\n}\r\n"
                                         "a:visited {\r\n    color : red ;\r\n}\r\na:active {\r\n    color : red ;\r\n}\r\n");
    // The quote before the font name is never closed. The whole text has to come back as it was,
    // including the colour line and the link rules that follow it.
    const QString openString = QStringLiteral("body {\r\n    font-family : \"ＭＳ ゴシック, serif ;\r\n    color : navy ;\r\n}\r\n")
                               + links + QStringLiteral("a:hover {\r\n    color : blue ;\r\n}\r\n");
    QTest::newRow("page: a string left open in a rule") << "page" << 1 << openString << openString;
    // The #cmain after the open comment is part of that comment, so it does not count as a rule
    // and an empty one is made. The new rules go before the comment; after it they would be
    // comment text too.
    QTest::newRow("layout: a comment left open after a rule")
        << "layout" << 1 << QStringLiteral("p { color : red ; }\r\n/* open comment\r\n#cmain { color : blue ; }\r\n")
        << QStringLiteral("p { color : red ; }\r\n#ccontainer {\r\n}\r\n#cheader {\r\n}\r\n#cmain {\r\n}\r\n"
                          "/* open comment\r\n#cmain { color : blue ; }\r\n");
    // The comment in the style block holds the characters "<body>" ahead of the real tag, so a
    // plain search for the tag would stop too early. %1 takes the rule before and after.
    const QString named = QStringLiteral("<html><head>\r\n<style type=\"text/css\">\r\n<!--\r\n"
                                         "/* page background for <body> */\r\n%1-->\r\n</style>\r\n</head>\r\n"
                                         "<body>\r\n<p>x</p>\r\n</body></html>\r\n");
    QTest::newRow("page: body named in a style comment")
        << "page" << 0 << named.arg(QStringLiteral("body { color : red ; }\r\n"))
        << named.arg(QStringLiteral("body {\r\n    color : red ;\r\n}\r\n"));
    // The text has no line break at its end, and none may be added.
    QTest::newRow("page: one body rule") << "page" << 1 << QStringLiteral("body { color : red ; }")
                                         << QStringLiteral("body {\r\n    color : red ;\r\n}");
    // The new rule goes before the loose selector. Written after it, the text would read as "h1,
    // h2 ul {" and select something else.
    QTest::newRow("list: a selector without its block at the end")
        << "list" << 1 << QStringLiteral("p { color : red ; }\r\nh1, h2")
        << QStringLiteral("p { color : red ; }\r\nul {\r\n}\r\nh1, h2");
    // The block is never closed, so a rule added at the end would fall inside @media print and
    // apply to print only.
    QTest::newRow("inline: a media block left open")
        << "inline" << 1 << QStringLiteral("@media print {\r\n  p { color : red ; }\r\n")
        << QStringLiteral("span {\r\n}\r\n@media print {\r\n  p { color : red ; }\r\n");
    // An @import runs on to its semicolon, so rules placed after this one would be swallowed by
    // it; the four new rules go in front.
    QTest::newRow("table: an import without its semicolon")
        << "table" << 1 << QStringLiteral("p { color : red ; }\r\n@import url(a.css)")
        << QStringLiteral("p { color : red ; }\r\ntable {\r\n}\r\nth {\r\n}\r\ntd {\r\n}\r\ncaption {\r\n}\r\n"
                          "@import url(a.css)");
    const QString openComment = QStringLiteral("<html>\r\n<!-- menu\r\n<body>\r\n<p>x</p>\r\n</body></html>\r\n");
    QTest::newRow("block: a page comment left open before the body")
        << "block" << 0 << openComment << openComment;
    const QString lateHead = QStringLiteral("<html>\r\n<body>\r\n<style type=\"text/css\">\r\np { color : red ; }\r\n</style>\r\n"
                                            "</head>\r\n<p>x</p>\r\n</body></html>\r\n");
    QTest::newRow("block: a head closed after the body begins")
        << "block" << 0 << lateHead << lateHead;
    const QString openTag = QStringLiteral("<html><head><title>t</title><style type=\"text/css\"\r\n</head>\r\n"
                                           "<body>\r\n<p>x</p>\r\n</body></html>\r\n");
    QTest::newRow("list: a style start tag without its closing bracket") << "list" << 0 << openTag << openTag;
    // Outside a string, a backslash right before a line break is not a valid escape, so the rule
    // stays as it is. The list row below has the same two characters inside a string, where CSS
    // allows them.
    const QString bareBackslash = QStringLiteral("body { color : red ; font-family : \"ＭＳ ゴシック\", s\\\r\n}\r\n");
    QTest::newRow("page: a backslash at the end of a line in a font name")
        << "page" << 1 << bareBackslash << bareBackslash;
    // Within quotes, a backslash and line break continue the string. The rule can therefore be
    // read and laid out anew, with the break kept inside the value.
    QTest::newRow("list: a string continued on the next line")
        << "list" << 1 << QStringLiteral("ul { list-style-type : \"a\\\r\nb\" ; color : red ; }\r\n")
        << QStringLiteral("ul {\r\n    list-style-type : \"a\\\r\nb\" ;\r\n    color : red ;\r\n}\r\n");
}

void tst_WizardRoundTrip::halfWritten()
{
    QFETCH(QString, wizard);
    QFETCH(int, kind);
    QFETCH(QString, before);
    QFETCH(QString, after);
    m_driver->holdAs(before, kind, m_dir.filePath(kind == 0 ? QStringLiteral("page.html") : QStringLiteral("style.css")));
    finish(wizard, {});
    QCOMPARE(m_driver->pane()->Text(), after);
    // The second pass starts from the wizard's own output. It would show rules being added twice
    // or a layout that shifts a little with each use.
    finish(wizard, {});
    QCOMPARE(m_driver->pane()->Text(), after);
}

// Rules holding a shorthand and a longhand of it in either order, with
// "!important" on either side and comments, through each wizard untouched
// and with one field changed: every longhand keeps its winner but those of
// the field changed, which the new value wins; every comment stays in its
// place.
void tst_WizardRoundTrip::cascade_data()
{
    // "rules" names the selectors to weigh. An empty "changed" means that no winner may differ,
    // and an empty "exact" leaves the order of lines free as long as winners and comments hold.
    QTest::addColumn<QString>("wizard");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QString>("changed"); // "selector|name: value" of the author's new value
    QTest::addColumn<QString>("exact");   // the whole text after, where it is pinned

    const QStringList none;
    const QStringList p{"p"};
    // margin comes last and wins all four sides. Sorting margin-top behind it would bring the 5px
    // back to life.
    QTest::newRow("block: margin-top before margin")
        << "block" << QStringLiteral("p {\r\n  margin-top: 5px;\r\n  margin: 0;\r\n}\r\n") << none << p << QString()
        << QStringLiteral("p {\r\n    margin-top : 5px ;\r\n    margin : 0 ;\r\n}\r\n");
    // The other order: margin-top keeps its 5px and margin holds the remaining three sides.
    QTest::newRow("block: margin before margin-top, no overlap lost")
        << "block" << QStringLiteral("p {\r\n  margin: 0;\r\n  margin-top: 5px;\r\n}\r\n") << none << p << QString()
        << QStringLiteral("p {\r\n    margin : 0 ;\r\n    margin-top : 5px ;\r\n}\r\n");
    // The important 5px wins margin-top from either position, so the order is not pinned; what
    // must not get lost is the mark itself.
    QTest::newRow("block: important longhand before the shorthand")
        << "block" << QStringLiteral("p {\r\n  margin-top: 5px !important;\r\n  margin: 0;\r\n}\r\n") << none << p
        << QString() << QString();
    QTest::newRow("block: longhand before an important shorthand")
        << "block" << QStringLiteral("p {\r\n  padding-left: 4px;\r\n  padding: 0 !important;\r\n}\r\n") << none << p
        << QString() << QString();
    QTest::newRow("block: background before background-color")
        << "block" << QStringLiteral("p {\r\n  background: url(bg.png) repeat-x;\r\n  background-color: #eee;\r\n}\r\n")
        << none << p << QString()
        << QStringLiteral("p {\r\n    background : url(bg.png) repeat-x ;\r\n    background-color : #eee ;\r\n}\r\n");
    QTest::newRow("block: comments between and inside, three pairs")
        << "block"
        << QStringLiteral("p {\r\n  /* frame */\r\n  border: 1px solid red;\r\n  border-color: blue /* brand */;\r\n"
                          "  overflow-x: auto; /* scroll */\r\n  overflow: hidden;\r\n  padding-left: 4px;\r\n"
                          "  padding: 0;\r\n  /* end */\r\n}\r\n")
        << none << p << QString() << QString();
    QTest::newRow("block: font before the weight changed")
        << "block" << QStringLiteral("p {\r\n  font: 12px serif;\r\n  /* heavy */\r\n  font-weight: 600;\r\n}\r\n")
        << QStringList{"set cmbFontWeight(1)=太字"} << p << "p|font-weight: bold"
        << QStringLiteral("p {\r\n    font : 12px serif ;\r\n    /* heavy */\r\n    font-weight : bold ;\r\n}\r\n");
    // Changing 600 to bold in place would not do, since the later font resets the weight. The new
    // value has to win font-weight, while font keeps its other six longhands and its comment stays
    // before color.
    QTest::newRow("block: the weight changed before font")
        << "block" << QStringLiteral("p {\r\n  font-weight: 600;\r\n  font: 12px serif; /* short */\r\n  color: red;\r\n}\r\n")
        << QStringList{"set cmbFontWeight(1)=太字"} << p << "p|font-weight: bold" << QString();
    // The weight is set by font alone here, so a declaration of its own has to be added where font
    // cannot override it.
    QTest::newRow("block: the weight set where only font held it")
        << "block" << QStringLiteral("p {\r\n  font: 12px serif;\r\n}\r\n")
        << QStringList{"set cmbFontWeight(1)=太字"} << p << "p|font-weight: bold" << QString();
    // The picked colour takes background-color only; the other eight longhands must still come
    // from the author's background.
    QTest::newRow("block: a background colour picked under background")
        << "block" << QStringLiteral("p {\r\n  background: url(bg.png) repeat-x;\r\n}\r\n")
        << QStringList{"pick cmdBackColor"} << p << "p|background-color: #FF0000" << QString();
    QTest::newRow("page: background before background-color")
        << "page" << QStringLiteral("body {\r\n  background: url(bg.png) repeat-x;\r\n  background-color: #eee;\r\n}\r\n")
        << none << QStringList{"body"} << QString() << QString();
    QTest::newRow("page: text-decoration-line before text-decoration, comment in a value")
        << "page"
        << QStringLiteral("a {\r\n  color: red /* link */;\r\n  text-decoration-line: overline;\r\n  text-decoration: underline;\r\n}\r\n")
        << none << QStringList{"a"} << QString() << QString();
    QTest::newRow("page: the size changed after font")
        << "page" << QStringLiteral("body {\r\n  font-size: 14px;\r\n  font: 12px serif;\r\n}\r\n")
        << QStringList{"set cmbBDFontSizeKeyWord=大きめ"} << QStringList{"body"} << "body|font-size: x-large" << QString();
    QTest::newRow("layout: padding-left before padding, a closing comment")
        << "layout" << QStringLiteral("#cheader {\r\n  padding-left: 4px;\r\n  padding: 0; /* pad */\r\n}\r\n") << none
        << QStringList{"#cheader"} << QString() << QString();
    // The changed height and the margins have nothing to do with each other: height must become
    // 20px with its comment still before it, while margin must stay behind margin-top.
    QTest::newRow("layout: the height changed, margins overlapping")
        << "layout"
        << QStringLiteral("#cheader {\r\n  /* size */\r\n  height: auto;\r\n  margin-top: 5px;\r\n  margin: 0;\r\n}\r\n")
        << QStringList{"next", "set HCheckHeight=click;HtxtHeight=20"} << QStringList{"#cheader"}
        << "#cheader|height: 20px" << QString();
    const QString menuDiv = QStringLiteral("div.menu1 {\r\n  width: 100%;\r\n}\r\n");
    // The four colour longhands go to the important border-color and the eight widths and styles
    // stay with border.
    QTest::newRow("menu: border before an important border-color")
        << "menu" << menuDiv + QStringLiteral("a.menu1 {\r\n  border: 1px solid red;\r\n  border-color: blue !important;\r\n}\r\n")
        << none << QStringList{"a.menu1"} << QString() << QString();
    QTest::newRow("menu: the weight changed before font")
        << "menu" << menuDiv + QStringLiteral("a.menu1 {\r\n  font-weight: 600;\r\n  font: 12px serif;\r\n}\r\n")
        << QStringList{"set cmbFontWeight=太字"} << QStringList{"a.menu1"} << "a.menu1|font-weight: bold" << QString();
    // caption is not among the rules weighed; a row that cares about it pins the whole text.
    const QStringList tableRules{"table", "th", "td"};
    // The table's solid style is also written into th, which has no style of its own, while td
    // keeps its dotted one. The check of winners looks only at longhands present before, so it is
    // the exact text that pins this added line.
    QTest::newRow("table: separate borders, cells with their own borders")
        << "table"
        << QStringLiteral("table {\r\n  border-collapse: separate;\r\n  border-spacing: 4px;\r\n  border-style: solid;\r\n}\r\n"
                          "th {\r\n  border-color: red;\r\n}\r\ntd {\r\n  border-style: dotted;\r\n  border-width: 2px;\r\n}\r\n"
                          "caption {\r\n  color: gray;\r\n}\r\n")
        << none << tableRules << QString()
        << QStringLiteral("table {\r\n    border-collapse : separate ;\r\n    border-style : solid ;\r\n"
                          "    border-spacing : 4px ;\r\n}\r\nth {\r\n    border-style : solid ;\r\n"
                          "    border-color : red ;\r\n}\r\ntd {\r\n    border-style : dotted ;\r\n"
                          "    border-width : 2px ;\r\n}\r\ncaption {\r\n    color : gray ;\r\n}\r\n");
    // The source has no td rule. Nothing is expected of its winners then, but the wizard must have
    // made the rule and put no comment in it.
    QTest::newRow("table: border before border-color, a cell's alignment changed")
        << "table"
        << QStringLiteral("table {\r\n  border: 1px solid red;\r\n  border-color: blue;\r\n}\r\n"
                          "th {\r\n  /* head */\r\n  border: 2px dotted green;\r\n  text-align: left;\r\n}\r\n")
        << QStringList{"set cmbTextAlign(1)=中央"} << tableRules << "th|text-align: center" << QString();
    QTest::newRow("list: list-style before list-style-type")
        << "list" << QStringLiteral("ul {\r\n  list-style: none;\r\n  list-style-type: square;\r\n}\r\n") << none
        << QStringList{"ul"} << QString() << QString();
    QTest::newRow("list: an important type before list-style")
        << "list" << QStringLiteral("ul {\r\n  list-style-type: square !important;\r\n  list-style: none;\r\n}\r\n") << none
        << QStringList{"ul"} << QString() << QString();
    QTest::newRow("list: the type changed before list-style")
        << "list" << QStringLiteral("ul {\r\n  list-style-type: square;\r\n  /* marks */\r\n  list-style: none;\r\n}\r\n")
        << QStringList{"set cmbUL=白丸"} << QStringList{"ul"} << "ul|list-style-type: circle" << QString();
    QTest::newRow("inline: text-decoration-line before text-decoration")
        << "inline" << QStringLiteral("span {\r\n  text-decoration-line: overline;\r\n  text-decoration: underline;\r\n}\r\n")
        << none << QStringList{"span"} << QString() << QString();
    QTest::newRow("inline: the style changed after font")
        << "inline" << QStringLiteral("span {\r\n  font-style: oblique;\r\n  font: 12px /* body */ serif;\r\n}\r\n")
        << QStringList{"set cmbFontStyle=斜体(italic)"} << QStringList{"span"} << "span|font-style: italic" << QString();
}

// Reads each rule from the text before and after with the same reader and compares the two, so the
// order of declarations may change as long as no winner does.
void tst_WizardRoundTrip::cascade()
{
    QFETCH(QString, wizard);
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rules);
    QFETCH(QString, changed);
    QFETCH(QString, exact);
    m_driver->holdAs(before, 1, m_dir.filePath(QStringLiteral("style.css")));
    finish(wizard, steps);
    const QString after = m_driver->pane()->Text();
    for (const QString &selector : rules) {
        const ReadRule was = readRule(before, selector);
        const ReadRule is = readRule(after, selector);
        // A missing rule would otherwise show up only as a list of lost winners, or not at all for
        // a rule that had none before.
        QVERIFY2(is.found, qPrintable(selector));
        QHash<QString, QString> expected = was.winners;
        // For "p|font-weight: bold" the part before the bar picks the rule and the rest replaces
        // the expected winner. It must be spelled as readRule() builds it, with one space after
        // the colon. With an empty "changed" no selector matches.
        if (changed.section(u'|', 0, 0) == selector) {
            const QString decl = changed.section(u'|', 1);
            for (const QString &l : longhandsOf(decl.section(u':', 0, 0)))
                expected[l] = decl;
        }
        // Goes through the expected longhands only, so one the wizard added passes here; rows that
        // must rule this out give the exact text.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(is.winners.value(it.key()) == it.value(),
                     qPrintable(selector + u' ' + it.key() + QStringLiteral(": ") + is.winners.value(it.key())
                                + QStringLiteral(" instead of ") + it.value()));
        // The lists are compared in order, so a comment that is lost, doubled or moved to another
        // declaration fails the row.
        QCOMPARE(is.comments, was.comments);
    }
    if (!exact.isEmpty())
        QCOMPARE(after, exact);
}

// Provides main() with the application object that the windows need. As the class with Q_OBJECT is
// defined in this source file, the moc output has to be included after it.
QTEST_MAIN(tst_WizardRoundTrip)
#include "tst_wizardroundtrip.moc"

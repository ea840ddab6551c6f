/*
 * Runs the page wizard from the main window and checks what it leaves behind: the text in the
 * design pane, the undo history, the tree rebuilds, the message boxes and the preview file. A test
 * first puts text into the pane, then registers a handler for each window it expects, and only
 * then triggers the command. The handlers work the dialogs while the command runs, so their
 * results are ready for checking when the trigger returns. Main window, message recorder and
 * service wrapper are built in init and taken down in cleanup, while the wizard also reads static
 * state in mdlCSS.
 */
#include "core/common/busycursor.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/rules/pagepreview.h"
#include "core/text/texthistory.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "fakeservices.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "platform/windowregistry.h"
#include "wizards/dlgpage.h"
#include "wizards/wizardfields.h"
#include "editorfixture.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest>

using kv::dlgPage;

namespace {

// Chooses a row of a list as the author does.
void chooseRow(QDialog *d, const QString &name, const QString &row)
{
    auto *c = kvtest::child<QComboBox>(d, name);
    // A failing check in this helper returns from the helper alone. The calling handler goes on
    // with its next step, so one wrong name can lead to further failures after it.
    QVERIFY(c);
    // A person could not open a disabled list, so a row that is chosen while the list is disabled
    // counts as a failure and not as a shortcut.
    QVERIFY2(c->isEnabled(), qPrintable(name));
    const int i = c->findText(row);
    QVERIFY2(i >= 0, qPrintable(row));
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, because Qt keeps that signal for a choice made by
    // the user. It is sent by hand so that code connected to it runs as well.
    emit c->activated(i);
}

// Types into a number box (its key filter applies) or an editable list.
void typeText(QDialog *d, const QString &name, const QString &text)
{
    QWidget *w = kvtest::child<QWidget>(d, name);
    QVERIFY(w);
    // For a list the typing goes to its inner line edit. A list that is not editable has none, so
    // the pointer becomes null and the check below reports it.
    if (auto *c = qobject_cast<QComboBox *>(w))
        w = c->lineEdit();
    auto *e = qobject_cast<QLineEdit *>(w);
    QVERIFY(e);
    // The old content is removed first, so the text replaces the value shown and is not added to
    // it.
    e->selectAll();
    e->del();
    // Key clicks know no Japanese characters: those come as an input.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // insert() sends no key events, so a key filter sees just the texts made of ASCII characters
    // alone. One character of 0x80 or above sends the whole text through insert().
    if (ascii)
        QTest::keyClicks(e, text);
    else
        e->insert(text);
}

// Runs the steps: "next", "back", "click NAME", "row NAME|ROW",
// "type NAME|TEXT", "tick NAME".
void runSteps(QDialog *d, const QStringList &steps)
{
    // A step is split at its first space and then at its first bar. "row cmbBODYLincDeco(3)|上下線"
    // gives the verb "row", the name "cmbBODYLincDeco(3)" and the argument "上下線". Later spaces
    // stay in the argument, which font names with spaces need. "tick" clicks the box, so it would
    // untick one that is already checked.
    for (const QString &s : steps) {
        const QString verb = s.section(u' ', 0, 0);
        const QString rest = s.section(u' ', 1);
        const QString name = rest.section(u'|', 0, 0);
        const QString arg = rest.section(u'|', 1);
        if (verb == QLatin1String("next"))
            kvtest::clickButton(d, "cmdNext");
        else if (verb == QLatin1String("back"))
            kvtest::clickButton(d, "cmdBack");
        else if (verb == QLatin1String("click"))
            kvtest::clickButton(d, name);
        else if (verb == QLatin1String("row"))
            chooseRow(d, name, arg);
        else if (verb == QLatin1String("type"))
            typeText(d, name, arg);
        else if (verb == QLatin1String("tick"))
            kvtest::child<QCheckBox>(d, name)->click();
        else
            QFAIL(qPrintable("unknown step " + s));
    }
}

// Pages 1 to 4 and "O K".
int finish(QDialog *d)
{
    // The same button moves forward on pages 1 to 3 and accepts on page 4. The loop therefore
    // stops at page 4 and the last click is made separately. Called on page 3, it clicks once to
    // move and once to accept. The result of that last click is what the window handlers return.
    auto *w = qobject_cast<dlgPage *>(d);
    while (w->PageState() < 4)
        kvtest::clickButton(d, "cmdNext");
    return kvtest::clickButton(d, "cmdNext");
}

// Reads the value text beside a button, for example "red" for a colour. The name must belong to a
// ValueLabel of this dialog, because the pointer is used at once.
QString label(QDialog *d, const QString &name)
{
    return kvtest::child<kv::ValueLabel>(d, name)->Caption();
}

} // namespace

// Each data row is a full run of its own: Qt Test calls init before it and cleanup after it, so no
// row sees the window or the text of the row before. Functions ending in _data supply the rows of
// the test with the same name.
class tst_DlgPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromMenu_data();
    void fromMenu();
    void fromToolbarAndTree_data();
    void fromToolbarAndTree();
    void cancelAndCloseBox_data();
    void cancelAndCloseBox();
    void untouchedFinish_data();
    void untouchedFinish();
    void valuesShown();
    void pagesAndEnabling();
    void pickers();
    void preview();
    void previewFailureKeepsPage();
    void keysOnEveryPage_data();
    void keysOnEveryPage();

private:
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    // The declaration order matters if cleanup has not run: members are destroyed from the last to
    // the first, so the service wrapper goes before the main window it was built from, and the
    // message recorder goes last.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
    std::unique_ptr<kvtest::FakeServices> m_fake;
    // Calls of SetCssView since the last reset, counted by the hook set in init. Tests set it to
    // zero after their setup, because preparing the text can rebuild the tree too.
    int m_views = 0;
};

void tst_DlgPage::init()
{
    kvtest::resetSharedState();
    // These values are static and outlive a dialog, so they are emptied to keep one test's wizard
    // from starting with the values of another.
    dlgPage::members() = {};
    kv::dlgSplash::Interval = 0;
    // The recorder exists before the main window starts, so boxes shown during the start are
    // caught too. They are dropped again by the clear() below, and the later counts cover the test
    // alone.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_boxes->clear();
    m_views = 0;
    m_fake = std::make_unique<kvtest::FakeServices>(*m_main);
    // Counts the call and then passes it on to the wrapped service. Without the second step the
    // tree would not be rebuilt and the tests that click its nodes would find old content.
    m_fake->on.SetCssView = [this] {
        ++m_views;
        m_fake->inner().SetCssView();
    };
}

void tst_DlgPage::cleanup()
{
    // The wrapper refers to the main window and has to go first. The message recorder stays until
    // the window is gone, so it still covers anything shown while closing.
    m_fake.reset();
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

void tst_DlgPage::fromMenu_data()
{
    // 0 is an HTML page whose rules sit in a style element, 1 is a plain style sheet, and -1 is a
    // style sheet whose text is replaced after the tree was built.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");

    QTest::newRow("html without rules: a text colour from the picker")
        << 0 << kvtest::stylePage(QString()) << QStringList{"click cmdBodyFontColor"}
        << kvtest::stylePage("body {\r\n    color : #FF0000 ;\r\n}\r\n");
    // Index 3 is a:hover, 0 is a:link and 1 is a:visited. The existing a:hover rule is rewritten
    // in place and its colour keeps "!important". The two missing rules are appended as a:link,
    // then a:visited, so their order follows the index and not the order of the clicks.
    QTest::newRow("style sheet: existing and missing rules, link order")
        << 1 << QStringLiteral("a:hover { color : red !important ; font-weight : bold }\r\n")
        << QStringList{"next", "next", "click cmdBODYLink(0)", "row cmbBODYLincDeco(3)|上下線",
                       "row cmbBODYLincDeco(1)|装飾なし"}
        << QStringLiteral("a:hover {\r\n    color : red !important ;\r\n    text-decoration : overline underline ;\r\n"
                          "    font-weight : bold ;\r\n}\r\n\r\na:link {\r\n    color : #FF0000 ;\r\n}\r\n"
                          "a:visited {\r\n    text-decoration : none ;\r\n}");
    // "BODY" is found although the wizard writes "body". The new colour takes over the
    // "!important" of the old one, "large" gives way to 12pt, and margin, which the wizard has no
    // control for, moves behind its own lines. The p rule is outside its selectors and stays as
    // typed. Both number boxes use pt when no unit is chosen.
    QTest::newRow("body: priorities kept, foreign lines kept, font and size")
        << 0
        << kvtest::stylePage("BODY { margin : 0 ; color : blue !important ; font-size : large ; }\r\n"
                             "p { color : red ; }\r\n")
        << QStringList{"click cmdBodyFontColor", "type cmbBODYFontFamily|ＭＳ 明朝 と類似フォント",
                       "row cmbBDFontSizeKeyWord|[数値]", "type txtBODYFontSize|12", "tick CheckLineHeight",
                       "type txtBODYLineHeight|1.5"}
        << kvtest::stylePage("body {\r\n    color : #FF0000 !important ;\r\n"
                             "    font-family : \"ＭＳ Ｐ明朝\",\"平成明朝\",serif ;\r\n    font-size : 12pt ;\r\n"
                             "    line-height : 1.5pt ;\r\n    margin : 0 ;\r\n}\r\np { color : red ; }\r\n");
    // The values survive word for word, but the lines come out in the wizard's own order: colour,
    // font size, line height, although the input has them the other way round.
    QTest::newRow("values it cannot show go back as read")
        << 1
        << QStringLiteral("body { line-height : normal ; font-size : 2rem ; color : foo ; }\r\n"
                          "a { text-decoration : line-through ; }\r\n")
        << QStringList()
        << QStringLiteral("body {\r\n    color : foo ;\r\n    font-size : 2rem ;\r\n    line-height : normal ;\r\n}\r\n"
                          "a {\r\n    text-decoration : line-through ;\r\n}\r\n");
    // A number without a unit is a valid line height with its own meaning, so no pt may be added
    // here. The earlier row gets "1.5pt" because its line height is newly typed.
    QTest::newRow("bare line height stays bare")
        << 1 << QStringLiteral("body { line-height : 1.5 }") << QStringList()
        << QStringLiteral("body {\r\n    line-height : 1.5 ;\r\n}");
    // a:visited held nothing but the cleared colour, so the whole rule goes and only its line
    // break remains at the start of the text. a:active still has font-weight and is written again
    // without the colour.
    QTest::newRow("emptied rule deleted, rule with foreign declarations rewritten")
        << 1
        << QStringLiteral("a:visited { color : red ; }\r\na:active { color : red ; font-weight : bold ; }\r\n")
        << QStringList{"next", "next", "click cmdBODYLinkClear(1)", "click cmdBODYLinkClear(2)"}
        << QStringLiteral("\r\na:active {\r\n    font-weight : bold ;\r\n}\r\n");
    // With "repeat" the position is shown but cannot be edited. After the change to no-repeat the
    // stored "left top" is written out, so the wizard must not drop it while the controls are
    // disabled. The scroll row turns "scroll" into "fixed".
    QTest::newRow("background: a position shown under repeat is kept once a row allows it")
        << 1
        << QStringLiteral("body { background-image : url(bg.gif) ; background-repeat : repeat ;"
                          " background-position : left top ; background-attachment : scroll ; }")
        << QStringList{"next", "row cmbBODYBGRepeat|繰り返しなし", "row cmbBODYBGScrool|スクロールしない"}
        << QStringLiteral("body {\r\n    background-image : url(bg.gif) ;\r\n    background-attachment : fixed ;\r\n"
                          "    background-repeat : no-repeat ;\r\n    background-position : left top ;\r\n}");
    // Repeat and position mean nothing without an image, so clearing the image takes them away
    // too, and the colour is all that is left.
    QTest::newRow("background cleared: none of its four lines")
        << 1
        << QStringLiteral("body { background-image : url(bg.gif) ; background-repeat : repeat-x ;"
                          " background-position : left top ; color : red ; }")
        << QStringList{"next", "click cmdBackPicClear"}
        << QStringLiteral("body {\r\n    color : red ;\r\n}");
    // The tree was built from "red" and the pane holds "green" when the wizard opens. Getting
    // green back shows that the values are read from the text and not from the older tree.
    QTest::newRow("typed after the last rebuild: fresh values")
        << -1 << QStringLiteral("body { color : red ; }") << QStringList()
        << QStringLiteral("body {\r\n    color : green ;\r\n}");
}

void tst_DlgPage::fromMenu()
{
    QFETCH(int, kind);
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    // Holds what the pane contains right before the wizard opens, which is what one undo has to
    // bring back. It differs from the row's text when kind is -1.
    QString text = before;
    if (kind == 0) {
        kvtest::holdPage(m_main.get(), before);
    } else {
        pane()->setText(before);
        mdlCSS::DocKind = 1;
        m_main->MarkSaved();
        m_main->mnuStyleview->trigger();
        if (kind < 0) {
            // Typed after the tree was built: the wizard reads the new text.
            text = QStringLiteral("body { color : green ; }");
            pane()->setText(text);
        }
    }
    // Taken after the setup, so the difference at the end is the work of the wizard alone.
    const int states = mdlCSS::TextHistory->Count();
    m_views = 0;

    QList<QWidget *> pickerParents;
    // Handles each colour picker the steps open. It clicks the first swatch and accepts, which is
    // where the #FF0000 in the expected texts comes from. It notes the parent so that the picker
    // can be shown to belong to the wizard.
    kvtest::WindowScript picker("dlg216Color", [&](QDialog *p) {
        pickerParents << p->parentWidget();
        auto *cell = kvtest::child<kv::ColorSwatch>(p, "picColor(0)");
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        return kvtest::pressOk(p);
    });
    QDialog *wizard = nullptr;
    // The window is kept as an address for the comparison with the pickers' parents after the run.
    kvtest::WindowScript script("dlgPage", [&](QDialog *d) {
        wizard = d;
        runSteps(d, steps);
        return finish(d);
    });
    m_main->mnuPage->trigger();
    QCOMPARE(script.count(), 1);
    // The whole text is compared, so a change of spacing or line breaks outside the edited rules
    // fails as well.
    QCOMPARE(pane()->Text(), after);
    for (QWidget *p : pickerParents)
        QCOMPARE(p, wizard);
    // A finished wizard rebuilds the tree twice, a cancelled one once, as cancelAndCloseBox
    // checks.
    QCOMPARE(m_views, 2);
    QCOMPARE(m_boxes->count(), 0);
    QVERIFY(!kv::BusyCursorShown());
    QCOMPARE(pane()->SelLength(), 0);
    // However many rules were changed, added or deleted, the finish is a single undo step, and
    // undoing it restores the earlier text in full.
    QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), text);
}

void tst_DlgPage::fromToolbarAndTree_data()
{
    QTest::addColumn<QString>("entry");
    // The rows differ in the way the wizard is opened and share one expected result. The node
    // clicked in the tree does not narrow the wizard to that selector.
    QTest::newRow("toolbar Page") << "toolbar";
    QTest::newRow("tree body") << "body";
    QTest::newRow("tree a:hover") << "a:hover";
}

void tst_DlgPage::fromToolbarAndTree()
{
    QFETCH(QString, entry);
    const QString before = kvtest::stylePage("body { color : red ; }\r\na:hover { color : blue ; }\r\n");
    kvtest::holdPage(m_main.get(), before);
    QString shown;
    kvtest::WindowScript script("dlgPage", [&](QDialog *d) {
        // Reads the body colour and the a:hover colour before anything is changed, to show that
        // both rules were loaded whichever way the wizard was opened.
        shown = label(d, "lblBODYFontColor") + ";" + label(d, "lblBODYLink(3)");
        kvtest::clickButton(d, "cmdBODYFontColorClear");
        return finish(d);
    });
    if (entry == QLatin1String("toolbar")) {
        m_main->Toolbar2ButtonByKey("Page")->trigger();
    } else {
        kv::CssTreeView *tree = m_main->StyleTree();
        kvtest::clickNode(m_main.get(), kvtest::findNode(tree, kv::CssTreeView::Selector, entry));
        tree->mnuWizard->trigger();
    }
    QCOMPARE(script.count(), 1);
    QCOMPARE(shown, QStringLiteral("red;blue"));
    // The body rule had just its colour, so clearing it deletes the rule and leaves the line
    // break. a:hover keeps its value and is rewritten in the wizard's layout.
    QCOMPARE(pane()->Text(), kvtest::stylePage("\r\na:hover {\r\n    color : blue ;\r\n}\r\n"));
    QCOMPARE(m_boxes->count(), 0);
}

void tst_DlgPage::cancelAndCloseBox_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

// Nothing written, but the tree is rebuilt once and the caret goes to the start.
void tst_DlgPage::cancelAndCloseBox()
{
    QFETCH(bool, closeBox);
    const QString before = kvtest::stylePage("body { color : red ; }\r\n");
    kvtest::holdPage(m_main.get(), before);
    // The caret is moved away from the start, otherwise the check for position 0 at the end would
    // pass without the wizard doing anything.
    pane()->setSelStart(40);
    const int states = mdlCSS::TextHistory->Count();
    m_views = 0;
    kvtest::WindowScript script("dlgPage", [&](QDialog *d) {
        // The colour is cleared and all pages are visited before leaving, so there is a real
        // change that must not reach the text.
        runSteps(d, {"click cmdBODYFontColorClear", "next", "next", "next"});
        if (closeBox) {
            d->close();
            // close() gives no button result, so the handler returns the dialog's own result code.
            return int(d->result());
        }
        return kvtest::clickButton(d, "CancelButton");
    });
    m_main->mnuPage->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(pane()->Text(), before);
    QCOMPARE(mdlCSS::TextHistory->Count(), states);
    QCOMPARE(m_views, 1);
    QCOMPARE(pane()->SelStart(), 0);
    QVERIFY(!kv::BusyCursorShown());
}

void tst_DlgPage::untouchedFinish_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("firstKeeps"); // the first finish leaves the text as it was

    // The body, a:link and a:hover rules are among those the wizard handles, and they are not in
    // its layout, so the first finish rewrites them. The comment and the .note rule are there as
    // neighbours that have no controls.
    QTest::newRow("page as saved by hand: rules rewritten once")
        << 0
        << kvtest::stylePage("/* base */\r\nbody{color:#333;margin:0;font-family:\"Hiragino Kaku Gothic ProN\",Meiryo,sans-serif}\r\n"
                             "a:link{color:#0066cc}\r\na:hover{color:#f60;text-decoration:underline}\r\n"
                             ".note{font-size:90%}\r\n")
        << false;
    // The body rule is already in the layout the wizard writes, so writing it again gives the same
    // characters. The p rule is left alone although its layout differs.
    QTest::newRow("page written by the wizard before")
        << 0 << kvtest::stylePage("body {\r\n    color : #333333 ;\r\n}\r\np { margin : 0 ; }\r\n") << true;
    QTest::newRow("page with an empty style element") << 0 << kvtest::stylePage(QString()) << true;
    QTest::newRow("page without a style element")
        << 0 << kvtest::htmlPage(QString(), QStringLiteral("<p>本文です。</p>\r\n")) << true;
    QTest::newRow("style sheet with one body rule") << 1 << QStringLiteral("body { color : red ; }") << false;
    // None of these selectors is one the wizard edits. The at-rule, the custom property, the
    // layered background and calc() must pass through unchanged.
    QTest::newRow("style sheet of a site, no page rules")
        << 1
        << QStringLiteral("@charset \"Shift_JIS\";\r\n:root { --main : #333 ; }\r\n/* header */\r\n"
                          "#header { background : url(img/head.png) no-repeat, #fff ; }\r\n"
                          ".box { width : calc(100% - 2em) ; }\r\n")
        << true;
}

// A finish with nothing changed adds nothing (no empty line where a rule
// would go, no style element); a second one changes nothing at all, and a
// finish that leaves the text as it was neither marks it modified nor adds
// an undo step.
void tst_DlgPage::untouchedFinish()
{
    QFETCH(int, kind);
    QFETCH(QString, before);
    QFETCH(bool, firstKeeps);
    if (kind == 0) {
        kvtest::holdPage(m_main.get(), before);
    } else {
        pane()->setText(before);
        mdlCSS::DocKind = 1;
        m_main->MarkSaved();
        m_main->mnuStyleview->trigger();
    }
    // One handler serves both runs, which is why its count is 2 at the end.
    kvtest::WindowScript script("dlgPage", [](QDialog *d) { return finish(d); });
    const int states = mdlCSS::TextHistory->Count();
    m_main->mnuPage->trigger();
    const QString first = pane()->Text();
    if (firstKeeps) {
        QCOMPARE(first, before);
        QCOMPARE(m_main->DocModified, 0);
        QCOMPARE(mdlCSS::TextHistory->Count(), states);
    } else {
        QVERIFY(first != before);
        // The number of empty lines must stay the same. A rule the wizard looked for and did not
        // find must not leave a gap behind.
        QCOMPARE(first.count(QStringLiteral("\r\n\r\n")), before.count(QStringLiteral("\r\n\r\n")));
    }
    // Clears the modified mark left by a first finish that rewrote rules, so the check below
    // speaks for the second finish alone.
    m_main->MarkSaved();
    const int afterFirst = mdlCSS::TextHistory->Count();
    m_main->mnuPage->trigger();
    QCOMPARE(script.count(), 2);
    QCOMPARE(pane()->Text().toUtf8(), first.toUtf8());
    QCOMPARE(m_main->DocModified, 0);
    QCOMPARE(mdlCSS::TextHistory->Count(), afterFirst);
    QCOMPARE(m_boxes->count(), 0);
}

// What the controls show of the values read.
void tst_DlgPage::valuesShown()
{
    // Mixes values the controls can show with values they cannot: "bogus" is no colour, and
    // line-through has no row in the decoration list.
    kvtest::holdPage(m_main.get(),
                     kvtest::stylePage("body { font-size : 12px ; line-height : 1.5 ; color : #00FF00 ;"
                                       " background-image : url(a.gif) ; background-repeat : repeat ;"
                                       " background-position : right ; }\r\n"
                                       "a { text-decoration : Underline Overline ; color : bogus ; }\r\n"
                                       "a:link { text-decoration : line-through ; }\r\n"));
    QStringList seen;
    kvtest::WindowScript script("dlgPage", [&](QDialog *d) {
        auto *w = qobject_cast<dlgPage *>(d);
        seen << d->windowTitle() << kvtest::child<QLabel>(d, "lblPageCount")->text();
        // 12px is split over three controls: the list says "[数値]", the box has 12 and the unit
        // list has pixels. The number box is enabled because a number is in use.
        seen << w->fontSize->combo->currentText() << w->fontSizeNumber->txtNumber->text()
             << w->fontSizeNumber->cmbUnit->currentText()
             << QString::number(w->fontSizeNumber->txtNumber->isEnabled());
        // A line height without a unit is checked and shows 1.5, while its unit list is empty. The
        // brackets make the empty text visible in the result as "[]".
        seen << QString::number(w->lineHeight->check->isChecked()) << w->lineHeight->txtNumber->text()
             << "[" + w->lineHeight->cmbUnit->currentText() + "]";
        // Written in base 16 without leading zeros, so #00FF00 appears as "ff00".
        seen << QString::number(w->fontColor->swatch->color(), 16);
        // "Underline Overline" selects the row for both lines although case and order differ from
        // what the wizard writes. line-through falls back to "(指定なし)", yet finishing keeps it, as
        // a row of fromMenu shows.
        seen << w->linkDeco[4]->combo->currentText() << w->linkDeco[0]->combo->currentText();
        // An unknown colour leaves the swatch without a colour, while the label still shows the
        // word that was read.
        seen << QString::number(w->link[5]->swatch->color() == kv::NoColorValue) << label(d, "lblBODYLink(5)");
        seen << w->backRepeat->combo->currentText() << label(d, "lblBackImagePos")
             << QString::number(w->backPosition->cmdPick->isEnabled());
        // "横方向のみ繰り返す" enables the buttons and keeps the position shown.
        runSteps(d, {"next", "row cmbBODYBGRepeat|横方向のみ繰り返す"});
        seen << label(d, "lblBackImagePos") << QString::number(w->backPosition->cmdPick->isEnabled());
        return kvtest::clickButton(d, "CancelButton");
    });
    m_main->mnuPage->trigger();
    QCOMPARE(seen, (QStringList{"[全般] ウィザード", "1/4", "[数値]", "12", "ピクセル", "1", "1", "1.5", "[]",
                                "ff00", "上下線", "(指定なし)", "1", "bogus", "全体に繰り返す", "right", "0",
                                "right", "1"}));
}

void tst_DlgPage::pagesAndEnabling()
{
    kvtest::holdPage(m_main.get(), kvtest::stylePage("body { font-size : large ; line-height : normal ; }\r\n"));
    QStringList seen;
    kvtest::WindowScript script("dlgPage", [&](QDialog *d) {
        auto *w = qobject_cast<dlgPage *>(d);
        auto *count = kvtest::child<QLabel>(d, "lblPageCount");
        auto *next = kvtest::child<QPushButton>(d, "cmdNext");
        auto *back = kvtest::child<QPushButton>(d, "cmdBack");
        // Records page counter, caption of the forward button and whether going back is possible,
        // so the first page gives "1/4 次へ >> 0" and the last "4/4 O K 1".
        auto state = [&] {
            seen << count->text() + " " + next->text() + " " + QString::number(back->isEnabled());
        };
        state();
        // Keyword size and a line height without a number: boxes disabled.
        seen << w->fontSize->combo->currentText() + " " + QString::number(w->fontSizeNumber->txtNumber->isEnabled())
                    + " " + w->fontSizeNumber->cmbUnit->currentText();
        seen << QString::number(w->lineHeight->check->isChecked()) + " "
                    + QString::number(w->lineHeight->txtNumber->isEnabled());
        // Digits, "." only, spin 0..99.
        runSteps(d, {"row cmbBDFontSizeKeyWord|[数値]", "type txtBODYFontSize|1a2.-5"});
        // From "1a2.-5" the letter and the minus sign are refused, which leaves "12.5".
        seen << w->fontSizeNumber->txtNumber->text();
        w->fontSizeNumber->txtNumber->setText("99");
        // 99 is the upper end of the range, so the Up key must leave it there.
        QTest::keyClick(w->fontSizeNumber->txtNumber, Qt::Key_Up);
        seen << w->fontSizeNumber->txtNumber->text();
        kvtest::clickButton(d, "cmdNext");
        state();
        // No image: repeat, scroll and position disabled; the URL chooser enables them.
        seen << QString::number(w->backRepeat->combo->isEnabled()) + QString::number(w->backPosition->cmdPick->isEnabled());
        // Changing the caption is enough to enable the dependent controls. They follow the value
        // shown and not the chooser window, so the two flags go from "00" to "11".
        w->backPicture->label->setCaption("url(\"x.gif\")");
        seen << QString::number(w->backRepeat->combo->isEnabled()) + QString::number(w->backPosition->cmdPick->isEnabled());
        kvtest::clickButton(d, "cmdNext");
        state();
        seen << QString::number(w->Page(3)->findChild<QGroupBox *>("FrameOnMouse") != nullptr);
        kvtest::clickButton(d, "cmdNext");
        state();
        // Leaving page 4 has to give the button its forward caption back, otherwise page 3 would
        // offer "O K".
        kvtest::clickButton(d, "cmdBack");
        state();
        kvtest::clickButton(d, "cmdBack");
        kvtest::clickButton(d, "cmdBack");
        state();
        return kvtest::clickButton(d, "CancelButton");
    });
    m_main->mnuPage->trigger();
    QCOMPARE(seen, (QStringList{"1/4 次へ >> 0", "やや大きめ 0 ポイント", "0 0", "12.5", "99",
                                "2/4 次へ >> 1", "00", "11", "3/4 次へ >> 1", "1", "4/4 O K 1",
                                "3/4 次へ >> 1", "1/4 次へ >> 0"}));
}

// The URL chooser and the two-value editor as the author uses them, and
// the codes each button stores.
void tst_DlgPage::pickers()
{
    pane()->setText(QStringLiteral("p { }"));
    mdlCSS::DocKind = 1;
    m_main->MarkSaved();
    m_main->mnuStyleview->trigger();
    // Collects the static codes that tell a chooser which value it edits, read while that chooser
    // is open. They are gathered in the order of opening, so the list also proves the order.
    QList<int> targets;
    kvtest::WindowScript url("dlgImgUrl", [&](QDialog *p) {
        targets << mdlCSS::ImgUrlTarget;
        auto *t = kvtest::child<QLineEdit>(p, "txtURL");
        t->setText("img/bg.png");
        return kvtest::pressOk(p);
    });
    kvtest::WindowScript two("dlg2Values", [&](QDialog *p) {
        targets << mdlCSS::TwoValueTarget << mdlCSS::TwoValueMode;
        // Picks the right edge for the first of the two values and leaves the second as it is.
        chooseRow(p, "cmbKW(0)", QStringLiteral("右端"));
        return kvtest::pressOk(p);
    });
    kvtest::WindowScript color("dlg216Color", [&](QDialog *p) {
        // Cancelling leaves the colours unset, so no colour line appears in the written rule.
        targets << mdlCSS::ColorTarget;
        return kvtest::clickButton(p, "CancelButton");
    });
    kvtest::WindowScript script("dlgPage", [&](QDialog *d) {
        runSteps(d, {"next", "click cmdBODYBackColor", "click cmdBODYBackPicture", "click cmdBackImagePos"});
        // "(指定なし)" opens nothing; "縦方向のみ繰り返す" mode 1.
        runSteps(d, {"row cmbBODYBGRepeat|縦方向のみ繰り返す", "click cmdBackImagePos"});
        runSteps(d, {"next"});
        // The link buttons store their index plus 2: button 0 gives 2 and button 5 gives 7.
        for (int i = 0; i < 6; ++i)
            runSteps(d, {"click " + kv::ControlArrayName("cmdBODYLink", i)});
        return finish(d);
    });
    m_main->mnuPage->trigger();
    // In order of opening: 0 for the background colour, 2 for the image, target 0 with mode 1 for
    // the position, then 2 to 7 for the links. The first click on the position button adds
    // nothing.
    QCOMPARE(targets, (QList<int>{0, 2, 0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(two.count(), 1);
    const QString text = pane()->Text();
    // The missing body rule is added after the text that was there, and the address gets quotes.
    // The comparison ends after "right", so it does not depend on what is written for the second
    // position value.
    QVERIFY2(text.startsWith("p { }\r\nbody {\r\n    background-image : url(\"img/bg.png\") ;\r\n"
                             "    background-repeat : repeat-y ;\r\n    background-position : right"),
             qPrintable(text));
}

// The preview page as the author's browser gets it, around the body rule.
static QString previewPage(const QString &bodyRule)
{
    // The frame is fixed and just the BODY rule changes between calls. The link samples have the
    // default colours, blue and for the visited link purple, so this text fits a document without
    // link rules.
    return QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>プレビュー</TITLE>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
                          "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
                          "<STYLE TYPE=\"text/css\">\r\n<!--\r\n\r\n"
                          "SPAN.A1 { color : #0000FF; text-decoration : underline; }\r\n\r\n"
                          "SPAN.A2 { color : #0000FF; text-decoration : underline; }\r\n\r\n"
                          "SPAN.A3 { color : #800080; text-decoration : underline; }\r\n\r\n"
                          "SPAN.A4 { color : #0000FF; text-decoration : underline; }\r\n\r\n"
                          "SPAN.A5 { color : #0000FF; text-decoration : underline; }\r\n\r\n")
           + bodyRule
           + QStringLiteral("\r\n"
                            "-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n"
                            "<P>\r\n[ページ全般]のプレビュー画面です。<BR>\r\n"
                            "２バイト文字 : あいうえおかきくけこ安伊宇江於<BR>\r\n"
                            "Alphabet : ABCDEFGHIJKLMN opqrstuvwxyz<BR>\r\n"
                            "Number : 1234567890<BR>\r\n</P>\r\n\r\n"
                            "<P>\r\n<SPAN CLASS=\"A1\">リンク全般のサンプルです</SPAN><BR><BR>\r\n"
                            "<SPAN CLASS=\"A2\">未参照リンクのサンプルです</SPAN><BR><BR>\r\n"
                            "<SPAN CLASS=\"A3\">既参照リンクのサンプルです</SPAN><BR><BR>\r\n"
                            "<SPAN CLASS=\"A4\">アクティブ状態のサンプルです</SPAN><BR><BR>\r\n"
                            "<SPAN CLASS=\"A5\">オンマウス状態のサンプルです</SPAN><BR>\r\n</P>\r\n\r\n"
                            "<P>\r\n注: 色に関する値が指定されていない場合は Internet Explorer "
                            "の初期値を適用していますので、御利用の環境とは異なることがあります。ご了承下さい。\r\n"
                            "</P>\r\n\r\n</BODY>\r\n</HTML>\r\n");
}

void tst_DlgPage::preview()
{
    const QString folder = mdlCSS::UserDataFolder;
    QVERIFY(!folder.isEmpty());
    const QString path = folder + "/preview.html";
    // A file left by an earlier run could otherwise be taken for the one this test expects.
    QFile::remove(path);
    QTemporaryDir site;
    QVERIFY(site.isValid());
    kvtest::holdPage(m_main.get(), kvtest::stylePage("body { background-image : url(../img/Back.PNG) ;"
                                                     " color : #333333 ; }\r\n"));
    // The relative address starts from the document's folder: css/a.html with ../img/Back.PNG
    // leads to img/Back.PNG under the temporary folder. The image need not exist, because the test
    // compares the address and not the picture.
    mdlCSS::CurrentFilePath = site.path() + "/css/a.html";
    QByteArray first, second;
    bool loaded = false;
    bool scriptOff = false;
    QString title;
    QUrl shown;
    kvtest::WindowScript script("dlgPage", [&](QDialog *d) {
        auto *w = qobject_cast<dlgPage *>(d);
        runSteps(d, {"next", "next", "next"});
        // Without a browser view the handler cancels, so the command returns and the empty file
        // content fails the comparison below. Going on would use a null pointer.
        if (!w->WebBrowser1)
            return kvtest::clickButton(d, "CancelButton");
        QSignalSpy spy(w->WebBrowser1, &QWebEngineView::loadFinished);
        // The file is read before waiting for the view, so it has to be complete as soon as page 4
        // is shown.
        first = kvtest::readFile(path);
        // Both parts are needed: the signal must arrive within 20 seconds, and its argument must
        // say that the load succeeded.
        loaded = spy.wait(20000) && spy.first().first().toBool();
        shown = w->WebBrowser1->url();
        title = w->WebBrowser1->title();
        scriptOff = !w->WebBrowser1->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
        // Back, change, forward: rewritten from the new values.
        runSteps(d, {"back", "back", "back", "click cmdBODYFontColorClear", "next", "next", "next"});
        second = kvtest::readFile(path);
        return kvtest::clickButton(d, "CancelButton");
    });
    m_main->mnuPage->trigger();
    QCOMPARE(script.count(), 1);
    // The image by its file address from the document's folder, letter case kept.
    const QString image = "    background-image : url(\"file://" + site.path() + "/img/Back.PNG\") ;\r\n";
    const QString expected = previewPage("BODY {\r\n    color : #333333 ;\r\n" + image + "}");
    // Bytes are compared and not text, so a wrong encoding of the Japanese sample lines fails too.
    QCOMPARE(first, kv::EncodeText(expected, 0).bytes);
    // After the colour is cleared the rule keeps just its image line, which shows that page 4 is
    // built anew each time it is entered.
    QCOMPARE(second, kv::EncodeText(previewPage("BODY {\r\n" + image + "}"), 0).bytes);
    QCOMPARE(shown, QUrl::fromLocalFile(path));
    QVERIFY(loaded);
    QVERIFY(scriptOff);
    QCOMPARE(title, QStringLiteral("プレビュー"));
    QCOMPARE(m_boxes->count(), 0);
}

void tst_DlgPage::previewFailureKeepsPage()
{
    kvtest::holdPage(m_main.get(), kvtest::stylePage(QString()));
    QTemporaryDir home;
    // The folder is never created, so the preview file cannot be written there.
    mdlCSS::UserDataFolder = home.path() + "/none";
    int page = 0;
    kvtest::WindowScript script("dlgPage", [&](QDialog *d) {
        runSteps(d, {"next", "next", "next"});
        page = qobject_cast<dlgPage *>(d)->PageState();
        return kvtest::clickButton(d, "CancelButton");
    });
    m_main->mnuPage->trigger();
    // The failure is reported in one box and the wizard still arrives at page 4, where it can be
    // cancelled as usual.
    QCOMPARE(page, 4);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("エラー情報"));
    QVERIFY(m_boxes->last().text.contains("dlgPage.SetPreview"));
}

void tst_DlgPage::keysOnEveryPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("after"); // the page shown; 0 closed by Cancel, -1 finished
    for (int page = 1; page <= 4; ++page) {
        QTest::addRow("Esc on page %d", page) << page << int(Qt::Key_Escape) << 0;
        // Enter moves one page forward, so page 2 expects 3, and on page 4 it finishes, which is
        // recorded as -1.
        QTest::addRow("Enter on page %d", page) << page << int(Qt::Key_Return) << (page < 4 ? page + 1 : -1);
    }
}

// The keys reach the wizard on every page: the sample page of page 4 takes
// no focus, neither on entering nor by a click into it, and the window is
// the one that was opened (not made again for the sample).
void tst_DlgPage::keysOnEveryPage()
{
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(int, after);
    const QString before = kvtest::stylePage("body { color : red ; }\r\n");
    kvtest::holdPage(m_main.get(), before);
    // No row expects -2, so the test fails if the handler never gets as far as setting a result.
    int shown = -2;
    bool focusInSample = false;
    bool sameWindow = false;
    bool sampleLoaded = true;
    bool active = false;
    kvtest::WindowScript script("dlgPage", [&](QDialog *d) {
        auto *w = qobject_cast<dlgPage *>(d);
        d->activateWindow();
        // Focus can be judged only in the active window, so the result is recorded here and
        // checked after the run.
        active = QTest::qWaitFor([d] { return QApplication::activeWindow() == d; });
        const WId id = d->winId();
        QWindow *handle = d->windowHandle();
        // Gives the wizard a change to write, so the text at the end tells a finish from a cancel.
        kvtest::clickButton(d, "cmdBODYFontColorClear");
        QSignalSpy loaded(w->WebBrowser1, &QWebEngineView::loadFinished);
        while (w->PageState() < page) {
            // Results of earlier loads are dropped before each click, so what the spy holds after
            // the loop belongs to the last page change.
            loaded.clear();
            kvtest::clickButton(d, "cmdNext");
        }
        // The focus may sit on the view or on a widget inside it, and both count as the sample
        // having taken it.
        auto inSample = [w] {
            QWidget *f = QApplication::focusWidget();
            return f && (f == w->WebBrowser1 || w->WebBrowser1->isAncestorOf(f));
        };
        if (page == 4) {
            // The load may have ended during the click already. Waiting without looking first
            // would then run into the time limit.
            sampleLoaded = !loaded.isEmpty() || loaded.wait(20000);
            focusInSample = inSample();
            // The view can hand its input to an inner widget. The click goes there when one is
            // set, as a real click into the sample would.
            QWidget *target = w->WebBrowser1->focusProxy() ? w->WebBrowser1->focusProxy() : w->WebBrowser1;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
            focusInSample = focusInSample || inSample();
        }
        // Compared before the key is sent, because the key may close the dialog.
        sameWindow = d->winId() == id && d->windowHandle() == handle;
        QWidget *f = QApplication::focusWidget();
        // The key goes to the widget that has the focus, as from a real keyboard, and to the
        // dialog itself if none has it.
        QTest::keyClick(f ? f : d, Qt::Key(key));
        QTest::qWait(100);
        // A dialog that is still open has moved to another page. It is cancelled after the page is
        // noted, so that the command can return.
        if (d->isVisible()) {
            shown = w->PageState();
            return kvtest::clickButton(d, "CancelButton");
        }
        shown = d->result() == QDialog::Accepted ? -1 : 0;
        return d->result();
    });
    m_main->mnuPage->trigger();
    QCOMPARE(script.count(), 1);
    QVERIFY(active);
    QVERIFY(sampleLoaded);
    QVERIFY(!focusInSample);
    QVERIFY(sameWindow);
    QCOMPARE(shown, after);
    // The text may differ from the start just when the wizard was finished. Escape, and Enter on
    // pages 1 to 3 followed by Cancel, must leave it as it was.
    QCOMPARE(pane()->Text() == before, after != -1);
}

// The generated moc code is included below because the class with Q_OBJECT is declared in this
// source and not in a header. It has to follow the class declaration.
QTEST_MAIN(tst_DlgPage)
#include "tst_dlgpage.moc"

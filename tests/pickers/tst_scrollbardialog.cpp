/*
 * Drives the scroll bar colour dialog through a running main window and judges it by what reaches
 * the page. A test loads text, registers a WindowScript that plays the author inside the dialog,
 * then triggers the menu command or the style tree's wizard command. The script must exist before
 * the trigger, because the trigger comes back only after the dialog has closed. The checks that
 * follow compare the pane text, the undo history, the message boxes and the number of view
 * rebuilds. Both the dialog's members and the mdlCSS globals outlive a window, so init and cleanup
 * reset shared state around each run.
 */
#include "core/common/busycursor.h"
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "fakeservices.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "pickers/dlgscrollbar.h"
#include "platform/windowregistry.h"
#include "editorfixture.h"
#include "testsupport.h"

#include <QPushButton>
#include <QtTest>

using kv::dlgScrollBar;

namespace {

// Joins the captions in row order, so one string compares every row at once. A row without a
// colour leaves an empty part: ";#CCCCCC;red;;;;" means rows 1 and 2 are set and the other five
// are empty.
QString rows(dlgScrollBar *d)
{
    QStringList l;
    for (auto *c : d->lblColor)
        l << c->Caption();
    return l.join(u';');
}

// The click opens the colour picker, so the calling test must already have a script alive for
// "dlg216Color".
void pickRow(QDialog *d, int row)
{
    kvtest::clickButton(d, kv::ControlArrayName("cmdColor", row));
}

const QString CRLF = QStringLiteral("\r\n");

} // namespace

// Qt runs init and cleanup around each data row as well, so every row of fromMenu starts with a
// new main window.
class tst_ScrollBarDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromMenu_data();
    void fromMenu();
    void priorityPerOpening();
    void fromTreeOnStyleSheet();
    void cancelWritesNothing();
    void rowsAndSwatches();

private:
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    // Members are destroyed in reverse order, so the services go before the window they were built
    // on, and the message box script goes last. cleanup resets them in the same order.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
    std::unique_ptr<kvtest::FakeServices> m_services;
    // Counts SetCssView calls. Tests set it back to zero after loading their text, so that only
    // calls made by the dialog's command are counted.
    int m_views = 0;
};

void tst_ScrollBarDialog::init()
{
    kvtest::resetSharedState();
    // These values are kept per class and not per window, so a colour or priority read by an
    // earlier test would otherwise still be there.
    dlgScrollBar::members() = {};
    kv::dlgSplash::Interval = 0;
    // Created before the main window so that it covers the start as well. The clear below then
    // drops whatever was recorded during the start, and the tests can expect a count of exactly 0
    // or 1.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_boxes->clear();
    m_views = 0;
    m_services = std::make_unique<kvtest::FakeServices>(*m_main);
    // The count is taken in front of the real call, which still runs. Without passing it on, the
    // style tree would not be rebuilt and later steps would work on an old tree.
    m_services->on.SetCssView = [this] {
        ++m_views;
        m_services->inner().SetCssView();
    };
}

void tst_ScrollBarDialog::cleanup()
{
    // The fake services hold on to the main window given to them in init, so they have to go while
    // it still exists.
    m_services.reset();
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// Each row gives the page before, the captions expected when the dialog opens, the author's steps,
// and the page after OK. The steps run in list order.
void tst_ScrollBarDialog::fromMenu_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("steps"); // "pick N" (the picker's red) or "clear N"
    QTest::addColumn<QString>("after");

    // The arrow colour is cleared and the base colour picked. The rule is then written with the
    // scroll bar declarations first, in row order (base, face), and "color" after them, although
    // it stood first in the page.
    QTest::newRow("rule replaced, other declarations kept after")
        << kvtest::stylePage("html,body { color : #000000 ; scrollbar-face-color : #CCCCCC ;"
                             " scrollbar-arrow-color : red ; }\r\n")
        << ";#CCCCCC;red;;;;" << QStringList{"clear 2", "pick 0"}
        << kvtest::stylePage("html,body {\r\n    scrollbar-base-color : #FF0000 ;\r\n"
                             "    scrollbar-face-color : #CCCCCC ;\r\n    color : #000000 ;\r\n}\r\n");
    // Rows 5 and 6 are the shadow and the dark shadow. The foreign "margin" must keep its
    // "!important", and the comment in front of it moves to a line of its own but stays ahead of
    // the same declaration.
    QTest::newRow("kept declaration keeps its priority and its comment")
        << kvtest::stylePage("p { color : red ; }\r\nhtml,body {\r\n  /* page */ margin : 0 !important;\r\n"
                             "  scrollbar-shadow-color : gray\r\n}\r\n")
        << ";;;;;gray;" << QStringList{"pick 6"}
        << kvtest::stylePage("p { color : red ; }\r\nhtml,body {\r\n    scrollbar-shadow-color : gray ;\r\n"
                             "    scrollbar-darkshadow-color : #FF0000 ;\r\n    /* page */\r\n    margin : 0 !important ;\r\n}\r\n");
    // The page has a style element but no "html,body" rule, so a new rule goes in after the last
    // one and holds only the picked row.
    QTest::newRow("rule created in the style element")
        << kvtest::stylePage("p { color : red ; }\r\n") << ";;;;;;" << QStringList{"pick 1"}
        << kvtest::stylePage("p { color : red ; }\r\nhtml,body {\r\n    scrollbar-face-color : #FF0000 ;\r\n}\r\n");
    // Only the rule's own text is removed. The line break that followed it stays, which is why the
    // expected page ends in two line breaks after the "p" rule.
    QTest::newRow("rule deleted when every row is cleared")
        << kvtest::stylePage("p { color : red ; }\r\nhtml,body { scrollbar-base-color : red ; }\r\n")
        << "red;;;;;;" << QStringList{"clear 0"} << kvtest::stylePage("p { color : red ; }\r\n\r\n");
}

void tst_ScrollBarDialog::fromMenu()
{
    QFETCH(QString, before);
    QFETCH(QString, shown);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    kvtest::holdPage(m_main.get(), before);
    // Taken after the page is loaded, so states added by loading do not count towards the single
    // one expected below.
    const int states = mdlCSS::TextHistory->Count();
    m_views = 0;

    // One script serves all picks of a row. The cell it clicks is the one that yields #FF0000 in
    // the expected pages.
    kvtest::WindowScript picker("dlg216Color", [](QDialog *p) {
        auto *cell = kvtest::child<kv::ColorSwatch>(p, "picColor(0)");
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        return kvtest::pressOk(p);
    });
    QString atLoad;
    QList<int> codes;
    QPushButton *ok = nullptr;
    int presses = 0;
    // Presses OK a second time from inside the first text change, while the dialog is still
    // writing. "ok" stays null until the script has done its steps, so earlier changes are
    // ignored, and "presses" limits this to one extra click. The second press must not write or
    // rebuild again, which the history and view counts below would show.
    const int listener = pane()->addChangeListener([&] {
        if (ok && presses++ == 0)
            ok->click();
    });
    kvtest::WindowScript script("dlgScrollBar", [&](QDialog *d) {
        auto *s = qobject_cast<dlgScrollBar *>(d);
        atLoad = rows(s);
        for (const QString &step : steps) {
            const int row = step.section(u' ', 1).toInt();
            if (step.startsWith("pick")) {
                pickRow(d, row);
                // Read right after the pick, since the next pick overwrites the global with its
                // own code.
                codes << mdlCSS::ColorTarget;
            } else {
                kvtest::clickButton(d, kv::ControlArrayName("cmdColorClear", row));
            }
        }
        ok = s->OKButton;
        return kvtest::pressOk(d);
    });
    m_main->mnuSBar->trigger();
    // Removed before the first check, because a failing QCOMPARE returns at once and the listener
    // captures locals of this function by reference. The undo below also changes the text and must
    // not click a button of a closed dialog.
    pane()->removeChangeListener(listener);
    QCOMPARE(script.count(), 1);
    QCOMPARE(atLoad, shown);
    for (int c : codes)
        QVERIFY(c >= 60 && c <= 66);
    QCOMPARE(pane()->Text(), after);
    // One rebuild for the whole OK, however many rows were picked or cleared.
    QCOMPARE(m_views, 1);
    QCOMPARE(m_boxes->count(), 0);
    QVERIFY(!kv::BusyCursorShown());
    QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
    // A single undo has to bring back the whole page, so replacing, creating or deleting the rule
    // must each count as one step.
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), before);
}

// A priority read for a row is written with it; the next opening reads
// again and writes none where the rule has none.
void tst_ScrollBarDialog::priorityPerOpening()
{
    kvtest::holdPage(m_main.get(), kvtest::stylePage("html,body { scrollbar-face-color : #FF0000 !important ; }\r\n"));
    kvtest::WindowScript script("dlgScrollBar", [](QDialog *d) { return kvtest::pressOk(d); });
    m_main->mnuSBar->trigger();
    QCOMPARE(pane()->Text(),
             kvtest::stylePage("html,body {\r\n    scrollbar-face-color : #FF0000 !important ;\r\n}\r\n"));

    // The same script handles this second opening. If the "!important" from the first page were
    // still held in the dialog's members, it would appear behind #00FF00 here.
    kvtest::holdPage(m_main.get(), kvtest::stylePage("html,body { scrollbar-face-color : #00FF00 ; }\r\n"));
    m_main->mnuSBar->trigger();
    QCOMPARE(pane()->Text(), kvtest::stylePage("html,body {\r\n    scrollbar-face-color : #00FF00 ;\r\n}\r\n"));

    // A page without a style element gets one first.
    const QString bare = "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
    kvtest::holdPage(m_main.get(), bare);
    kvtest::WindowScript picker("dlg216Color", [](QDialog *p) {
        auto *cell = kvtest::child<kv::ColorSwatch>(p, "picGrey(7)");
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        return kvtest::pressOk(p);
    });
    // A second script for the same window while the first is still alive. The arrow colour can
    // only appear if this newer one handles the opening.
    kvtest::WindowScript pick("dlgScrollBar", [](QDialog *d) {
        pickRow(d, 2);
        return kvtest::pressOk(d);
    });
    m_main->mnuSBar->trigger();
    const QString text = pane()->Text();
    const qsizetype rule = text.indexOf("html,body {\r\n    scrollbar-arrow-color : #000000 ;\r\n}");
    // A rule that was not found gives -1 and fails the first comparison. Together the two checks
    // demand the order style start, rule, style end, head end.
    QVERIFY2(rule > text.indexOf("<style type=\"text/css\">") && text.indexOf("<style") > 0, qPrintable(text));
    QVERIFY(rule < text.indexOf("</style>") && text.indexOf("</style>") < text.indexOf("</head>"));
    QVERIFY(text.endsWith("</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n"));
    QCOMPARE(m_boxes->count(), 0);
}

// The selector pop-up of a style sheet opens it on "html,body" only.
void tst_ScrollBarDialog::fromTreeOnStyleSheet()
{
    // Two selectors that differ only by the blank after the comma. They name the same elements in
    // CSS, but the wizard command compares the text, so just the second one opens the dialog.
    const QString sheet = "html, body { margin : 0 ; }\r\nhtml,body { scrollbar-arrow-color : blue ; }\r\n";
    pane()->setText(sheet);
    // Kind 1 goes with text that is a bare style sheet. It is set before the style view is
    // triggered, so the tree is built from the right kind of document.
    mdlCSS::DocKind = 1;
    m_main->MarkSaved();
    m_main->mnuStyleview->trigger();
    m_views = 0;

    QString atLoad;
    kvtest::WindowScript picker("dlg216Color", [](QDialog *p) {
        auto *cell = kvtest::child<kv::ColorSwatch>(p, "picColor(0)");
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        return kvtest::pressOk(p);
    });
    kvtest::WindowScript script("dlgScrollBar", [&](QDialog *d) {
        atLoad = rows(qobject_cast<dlgScrollBar *>(d));
        pickRow(d, 3);
        return kvtest::pressOk(d);
    });
    kv::CssTreeView *tree = m_main->StyleTree();
    kvtest::clickNode(m_main.get(), kvtest::findNode(tree, kv::CssTreeView::Selector, "html, body"));
    tree->mnuWizard->trigger();
    // For the spelling with a blank no window opens, and the author gets one message instead.
    QCOMPARE(script.count(), 0);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("対応するウィザードはありません."));

    kvtest::clickNode(m_main.get(), kvtest::findNode(tree, kv::CssTreeView::Selector, "html,body"));
    tree->mnuWizard->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(atLoad, QStringLiteral(";;blue;;;;"));
    // Only the chosen rule is laid out anew. The "html, body" rule before it keeps its one-line
    // form, and the picked row 3 follows the arrow colour of row 2.
    QCOMPARE(pane()->Text(), "html, body { margin : 0 ; }\r\nhtml,body {\r\n    scrollbar-arrow-color : blue ;\r\n"
                             "    scrollbar-highlight-color : #FF0000 ;\r\n}\r\n");
    QCOMPARE(m_views, 1);
}

// A row is changed before Cancel, so the test shows that the change stayed in the dialog: text,
// history and view count are as before.
void tst_ScrollBarDialog::cancelWritesNothing()
{
    const QString before = kvtest::stylePage("html,body { scrollbar-base-color : red ; }\r\n");
    kvtest::holdPage(m_main.get(), before);
    const int states = mdlCSS::TextHistory->Count();
    m_views = 0;
    kvtest::WindowScript script("dlgScrollBar", [](QDialog *d) {
        kvtest::clickButton(d, "cmdColorClear(0)");
        return kvtest::clickButton(d, "CancelButton");
    });
    m_main->mnuSBar->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(pane()->Text(), before);
    QCOMPARE(mdlCSS::TextHistory->Count(), states);
    QCOMPARE(m_views, 0);
    QVERIFY(!kv::BusyCursorShown());
}

// Seven rows with their captions; swatches from the colour text, the
// button face for none or for a text no colour reads from.
void tst_ScrollBarDialog::rowsAndSwatches()
{
    kvtest::holdPage(m_main.get(),
                     kvtest::stylePage("html,body { scrollbar-base-color : #FFCC99 ; scrollbar-face-color : foo ; }\r\n"));
    QStringList labels;
    QList<kv::ColorValue> swatches;
    kvtest::WindowScript script("dlgScrollBar", [&](QDialog *d) {
        auto *s = qobject_cast<dlgScrollBar *>(d);
        for (auto *l : s->Label1)
            labels << l->text();
        for (auto *p : s->picColor)
            swatches << p->color();
        return kvtest::clickButton(d, "CancelButton");
    });
    m_main->mnuSBar->trigger();
    QCOMPARE(labels, (QStringList{"基本:", "表面:", "矢印:", "ハイライト　:", "ﾎﾞﾀﾝのﾊｲﾗｲﾄ:", "シャドウ:",
                                  "ﾎﾞﾀﾝのｼｬﾄﾞｳ:"}));
    // The colour value holds blue in the high byte and red in the low one, so #FFCC99 reads as
    // 0x99CCFF. Row 1 holds "foo", which is no colour, and row 6 has no declaration.
    QCOMPARE(swatches.value(0), kv::ColorValue(0x99CCFF));
    QCOMPARE(swatches.value(1), kv::NoColorValue);
    QCOMPARE(swatches.value(6), kv::NoColorValue);
}

// The class with Q_OBJECT is defined in this source and not in a header, so the generated moc code
// has to be included after it or the test would not link.
QTEST_MAIN(tst_ScrollBarDialog)
#include "tst_scrollbardialog.moc"

/*
 * Checks the behaviour shared by the wizards on TestWizard, a three-page wizard steered by static
 * switches: paging, the class list, reading values into controls, writing them back, the pickers
 * and the key filters. A test puts a document into a real main window with hold, then passes open
 * a callback that works the wizard while it is shown. The static switches have to be set before
 * open is called, and init puts them back to their defaults. Results are read from the document,
 * the undo history, the recorded message boxes and TestWizard::log.
 */
#include "core/common/busycursor.h"
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "core/values/valuetarget.h"
#include "editor/designpane.h"
#include "fakeservices.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "platform/windowregistry.h"
#include "testsupport.h"
#include "testwizard.h"
#include "tools/helppicture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The rules are chosen for their edge cases. div.note mixes a priority, a declaration the wizard
// has no control for, the keyword auto and a bare number. The url in div.pic contains "div.fake{",
// which looks like a class rule, and p.lead belongs to another element. The one-line rules show
// whether a finish leaves the others alone, as a rewritten rule is spread over several lines.
const QString kRules = QStringLiteral(
    "div.note {\r\n    color : red !important ;\r\n    margin : 0 ;\r\n    width : auto ;\r\n"
    "    font-size : 1.5 ;\r\n}\r\n"
    "div#main { color : blue ; }\r\n"
    "div.pic { background-image : url(div.fake{.png) ; }\r\n"
    "p.lead { font-size : large ; }\r\n");

QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// The cast is unchecked, so it may be used only on the window registered as dlgTestWizard.
TestWizard *wiz(QDialog *d)
{
    return static_cast<TestWizard *>(d);
}

// The author's choice of a row.
void choose(QComboBox *list, const QString &row)
{
    // findText returns -1 for a missing row. The check then names the row and leaves choose before
    // the list is touched.
    const int i = list->findText(row);
    QVERIFY2(i >= 0, qPrintable(row));
    // Setting the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the signal is sent by hand. It is sent even when the row was already the current
    // one.
    list->setCurrentIndex(i);
    emit list->activated(i);
}

QStringList rows(QComboBox *list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->itemText(i);
    return r;
}

// Returns null when none of the three pages is shown, which is also the case once the window
// itself is hidden.
QWidget *visiblePage(TestWizard *w)
{
    for (int s = 1; s <= 3; ++s)
        if (w->Page(s)->isVisible())
            return w->Page(s);
    return nullptr;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so a row starts with
// a new main window.
class tst_WizardBase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paging();
    void classChoice();
    void finishWrites_data();
    void finishWrites();
    void finishOrder_data();
    void finishOrder();
    void noHeadNoBody();
    void finishRunsOnce();
    void loadRebuildsWorkArea();
    void newClassName();
    void pickerButtons();
    void keyFilters();
    void helpPicture();

private:
    void hold(const QString &text);
    // Runs the steps while the wizard is shown and returns the dialog's result: Accepted after a
    // finish, or the result of Cancel when the steps leave the window open.
    int open(const std::function<void(TestWizard *)> &steps);
    // The pane belongs to the main window and can be used only between init and cleanup.
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

// Order matters here. The shared state is cleared first, then the wizard's switches are set, and
// the splash interval and the box script are in place before the main window starts.
void tst_WizardBase::init()
{
    kvtest::resetSharedState();
    TestWizard::members() = {};
    TestWizard::policyForTest = TestWizard::DefaultPolicy();
    TestWizard::log.clear();
    TestWizard::tug = QStringLiteral("tags");
    TestWizard::reenter = false;
    TestWizard::positionMode = 2;
    kv::registerWindow(QStringLiteral("dlgTestWizard"), &TestWizard::Open);
    kv::dlgSplash::Interval = 0;
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    // The focus check in finishOrder needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // Drops the boxes recorded during the start, so that the counts in the tests begin at zero.
    m_boxes->clear();
}

// The main window goes first, while the box script is still in place, and the shared state is
// cleared when both are gone.
void tst_WizardBase::cleanup()
{
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// The document kind is set before the style view command runs on the new text.
// loadRebuildsWorkArea depends on that command having run here, as it changes the text afterwards.
void tst_WizardBase::hold(const QString &text)
{
    pane()->setText(text);
    mdlCSS::DocKind = 0;
    m_main->MarkSaved();
    m_main->mnuStyleview->trigger();
}

// A QVERIFY that fails inside the steps returns from the callback only. The window is then still
// visible and gets cancelled, so the test does not hang in the open dialog.
int tst_WizardBase::open(const std::function<void(TestWizard *)> &steps)
{
    kvtest::WindowScript script(QStringLiteral("dlgTestWizard"), [&](QDialog *d) {
        steps(wiz(d));
        return d->isVisible() ? kvtest::clickButton(d, QStringLiteral("CancelButton")) : d->result();
    });
    const int result = kv::openWindow(QStringLiteral("dlgTestWizard"), m_main.get());
    // QVERIFY contains a plain return and cannot be used in a function that returns int, so the
    // failure is raised directly.
    if (script.count() != 1)
        QTest::qFail("the wizard did not open", __FILE__, __LINE__);
    return result;
}

void tst_WizardBase::paging()
{
    const QString before = page(kRules);
    hold(before);
    QStringList seen;
    // Takes one line of text per moment: the visible page, the counter, the state of both buttons
    // as 0 or 1, and the caption of the next button.
    auto state = [&](TestWizard *w) {
        QWidget *p = visiblePage(w);
        seen << QStringLiteral("%1 %2 back=%3 next=%4 %5")
                    .arg(p ? p->objectName() : QStringLiteral("-"), w->lblPageCount->text())
                    .arg(w->cmdBack->isEnabled())
                    .arg(w->cmdNext->isEnabled())
                    .arg(w->cmdNext->text());
    };
    open([&](TestWizard *w) {
        // Loading is over before the user can act, so the busy cursor must be gone by now.
        QVERIFY(!kv::BusyCursorShown());
        QCOMPARE(w->windowTitle(), QStringLiteral("[テスト] ウィザード"));
        QCOMPARE(w->cmbSelector->currentText(), QStringLiteral("(選択して下さい)"));
        QCOMPARE(w->cmbClassName->currentText(), QStringLiteral("(未指定)"));
        // Without an element there are no classes to offer, so the class list, the new-class
        // button and the clipboard option start disabled.
        QVERIFY(!w->cmbClassName->isEnabled());
        QVERIFY(!w->cmdNewClass->isEnabled());
        QVERIFY(w->OptionTag[2]->isChecked());
        QVERIFY(!w->OptionTag[1]->isEnabled());
        QCOMPARE(w->CancelButton->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QCOMPARE(w->cmdBack->text(), QStringLiteral("<< 戻る"));
        QCOMPARE(w->picHelp->toolTip(), QStringLiteral("ヘルプ(F1)"));
        state(w);
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        choose(w->cmbClassName, QStringLiteral(".note"));
        state(w);
        // Two presses reach page 3, where the button reads O K; a third would finish and write.
        // Going back then shows that the class choice survives, since next stays enabled on page
        // 1.
        for (int i = 0; i < 2; ++i) {
            kvtest::clickButton(w, QStringLiteral("cmdNext"));
            state(w);
        }
        for (int i = 0; i < 2; ++i) {
            kvtest::clickButton(w, QStringLiteral("cmdBack"));
            state(w);
        }
    });
    // Six moments: on opening, after the choice of a class, after two presses forward and after
    // two back.
    QCOMPARE(seen, (QStringList{
                       "FramePage1 1/3 back=0 next=0 次へ >>",
                       "FramePage1 1/3 back=0 next=1 次へ >>",
                       "FramePage2 2/3 back=1 next=1 次へ >>",
                       "FramePage3 3/3 back=1 next=1 O K",
                       "FramePage2 2/3 back=1 next=1 次へ >>",
                       "FramePage1 1/3 back=0 next=1 次へ >>",
                   }));
    // Cancel writes nothing.
    QCOMPARE(pane()->Text(), before);
    QCOMPARE(m_boxes->count(), 0);
}

// Follows the selector, the controls and the enabled buttons through one choice after another in
// the same window, so a value left over from the previous class would show up.
void tst_WizardBase::classChoice()
{
    hold(page(kRules));
    open([&](TestWizard *w) {
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        // url(...) spans are cut before the scan; classes, then IDs.
        QCOMPARE(rows(w->cmbClassName),
                 (QStringList{"(未指定)", "(クラス/IDなし)", ".note", ".pic", "#main"}));
        QVERIFY(w->cmbClassName->isEnabled());
        QVERIFY(w->cmdNewClass->isEnabled());

        // The value and its priority are separated on reading: the label shows "red" and
        // "!important" goes to priority[0]. The swatch value 0x0000FF is red, with red in the low
        // byte.
        choose(w->cmbClassName, QStringLiteral(".note"));
        QCOMPARE(TestWizard::members().sel.Selector, QStringLiteral("div.note"));
        QCOMPARE(TestWizard::members().sel.Entry, QStringLiteral(".note"));
        QCOMPARE(w->color->label->Caption(), QStringLiteral("red"));
        QCOMPARE(w->color->swatch->color(), kv::ColorValue(0x0000FF));
        QCOMPARE(TestWizard::members().priority[0], QStringLiteral("!important"));
        QVERIFY(w->OptionTag[1]->isEnabled());
        QVERIFY(w->cmdNext->isEnabled());

        // div#main has no priority, so the one read from .note must be cleared; otherwise blue
        // would be written back with !important.
        choose(w->cmbClassName, QStringLiteral("#main"));
        QCOMPARE(TestWizard::members().sel.Selector, QStringLiteral("div#main"));
        QCOMPARE(w->color->label->Caption(), QStringLiteral("blue"));
        QCOMPARE(TestWizard::members().priority[0], QString());

        // No rule exists for div alone. The selector is still set, so the wizard can go on, but
        // the colour controls have to be empty.
        choose(w->cmbClassName, QStringLiteral("(クラス/IDなし)"));
        QCOMPARE(TestWizard::members().sel.Selector, QStringLiteral("div"));
        QCOMPARE(TestWizard::members().sel.Entry, QString());
        QCOMPARE(w->color->label->Caption(), QString());
        QCOMPARE(w->color->swatch->color(), kv::NoColorValue);

        // Taking the choice back empties the selector and locks the next button, so the wizard
        // cannot finish without a target.
        choose(w->cmbClassName, QStringLiteral("(未指定)"));
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!w->OptionTag[1]->isEnabled());
        QVERIFY(!w->OptionTag[2]->isEnabled());
        QCOMPARE(TestWizard::members().sel.Selector, QString());

        // Another element refills the list and chooses no class.
        choose(w->cmbSelector, QStringLiteral("段落 p"));
        QCOMPARE(rows(w->cmbClassName), (QStringList{"(未指定)", "(クラス/IDなし)", ".lead"}));
        // The keyword large appears as the list's own wording, not as it stands in the rule.
        choose(w->cmbClassName, QStringLiteral(".lead"));
        QCOMPARE(w->fontSize->combo->currentText(), QStringLiteral("やや大きめ"));
        choose(w->cmbSelector, QStringLiteral("(選択して下さい)"));
        QVERIFY(!w->cmbClassName->isEnabled());
        QVERIFY(!w->cmdNext->isEnabled());
        QCOMPARE(TestWizard::members().sel.Element, QString());
    });
}

// The expected text is made from the original by replacing only the div.note block, so a change to
// any other rule fails the comparison.
void tst_WizardBase::finishWrites_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("after");

    // What the controls cannot show (auto, a bare number) goes back as read;
    // the priority stays with its value; the other declaration is kept.
    QTest::newRow("unchanged: kept values and priority")
        << ".note" << false
        << page(kRules).replace(
               "div.note {\r\n    color : red !important ;\r\n    margin : 0 ;\r\n    width : auto ;\r\n"
               "    font-size : 1.5 ;\r\n}",
               "div.note {\r\n    color : red !important ;\r\n    width : auto ;\r\n    font-size : 1.5 ;\r\n"
               "    margin : 0 ;\r\n}");
    // Clearing the colour removes its !important along with it. The changed declarations come in
    // the wizard's own order, with the untouched margin after them.
    QTest::newRow("author's changes")
        << ".note" << true
        << page(kRules).replace(
               "div.note {\r\n    color : red !important ;\r\n    margin : 0 ;\r\n    width : auto ;\r\n"
               "    font-size : 1.5 ;\r\n}",
               "div.note {\r\n    width : 120px ;\r\n    font-size : x-large ;\r\n"
               "    font-family : \"ＭＳ Ｐゴシック\",\"Osaka\",sans-serif ;\r\n    margin : 0 ;\r\n}");
    // An element without a rule gets one even though no value was set, added after the existing
    // rules with an empty body.
    QTest::newRow("new rule for the element alone")
        << "(クラス/IDなし)" << false << page(kRules + "div {\r\n}\r\n");
}

// The three presses of next lead to page 2, then to page 3, and then finish. The edits sit between
// them because their controls are on different pages.
void tst_WizardBase::finishWrites()
{
    QFETCH(QString, entry);
    QFETCH(bool, edit);
    QFETCH(QString, after);
    const QString before = page(kRules);
    hold(before);
    const int states = mdlCSS::TextHistory->Count();
    const int r = open([&](TestWizard *w) {
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        choose(w->cmbClassName, entry);
        kvtest::clickButton(w, QStringLiteral("cmdNext"));
        if (edit) {
            // auto shows unticked: the author ticks the box first.
            QVERIFY(!w->width->check->isChecked());
            w->width->check->click();
            w->width->txtNumber->setFocus();
            // The old number is selected so that the typed digits replace it instead of joining
            // it.
            w->width->txtNumber->selectAll();
            QTest::keyClicks(w->width->txtNumber, QStringLiteral("120"));
            choose(w->width->cmbUnit, QStringLiteral("ピクセル"));
            kvtest::clickButton(w, QStringLiteral("cmdFontColorClear"));
            choose(w->fontSize->combo, QStringLiteral("大きめ"));
            // A keyword size leaves no number to enter, so its box is locked; keyFilters covers
            // the opposite case.
            QVERIFY(!w->fontSizeNumber->txtNumber->isEnabled());
        }
        kvtest::clickButton(w, QStringLiteral("cmdNext"));
        if (edit)
            choose(w->family->combo, QStringLiteral("ＭＳ Ｐゴシック と類似フォント"));
        kvtest::clickButton(w, QStringLiteral("cmdNext"));
    });
    QCOMPARE(r, int(QDialog::Accepted));
    QCOMPARE(pane()->Text(), after);
    QCOMPARE(m_boxes->count(), 0);
    // One finish, one change: one undo gives the text before the wizard.
    QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), before);
}

// Each row gives the expected sequence of logged calls for one set of switches, and the log is
// compared as a whole, so a missing, extra or misplaced call fails.
void tst_WizardBase::finishOrder_data()
{
    QTest::addColumn<bool>("clipboardOption");
    QTest::addColumn<QString>("tug");
    QTest::addColumn<bool>("cursorFirst");
    QTest::addColumn<bool>("setValAtFinish");
    QTest::addColumn<QStringList>("log");
    // The values at the finish are to be collected with the window already hidden and the busy
    // cursor on.
    const QString setVal = QStringLiteral("SetVal hidden=1 busy=1");
    // The entry carries the clipboard text at the moment the box appears, which shows that the
    // tags were stored before they were announced.
    const QString message = QStringLiteral("message clipboard=<div class=\"note\">");
    QTest::newRow("skeleton on the clipboard")
        << true << "<div class=\"note\">" << false << true
        << QStringList{setVal, "WriteRules", "Tug", message, "SetCssView"};
    QTest::newRow("cursor first, no SetVal at the finish")
        << true << "<div class=\"note\">" << true << false
        << QStringList{"WriteRules", "Tug", message, "SetCssView"};
    // The tags are set to "x" here although the option is off, so a skeleton made by mistake would
    // show in the log.
    QTest::newRow("no tags asked for") << false << "x" << false << true
                                       << QStringList{setVal, "WriteRules", "SetCssView"};
    // A skeleton that did not reach the clipboard is not announced.
    QTest::newRow("skeleton failed") << true << "" << false << true
                                     << QStringList{setVal, "WriteRules", "Tug", "SetCssView"};
}

void tst_WizardBase::finishOrder()
{
    QFETCH(bool, clipboardOption);
    QFETCH(QString, tug);
    QFETCH(bool, cursorFirst);
    QFETCH(bool, setValAtFinish);
    QFETCH(QStringList, log);
    hold(page(kRules));
    TestWizard::tug = tug;
    TestWizard::policyForTest.cursorFirst = cursorFirst;
    TestWizard::policyForTest.setValAtFinish = setValAtFinish;
    // Gives the clipboard a known text: a box shown too early would log "before" instead of the
    // tags.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QList<kv::MsgBoxRequest> boxes;
    // Replaces the handler from init so that the boxes are logged between the other calls. It
    // refers to locals of this function and is therefore put back before the first comparison,
    // which could return early.
    const auto previousBox = kv::setMsgBoxHandler([&](const kv::MsgBoxRequest &b) {
        boxes << b;
        TestWizard::log << "message clipboard=" + QGuiApplication::clipboard()->text();
        return int(kv::vbOK);
    });
    kvtest::FakeServices services;
    // The call is logged and then passed on, because the checks at the end look at the focus and
    // the status bar after the real view change.
    services.on.SetCssView = [&] {
        TestWizard::log << QStringLiteral("SetCssView");
        services.inner().SetCssView();
    };
    const int r = open([&](TestWizard *w) {
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        choose(w->cmbClassName, QStringLiteral(".note"));
        // Without this click OptionTag[2] stays chosen, which is the choice that asks for no tags.
        if (clipboardOption)
            w->OptionTag[1]->click();
        for (int i = 0; i < 3; ++i)
            kvtest::clickButton(w, QStringLiteral("cmdNext"));
    });
    kv::setMsgBoxHandler(previousBox);

    QCOMPARE(r, int(QDialog::Accepted));
    QCOMPARE(TestWizard::log, log);
    // The flag is an integer with -1 for on and 0 for off, so it must not be compared with 1.
    QCOMPARE(TestWizard::members().sel.ClipboardFlag, clipboardOption ? -1 : 0);
    if (log.contains("message clipboard=<div class=\"note\">")) {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("クリップボードにテストタグを格納しました.\r\n"
                                               "必要に応じてHTMLのBODYタグ内に「貼り付け」て下さい."));
        QCOMPARE(boxes[0].title, QStringLiteral("クリップボードに格納"));
        QCOMPARE(boxes[0].icon(), int(kv::vbInformation));
        QCOMPARE(boxes[0].buttons(), int(kv::vbOKOnly));
    } else {
        QCOMPARE(boxes.size(), 0);
    }
    // Whatever the order of the steps, the user ends up in the pane with nothing selected, on the
    // first line and without the busy cursor.
    QVERIFY(!kv::BusyCursorShown());
    QCOMPARE(pane()->SelLength(), 0);
    // The pane is the focus of the main window (shown once it is active).
    QCOMPARE(m_main->focusWidget(), static_cast<QWidget *>(pane()));
    QCOMPARE(mdlCSS::StatusBar1->panelText(1), QStringLiteral("1行目"));
}

// Neither head nor body: nothing is written, nothing is made up, and the
// wizard still closes.
void tst_WizardBase::noHeadNoBody()
{
    const QString before = QStringLiteral("<p>only a fragment</p>\r\n");
    // The text is set directly and not through hold, so the style view command is not run on this
    // fragment.
    pane()->setText(before);
    mdlCSS::DocKind = 0;
    const int states = mdlCSS::TextHistory->Count();
    const int r = open([&](TestWizard *w) {
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        choose(w->cmbClassName, QStringLiteral("(クラス/IDなし)"));
        for (int i = 0; i < 3; ++i)
            kvtest::clickButton(w, QStringLiteral("cmdNext"));
    });
    QCOMPARE(r, int(QDialog::Accepted));
    QCOMPARE(pane()->Text(), before);
    // With nothing written there must be no new history state either, or an undo would appear to
    // do nothing.
    QCOMPARE(mdlCSS::TextHistory->Count(), states);
    // The missing body is reported once, and no clipboard message follows because the tag option
    // was not chosen.
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("BODYタグが見つかりません."));
}

// The finish has to be immune to a second press, both with the reenter switch on and after the
// window is done. A second run would log WriteRules twice.
void tst_WizardBase::finishRunsOnce()
{
    const QString before = page(kRules);
    hold(before);
    TestWizard::reenter = true;
    open([&](TestWizard *w) {
        choose(w->cmbSelector, QStringLiteral("段落 p"));
        choose(w->cmbClassName, QStringLiteral(".lead"));
        for (int i = 0; i < 3; ++i)
            kvtest::clickButton(w, QStringLiteral("cmdNext"));
        // A press that arrives after the finish does nothing either.
        w->cmdNext_Click();
    });
    QCOMPARE(TestWizard::log.count(QStringLiteral("WriteRules")), 1);
    // Only p.lead, the chosen rule, takes the multi-line layout.
    QCOMPARE(pane()->Text(), page(QString(kRules).replace("p.lead { font-size : large ; }",
                                                          "p.lead {\r\n    font-size : large ;\r\n}")));
}

// A declaration typed after the last rebuild is read with its value, and
// the author's selection stays where it was.
void tst_WizardBase::loadRebuildsWorkArea()
{
    hold(page(kRules));
    const QString typed = page(QString(kRules).replace("div#main { color : blue ; }",
                                                       "div#main { color : blue ; width : 33px ; }"));
    // Changing the pane after hold leaves the work area with the old rules. If the wizard read
    // those, #main would have no width and the box would be unticked.
    pane()->setText(typed);
    const int at = int(typed.indexOf(QLatin1String("33px")));
    pane()->setSelStart(at);
    // Four characters cover exactly "33px", so a lost or shifted selection shows in the start or
    // in the length.
    pane()->setSelLength(4);
    QString width;
    open([&](TestWizard *w) {
        QCOMPARE(pane()->SelStart(), at);
        QCOMPARE(pane()->SelLength(), 4);
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        choose(w->cmbClassName, QStringLiteral("#main"));
        width = w->width->txtNumber->text() + w->width->cmbUnit->currentText();
        QVERIFY(w->width->check->isChecked());
    });
    QCOMPARE(width, QStringLiteral("33ピクセル"));
}

// Covers the new-class button twice: first with no window registered under the name, then with a
// function that answers in place of the dialog.
void tst_WizardBase::newClassName()
{
    hold(page(kRules));
    // Not registered yet: the button opens nothing.
    kv::registerWindow(QStringLiteral("dlgNewClassName"), nullptr);
    open([&](TestWizard *w) {
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        kvtest::clickButton(w, QStringLiteral("cmdNewClass"));
        QCOMPARE(w->cmbClassName->currentText(), QStringLiteral("(未指定)"));
        QVERIFY(!w->cmdNext->isEnabled());
    });

    int target = -1;
    QWidget *owner = nullptr;
    // The function does what the dialog would do to its caller: it finds the wizard through
    // newClassReceiver and adds a class. The owner and the target number are noted for the checks
    // below.
    kv::registerWindow(QStringLiteral("dlgNewClassName"), [&](QWidget *o) {
        target = mdlCSS::NewClassTarget;
        owner = o;
        kv::NewClassReceiver *r = kv::newClassReceiver();
        r->AddClassEntry(QStringLiteral(".fresh"));
        r->EnableTagOptions(true);
        // Chooses the clipboard option on the user's behalf, which is why the finish shows one
        // message box at the end of this test.
        r->ChooseTagOption(1);
        r->EnableNewClass(false);
        r->EnableNext(true);
        r->EnableSample(true);
        return int(QDialog::Accepted);
    });
    QDialog *wizard = nullptr;
    const int r = open([&](TestWizard *w) {
        wizard = w;
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        kvtest::clickButton(w, QStringLiteral("cmdNewClass"));
        // Adding the entry also chooses it: the list shows .fresh and the selector is already
        // div.fresh, so the wizard can be finished without another choice.
        QCOMPARE(w->cmbClassName->currentText(), QStringLiteral(".fresh"));
        QCOMPARE(TestWizard::members().sel.Selector, QStringLiteral("div.fresh"));
        QVERIFY(w->OptionTag[1]->isChecked());
        QVERIFY(!w->cmdNewClass->isEnabled());
        QVERIFY(w->cmdNext->isEnabled());
        for (int i = 0; i < 3; ++i)
            kvtest::clickButton(w, QStringLiteral("cmdNext"));
    });
    QCOMPARE(r, int(QDialog::Accepted));
    QCOMPARE(target, 3);
    // The wizard may be gone by now, so the pointers are only compared and not followed.
    QCOMPARE(owner, wizard);
    // The receiver must be withdrawn with the wizard, or a later new-class window would call into
    // a closed one.
    QVERIFY(!kv::newClassReceiver());
    QCOMPARE(pane()->Text(), page(kRules + "div.fresh {\r\n}\r\n"));
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("クリップボードに格納"));
}

// The colour grid is the real window, while the image and position pickers are replaced by
// functions. A picker returns its value through a slot found by window name and target number, so
// both have to be set before it opens.
void tst_WizardBase::pickerButtons()
{
    hold(page(kRules));
    QWidget *colorOwner = nullptr;
    QString colorRead;
    // The text is read before the click, to show that the picker opens with the current value,
    // red, and not with an empty one.
    kvtest::WindowScript colour(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        colorOwner = d->parentWidget();
        colorRead = kvtest::child<kv::ValueLabel>(d, QStringLiteral("lblColorHex"))->Caption();
        auto *cell = kvtest::child<kv::ColorSwatch>(d, QStringLiteral("picColor(0)"));
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        return kvtest::pressOk(d);
    });
    QList<int> urlTargets;
    kv::registerWindow(QStringLiteral("dlgImgUrl"), [&](QWidget *) {
        urlTargets << mdlCSS::ImgUrlTarget;
        if (kv::ValueSlot *s = kv::ValueSlots::find(QStringLiteral("dlgImgUrl"), mdlCSS::ImgUrlTarget))
            s->setText(QStringLiteral("url(\"img/a.png\")"));
        return int(QDialog::Accepted);
    });
    QStringList positions;
    // The target, the mode and the present text are recorded together, which shows that the wizard
    // hands over its state before the window opens.
    kv::registerWindow(QStringLiteral("dlg2Values"), [&](QWidget *) {
        kv::ValueSlot *s = kv::ValueSlots::find(QStringLiteral("dlg2Values"), mdlCSS::TwoValueTarget);
        positions << QStringLiteral("%1 %2 %3").arg(mdlCSS::TwoValueTarget).arg(mdlCSS::TwoValueMode).arg(s->text());
        s->setText(QStringLiteral("right"));
        return int(QDialog::Accepted);
    });
    QDialog *wizard = nullptr;
    open([&](TestWizard *w) {
        wizard = w;
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        choose(w->cmbClassName, QStringLiteral(".note"));
        kvtest::clickButton(w, QStringLiteral("cmdNext"));
        kvtest::clickButton(w, QStringLiteral("cmdFontColor"));
        // The number stays behind after the picker has closed; the last check of this test looks
        // up the same slot, 20.
        QCOMPARE(mdlCSS::ColorTarget, 20);
        QCOMPARE(w->color->label->Caption(), QStringLiteral("#FF0000"));
        QCOMPARE(w->color->swatch->color(), kv::ColorValue(0x0000FF));
        kvtest::clickButton(w, QStringLiteral("cmdFontColorClear"));
        QCOMPARE(w->color->label->Caption(), QString());
        QCOMPARE(w->color->swatch->color(), kv::NoColorValue);

        kvtest::clickButton(w, QStringLiteral("cmdNext"));
        kvtest::clickButton(w, QStringLiteral("cmdBackImage"));
        QCOMPARE(w->image->label->Caption(), QStringLiteral("url(\"img/a.png\")"));
        kvtest::clickButton(w, QStringLiteral("cmdBackImageClear"));
        QCOMPARE(w->image->label->Caption(), QString());

        // Mode -1 must open no window and leave "left" as it was. Mode 1 then opens the picker, so
        // positions ends up with the single entry "3 1 left".
        w->position->label->setCaption(QStringLiteral("left"));
        TestWizard::positionMode = -1; // a repeat without a position
        kvtest::clickButton(w, QStringLiteral("cmdBackPos"));
        QCOMPARE(w->position->label->Caption(), QStringLiteral("left"));
        TestWizard::positionMode = 1;
        kvtest::clickButton(w, QStringLiteral("cmdBackPos"));
        QCOMPARE(w->position->label->Caption(), QStringLiteral("right"));
    });
    QCOMPARE(colour.count(), 1);
    QCOMPARE(colorOwner, wizard);
    QCOMPARE(colorRead, QStringLiteral("red"));
    QCOMPARE(urlTargets, QList<int>{4});
    QCOMPARE(positions, QStringList{"3 1 left"});
    // The wizard gone, its slots are gone.
    QVERIFY(!kv::ValueSlots::find(QStringLiteral("dlg216Color"), 20));
}

// Keys are sent to the real controls, so the filters are tested along with the way Qt delivers key
// events.
void tst_WizardBase::keyFilters()
{
    hold(page(kRules));
    open([&](TestWizard *w) {
        choose(w->cmbSelector, QStringLiteral("汎用 div"));
        choose(w->cmbClassName, QStringLiteral("#main"));
        // Typing into the class list chooses nothing.
        w->cmbClassName->setFocus();
        // These are the first characters of the rows, and a list without a filter would jump to a
        // row that starts with one of them.
        QTest::keyClicks(w->cmbClassName, QStringLiteral("(.#"));
        QTest::keyClick(w->cmbClassName, Qt::Key_Delete);
        QCOMPARE(w->cmbClassName->currentText(), QStringLiteral("#main"));

        kvtest::clickButton(w, QStringLiteral("cmdNext"));
        choose(w->fontSize->combo, QStringLiteral("[数値]"));
        QLineEdit *box = w->fontSizeNumber->txtNumber;
        QVERIFY(box->isEnabled());
        box->selectAll();
        // The letters and the minus are refused, so "1a-2.5x" leaves 12.5; Backspace still works
        // and makes it "12.".
        QTest::keyClicks(box, QStringLiteral("1a-2.5x"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("12."));
        QComboBox *unit = w->fontSizeNumber->cmbUnit;
        const QString was = unit->currentText();
        unit->setFocus();
        QTest::keyClicks(unit, QStringLiteral("pe"));
        QCOMPARE(unit->currentText(), was);
        // One step up from "12." gives 13, so a number with a trailing point is read as 12.
        w->fontSizeNumber->spin->stepBy(1);
        QCOMPARE(box->text(), QStringLiteral("13"));
    });
}

// The click on the picture and the F1 key must lead to the same call, once each. The replacement
// only counts and does not pass the call on, so no help is opened, and no document is needed.
void tst_WizardBase::helpPicture()
{
    int helps = 0;
    kvtest::FakeServices services;
    services.on.ShowHelpFile = [&] { ++helps; };
    open([&](TestWizard *w) {
        QTest::mouseClick(w->picHelp, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_F1);
    });
    QCOMPARE(helps, 2);
}

QTEST_MAIN(tst_WizardBase)
#include "tst_wizardbase.moc"

/*
 * Data-driven Qt tests that drive the wizard dialog through four policies: menu, table, list and
 * inline. A test puts a document in the main window's design pane with hold(), then calls open(),
 * which runs the test's callback while the dialog is up and returns the dialog's result once it
 * has closed. The callback works the real controls and copies out what it sees; most comparisons
 * follow after the close, against combo rows, the wizard's log, message boxes, the clipboard or
 * the pane text. The wizard's members() and log are static, as is mdlCSS::DocKind, so state
 * outlives a dialog and is reset before every data row. hold() has to come before open(), because
 * the wizard reads its classes from the document held.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "core/common/twips.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"
#include "policywizard.h"
#include "testsupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

// The rules need their own closing line break, because the "-->" is joined directly to them. An
// empty string gives a page whose style element holds no rule.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// The cast is unchecked. It holds because the only dialogs passed in are those caught under the
// name dlgPolicyWizard, which init() registers with PolicyWizard::Open.
PolicyWizard *wiz(QDialog *d)
{
    return static_cast<PolicyWizard *>(d);
}

// Acts as a user picking a row. Qt emits activated only for user interaction, not for
// setCurrentIndex, so the signal is emitted by hand; it therefore fires even when the row is
// already current.
void choose(QComboBox *list, const QString &row)
{
    const int i = list->findText(row);
    // A missing row fails the test but returns from this helper only, so the caller's remaining
    // steps still run.
    QVERIFY2(i >= 0, qPrintable(row));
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

// The element row a list or inline test chooses first.
QString elementRow(const QString &policy)
{
    // Callers use this only where the wizard has a cmbSelector; the empty string means the policy
    // has no element row to choose.
    return policy == QLatin1String("list") ? QStringLiteral("通常マーク ul")
           : policy == QLatin1String("inline") ? QStringLiteral("汎用 span")
                                               : QString();
}

// Packs the control states into one string so that a data row can state them all at once. For
// example "next=1 tags=11 sample=1/0 new=0 sel=.a" means Next enabled, both tag options enabled,
// sample ticked but disabled, new-class button disabled, selector ".a". A wizard without a
// CheckSample shows "sample=-".
QString states(PolicyWizard *w)
{
    const QString sample = w->CheckSample ? QStringLiteral("%1/%2").arg(w->CheckSample->isChecked()).arg(w->CheckSample->isEnabled())
                                          : QStringLiteral("-");
    return QStringLiteral("next=%1 tags=%2%3 sample=%4 new=%5 sel=%6")
        .arg(w->cmdNext->isEnabled())
        .arg(w->OptionTag[1]->isEnabled())
        .arg(w->OptionTag[2]->isEnabled())
        .arg(sample)
        .arg(w->cmdNewClass->isEnabled())
        .arg(PolicyWizard::members().sel.Selector);
}

} // namespace

// Each slot is fed by the _data slot of the same name, and init() and cleanup() run around every
// single row, so no row sees the window or wizard state of the one before.
class tst_WizardFramework : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void setCmbClass_data();
    void setCmbClass();
    void classChoice_data();
    void classChoice();
    void pages_data();
    void pages();
    void firstNext_data();
    void firstNext();
    void classMissing();
    void finish_data();
    void finish();
    void makeString_data();
    void makeString();

private:
    void hold(const QString &text, int kind);
    int open(const QString &policy, const std::function<void(PolicyWizard *)> &steps);
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    // Declared before m_main so that default destruction also takes the window down first, the
    // same order as cleanup().
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_WizardFramework::init()
{
    kvtest::resetSharedState();
    // Static members keep the selector and flags of the last wizard, so they are set back here
    // rather than by closing the dialog.
    PolicyWizard::members() = {};
    PolicyWizard::log.clear();
    // open() reaches the wizard by this name through kv::openWindow, so the registration must be
    // in place before any test slot runs.
    kv::registerWindow(QStringLiteral("dlgPolicyWizard"), &PolicyWizard::Open);
    kv::dlgSplash::Interval = 0;
    // Set up before the main window starts, so that boxes raised during start-up meet the script
    // too. They are cleared below, which lets tests compare exact box counts.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_boxes->clear();
}

void tst_WizardFramework::cleanup()
{
    // The window goes first, while the message box script is still in place.
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// Loads a document and brings the style view up to date with it. Kind 0 goes with a whole HTML
// page and kind 1 with a bare style sheet, so text and kind must match. Both are set before the
// style view is triggered.
void tst_WizardFramework::hold(const QString &text, int kind)
{
    pane()->setText(text);
    mdlCSS::DocKind = kind;
    m_main->MarkSaved();
    m_main->mnuStyleview->trigger();
    // The style view's own notices are not the wizard's.
    m_boxes->clear();
}

// Runs one wizard from opening to closing and returns its dialog result. If the steps leave the
// dialog visible, Cancel is clicked, so a callback may stop on any page, or return early on a
// failed check, and the call still ends. If the steps finished the wizard, its own result is
// passed on.
int tst_WizardFramework::open(const QString &policy, const std::function<void(PolicyWizard *)> &steps)
{
    // The policy is chosen beforehand because openWindow is given only the window name and the
    // parent.
    PolicyWizard::Use(PolicyWizard::PolicyNamed(policy));
    kvtest::WindowScript script(QStringLiteral("dlgPolicyWizard"), [&](QDialog *d) {
        steps(wiz(d));
        return d->isVisible() ? kvtest::clickButton(d, QStringLiteral("CancelButton")) : d->result();
    });
    const int result = kv::openWindow(QStringLiteral("dlgPolicyWizard"), m_main.get());
    // The QFAIL macro contains a plain return, which does not compile in a function returning int,
    // so qFail is called directly.
    if (script.count() != 1)
        QTest::qFail("the wizard did not open", __FILE__, __LINE__);
    return result;
}

void tst_WizardFramework::setCmbClass_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QStringList>("expected");
    // This row heads the list in each case below. The no-class row follows for table, and for list
    // and inline when the document kind can hold classes; menu does not have it.
    const QString none = QStringLiteral("(未指定)");
    const QString noClass = QStringLiteral("(クラス/IDなし)");

    // "ul#y" and "ul.b.gif" stand inside url(...) and must not become entries. "#x" comes first in
    // the source but is listed after ".a".
    QTest::newRow("list: url spans cut, IDs after classes")
        << "list" << 0
        << "ul#x { background : url(x#ul#y) ; }\r\nul.a { list-style-image : url(ul.b.gif) ; }\r\n"
        << QStringList{none, noClass, ".a", "#x"};
    // With no closing bracket, the name at "ul.b" runs on to the next "{", giving ".b.gif ; }ul.c"
    // once the line break is dropped. The search then resumes inside that stretch, so ".c" is
    // found as well.
    QTest::newRow("list: a url without ) stops the cutting")
        << "list" << 1 << "ul.a { background : url(ul.b.gif ; }\r\nul.c { }\r\n"
        << QStringList{none, noClass, ".a", ".b.gif ; }ul.c", ".c"};
    // An entry takes everything up to "{", so "ul.a, ul.b" gives ".a, ul.b" and then ".b" from the
    // second name. "UL.A" matches the element regardless of case but keeps its own spelling, so
    // ".A" and ".a" are separate rows.
    QTest::newRow("list: selector list, case, duplicates")
        << "list" << 1 << "ul.a, ul.b { }\r\nUL.A { }\r\nul.a { }\r\n"
        << QStringList{none, noClass, ".a, ul.b", ".b", ".A", ".a"};
    QTest::newRow("list: style sheet entries trimmed as the work area")
        << "list" << 1 << "ul.a /* one */\r\n{ }\r\nul.b\t{ }\r\n" << QStringList{none, noClass, ".a", ".b"};
    QTest::newRow("list: no { after the last name ends quietly")
        << "list" << 1 << "ul.a { }\r\nul.b" << QStringList{none, noClass, ".a"};
    QTest::newRow("inline: element's own entries only")
        << "inline" << 0 << "span#top { }\r\nem.x { }\r\nspan.y { }\r\n" << QStringList{none, noClass, ".y", "#top"};
    // "td.x" belongs to another element, and the bare "table" rule has neither class nor ID, so
    // both are left out.
    QTest::newRow("table: table. and table#")
        << "table" << 0 << "table#id { }\r\ntd.x { }\r\ntable.t { }\r\ntable { }\r\n"
        << QStringList{none, noClass, ".t", "#id"};
    // An entry is what follows "a.menu": "a.menu1" gives "1", plain "a.menu" gives an empty row,
    // and "a.menu 2" gives "2". The ":hover" rule, the div rule and the name inside url(...) add
    // nothing.
    QTest::newRow("menu: a.menu entries, : skipped, blanks removed")
        << "menu" << 0
        << "a.menu1 { }\r\na.menu1:hover { }\r\na.menu { }\r\na.menu 2 { }\r\ndiv.menu3 { color : url(a.menu4) ; }\r\n"
        << QStringList{none, "1", "", "2"};
    QTest::newRow("menu: style sheet entry trimmed")
        << "menu" << 1 << "a.menu1\r\n{ }\r\n" << QStringList{none, "1"};
    // The text holds a matching rule for each policy, yet kinds 2 and 9 must yield no class. Only
    // table still offers its no-class row.
    for (const char *p : {"menu", "table", "list", "inline"})
        for (int kind : {2, 9})
            QTest::addRow("%s: DocKind %d", p, kind)
                << p << kind << "ul.a { }\r\nspan.a { }\r\ntable.a { }\r\na.menu1 { }\r\n"
                << (QLatin1String(p) == QLatin1String("table") ? QStringList{none, noClass} : QStringList{none});
}

void tst_WizardFramework::setCmbClass()
{
    QFETCH(QString, policy);
    QFETCH(int, kind);
    QFETCH(QString, css);
    QFETCH(QStringList, expected);
    hold(kind == 0 ? page(css) : css, kind);
    QStringList seen;
    bool enabledBefore = true;
    open(policy, [&](PolicyWizard *w) {
        // Read before an element is chosen, since that choice is what fills and enables the class
        // list for list and inline.
        enabledBefore = w->cmbClassName->isEnabled();
        if (w->cmbSelector)
            choose(w->cmbSelector, elementRow(policy));
        seen = rows(w->cmbClassName);
        QCOMPARE(w->cmbClassName->currentText(), QStringLiteral("(未指定)"));
    });
    QCOMPARE(seen, expected);
    // Menu and table choose from the list at once; list and inline after the element.
    QCOMPARE(enabledBefore, policy == "menu" || policy == "table");
    QCOMPARE(m_boxes->count(), 0);
}

void tst_WizardFramework::classChoice_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("states");
    // The sample box is ticked by hand before each choice, to show what
    // a choice does to it.
    QTest::newRow("menu: entry") << "menu" << "1" << "next=1 tags=11 sample=1/1 new=0 sel=menu1";
    // The empty row comes from a plain "a.menu" rule. It can be chosen, but it has to leave the
    // same states as the unspecified row.
    QTest::newRow("menu: empty entry is no class") << "menu" << "" << "next=0 tags=11 sample=0/0 new=1 sel=";
    QTest::newRow("menu: none") << "menu" << "(未指定)" << "next=0 tags=11 sample=0/0 new=1 sel=";
    QTest::newRow("table: entry") << "table" << ".a" << "next=1 tags=11 sample=1/1 new=0 sel=.a";
    QTest::newRow("table: no class") << "table" << "(クラス/IDなし)" << "next=1 tags=11 sample=1/1 new=0 sel=";
    // Unlike menu, table only disables the sample box here and leaves its tick, hence 1/0 rather
    // than 0/0.
    QTest::newRow("table: none") << "table" << "(未指定)" << "next=0 tags=00 sample=1/0 new=1 sel=";
    QTest::newRow("list: entry") << "list" << ".a" << "next=1 tags=11 sample=- new=1 sel=ul.a";
    QTest::newRow("list: no class") << "list" << "(クラス/IDなし)" << "next=1 tags=11 sample=- new=1 sel=ul";
    QTest::newRow("list: none") << "list" << "(未指定)" << "next=0 tags=00 sample=- new=1 sel=";
    QTest::newRow("inline: entry") << "inline" << "#a" << "next=1 tags=11 sample=- new=1 sel=span#a";
    QTest::newRow("inline: no class") << "inline" << "(クラス/IDなし)" << "next=1 tags=11 sample=- new=1 sel=span";
    QTest::newRow("inline: none") << "inline" << "(未指定)" << "next=0 tags=00 sample=- new=1 sel=";
}

void tst_WizardFramework::classChoice()
{
    QFETCH(QString, policy);
    QFETCH(QString, row);
    QFETCH(QString, states);
    // The last rule, plain "a.menu", supplies the empty row that one of the menu cases chooses.
    hold(page("ul.a { color : red ; }\r\nspan#a { color : red ; }\r\ntable.a { color : red ; }\r\n"
              "a.menu1 { color : red ; }\r\na.menu { }\r\n"),
         0);
    QString seen;
    open(policy, [&](PolicyWizard *w) {
        if (w->cmbSelector)
            choose(w->cmbSelector, elementRow(policy));
        // Another choice first, so this one has states to change.
        choose(w->cmbClassName, w->cmbClassName->itemText(w->cmbClassName->count() - 1));
        if (w->CheckSample) {
            w->CheckSample->setEnabled(true);
            w->CheckSample->setChecked(true);
        }
        // Drops the calls made by the earlier choices, so the log holds only what the choice under
        // test causes.
        PolicyWizard::log.clear();
        choose(w->cmbClassName, row);
        // The fetched column named states hides the helper of the same name, so the global scope
        // has to be given.
        seen = ::states(w);
        QVERIFY(!kv::BusyCursorShown());
    });
    QCOMPARE(seen, states);
    // Still readable after the dialog was cancelled, because the selection lives in static
    // members. A real choice must log "GetVal" with this selector and then "GetProperty"; an
    // unspecified one must log nothing.
    const QString selector = PolicyWizard::members().sel.Selector;
    const bool none = row.startsWith("(未指定)") || (policy == "menu" && row.isEmpty());
    const QStringList read{"GetVal " + selector, "GetProperty"};
    QCOMPARE(PolicyWizard::log, none ? QStringList() : read);
}

void tst_WizardFramework::pages_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("top");
    // Each step reads page object name, page state, page count label, Next button text and Back
    // state. Menu and table start at state 0, list and inline at state 1, so for list state 1 is
    // shown as "1/2". The final step is the page reached by one press of Back from the last page.
    QTest::addColumn<QStringList>("walk");
    QTest::newRow("menu") << "menu" << "1" << "lblPage" << 120
                          << QStringList{"FramePage0 0 1/4 次へ >> back=0", "picPage1 1 2/4 次へ >> back=1",
                                         "picPage2 2 3/4 次へ >> back=1", "picPage3 3 4/4 O K back=1",
                                         "picPage2 2 3/4 次へ >> back=1"};
    QTest::newRow("table") << "table" << ".a" << "lblPageCount" << 120
                           << QStringList{"FramePage0 0 1/5 次へ >> back=0", "FramePage1 1 2/5 次へ >> back=1",
                                          "FramePage2 2 3/5 次へ >> back=1", "FramePage3(0) 3 4/5 次へ >> back=1",
                                          "FramePage4 4 5/5 O K back=1", "FramePage3(0) 3 4/5 次へ >> back=1"};
    QTest::newRow("list") << "list" << ".a" << "lblPageCount" << 120
                          << QStringList{"FramePage1 1 1/2 次へ >> back=0", "FramePage2 2 2/2 O K back=1",
                                         "FramePage1 1 1/2 次へ >> back=0"};
    QTest::newRow("inline") << "inline" << "#a" << "lblPageCount" << 90
                            << QStringList{"FramePage1 1 1/2 次へ >> back=0", "FramePage2 2 2/2 O K back=1",
                                           "FramePage1 1 1/2 次へ >> back=0"};
}

void tst_WizardFramework::pages()
{
    QFETCH(QString, policy);
    QFETCH(QString, entry);
    QFETCH(QString, label);
    QFETCH(int, top);
    QFETCH(QStringList, walk);
    hold(page("ul.a { }\r\nspan#a { }\r\ntable.a { }\r\na.menu1 { }\r\n"), 0);
    QStringList seen;
    QString caption;
    QString newClass;
    int margin = -1;
    QDialog *shown = nullptr;
    open(policy, [&](PolicyWizard *w) {
        shown = w;
        caption = w->windowTitle();
        newClass = w->cmdNewClass->text();
        margin = w->layout()->contentsMargins().top();
        // These checks run before any choice is made. If one fails, only the callback returns, and
        // open() cancels the dialog.
        QVERIFY(w->findChild<QLabel *>(label));
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!w->cmdBack->isEnabled());
        QVERIFY(w->OptionTag[2]->isChecked());
        if (w->CheckSample)
            QVERIFY(!w->CheckSample->isChecked() && !w->CheckSample->isEnabled());
        // Shows "-" in place of the name if the page belonging to the current state is not
        // visible, so a state that moves without its page is caught.
        auto note = [&] {
            QWidget *p = w->Page(w->PageState());
            seen << QStringLiteral("%1 %2 %3 %4 back=%5")
                        .arg(p->isVisible() ? p->objectName() : QStringLiteral("-"))
                        .arg(w->PageState())
                        .arg(w->lblPageCount->text(), w->cmdNext->text())
                        .arg(w->cmdBack->isEnabled());
        };
        if (w->cmbSelector)
            choose(w->cmbSelector, elementRow(policy));
        choose(w->cmbClassName, entry);
        note();
        // Stops on arrival at the last page, because one more press of Next there would finish the
        // wizard.
        while (w->PageState() < w->LastPage()) {
            kvtest::clickButton(w, QStringLiteral("cmdNext"));
            note();
        }
        kvtest::clickButton(w, QStringLiteral("cmdBack"));
        note();
        // For these two policies the dialog is cancelled from its first page, for the others from
        // the page before the last. Nothing is noted on the way.
        if (policy == "list" || policy == "menu") {
            while (w->PageState() > w->policy().firstPage)
                kvtest::clickButton(w, QStringLiteral("cmdBack"));
        }
    });
    QCOMPARE(seen, walk);
    // The expected margin is given in twips and converted the same way as the dialog's own
    // measurements.
    QCOMPARE(margin, kv::TwipsToPixels(top));
    const QMap<QString, QStringList> expected{
        {"menu", {"[メニュー] ウィザード", "新規クラス名..."}},
        {"table", {"[テーブル] ウィザード", "新規クラス..."}},
        {"list", {"[リスト] ウィザード", "新規クラス/ID..."}},
        {"inline", {"[インライン] ウィザード", "新規クラス/ID..."}},
    };
    QCOMPARE((QStringList{caption, newClass}), expected[policy]);
}

void tst_WizardFramework::firstNext_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<bool>("sample");
    // The calls that one press of Next makes when leaving the first page shown. List and inline
    // have no state 0 and expect none. "page=0" for menu and "page=1" for table show on which side
    // of the page move the sample is applied.
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("colour");
    // Menu: presets before the move; table: after it, by the flag.
    QTest::newRow("menu with sample") << "menu" << true
                                      << QStringList{"Set1stPageVal", "Sample page=0", "GetProperty"} << "#336699";
    QTest::newRow("menu without") << "menu" << false << QStringList{"Set1stPageVal"} << "red";
    QTest::newRow("table with sample") << "table" << true
                                       << QStringList{"Set1stPageVal", "Sample page=1", "GetProperty"} << "#336699";
    QTest::newRow("table without") << "table" << false << QStringList{"Set1stPageVal"} << "red";
    QTest::newRow("list") << "list" << false << QStringList{} << "red";
    QTest::newRow("inline") << "inline" << false << QStringList{} << "red";
}

void tst_WizardFramework::firstNext()
{
    QFETCH(QString, policy);
    QFETCH(bool, sample);
    QFETCH(QStringList, log);
    QFETCH(QString, colour);
    // For menu, "a.menu1" provides the entry in the list, while the red colour comes from the
    // "div.menu1" rule.
    hold(page("ul.a { color : red ; }\r\nspan.a { color : red ; }\r\ntable.a { color : red ; }\r\n"
              "div.menu1 { color : red ; }\r\na.menu1 { }\r\n"),
         0);
    QString shown;
    open(policy, [&](PolicyWizard *w) {
        if (w->cmbSelector)
            choose(w->cmbSelector, elementRow(policy));
        choose(w->cmbClassName, policy == "menu" ? "1" : ".a");
        if (w->CheckSample) {
            w->CheckSample->setEnabled(true);
            w->CheckSample->setChecked(sample);
        }
        // The dialog opens with OptionTag[2] checked, so this click is what turns ClipboardFlag to
        // -1.
        w->OptionTag[1]->click();
        PolicyWizard::log.clear();
        kvtest::clickButton(w, QStringLiteral("cmdNext"));
        shown = w->colourOf(0)->Value();
    });
    QCOMPARE(PolicyWizard::log, log);
    QCOMPARE(PolicyWizard::members().sel.ClipboardFlag, -1);
    // The flags use -1 for true. Policies without a sample box run with sample false and so expect
    // 0.
    QCOMPARE(PolicyWizard::members().sel.SampleFlag, sample ? -1 : 0);
    QCOMPARE(shown, colour);
}

// Leaving the menu's first page without a class name is refused.
void tst_WizardFramework::classMissing()
{
    hold(page(QString()), 0);
    int state = -1;
    open(QStringLiteral("menu"), [&](PolicyWizard *w) {
        // Called directly because Next is disabled until a class is chosen, and clicking a
        // disabled button would do nothing.
        w->cmdNext_Click();
        state = w->PageState();
    });
    QCOMPARE(state, 0);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("クラス名を選択して下さい."));
    QCOMPARE(m_boxes->last().title, QStringLiteral("クラス名チェック"));
    QCOMPARE(m_boxes->last().icon(), int(kv::vbInformation));
    // The refusal must come before the presets are made, not merely before the page changes.
    QVERIFY(!PolicyWizard::log.contains("Set1stPageVal"));
}

void tst_WizardFramework::finish_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<QString>("line");
    // Whether the busy cursor is already on when the dialog hides: 1 for three of the policies, 0
    // for inline.
    QTest::addColumn<int>("busyAtHide");
    QTest::newRow("menu") << "menu" << "クリップボードにメニュータグを格納しました." << 1;
    QTest::newRow("table") << "table" << "クリップボードにテーブルタグを格納しました." << 1;
    QTest::newRow("list") << "list" << "クリップボードにリストタグを格納しました." << 1;
    QTest::newRow("inline") << "inline" << "クリップボードにインラインタグを格納しました." << 0;
}

void tst_WizardFramework::finish()
{
    QFETCH(QString, policy);
    QFETCH(QString, line);
    QFETCH(int, busyAtHide);
    hold(page("ul.a { }\r\nspan.a { }\r\ntable.a { }\r\na.menu1 { }\r\n"), 0);
    // A known earlier value, so that the later comparison shows the wizard really wrote to the
    // clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const int r = open(policy, [&](PolicyWizard *w) {
        if (w->cmbSelector)
            choose(w->cmbSelector, elementRow(policy));
        choose(w->cmbClassName, policy == "menu" ? "1" : ".a");
        w->OptionTag[1]->click();
        // The press on the last page finishes the wizard and hides the dialog, which ends the
        // loop. open() then finds it hidden and returns its own result instead of cancelling.
        while (w->isVisible())
            kvtest::clickButton(w, QStringLiteral("cmdNext"));
        // A press arriving after the finish writes nothing more.
        w->cmdNext_Click();
    });
    QCOMPARE(r, int(QDialog::Accepted));
    QCOMPARE(PolicyWizard::log.count("finish"), 1);
    QVERIFY(PolicyWizard::log.contains(QStringLiteral("hide busy=%1").arg(busyAtHide)));
    QVERIFY(PolicyWizard::log.contains(QStringLiteral("SetVal busy=1")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<tag>"));
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, line + "\r\n必要に応じてHTMLのBODYタグ内に「貼り付け」て下さい.");
    QCOMPARE(m_boxes->last().title, QStringLiteral("クリップボードに格納"));
    QCOMPARE(m_boxes->last().icon(), int(kv::vbInformation));
    QVERIFY(!kv::BusyCursorShown());
    // The pane must be left with the caret at the start and nothing selected.
    QCOMPARE(pane()->SelStart(), 0);
    QCOMPARE(pane()->SelLength(), 0);
}

void tst_WizardFramework::makeString_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entry"); // "+x": the new name x through the new-name button
    QTest::addColumn<QString>("after");

    // Rules expected for a new name when no property is set: empty blocks, three for menu, four
    // for table and one each for list and inline. The typed "x" is appended for menu, giving
    // "menux".
    const QMap<QString, QString> fresh{
        {"menu", "div.menux {\r\n}\r\na.menux {\r\n}\r\na.menux:hover {\r\n}"},
        {"table", "table.x {\r\n}\r\nth.x {\r\n}\r\ntd.x {\r\n}\r\ncaption.x {\r\n}"},
        {"list", "ul.x {\r\n}"},
        {"inline", "span.x {\r\n}"},
    };
    const QString head = "<html>\r\n<head>\r\n<title>t</title>\r\n";
    const QString body = "</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
    const QString sheet = "p { color : red ; }\r\n";
    for (const QString &p : {QStringLiteral("menu"), QStringLiteral("table"), QStringLiteral("list"),
                             QStringLiteral("inline")}) {
        const QByteArray name = p.toLatin1();
        QTest::addRow("%s: new rules in the HTML head", name.constData())
            << p << 0 << page(sheet) << "+x" << page(sheet + fresh[p] + "\r\n");
        // The existing sheet already ends in a line break, so the extra one leaves a blank line
        // before the new rules, and nothing follows the last "}". In an HTML page there is no
        // blank line, but a break does follow.
        QTest::addRow("%s: new rules in a style sheet", name.constData())
            << p << 1 << sheet << "+x" << sheet + "\r\n" + fresh[p];
        QTest::addRow("%s: HTML without style element", name.constData())
            << p << 0 << head + body << "+x"
            << head + "<style type=\"text/css\">\r\n<!--\r\n" + fresh[p] + "\r\n-->\r\n</style>\r\n" + body;
        // There is no place to insert a style element, so the text stays as it was although the
        // wizard still finishes as accepted.
        QTest::addRow("%s: neither head nor body", name.constData())
            << p << 0 << "<p>only</p>\r\n" << "+x" << "<p>only</p>\r\n";
    }
    // Existing rules are replaced where they stand, own lines first, the
    // others kept with their own values; missing ones are added.
    QTest::newRow("menu: rules existing")
        << "menu" << 0 << page("div.menu1 {\r\n    margin : 0 ;\r\n    color : red !important ;\r\n}\r\na.menu1 { color : blue ; }\r\n")
        << "1"
        << page("div.menu1 {\r\n    color : red !important ;\r\n    margin : 0 ;\r\n}\r\na.menu1 {\r\n    color : blue ;\r\n}\r\n"
                "a.menu1:hover {\r\n}\r\n");
    // "td.t" keeps its place directly after "table.t"; the missing "th.t" and "caption.t" follow
    // it in that order.
    QTest::newRow("table: rules existing")
        << "table" << 0 << page("table.t { border : 1px solid ; color : red ; }\r\ntd.t { color : blue ; }\r\n") << ".t"
        << page("table.t {\r\n    color : red ;\r\n    border : 1px solid ;\r\n}\r\ntd.t {\r\n    color : blue ;\r\n}\r\n"
                "th.t {\r\n}\r\ncaption.t {\r\n}\r\n");
    QTest::newRow("list: rule existing")
        << "list" << 1 << "ul.a { list-style-type : disc ; color : green ; }\r\n" << ".a"
        << "ul.a {\r\n    color : green ;\r\n    list-style-type : disc ;\r\n}\r\n";
    QTest::newRow("inline: element rule existing")
        << "inline" << 0 << page("span { color : red ; font-size : 1.5 ; }\r\n") << "(クラス/IDなし)"
        << page("span {\r\n    color : red ;\r\n    font-size : 1.5 ;\r\n}\r\n");
}

void tst_WizardFramework::makeString()
{
    QFETCH(QString, policy);
    QFETCH(int, kind);
    QFETCH(QString, before);
    QFETCH(QString, entry);
    QFETCH(QString, after);
    // The work area is stale when the wizard opens: it must rebuild it.
    hold(kind == 0 ? page(QString()) : QString(), kind);
    // Changes the pane without triggering the style view, which is what leaves the work area
    // behind the text.
    pane()->setText(before);
    // Counted after the text is set, so that only a state added by the wizard makes a difference.
    const int states = mdlCSS::TextHistory->Count();
    // Answers the name dialog that opens on top of the wizard. Only entries with a leading "+"
    // reach it, and mid(1) drops that sign, so "+x" types "x". The script must exist before open()
    // starts the wizard.
    kvtest::WindowScript name(QStringLiteral("dlgNewClassName"), [&](QDialog *d) {
        QTest::keyClicks(kvtest::child<QLineEdit>(d, QStringLiteral("txtNewClassName")), entry.mid(1));
        return kvtest::pressOk(d);
    });
    const int r = open(policy, [&](PolicyWizard *w) {
        if (w->cmbSelector)
            choose(w->cmbSelector, elementRow(policy));
        if (entry.startsWith('+'))
            kvtest::clickButton(w, QStringLiteral("cmdNewClass"));
        else
            choose(w->cmbClassName, entry);
        // The tag option is left on the one checked at opening; only the rules in the pane matter
        // here.
        while (w->isVisible())
            kvtest::clickButton(w, QStringLiteral("cmdNext"));
    });
    QCOMPARE(r, int(QDialog::Accepted));
    QCOMPARE(pane()->Text(), after);
    if (after != before) {
        // All the rules written by one run count as a single history state, so one Undo must bring
        // back the whole earlier text, even where four table rules were added.
        QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
        mdlCSS::TextHistory->Undo();
        QCOMPARE(pane()->Text(), before);
    } else {
        // A run that changes nothing must not leave an empty step in the history.
        QCOMPARE(mdlCSS::TextHistory->Count(), states);
    }
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in a source file rather than a header.
QTEST_MAIN(tst_WizardFramework)
#include "tst_wizardframework.moc"

/*
 * Drives the value dialog through the main window and checks both what it shows on opening and the
 * exact document text it leaves behind. A test loads a small page with hold, registers a
 * WindowScript lambda that will act inside the dialog, then opens the dialog from the style tree,
 * the value list or a tag value box. Opening returns only once the dialog has closed, so the
 * script must be in place first and the comparisons come after. The tests share global state
 * (mdlCSS, the dialog's static members, the message box script), which init and cleanup reset
 * around each test.
 */
#include "core/values/captions.h"
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "core/values/valuetarget.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editor/dialogdispatch.h"
#include "editor/inputsupport.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "pickers/dlgvalue.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using kv::dlgValue;

namespace {

// The rules are pasted directly before "-->", so they must bring their own final CRLF. Tests build
// the expected text with the same helper, which makes a comparison cover the whole document and
// not just the changed declaration.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// Returns the first Property node in tree order whose column 0 equals the name exactly, so a page
// used here should hold the property once. Selector nodes with the same text are passed over; no
// match gives null.
QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (kv::CssTreeView::imageOf(*it) == kv::CssTreeView::Property && (*it)->text(0) == text)
            return *it;
    return nullptr;
}

dlgValue *editor(QDialog *d)
{
    return qobject_cast<dlgValue *>(d);
}

// What the editor showed when it opened, as one line: mode, number, unit
// (with "-" when disabled), keyword, and which modes can be chosen.
QString shown(dlgValue *v)
{
    const bool number = v->Option1[0]->isChecked();
    // Exactly one panel may be visible, and it must be the one the radio button stands for. If
    // both or neither show, or the wrong one does, the line starts with "two panels" and matches
    // no expected row.
    const bool onePanel = v->picValue->isVisibleTo(v) == number && v->picKW->isVisibleTo(v) == !number;
    // A z-index of 10 gives "数値|10||-|記述順|NK": empty unit, unit list disabled, both modes
    // available. The single arg call with all values substitutes them in one pass, so a "%" in the
    // unit text cannot be taken for a placeholder.
    return QStringLiteral("%1|%2|%3|%4|%5|%6%7")
        .arg(onePanel ? (number ? "数値" : "キーワード") : "two panels", v->txtValue->text(), v->cmbTani->currentText(),
             v->cmbTani->isEnabled() ? "" : "-", v->cmbKW->currentText(),
             v->Option1[0]->isEnabled() ? "N" : "", v->Option1[1]->isEnabled() ? "K" : "");
}

void choose(QComboBox *list, const QString &text)
{
    const int row = list->findText(text, Qt::MatchExactly);
    // QVERIFY2 leaves only this function when it fails. The calling script carries on, so a
    // missing row is recorded as a failure while the dialog still gets closed.
    QVERIFY2(row >= 0, qPrintable(text));
    list->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice. It is
    // emitted by hand so that slots listening for a real selection run too.
    emit list->activated(row);
}

// "unit:em", "kw:大きめ", "num:12", "mode:0" ... separated by ";".
void act(dlgValue *v, const QString &actions)
{
    for (const QString &a : actions.split(';', Qt::SkipEmptyParts)) {
        // Everything after the first colon is the argument, so a value may contain colons but not
        // ";". For "mode", the argument is an index into Option1: 0 is number, 1 is keyword.
        const QString what = a.section(':', 0, 0), arg = a.section(':', 1);
        if (what == "unit")
            choose(v->cmbTani, arg);
        else if (what == "kw")
            choose(v->cmbKW, arg);
        else if (what == "num")
            v->txtValue->setText(arg);
        else if (what == "mode")
            QTest::mouseClick(v->Option1[size_t(arg.toInt())], Qt::LeftButton);
    }
}

class FakeTagBox : public kv::TagValueBox
{
public:
    QString value() const override { return m_value; }
    void setValue(const QString &v) override { m_value = v; }
    QString property() const override { return QStringLiteral("font-size"); }
    void recheckRegister() override { ++rechecks; }
    QString m_value = QStringLiteral("[数値の指定]");
    int rechecks = 0;
};

} // namespace

class tst_ValueEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void treePopup_data();
    void treePopup();
    void percentRefused();
    void notANumberStaysOpen();
    void valueListItem();
    void tagStyleBox();
    void cancelWritesNothing();
    void keyFilters();

private:
    void hold(const QString &text);
    void openFromTree(const QString &property);
    QString typeProperty(const QString &search, const QString &property, int *caret);
    kv::CssTreeView *tree() const { return m_main->StyleTree(); }
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    // Declared before m_main so that it is destroyed after it: the window never outlives the
    // message box script, even if cleanup did not run.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_ValueEditor::init()
{
    kvtest::resetSharedState();
    // The dialog keeps static members between openings. Clearing them stops one test's choices
    // from showing up in the next test's dialog.
    dlgValue::members() = {};
    kv::dlgSplash::Interval = 0;
    // The script exists before the window starts, so boxes raised during startup are caught, and
    // it is cleared once the window is active. Counts in the tests therefore begin at zero.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    // Later checks on hasFocus and isActiveWindow depend on the window really being active.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_boxes->clear();
}

void tst_ValueEditor::cleanup()
{
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// Puts a document in the pane as if it were unmodified, then triggers the style view. The text has
// to be set first because the tree is read afterwards for its properties.
void tst_ValueEditor::hold(const QString &text)
{
    pane()->setText(text);
    mdlCSS::DocKind = 0;
    m_main->MarkSaved();
    m_main->mnuStyleview->trigger();
}

// Opens the dialog the way a user does from the tree: click a property, then use the menu action.
// A failed check here returns to the test, whose script.count() comparison then fails as well.
void tst_ValueEditor::openFromTree(const QString &property)
{
    QTreeWidgetItem *node = findNode(tree(), property);
    QVERIFY(node);
    // An item under a collapsed parent has no visual rectangle, so the click below would miss it.
    // Only the direct parent is expanded.
    if (node->parent())
        tree()->expandItem(node->parent());
    tree()->scrollToItem(node);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(node).center());
    // The click must first select the declaration in the pane, and that may happen after
    // mouseClick returns. Triggering the menu earlier would open the dialog without a selection to
    // work on.
    QTRY_VERIFY(pane()->SelLength() > 0);
    tree()->mnuDialog->trigger();
}

// The author types a property from the property list and ":"; gives the
// text then and the caret.
QString tst_ValueEditor::typeProperty(const QString &search, const QString &property, int *caret)
{
    // Two spaces between the braces: the caret goes to offset 4 from "p", which is between them,
    // so the typed property has a space on both sides.
    const QString text = page(QStringLiteral("p {  }\r\n"));
    hold(text);
    kv::InputSupport *is = m_main->inputSupport;
    pane()->setFocus();
    pane()->setSelStart(int(text.indexOf(QLatin1String("p { ")) + 4));
    QTest::keyClick(pane(), Qt::Key_F12);
    QTest::keyClicks(is->listProperty, search);
    // The typed letters search the list, and a prefix such as "letter-s" must land on the wanted
    // property. An empty string reports failure because QVERIFY cannot be used in a function that
    // returns a value; callers check for it.
    if (is->listProperty->currentItem()->text() != property)
        return QString();
    QTest::keyClick(is->listProperty, Qt::Key_Return);
    QTest::keyClick(pane(), ':');
    // The dialog entry must be listed exactly once for this property. It is only made current
    // here; the caller presses Return on it after installing its script.
    const auto found = is->listValue->findItems(QStringLiteral("[数値の指定]"), Qt::MatchExactly);
    if (found.size() != 1)
        return QString();
    is->listValue->setCurrentItem(found.first());
    *caret = pane()->SelStart();
    return pane()->Text();
}

// Each row gives the declaration in the page, the property to click, the expected line from
// shown(), the actions for act() and the declaration expected after OK. With empty actions, OK
// alone must reproduce or normalise the value.
void tst_ValueEditor::treePopup_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("written");

    QTest::newRow("points read and written") << "font-size : 12pt ;" << "font-size" << "数値|12|ポイント||通常|NK"
                                             << "" << "font-size : 12pt ;";
    // The source has no space before ";" but the result does, so the rewrite normalises spacing
    // while keeping the priority. Labels map to CSS words: small opens as やや小さめ, and choosing 大きめ
    // writes x-large.
    QTest::newRow("keyword with priority")
        << "font-size : small !important;" << "font-size" << "キーワード|0|ポイント||やや小さめ|NK" << "kw:大きめ"
        << "font-size : x-large !important ;";
    QTest::newRow("lower-cased keyword") << "width : AUTO ;" << "width" << "キーワード|0|ピクセル||通常|NK" << ""
                                         << "width : auto ;";
    QTest::newRow("keyword to number") << "width : auto ;" << "width" << "キーワード|0|ピクセル||通常|NK"
                                       << "mode:0;num:120" << "width : 120px ;";
    // No keyword is picked after the mode switch, so the one already current in the hidden list,
    // 通常, is written as auto.
    QTest::newRow("number to keyword default") << "height : 3em ;" << "height" << "数値|3|em||通常|NK" << "mode:1"
                                               << "height : auto ;";
    // An empty unit is a valid choice and must not turn into px: 1.5 stays 1.5. The next row shows
    // that choosing em then gives 1.5em.
    QTest::newRow("bare number stays bare") << "line-height : 1.5 ;" << "line-height" << "数値|1.5|||通常|NK" << ""
                                            << "line-height : 1.5 ;";
    QTest::newRow("bare number takes a chosen unit") << "line-height : 1.5 ;" << "line-height"
                                                     << "数値|1.5|||通常|NK" << "unit:em" << "line-height : 1.5em ;";
    QTest::newRow("z-index without unit") << "z-index : 10 ;" << "z-index" << "数値|10||-|記述順|NK" << ""
                                          << "z-index : 10 ;";
    QTest::newRow("z-index keyword") << "z-index : auto ;" << "z-index" << "キーワード|0||-|記述順|NK" << ""
                                     << "z-index : auto ;";
    QTest::newRow("upper-case unit") << "margin-top : 5PX !important ;" << "margin-top"
                                     << "数値|5|ピクセル||通常|NK" << "" << "margin-top : 5px !important ;";
    // A unit missing from the list is shown by its own text and written back unchanged, as in
    // 1.5rem. The two rows after this replace the number and then the unit separately, to show
    // that neither edit disturbs the other part.
    QTest::newRow("unlisted unit kept") << "width : 1.5rem ;" << "width" << "数値|1.5|rem||通常|NK" << ""
                                        << "width : 1.5rem ;";
    QTest::newRow("unlisted unit with a new number") << "width : 10vw ;" << "width" << "数値|10|vw||通常|NK"
                                                     << "num:20" << "width : 20vw ;";
    QTest::newRow("unlisted unit changed") << "width : 10vw ;" << "width" << "数値|10|vw||通常|NK" << "unit:%"
                                           << "width : 10% ;";
    // font-weight offers keyword mode only, so 700 is matched as a keyword, not parsed into the
    // number field, which stays at 0.
    QTest::newRow("700 has a label") << "font-weight : 700 ;" << "font-weight" << "キーワード|0|||700(太字)|K" << ""
                                     << "font-weight : 700 ;";
    QTest::newRow("600 is a label") << "font-weight : 600 ;" << "font-weight" << "キーワード|0|||600|K" << ""
                                    << "font-weight : 600 ;";
    // The value is recognised as 上下線 although its words are in another order than the table's.
    // Left untouched, it must keep the order found in the document.
    QTest::newRow("decoration, other order kept") << "text-decoration : underline overline ;" << "text-decoration"
                                             << "キーワード|0|||上下線|K" << ""
                                             << "text-decoration : underline overline ;";
    QTest::newRow("avoid has no row, kept") << "page-break-after : avoid ;" << "page-break-after"
                                            << "キーワード|0|||avoid|K" << "" << "page-break-after : avoid ;";
    // The label 改ページしない stands for empty-string, not for avoid. Picking it replaces avoid, whereas
    // the row before shows avoid surviving when nothing is picked.
    QTest::newRow("no break chosen over avoid") << "page-break-after : avoid ;" << "page-break-after"
                                                << "キーワード|0|||avoid|K" << "kw:改ページしない"
                                                << "page-break-after : empty-string ;";
    QTest::newRow("empty-string read") << "page-break-before : empty-string ;" << "page-break-before"
                                       << "キーワード|0|||改ページしない|K" << ""
                                       << "page-break-before : empty-string ;";
    QTest::newRow("keyword outside the table kept") << "float : inherit ;" << "float" << "キーワード|0|||inherit|K"
                                                    << "" << "float : inherit ;";
    // Values outside the table keep their letter case, since a URL may depend on it. This
    // contrasts with AUTO above, which is a table keyword and is lower-cased.
    QTest::newRow("outside the table, case kept") << "cursor : url(Hand.CUR), auto ;" << "cursor"
                                                  << "キーワード|0|||url(Hand.CUR), auto|K" << ""
                                                  << "cursor : url(Hand.CUR), auto ;";
    QTest::newRow("outside keyword replaced") << "float : inherit ;" << "float" << "キーワード|0|||inherit|K"
                                              << "kw:回り込みなし" << "float : none ;";
    QTest::newRow("border style labels") << "border-top-style : hidden ;" << "border-top-style"
                                         << "キーワード|0|||(表示しない)|K" << "kw:(なし)"
                                         << "border-top-style : none ;";
    QTest::newRow("full-width digit label") << "text-transform : capitalize ;" << "text-transform"
                                            << "キーワード|0|||単語の１文字目を大文字に|K" << ""
                                            << "text-transform : capitalize ;";
    // Number mode only, so the keyword field is empty and the last part is just "N". The minus
    // sign has to survive both reading and writing.
    QTest::newRow("text-indent keeps its minus") << "text-indent : -2em ;" << "text-indent" << "数値|-2|em|||N"
                                                 << "" << "text-indent : -2em ;";
    QTest::newRow("border width keyword") << "border-left-width : thin ;" << "border-left-width"
                                          << "キーワード|0|ピクセル||細め|NK" << "kw:太め"
                                          << "border-left-width : thick ;";
    QTest::newRow("vertical-align percent") << "vertical-align : 20% ;" << "vertical-align" << "数値|20|%||ベースライン|NK"
                                            << "" << "vertical-align : 20% ;";
}

void tst_ValueEditor::treePopup()
{
    QFETCH(QString, declaration);
    QFETCH(QString, property);
    QFETCH(QString, shown);
    QFETCH(QString, actions);
    QFETCH(QString, written);
    // The tested declaration comes second in its rule. Comparing the full text afterwards also
    // proves that the color declaration before it was not touched.
    const QString before = page("h1 { color : red ; " + declaration + " }\r\n");
    hold(before);
    const int states = mdlCSS::TextHistory->Count();

    QString atLoad, caption, title;
    kvtest::WindowScript script(QStringLiteral("dlgValue"), [&](QDialog *d) {
        // The leading :: is needed because the fetched column, also called shown, hides the
        // function. The state is read before act() changes it.
        atLoad = ::shown(editor(d));
        caption = editor(d)->lblPropertyName->text();
        title = d->windowTitle();
        act(editor(d), actions);
        return kvtest::pressOk(d);
    });
    openFromTree(property);
    QCOMPARE(script.count(), 1);
    QCOMPARE(atLoad, shown);
    QCOMPARE(caption, kv::GetPropertyCaption(property));
    QCOMPARE(title, QStringLiteral("値の設定"));
    const QString after = page("h1 { color : red ; " + written + " }\r\n");
    QCOMPARE(pane()->Text(), after);
    QCOMPARE(pane()->SelLength(), 0);
    QTRY_VERIFY(pane()->hasFocus());
    QCOMPARE(m_boxes->count(), 0);
    // Rows that write back identical text skip the history check. For the others the whole edit
    // must be a single history state, so that one Undo restores the page.
    if (before != after) {
        QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
        mdlCSS::TextHistory->Undo();
        QCOMPARE(pane()->Text(), before);
    }
}

// letter-spacing opened from the tree refuses "%" with a message and stays open, so the same
// script can choose em and press OK again. Opened from the value list, the same property accepts
// "%".
void tst_ValueEditor::percentRefused()
{
    const QString before = page(QStringLiteral("p { letter-spacing : 2px ; }\r\n"));
    hold(before);
    int firstTry = 0;
    kvtest::WindowScript script(QStringLiteral("dlgValue"), [&](QDialog *d) {
        act(editor(d), QStringLiteral("unit:%"));
        firstTry = kvtest::pressOk(d);
        act(editor(d), QStringLiteral("unit:em"));
        return kvtest::pressOk(d);
    });
    openFromTree(QStringLiteral("letter-spacing"));
    // pressOk gives -1 when the dialog did not close, which is why the script can keep using it
    // after the first try.
    QCOMPARE(firstTry, -1);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("このプロパティに対しては「%」は使用できません."));
    QCOMPARE(m_boxes->last().title, QStringLiteral("値の設定"));
    QCOMPARE(m_boxes->last().icon(), int(kv::vbInformation));
    QCOMPARE(pane()->Text(), page(QStringLiteral("p { letter-spacing : 2em ; }\r\n")));

    // The next opening, from the value list, accepts "%".
    int caret = 0;
    const QString typed = typeProperty(QStringLiteral("letter-s"), QStringLiteral("letter-spacing"), &caret);
    QVERIFY(!typed.isEmpty());
    kvtest::WindowScript percent(QStringLiteral("dlgValue"), [&](QDialog *d) {
        act(editor(d), QStringLiteral("num:12;unit:%"));
        return kvtest::pressOk(d);
    });
    QTest::keyClick(m_main->inputSupport->listValue, Qt::Key_Return);
    QCOMPARE(percent.count(), 1);
    // Still 1, the box from the first half: the second opening raised no message.
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(pane()->Text(), QString(typed).insert(caret, QStringLiteral(" 12% ")));
}

// Text that is no plain number keeps the dialog open without any message: empty, a second point,
// an exponent and a leading space are each tried in turn. Cancel then has to leave the page as it
// was.
void tst_ValueEditor::notANumberStaysOpen()
{
    const QString before = page(QStringLiteral("p { width : 10px ; }\r\n"));
    hold(before);
    QList<int> results;
    kvtest::WindowScript script(QStringLiteral("dlgValue"), [&](QDialog *d) {
        for (const char *text : {"", "1.2.", "1e3", " 1"}) {
            // setText bypasses the key handling tested in keyFilters, so characters that could not
            // be typed still reach the check behind OK.
            editor(d)->txtValue->setText(QString::fromLatin1(text));
            results << kvtest::pressOk(d);
        }
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    openFromTree(QStringLiteral("width"));
    QCOMPARE(results, (QList<int>{-1, -1, -1, -1}));
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(pane()->Text(), before);
}

void tst_ValueEditor::valueListItem()
{
    int caret = 0;
    const QString typed = typeProperty(QStringLiteral("word-s"), QStringLiteral("word-spacing"), &caret);
    QVERIFY(!typed.isEmpty());
    QString atLoad, caption;
    kvtest::WindowScript script(QStringLiteral("dlgValue"), [&](QDialog *d) {
        atLoad = shown(editor(d));
        caption = editor(d)->lblPropertyName->text();
        act(editor(d), QStringLiteral("num:12"));
        return kvtest::pressOk(d);
    });
    QTest::keyClick(m_main->inputSupport->listValue, Qt::Key_Return);
    QCOMPARE(script.count(), 1);
    // 0 is the target for the document pane here; tagStyleBox expects 100 when the value goes to a
    // tag box.
    QCOMPARE(mdlCSS::ValueTarget, 0);
    QCOMPARE(atLoad, QStringLiteral("数値|0|ピクセル|||N"));
    QCOMPARE(caption, kv::GetPropertyCaption(QStringLiteral("word-spacing")));
    // The value is inserted at the caret with a space on each side. " 12px " is six characters, so
    // the caret must end at caret + 6, after the trailing space.
    QCOMPARE(pane()->Text(), QString(typed).insert(caret, QStringLiteral(" 12px ")));
    QCOMPARE(pane()->SelStart(), caret + 6);
    QCOMPARE(pane()->SelLength(), 0);
    QTRY_VERIFY(pane()->hasFocus());
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), typed);
}

void tst_ValueEditor::tagStyleBox()
{
    const QString before = page(QStringLiteral("p { color : red ; }\r\n"));
    hold(before);
    // An arbitrary selection used as a marker. Writing to the tag box must change neither the
    // pane's text nor this selection.
    pane()->setSelStart(9);
    pane()->setSelLength(4);
    FakeTagBox box;
    kv::setTagValueBox(&box);
    QString atLoad, caption;
    kvtest::WindowScript script(QStringLiteral("dlgValue"), [&](QDialog *d) {
        atLoad = shown(editor(d));
        caption = editor(d)->lblPropertyName->text();
        act(editor(d), QStringLiteral("num:1.2;unit:em"));
        return kvtest::pressOk(d);
    });
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(QStringLiteral("[数値の指定]"), m_main.get()));
    QCOMPARE(mdlCSS::ValueTarget, 100);
    QCOMPARE(atLoad, QStringLiteral("数値|0|ピクセル|||N"));
    QCOMPARE(caption, kv::GetPropertyCaption(QStringLiteral("font-size")));
    // Unlike the insertion into the pane, the box receives the bare value without surrounding
    // spaces, and its old text is replaced.
    QCOMPARE(box.value(), QStringLiteral("1.2em"));
    QCOMPARE(box.rechecks, 1);
    QCOMPARE(pane()->Text(), before);
    QCOMPARE(pane()->SelStart(), 9);
    QCOMPARE(pane()->SelLength(), 4);
}

void tst_ValueEditor::cancelWritesNothing()
{
    int caret = 0;
    const QString typed = typeProperty(QStringLiteral("font-si"), QStringLiteral("font-size"), &caret);
    QVERIFY(!typed.isEmpty());
    const int states = mdlCSS::TextHistory->Count();
    kvtest::WindowScript script(QStringLiteral("dlgValue"), [&](QDialog *d) {
        // A number is entered first so that there is something to discard. Escape must then add
        // neither text nor a history state.
        act(editor(d), QStringLiteral("num:12"));
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    });
    QTest::keyClick(m_main->inputSupport->listValue, Qt::Key_Return);
    QCOMPARE(script.count(), 1);
    QCOMPARE(pane()->Text(), typed);
    QCOMPARE(mdlCSS::TextHistory->Count(), states);
    QTRY_VERIFY(m_main->isActiveWindow());
}

void tst_ValueEditor::keyFilters()
{
    hold(page(QStringLiteral("p { font-size : large ; }\r\n")));
    QString number, keyword, focusSelection;
    kvtest::WindowScript script(QStringLiteral("dlgValue"), [&](QDialog *d) {
        dlgValue *v = editor(d);
        act(v, QStringLiteral("mode:1"));
        // Letters, Delete and Backspace must not move or clear the chosen keyword: large opens as
        // やや大きめ and has to read the same afterwards.
        QTest::keyClicks(v->cmbKW, QStringLiteral("xl"));
        QTest::keyClick(v->cmbKW, Qt::Key_Delete);
        QTest::keyClick(v->cmbKW, Qt::Key_Backspace);
        keyword = v->cmbKW->currentText();
        act(v, QStringLiteral("mode:0"));
        v->txtValue->setText(QStringLiteral("12"));
        v->txtValue->setCursorPosition(0);
        // Moving the cursor to 0 has dropped any selection, so a selection of "12" can only come
        // from the field's reaction to this event. Sending it directly avoids relying on where the
        // real focus is.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(v->txtValue, &focusIn);
        focusSelection = v->txtValue->selectedText();
        // Deselects and moves behind "12", otherwise the first accepted key would replace the
        // selected text. From "a-.5x" only "." and "5" get through, which gives 12.5.
        v->txtValue->end(false);
        QTest::keyClicks(v->txtValue, QStringLiteral("a-.5x"));
        number = v->txtValue->text();
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    openFromTree(QStringLiteral("font-size"));
    QCOMPARE(keyword, QStringLiteral("やや大きめ"));
    QCOMPARE(focusSelection, QStringLiteral("12"));
    QCOMPARE(number, QStringLiteral("12.5"));
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(tst_ValueEditor)
#include "tst_valueeditor.moc"

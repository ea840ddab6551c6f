/*
 * Tests the editor for a pair of values by every route these tests know: the style tree's pop-up,
 * the value list at the caret, a tag's style box and a label of another dialog. The caller's code
 * in TwoValueTarget decides where the result goes, and TwoValueMode which controls take input, so
 * the tests check or set both. In each case a WindowScript records the two rows with shown(),
 * changes them with apply() and presses a button. Afterwards the destination is compared, and the
 * other places must be unchanged.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "core/values/valuetarget.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editor/dialogdispatch.h"
#include "editor/inputsupport.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "pickers/dlg2values.h"
#include "pickers/targets.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using kv::dlg2Values;

namespace {

// Builds the same frame around the rules each time, so comparing whole documents also catches a
// stray change outside the rule.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// Matches the node kind as well as the text, because a selector and a property may read alike.
// Gives the first match in tree order, or null, which openFromTree checks before it uses the node.
QTreeWidgetItem *findNode(QTreeWidget *tree, int image, const QString &text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (kv::CssTreeView::imageOf(*it) == image && (*it)->text(0) == text)
            return *it;
    return nullptr;
}

// Gives null if the script was handed a window of another class.
dlg2Values *editor(QDialog *d)
{
    return qobject_cast<dlg2Values *>(d);
}

// Each row as "keyword number unit" and whether its keyword list and its
// number controls take input: "左端 0 ピクセル kw- num-".
QString shown(dlg2Values *e)
{
    QStringList rows;
    for (size_t r = 0; r < 2; ++r) {
        // All three number controls must take input for "num+". A row where only some of them are
        // enabled reads as "num-".
        const bool num = e->txtValue[r]->isEnabled() && e->UpValue[r]->isEnabled() && e->cmbTani[r]->isEnabled();
        rows << e->cmbKW[r]->currentText() + u' ' + e->txtValue[r]->text() + u' ' + e->cmbTani[r]->currentText()
                    + (e->cmbKW[r]->isEnabled() ? " kw+" : " kw-") + (num ? " num+" : " num-");
    }
    return rows.join(QStringLiteral(" | "));
}

// Picks a row the way the author does. Setting the index in code does not emit activated(), which
// Qt sends only for user choices, so it is emitted by hand for handlers that listen to it. A text
// that is not in the list fails the test, but QVERIFY2 returns only from this helper and not from
// its caller.
void choose(QComboBox *list, const QString &row)
{
    const int i = list->findText(row);
    QVERIFY2(i >= 0, qPrintable(row));
    list->setCurrentIndex(i);
    emit list->activated(i);
}

// Steps as "kw0=中央", "num1=5", "unit0=%", separated by ";".
void apply(dlg2Values *e, const QString &steps)
{
    // The last character of the name is the row number, so "unit1=%" sets the unit list of row 1.
    // Steps run from left to right, which matters where a keyword must be set to "[数値]" before a
    // number is typed.
    for (const QString &step : steps.split(u';', Qt::SkipEmptyParts)) {
        const QString what = step.section(u'=', 0, 0);
        const QString value = step.section(u'=', 1);
        const size_t row = size_t(what.right(1).toInt());
        if (what.startsWith("kw"))
            choose(e->cmbKW[row], value);
        else if (what.startsWith("unit"))
            choose(e->cmbTani[row], value);
        else if (what.startsWith("num")) {
            // The old text is selected so that the keys replace it. Real key events are used
            // because setText() would not emit textEdited().
            e->txtValue[row]->setFocus();
            e->txtValue[row]->selectAll();
            QTest::keyClicks(e->txtValue[row], value);
        }
    }
}

// Plays a dialog that owns a value label. The slot ties the label to the window name and a code,
// and the editor has to find the label by that code when it reads the value and when it writes it
// back.
class FakeOpener : public QDialog
{
public:
    explicit FakeOpener(int code)
    {
        label = new kv::ValueLabel(this);
        new kv::LabelSlot(QStringLiteral("dlg2Values"), code, label, nullptr, this);
    }
    kv::ValueLabel *label;
};

// Keeps its value in memory and counts the recheck calls, so a test can see both what the editor
// wrote and that it told the box about it.
class FakeTagBox : public kv::TagValueBox
{
public:
    QString value() const override { return m_value; }
    void setValue(const QString &v) override { m_value = v; }
    QString property() const override { return QStringLiteral("border-spacing"); }
    void recheckRegister() override { ++rechecks; }
    // The box starts out holding a list item's text and no lengths. The editor must then open with
    // its own defaults.
    QString m_value = QStringLiteral("[間隔の指定]");
    int rechecks = 0;
};

} // namespace

// The message box script is declared before the window and so outlives it, which lets it cover
// messages shown while the window is being destroyed.
class tst_TwoValues : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void treePopup_data();
    void treePopup();
    void percentRefused();
    void badNumberKeepsOpen();
    void cancelWritesNothing();
    void valueList_data();
    void valueList();
    void tagStyleBox();
    void openingDialog_data();
    void openingDialog();
    void unlistedCode();

private:
    void hold(const QString &text);
    void openFromTree(const QString &property);
    kv::CssTreeView *tree() const { return m_main->StyleTree(); }
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_TwoValues::init()
{
    kvtest::resetSharedState();
    // Clears what the last opening left in the class-wide members, so no row starts with another
    // test's numbers.
    dlg2Values::members() = {};
    kv::dlgSplash::Interval = 0;
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_boxes->clear();
}

void tst_TwoValues::cleanup()
{
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// Loads a page and opens the style view on it. The text and the document kind have to be in place
// before the view is triggered, since the tree is built from them.
void tst_TwoValues::hold(const QString &text)
{
    pane()->setText(text);
    mdlCSS::DocKind = 0;
    m_main->MarkSaved();
    m_main->mnuStyleview->trigger();
}

// Goes through the real tree: the node is expanded and scrolled into view first, because a hidden
// item has no rectangle to click. The selection in the pane may arrive later than the click, so it
// is awaited before the menu command. If the node is missing the helper just returns, and the
// caller notices that no window opened.
void tst_TwoValues::openFromTree(const QString &property)
{
    QTreeWidgetItem *node = findNode(tree(), kv::CssTreeView::Property, property);
    QVERIFY(node);
    tree()->expandItem(node->parent());
    tree()->scrollToItem(node);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(node).center());
    QTRY_VERIFY(pane()->SelLength() > 0);
    tree()->mnuDialog->trigger();
}

// Each row gives a declaration, the two editor rows as shown() prints them, the steps, and the
// declaration expected after OK. With empty steps the row tests an untouched OK.
void tst_TwoValues::treePopup_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("shownAtLoad");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("written");

    const QString px = QStringLiteral("ピクセル");
    // The first editor row is the horizontal part and the second the vertical one. "top left" is
    // sorted into them by keyword, and it is written back in row order.
    QTest::newRow("keywords in either order")
        << "background-position : top left ;" << "左端 0 ピクセル kw+ num- | 上端 0 ピクセル kw+ num-" << ""
        << "background-position : left top ;";
    // In CSS a single "center" means both directions, so both rows show it and both are written.
    QTest::newRow("one keyword for both")
        << "background-position : center ;" << "中央 0 ピクセル kw+ num- | 中央 0 ピクセル kw+ num-" << ""
        << "background-position : center center ;";
    // "left" says nothing the editor can show for the vertical row, so that row stays unset and no
    // second word is added.
    QTest::newRow("one edge keyword")
        << "background-position : left ;" << "左端 0 ピクセル kw+ num- | (指定なし) 0 ピクセル kw+ num-" << ""
        << "background-position : left ;";
    QTest::newRow("numbers and priority")
        << "background-position : 10px 20% !important ;" << "[数値] 10 ピクセル kw+ num+ | [数値] 20 % kw+ num+"
        << "" << "background-position : 10px 20% !important ;";
    // Leaving out the second part removes only its text. The blank between the two parts and the
    // one before the priority both remain, hence the two blanks before "!important".
    QTest::newRow("second row left out keeps both blanks")
        << "background-position : 10px 20% !important ;" << "[数値] 10 ピクセル kw+ num+ | [数値] 20 % kw+ num+"
        << "kw1=(指定なし)" << "background-position : 10px  !important ;";
    // A lone length fills both rows, so OK writes it twice even if nothing was touched.
    QTest::newRow("one length for both")
        << "background-position : 10px ;" << "[数値] 10 ピクセル kw+ num+ | [数値] 10 ピクセル kw+ num+" << ""
        << "background-position : 10px 10px ;";
    // The number controls of row 0 are off while it shows a keyword. Choosing "[数値]" comes first
    // in the steps to turn them on for "12" and "em".
    QTest::newRow("author's numbers")
        << "background-position : right bottom ;" << "右端 0 ピクセル kw+ num- | 下端 0 ピクセル kw+ num-"
        << "kw0=[数値];num0=12;unit0=em;kw1=中央" << "background-position : 12em center ;";
    // What the rows cannot show goes back as read until its row changes.
    QTest::newRow("unknown unit kept")
        << "background-position : 2REM bottom ;" << "[数値] 2 ピクセル kw+ num+ | 下端 0 ピクセル kw+ num-" << ""
        << "background-position : 2REM bottom ;";
    // The unit list shows pixels because it has no "rem". As soon as the number changes the row
    // counts as edited, and the unit on show is written: 3px.
    QTest::newRow("unknown unit replaced when changed")
        << "background-position : 2rem bottom ;" << "[数値] 2 ピクセル kw+ num+ | 下端 0 ピクセル kw+ num-"
        << "num0=3" << "background-position : 3px bottom ;";
    // "inherit" belongs to neither row, so both show no choice. It must come back as one word and
    // not once for each row.
    QTest::newRow("inherit kept once")
        << "background-position : inherit ;" << "(指定なし) 0 ピクセル kw+ num- | (指定なし) 0 ピクセル kw+ num-" << ""
        << "background-position : inherit ;";
    // The unit list stands on its empty entry, which is why the expected text has two blanks after
    // each 0.
    QTest::newRow("bare zero stays bare")
        << "background-position : 0 0 ;" << "[数値] 0  kw+ num+ | [数値] 0  kw+ num+" << ""
        << "background-position : 0 0 ;";
    // border-spacing takes lengths only, so the keyword lists are switched off and the number
    // controls are on from the start.
    QTest::newRow("border-spacing pair")
        << "border-spacing : 4px 2px ;" << "[数値] 4 ピクセル kw- num+ | [数値] 2 ピクセル kw- num+" << ""
        << "border-spacing : 4px 2px ;";
    // Both rows read 4pt from the one length. Changing the second alone then separates them into
    // "4pt 1pt".
    QTest::newRow("border-spacing one length fills both")
        << "border-spacing : 4pt ;" << "[数値] 4 ポイント kw- num+ | [数値] 4 ポイント kw- num+" << "num1=1"
        << "border-spacing : 4pt 1pt ;";
    Q_UNUSED(px);
}

void tst_TwoValues::treePopup()
{
    QFETCH(QString, declaration);
    QFETCH(QString, shownAtLoad);
    QFETCH(QString, steps);
    QFETCH(QString, written);
    const QString before = page("p { margin : 0 ; " + declaration + " }\r\n");
    hold(before);
    const int states = mdlCSS::TextHistory->Count();
    // The declaration starts with the property name followed by a blank, so its first word is the
    // node to look for in the tree.
    const QString property = declaration.section(u' ', 0, 0);
    QString atLoad;
    QWidget *owner = nullptr;
    kvtest::WindowScript script(QStringLiteral("dlg2Values"), [&](QDialog *d) {
        atLoad = shown(editor(d));
        owner = d->parentWidget();
        apply(editor(d), steps);
        return kvtest::pressOk(d);
    });
    openFromTree(property);
    QCOMPARE(script.count(), 1);
    QCOMPARE(owner, static_cast<QWidget *>(m_main.get()));
    // From the tree the code is 5 for background-position and 7 for border-spacing.
    QCOMPARE(mdlCSS::TwoValueTarget, property == "border-spacing" ? 7 : 5);
    QCOMPARE(atLoad, shownAtLoad);
    const QString after = page("p { margin : 0 ; " + written + " }\r\n");
    QCOMPARE(pane()->Text(), after);
    QCOMPARE(pane()->SelLength(), 0);
    // The pane is the focus of the main window (shown once it is active).
    QCOMPARE(m_main->focusWidget(), static_cast<QWidget *>(pane()));
    QCOMPARE(m_boxes->count(), 0);
    // The history is compared only where the text really changed. Then the whole write has to be
    // one state that a single undo takes back.
    if (after != before) {
        QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
        mdlCSS::TextHistory->Undo();
        QCOMPARE(pane()->Text(), before);
    }
}

// A percentage is legal in background-position but not in border-spacing. OK has to refuse it with
// one message, leave the window open and accept a later OK once the unit is corrected.
void tst_TwoValues::percentRefused()
{
    hold(page("table { border-spacing : 4px 2px ; }\r\n"));
    bool openAfterRefusal = false;
    kvtest::WindowScript script(QStringLiteral("dlg2Values"), [&](QDialog *d) {
        apply(editor(d), QStringLiteral("unit1=%"));
        kvtest::pressOk(d);
        // Noted inside the script, since the window will be closed by the time the checks below
        // run.
        openAfterRefusal = d->isVisible();
        apply(editor(d), QStringLiteral("unit1=mm"));
        return kvtest::pressOk(d);
    });
    openFromTree(QStringLiteral("border-spacing"));
    QVERIFY(openAfterRefusal);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("このプロパティに対しては「%」は使用できません."));
    QCOMPARE(m_boxes->last().title, QStringLiteral("値の設定"));
    QCOMPARE(m_boxes->last().icon(), int(kv::vbInformation));
    QCOMPARE(pane()->Text(), page("table { border-spacing : 4px 2mm ; }\r\n"));
}

// A number box that holds no number: OK does nothing and says nothing,
// also when its row is set to a keyword.
void tst_TwoValues::badNumberKeepsOpen()
{
    // The trailing unit is split off first, so the number box receives "1.2.3" while the unit list
    // correctly shows pixels.
    hold(page("p { background-position : 1.2.3px top ; }\r\n"));
    QStringList states;
    kvtest::WindowScript script(QStringLiteral("dlg2Values"), [&](QDialog *d) {
        states << shown(editor(d));
        kvtest::pressOk(d);
        states << QString::number(d->isVisible());
        // Choosing a keyword leaves the bad text in the now disabled box, and that text still
        // blocks OK.
        apply(editor(d), QStringLiteral("kw0=中央"));
        kvtest::pressOk(d);
        states << QString::number(d->isVisible());
        // The row goes back to "[数値]" first, because the box takes keys only in that state. With a
        // real number in it OK closes the window.
        apply(editor(d), QStringLiteral("kw0=[数値];num0=7"));
        return kvtest::pressOk(d);
    });
    openFromTree(QStringLiteral("background-position"));
    QCOMPARE(states, (QStringList{"[数値] 1.2.3 ピクセル kw+ num+ | 上端 0 ピクセル kw+ num-", "1", "1"}));
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(pane()->Text(), page("p { background-position : 7px top ; }\r\n"));
}

// The keyword is changed before Cancel, so an editor that wrote while the author was still
// choosing would be caught.
void tst_TwoValues::cancelWritesNothing()
{
    const QString before = page("p { background-position : left top ; }\r\n");
    hold(before);
    const int states = mdlCSS::TextHistory->Count();
    kvtest::WindowScript script(QStringLiteral("dlg2Values"), [&](QDialog *d) {
        apply(editor(d), QStringLiteral("kw0=右端"));
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    openFromTree(QStringLiteral("background-position"));
    QCOMPARE(script.count(), 1);
    QCOMPARE(pane()->Text(), before);
    QCOMPARE(mdlCSS::TextHistory->Count(), states);
    // The focus stays where it was; the selection too.
    QVERIFY(m_main->focusWidget() != static_cast<QWidget *>(pane()));
    QVERIFY(pane()->SelLength() > 0);
}

// Codes 4 and 6 mark the value list as the caller, where the tree uses 5 and 7. The inserted text
// has a blank on each side so that it stands apart from the colon before it and from what follows.
void tst_TwoValues::valueList_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shownAtLoad");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("[位置の指定]") << "background-po" << "[位置の指定]" << 4 << 9
                                 << "(指定なし) 0 ピクセル kw+ num- | (指定なし) 0 ピクセル kw+ num-"
                                 << "kw0=中央;kw1=下端" << " center bottom ";
    QTest::newRow("[間隔の指定]") << "border-sp" << "[間隔の指定]" << 6 << 10
                                 << "[数値] 0 ピクセル kw- num+ | [数値] 0 ピクセル kw- num+" << ""
                                 << " 0px 0px ";
}

// The author types a property from the list and ":", then picks the item.
void tst_TwoValues::valueList()
{
    QFETCH(QString, search);
    QFETCH(QString, item);
    QFETCH(int, code);
    QFETCH(int, mode);
    QFETCH(QString, shownAtLoad);
    QFETCH(QString, steps);
    QFETCH(QString, inserted);
    const QString text = page(QStringLiteral("p {  }\r\n"));
    hold(text);
    kv::InputSupport *is = m_main->inputSupport;
    pane()->setFocus();
    // Four characters past the start of "p {  }" is the place between the two blanks inside the
    // braces.
    pane()->setSelStart(int(text.indexOf(QLatin1String("p { ")) + 4));
    QTest::keyClick(pane(), Qt::Key_F12);
    QVERIFY(is->listProperty->isVisible());
    QTest::keyClicks(is->listProperty, search);
    QTest::keyClick(is->listProperty, Qt::Key_Return);
    QTest::keyClick(pane(), ':');
    QVERIFY(is->listValue->isVisible());
    // The page with the property and colon typed is the base for the comparison. The editor may
    // add its value at the caret and nothing else.
    const QString typed = pane()->Text();
    const int caret = pane()->SelStart();
    const auto found = is->listValue->findItems(item, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    is->listValue->setCurrentItem(found.first());

    QString atLoad;
    kvtest::WindowScript script(QStringLiteral("dlg2Values"), [&](QDialog *d) {
        atLoad = shown(editor(d));
        apply(editor(d), steps);
        return kvtest::pressOk(d);
    });
    // Return on the chosen item opens the editor, so the script above has to be registered by now.
    QTest::keyClick(is->listValue, Qt::Key_Return);
    QCOMPARE(script.count(), 1);
    QCOMPARE(mdlCSS::TwoValueTarget, code);
    QCOMPARE(mdlCSS::TwoValueMode, mode);
    QCOMPARE(atLoad, shownAtLoad);
    QCOMPARE(pane()->Text(), QString(typed).insert(caret, inserted));
    // The caret ends behind the inserted text with nothing selected, so the author can go on
    // typing there.
    QCOMPARE(pane()->SelStart(), caret + int(inserted.size()));
    QCOMPARE(pane()->SelLength(), 0);
    // The insertion is a step of its own: one undo removes the value but keeps the typed property
    // name.
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), typed);
}

void tst_TwoValues::tagStyleBox()
{
    const QString before = page(QStringLiteral("p { color : red ; }\r\n"));
    hold(before);
    FakeTagBox box;
    kv::setTagValueBox(&box);
    QStringList atLoad;
    // Captured by reference and empty for the first opening. It is filled in later, so the same
    // script changes a keyword on the second opening only.
    QString steps;
    kvtest::WindowScript script(QStringLiteral("dlg2Values"), [&](QDialog *d) {
        atLoad << shown(editor(d));
        apply(editor(d), steps);
        return kvtest::pressOk(d);
    });
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(QStringLiteral("[間隔の指定]"), m_main.get()));
    // The tag box uses the value list's codes raised by 100: 106 for the spacing and 104 for the
    // position.
    QCOMPARE(mdlCSS::TwoValueTarget, 106);
    QCOMPARE(box.value(), QStringLiteral("0px 0px"));
    steps = QStringLiteral("kw0=右端");
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(QStringLiteral("[位置の指定]"), m_main.get()));
    QCOMPARE(mdlCSS::TwoValueTarget, 104);
    QCOMPARE(mdlCSS::TwoValueMode, 9);
    // With only the horizontal row chosen, the result is the bare word, without a blank for the
    // missing vertical part.
    QCOMPARE(box.value(), QStringLiteral("right"));
    QCOMPARE(atLoad, (QStringList{"[数値] 0 ピクセル kw- num+ | [数値] 0 ピクセル kw- num+",
                                  "(指定なし) 0 ピクセル kw+ num- | (指定なし) 0 ピクセル kw+ num-"}));
    // One recheck for each accepted opening.
    QCOMPARE(box.rechecks, 2);
    QCOMPARE(pane()->Text(), before);
}

// The mode decides which rows take input: 0 locks the horizontal row, 1 locks the vertical row and
// 2 leaves both open. The codes say which label slot of the opener is meant.
void tst_TwoValues::openingDialog_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shownAtLoad");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("after");
    // The locked horizontal row is empty and adds nothing, so the label receives "bottom" with no
    // leading blank.
    QTest::newRow("horizontal repeat: the vertical part alone")
        << 0 << 0 << "" << "(指定なし) 0 ピクセル kw- num- | (指定なし) 0 ピクセル kw+ num-" << "kw1=下端"
        << "bottom";
    // A locked row still shows its part and still writes it back. Otherwise "top" would be lost on
    // an untouched OK.
    QTest::newRow("vertical repeat: the horizontal part shown, both kept")
        << 3 << 1 << "20% top" << "[数値] 20 % kw+ num+ | 上端 0 ピクセル kw- num-" << "" << "20% top";
    QTest::newRow("no repeat, unchanged")
        << 8 << 2 << "right 5px" << "右端 0 ピクセル kw+ num- | [数値] 5 ピクセル kw+ num+" << "" << "right 5px";
    // Only the edited row gives up its unlisted unit: "2rem" becomes 5px, while "3vw" returns as
    // it was read.
    QTest::newRow("no repeat, unknown units kept")
        << 1 << 2 << "2rem 3vw" << "[数値] 2 ピクセル kw+ num+ | [数値] 3 ピクセル kw+ num+" << "num0=5"
        << "5px 3vw";
    QTest::newRow("one part for both") << 2 << 2 << "center" << "中央 0 ピクセル kw+ num- | 中央 0 ピクセル kw+ num-"
                                       << "" << "center center";
}

void tst_TwoValues::openingDialog()
{
    QFETCH(int, code);
    QFETCH(int, mode);
    QFETCH(QString, label);
    QFETCH(QString, shownAtLoad);
    QFETCH(QString, steps);
    QFETCH(QString, after);
    FakeOpener opener(code);
    opener.label->setCaption(label);
    const QString doc = pane()->Text();
    QString atLoad;
    QWidget *owner = nullptr;
    kvtest::WindowScript script(QStringLiteral("dlg2Values"), [&](QDialog *d) {
        atLoad = shown(editor(d));
        owner = d->parentWidget();
        apply(editor(d), steps);
        return kvtest::pressOk(d);
    });
    // The opener sets code and mode itself before opening the window. On this route no tree or
    // list does it.
    mdlCSS::TwoValueTarget = code;
    mdlCSS::TwoValueMode = mode;
    QCOMPARE(kv::openWindow(QStringLiteral("dlg2Values"), &opener), int(QDialog::Accepted));
    // The editor belongs to the dialog that asked for it and not to the main window.
    QCOMPARE(owner, &opener);
    QCOMPARE(atLoad, shownAtLoad);
    QCOMPARE(opener.label->Caption(), after);
    // The result goes to the label alone, so the document in the pane must be the same as before.
    QCOMPARE(pane()->Text(), doc);
}

// Code 9 has a slot and a label here, and the editor still opens and accepts. The changed keyword
// is nevertheless not written to the label or to the pane, since 9 is none of the editor's own
// destinations.
void tst_TwoValues::unlistedCode()
{
    const QString doc = pane()->Text();
    FakeOpener opener(9);
    opener.label->setCaption(QStringLiteral("left"));
    kvtest::WindowScript script(QStringLiteral("dlg2Values"), [&](QDialog *d) {
        apply(editor(d), QStringLiteral("kw0=右端"));
        return kvtest::pressOk(d);
    });
    mdlCSS::TwoValueTarget = 9;
    mdlCSS::TwoValueMode = 2;
    QCOMPARE(kv::openWindow(QStringLiteral("dlg2Values"), &opener), int(QDialog::Accepted));
    QCOMPARE(opener.label->Caption(), QStringLiteral("left"));
    QCOMPARE(pane()->Text(), doc);
}

QTEST_MAIN(tst_TwoValues)
#include "tst_twovalues.moc"

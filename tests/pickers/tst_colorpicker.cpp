/*
 * Drives the 216-colour picker through its entries: the tree popup, the value list, the tag-style
 * box, an opening dialog, and a direct opening with a code set by hand. The code in
 * mdlCSS::ColorTarget decides where the picker reads its first colour, whether transparent may be
 * chosen and where OK writes. A test holds a page, registers a script, then opens the picker; the
 * script acts inside the open window and copies out what it sees for later comparison. Main
 * window, target code and remembered colours are shared, so they are set up afresh around each
 * test.
 */
#include "core/values/cssvalues.h"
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
#include "pickers/dlg216color.h"
#include "pickers/targets.h"
#include "platform/commondialogs.h"
#include "platform/windowregistry.h"
#include "editorfixture.h"
#include "testsupport.h"

#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QtTest>

using kv::ColorValue;
using kv::dlg216Color;

// Lets a ColorValue travel through the QVariant that QTest data columns and QFETCH use. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(kv::ColorValue)

namespace {

// Held and expected texts both go through here, so a comparison covers the whole page and notices
// changes outside the rules.
QString page(const QString &rules)
{
    return kvtest::stylePage(rules);
}

using kvtest::findNode;

// Gives null for any other kind of dialog. The callers use the result at once, so it belongs in
// scripts registered for dlg216Color.
dlg216Color *picker(QDialog *d)
{
    return qobject_cast<dlg216Color *>(d);
}

// What the picker showed when it opened.
struct Shown
{
    QString text;
    ColorValue color = 0;
    // Whether the transparent button can be pressed, not whether transparent is the current
    // colour.
    bool transparent = false;
    bool ok = false;
};

// Copies plain values, so the opening state survives later clicks and the closing of the window.
Shown shown(dlg216Color *p)
{
    return {p->lblColorHex->Caption(), p->picSelectedColor->color(), p->cmdTransparent->isEnabled(),
            p->OKButton->isEnabled()};
}

void clickCell(kv::ColorSwatch *cell)
{
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
}

// An opening dialog with one colour label and its swatch; the label's
// change handler notes the swatch colour it sees.
class FakeOpener : public QDialog
{
public:
    // The slot joins the window name and a code to this label and swatch. A test must set
    // ColorTarget to the same code before opening the picker.
    explicit FakeOpener(int code)
    {
        label = new kv::ValueLabel(this);
        swatch = new kv::ColorSwatch(this);
        new kv::LabelSlot(QStringLiteral("dlg216Color"), code, label, swatch, this);
        // Shows which of the two is written first: the list holds the new colour if the swatch was
        // set before the label, and the old one if it came after.
        connect(label, &kv::ValueLabel::Change, this, [this] { swatchAtChange << swatch->color(); });
    }
    kv::ValueLabel *label;
    kv::ColorSwatch *swatch;
    QList<ColorValue> swatchAtChange;
};

// Stands in for the tag-style editor, keeping the written value and counting the rechecks that
// follow.
class FakeTagBox : public kv::TagValueBox
{
public:
    QString value() const override { return m_value; }
    void setValue(const QString &v) override { m_value = v; }
    QString property() const override { return QStringLiteral("color"); }
    void recheckRegister() override { ++rechecks; }
    // Starts with a placeholder instead of a colour; the picker must open empty and not show this
    // text.
    QString m_value = QStringLiteral("(未指定)");
    int rechecks = 0;
};

} // namespace

class tst_ColorPicker : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void treePopupWrites_data();
    void treePopupWrites();
    void selectionChangedAfterClick();
    void unlistedPropertyOpensNothing();
    void cancelAndCloseBoxWriteNothing_data();
    void cancelAndCloseBoxWriteNothing();
    void valueListItems_data();
    void valueListItems();
    void tagStyleBox();
    void openingDialog_data();
    void openingDialog();
    void transparentPerCode();
    void unlistedCode();
    void palette();
    void sampleSwatches();
    void fullColour();
    void noSecondWriteWhileWriting();
    void withoutOwnerAboveTheTopWindow();

private:
    void hold(const QString &text);
    void click(QTreeWidgetItem *node);
    void openFromTree(const QString &property);
    // Asks the main window each time, so it can be used just between init() and cleanup().
    kv::CssTreeView *tree() const { return m_main->StyleTree(); }
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    // Declared before the main window and thus destroyed after it, the same order cleanup() keeps.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_ColorPicker::init()
{
    kvtest::resetSharedState();
    // The picker keeps values between openings in shared members. Default values here stop one
    // test from starting with a colour of another.
    dlg216Color::members() = {};
    kv::dlgSplash::Interval = 0;
    // Must exist before the main window starts, so that a message during startup is caught;
    // clear() below then sets the count back to zero.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    // Without an active window the editor could not get the focus, which the tests check and need
    // for their key presses.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_boxes->clear();
}

void tst_ColorPicker::cleanup()
{
    // The window goes while the message box script still stands, so a message on closing is
    // answered too.
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

void tst_ColorPicker::hold(const QString &text)
{
    kvtest::holdPage(m_main.get(), text);
}

void tst_ColorPicker::click(QTreeWidgetItem *node)
{
    kvtest::clickNode(m_main.get(), node);
}

void tst_ColorPicker::openFromTree(const QString &property)
{
    kvtest::openFromTree(m_main.get(), property);
}

void tst_ColorPicker::treePopupWrites_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("pick");       // cell name, or "" for OK at once
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<ColorValue>("shownColor");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QString>("after");

    // A ColorValue holds red in its lowest byte, so red is 0x0000FF and, two rows down, blue is
    // 0xFF0000.
    QTest::newRow("color, no priority")
        << "p { color : red ; }\r\n" << "color" << "picColor(0)" << "red" << ColorValue(0x0000FF) << false
        << "p { color : #FF0000 ; }\r\n";
    // The priority is no part of the colour shown, yet it is kept when the colour is replaced. A
    // blank now separates it from the ";".
    QTest::newRow("background-color with priority")
        << "p { background-color : #fff !important; }\r\n" << "background-color" << "picColor(0)" << "#fff"
        << ColorValue(0xFFFFFF) << true << "p { background-color : #FF0000 !important ; }\r\n";
    QTest::newRow("grey swatch")
        << "h1 { margin : 0 ; border-top-color : blue ; }\r\n" << "border-top-color" << "picGrey(2)" << "blue"
        << ColorValue(0xFF0000) << true << "h1 { margin : 0 ; border-top-color : #C0C0C0 ; }\r\n";
    // The line break before "}" stays outside the declaration.
    QTest::newRow("last declaration without ; unchanged")
        << "p {\r\n    color : red;\r\n    background-color : #fff\r\n}\r\n" << "background-color" << ""
        << "#fff" << ColorValue(0xFFFFFF) << true
        << "p {\r\n    color : red;\r\n    background-color : #fff ;\r\n}\r\n";
    // The swatch has no colour to show for this text, but the text itself counts as a value: OK is
    // enabled and returns it.
    QTest::newRow("unreadable colour kept")
        << "p { color : currentColor ; }\r\n" << "color" << "" << "currentColor" << kv::NoColorValue << false
        << "p { color : currentColor ; }\r\n";
}

void tst_ColorPicker::treePopupWrites()
{
    QFETCH(QString, rules);
    QFETCH(QString, property);
    QFETCH(QString, pick);
    QFETCH(QString, shownText);
    QFETCH(ColorValue, shownColor);
    QFETCH(bool, transparent);
    QFETCH(QString, after);
    const QString before = page(rules);
    hold(before);
    // Taken after hold(), so the difference later on comes from the picker alone.
    const int states = mdlCSS::TextHistory->Count();

    Shown atLoad;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        // Has to be read before the cell is clicked, as the click changes label, swatch and OK
        // button.
        atLoad = shown(picker(d));
        if (!pick.isEmpty())
            clickCell(kvtest::child<kv::ColorSwatch>(d, pick));
        return kvtest::pressOk(d);
    });
    openFromTree(property);
    QCOMPARE(script.count(), 1);
    // The tree uses 40 for the text colour, where transparent is refused, and 41 for the other two
    // properties tested here.
    QCOMPARE(mdlCSS::ColorTarget, property == "color" ? 40 : 41);
    QCOMPARE(atLoad.text, shownText);
    QCOMPARE(atLoad.color, shownColor);
    QCOMPARE(atLoad.transparent, transparent);
    QVERIFY(atLoad.ok);
    QCOMPARE(pane()->Text(), page(after));
    QCOMPARE(pane()->SelLength(), 0);
    // The focus may return a little after the window closes, so the check waits for it.
    QTRY_VERIFY(pane()->hasFocus());
    QCOMPARE(m_boxes->count(), 0);
    // The tree keeps the old state; one undo gives the text before OK.
    QVERIFY(findNode(tree(), kv::CssTreeView::Property, property));
    // Rows with the same text have no state to take back. Otherwise one state must have been
    // added, and undoing it gives the page as held.
    if (before != page(after)) {
        QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
        mdlCSS::TextHistory->Undo();
        QCOMPARE(pane()->Text(), before);
    }
}

// A find hit or Shift+arrows after the click would otherwise be overwritten.
void tst_ColorPicker::selectionChangedAfterClick()
{
    const QString rules = QStringLiteral("p { color : red ; }\r\nh1 { margin : 0 ; }\r\n");
    hold(page(rules));
    click(findNode(tree(), kv::CssTreeView::Property, QStringLiteral("color")));
    // The click selects the declaration with a delay. Moving the selection earlier would let that
    // late selection undo the move.
    QTRY_COMPARE(pane()->SelText(), QStringLiteral("color : red ;"));
    // The selection now lies on the 6 letters of "margin" in the other rule, which the write must
    // leave alone.
    pane()->setSelStart(int(pane()->Text().indexOf(QLatin1String("margin"))));
    pane()->setSelLength(6);

    QString read;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        read = picker(d)->lblColorHex->Caption();
        clickCell(kvtest::child<kv::ColorSwatch>(d, QStringLiteral("picBasic(0)")));
        return kvtest::pressOk(d);
    });
    // The menu action is triggered without a new click, so the tree has to find the declaration
    // again from the node clicked before.
    tree()->mnuDialog->trigger();
    QCOMPARE(read, QStringLiteral("red"));
    QCOMPARE(pane()->Text(), page(QStringLiteral("p { color : #000080 ; }\r\nh1 { margin : 0 ; }\r\n")));

    // The declaration gone from the text: nothing opens, nothing changes.
    click(findNode(tree(), kv::CssTreeView::Property, QStringLiteral("color")));
    QTRY_VERIFY(pane()->SelLength() > 0);
    const QString without = page(QStringLiteral("p { }\r\nh1 { margin : 0 ; }\r\n"));
    // Replaces the text behind the tree's back: the clicked node now stands for a declaration that
    // is gone.
    pane()->setText(without);
    tree()->mnuDialog->trigger();
    // The one opening is that of the first half; the second trigger must not add another.
    QCOMPARE(script.count(), 1);
    QCOMPARE(pane()->Text(), without);
    QCOMPARE(m_boxes->count(), 0);
}

void tst_ColorPicker::unlistedPropertyOpensNothing()
{
    const QString before = page(QStringLiteral("p { colour : red ; }\r\n"));
    hold(before);
    // Registered to prove that it is not used: a picker opened by mistake would raise the count.
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [](QDialog *d) { return kvtest::pressOk(d); });
    openFromTree(QStringLiteral("colour"));
    QCOMPARE(script.count(), 0);
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("対応するダイアログはありません."));
    QCOMPARE(m_boxes->last().title, QStringLiteral("ダイアログの呼び出し"));
    QCOMPARE(m_boxes->last().icon(), int(kv::vbInformation));
    QCOMPARE(pane()->Text(), before);
}

void tst_ColorPicker::cancelAndCloseBoxWriteNothing_data()
{
    QTest::addColumn<QString>("how");
    // This value is the real button name and is handed to clickButton(). The other two are words
    // the script handles itself.
    QTest::newRow("cancel button") << "CancelButton";
    QTest::newRow("close box") << "close";
    QTest::newRow("escape") << "escape";
}

void tst_ColorPicker::cancelAndCloseBoxWriteNothing()
{
    QFETCH(QString, how);
    const QString before = page(QStringLiteral("p { color : red ; }\r\n"));
    hold(before);
    const int states = mdlCSS::TextHistory->Count();
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        // A colour is picked first, so there is something that a wrong write would put into the
        // page.
        clickCell(kvtest::child<kv::ColorSwatch>(d, QStringLiteral("picColor(5)")));
        if (how == "close")
            d->close();
        else if (how == "escape")
            QTest::keyClick(d, Qt::Key_Escape);
        else
            kvtest::clickButton(d, how);
        // Each way out closes the dialog itself, so the script passes on the result the dialog
        // set.
        return d->result();
    });
    openFromTree(QStringLiteral("color"));
    QCOMPARE(script.count(), 1);
    QCOMPARE(pane()->Text(), before);
    QCOMPARE(mdlCSS::TextHistory->Count(), states);
}

void tst_ColorPicker::valueListItems_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("doubleClick");
    // The value list has its own codes, 50 and 51. As in the tree, the text colour refuses
    // transparent and the background allows it.
    QTest::newRow("[色の指定] by Enter") << "background-c" << "background-color" << "[色の指定]" << 50 << true << false;
    QTest::newRow("[文字色の指定] by double click") << "color" << "color" << "[文字色の指定]" << 51 << false << true;
}

// The author types a property from the list and ":", then picks the item.
void tst_ColorPicker::valueListItems()
{
    QFETCH(QString, search);
    QFETCH(QString, property);
    QFETCH(QString, item);
    QFETCH(int, code);
    QFETCH(bool, transparent);
    QFETCH(bool, doubleClick);
    const QString text = page(QStringLiteral("p {  }\r\n"));
    hold(text);
    kv::InputSupport *is = m_main->inputSupport;
    // Puts the caret between the two blanks, where the author would start a declaration.
    const int at = int(text.indexOf(QLatin1String("p { ")) + 4);
    pane()->setFocus();
    pane()->setSelStart(at);
    // F12 brings up the property list; the keys that follow must go to the list, not to the
    // editor.
    QTest::keyClick(pane(), Qt::Key_F12);
    QVERIFY(is->listProperty->isVisible());
    QTest::keyClicks(is->listProperty, search);
    // The typed letters need not be the whole name: "background-c" is enough to reach
    // background-color.
    QCOMPARE(is->listProperty->currentItem()->text(), property);
    QTest::keyClick(is->listProperty, Qt::Key_Return);
    QTest::keyClick(pane(), ':');
    QVERIFY(is->listValue->isVisible());
    // The text with property and ":" is what the insertion and the later undo are measured
    // against.
    const QString typed = pane()->Text();
    const int caret = pane()->SelStart();
    const auto found = is->listValue->findItems(item, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    is->listValue->setCurrentItem(found.first());

    Shown atLoad;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        atLoad = shown(picker(d));
        clickCell(kvtest::child<kv::ColorSwatch>(d, QStringLiteral("picColor(0)")));
        return kvtest::pressOk(d);
    });
    // The item can be taken in two ways. For the mouse it must be scrolled into view first, since
    // its rectangle depends on the scroll position, and a single click goes ahead of the double
    // click as in real use.
    if (doubleClick) {
        QListWidget *list = is->listValue;
        list->scrollToItem(found.first());
        const QPoint at = list->visualItemRect(found.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(is->listValue, Qt::Key_Return);
    }
    QCOMPARE(script.count(), 1);
    QCOMPARE(mdlCSS::ColorTarget, code);
    QCOMPARE(atLoad.text, QString());
    QCOMPARE(atLoad.color, kv::NoColorValue);
    QCOMPARE(atLoad.transparent, transparent);
    // With no declaration there is no colour at load, so OK stays disabled until a cell is
    // clicked.
    QVERIFY(!atLoad.ok);
    QCOMPARE(pane()->Text(), QString(typed).insert(caret, QStringLiteral(" #FF0000 ")));
    // " #FF0000 " has 9 characters, a blank on either side of 7, and the caret ends behind them.
    QCOMPARE(pane()->SelStart(), caret + 9);
    QCOMPARE(pane()->SelLength(), 0);
    QCOMPARE(m_main->PropertyInserted, 0);
    // Takes away the colour alone; the property and its ":" were typed before and stay.
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), typed);
}

void tst_ColorPicker::tagStyleBox()
{
    const QString before = page(QStringLiteral("p { color : red ; }\r\n"));
    hold(before);
    FakeTagBox box;
    // The box is a local object, so the pointer handed over here is set back to null before the
    // function ends.
    kv::setTagValueBox(&box);
    Shown atLoad;
    bool cancel = false;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        atLoad = shown(picker(d));
        clickCell(kvtest::child<kv::ColorSwatch>(d, QStringLiteral("Picture3(19)")));
        return cancel ? kvtest::clickButton(d, QStringLiteral("CancelButton")) : kvtest::pressOk(d);
    });
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(QStringLiteral("[文字色の指定]"), m_main.get()));
    // The same items give 51 and 50 from the value list; for the tag-style box the codes are 100
    // higher.
    QCOMPARE(mdlCSS::ColorTarget, 151);
    QCOMPARE(atLoad.text, QString());
    QVERIFY(!atLoad.transparent);
    QCOMPARE(box.value(), QStringLiteral("#99CCCC"));
    QCOMPARE(box.rechecks, 1);
    QCOMPARE(pane()->Text(), before);

    // The script reads this by reference, so the next opening clicks the same swatch but leaves by
    // Cancel.
    cancel = true;
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(QStringLiteral("[色の指定]"), m_main.get()));
    QCOMPARE(mdlCSS::ColorTarget, 150);
    QVERIFY(atLoad.transparent);
    QCOMPARE(box.value(), QStringLiteral("#99CCCC"));
    // Cancel keeps the value, yet the recheck runs once more: it follows the closing of the
    // picker, not the write.
    QCOMPARE(box.rechecks, 2);

    // Without a tag-style editor a T code writes nothing.
    kv::setTagValueBox(nullptr);
    cancel = false;
    // The picker still opens and accepts OK, and the call reports success. The colour just has
    // nowhere to go, and it must not end up in the page.
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(QStringLiteral("[色の指定]"), m_main.get()));
    QCOMPARE(script.count(), 3);
    QCOMPARE(pane()->Text(), before);
}

void tst_ColorPicker::openingDialog_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<ColorValue>("swatch");
    QTest::addColumn<bool>("swatchFirst");
    // The last column tells which part is written first for the code. The order matters to openers
    // that read their swatch while handling the label's change.
    QTest::newRow("wizard label, label first") << 20 << "#FFFFFF" << ColorValue(0xFFFFFF) << false;
    QTest::newRow("page background, swatch first") << 0 << "#FFFFFF" << ColorValue(0xFFFFFF) << true;
    QTest::newRow("four-side editor, swatch first") << 31 << "white" << ColorValue(0xFFFFFF) << true;
    // The swatch is copied as it is, not derived from the text.
    QTest::newRow("empty label") << 62 << "" << ColorValue(0x123456) << false;
}

void tst_ColorPicker::openingDialog()
{
    QFETCH(int, code);
    QFETCH(QString, label);
    QFETCH(ColorValue, swatch);
    QFETCH(bool, swatchFirst);
    FakeOpener opener(code);
    opener.label->setCaption(label);
    opener.swatch->setColor(swatch);
    // Setting up the label may itself be noted as a change, so the list is emptied before the
    // picker opens.
    opener.swatchAtChange.clear();
    const QString doc = pane()->Text();

    Shown atLoad;
    QWidget *parent = nullptr;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        atLoad = shown(picker(d));
        parent = d->parentWidget();
        clickCell(kvtest::child<kv::ColorSwatch>(d, QStringLiteral("picColor(0)")));
        return kvtest::pressOk(d);
    });
    mdlCSS::ColorTarget = code;
    // The opener is passed as owner, and the picker must take it as parent to stay above it.
    QCOMPARE(kv::openWindow(QStringLiteral("dlg216Color"), &opener), int(QDialog::Accepted));
    QCOMPARE(parent, &opener);
    QCOMPARE(atLoad.text, label);
    QCOMPARE(atLoad.color, swatch);
    // OK depends on the text, not on the swatch: the row with an empty label has a swatch colour
    // and still cannot be confirmed.
    QCOMPARE(atLoad.ok, !label.isEmpty());
    QCOMPARE(opener.label->Caption(), QStringLiteral("#FF0000"));
    QCOMPARE(opener.swatch->color(), ColorValue(0x0000FF));
    // A list of one entry also proves that the label changed once. With the swatch first it sees
    // red, 0x0000FF, otherwise the colour set up before.
    QCOMPARE(opener.swatchAtChange, QList<ColorValue>{swatchFirst ? ColorValue(0x0000FF) : swatch});
    QCOMPARE(pane()->Text(), doc);
}

void tst_ColorPicker::transparentPerCode()
{
    // The codes where transparent cannot be chosen, with 60 to 66 added below. All the others in
    // the range tried must allow it.
    QSet<int> disabled{1, 2, 3, 4, 5, 6, 7, 12, 22, 23, 25, 26, 27, 35, 36, 40, 51, 151};
    for (int c = 60; c <= 66; ++c)
        disabled << c;
    kvtest::MsgBoxScript boxes;
    // The range runs past the listed codes on both ends, so unknown ones are covered: they must
    // open without a message and leave the button enabled.
    for (int code = -1; code <= 200; ++code) {
        bool enabled = false;
        kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
            enabled = picker(d)->cmdTransparent->isEnabled();
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        });
        mdlCSS::ColorTarget = code;
        kv::openWindow(QStringLiteral("dlg216Color"), m_main.get());
        // The code goes into the failure text, since the loop alone would not tell which of the
        // 202 openings went wrong.
        QVERIFY2(enabled == !disabled.contains(code), qPrintable(QString::number(code)));
    }
    QCOMPARE(boxes.count(), 0);

    // A "transparent" read where it cannot be chosen still goes back as read.
    FakeOpener opener(1);
    opener.label->setCaption(QStringLiteral("transparent"));
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [](QDialog *d) { return kvtest::pressOk(d); });
    mdlCSS::ColorTarget = 1;
    kv::openWindow(QStringLiteral("dlg216Color"), &opener);
    QCOMPARE(opener.label->Caption(), QStringLiteral("transparent"));

    // Where it can: the text and the button-face swatch.
    FakeOpener opener37(37);
    opener37.label->setCaption(QStringLiteral("#000000"));
    // Black is 0, a real colour, so the change to "no colour" below can be told from an untouched
    // swatch.
    opener37.swatch->setColor(0);
    kvtest::WindowScript pick(QStringLiteral("dlg216Color"), [](QDialog *d) {
        kvtest::clickButton(d, QStringLiteral("cmdTransparent"));
        return kvtest::pressOk(d);
    });
    mdlCSS::ColorTarget = 37;
    kv::openWindow(QStringLiteral("dlg216Color"), &opener37);
    QCOMPARE(opener37.label->Caption(), QStringLiteral("transparent"));
    QCOMPARE(opener37.swatch->color(), kv::NoColorValue);
}

void tst_ColorPicker::unlistedCode()
{
    const QString doc = pane()->Text();
    // The slot exists for code 13, but the picker does not serve that code. This shows that the
    // code decides, not the presence of a slot.
    FakeOpener opener(13);
    opener.label->setCaption(QStringLiteral("#123456"));
    Shown atLoad;
    bool okAfterPick = false;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        atLoad = shown(picker(d));
        // Nothing to hand on yet: OK does nothing and the picker stays.
        kvtest::pressOk(d);
        // Had the first OK closed the window, -1 would make the result check below fail.
        if (!d->isVisible())
            return -1;
        clickCell(kvtest::child<kv::ColorSwatch>(d, QStringLiteral("picColor(3)")));
        okAfterPick = picker(d)->OKButton->isEnabled();
        return kvtest::pressOk(d);
    });
    mdlCSS::ColorTarget = 13;
    // After a pick OK does close the picker as accepted, even though the label and the page stay
    // as they were.
    QCOMPARE(kv::openWindow(QStringLiteral("dlg216Color"), &opener), int(QDialog::Accepted));
    QCOMPARE(atLoad.text, QString());
    QCOMPARE(atLoad.color, kv::NoColorValue);
    QVERIFY(!atLoad.ok);
    QVERIFY(atLoad.transparent);
    QVERIFY(okAfterPick);
    QCOMPARE(opener.label->Caption(), QStringLiteral("#123456"));
    QCOMPARE(pane()->Text(), doc);
}

void tst_ColorPicker::palette()
{
    // The tabs' cells and the six web-safe greys hold each of the 216
    // web-safe colours once.
    QSet<quint32> safe;
    int cells = 0;
    for (int tab = 0; tab < 4; ++tab)
        for (quint32 c : dlg216Color::TabColors(tab)) {
            ++cells;
            // Each of the three channels must be a multiple of 0x33: 00, 33, 66, 99, CC or FF.
            for (int shift : {0, 8, 16})
                QVERIFY2(((c >> shift) & 0xFF) % 0x33 == 0, qPrintable(QString::number(c, 16)));
            safe << c;
        }
    // 210 cells and 6 greys make 216, which is 6 x 6 x 6. The set reaches 216 only if no colour
    // occurs twice.
    QCOMPARE(cells, 210);
    for (quint32 g : {0xFFFFFFu, 0xCCCCCCu, 0x999999u, 0x666666u, 0x333333u, 0x000000u})
        safe << g;
    QCOMPARE(safe.size(), 216);

    // Per step: the visible cells, then the chosen colour text.
    QStringList steps;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        dlg216Color *p = picker(d);
        // A negative tab keeps the current one and a null cell clicks nothing, so a step can test
        // either thing alone.
        auto step = [&](int tab, kv::ColorSwatch *cell) {
            if (tab >= 0)
                p->TabStrip1->setCurrentIndex(tab);
            int n = 0;
            // The tabs share the same cells and hide those they do not need. isVisibleTo() counts
            // them without requiring the picker itself to be on screen.
            for (kv::ColorSwatch *c : p->picColor)
                n += c->isVisibleTo(p) ? 1 : 0;
            if (cell)
                clickCell(cell);
            steps << QString::number(n) + u' ' + p->lblColorHex->Caption();
        };
        step(-1, nullptr);
        step(-1, p->picColor[48]);   // red tab, row 6, column 4
        step(1, p->picColor[40]);    // blue tab, row 5, column 5
        step(3, p->picColor[29]);    // the last yellow cell
        step(2, nullptr);            // a tab leaves the colour alone
        step(2, p->picColor[53]);
        step(0, p->picColor[0]);
        step(-1, p->picGrey[2]);
        step(-1, p->picGrey[4]);
        step(-1, p->picBasic[5]);
        step(-1, p->Picture3[0]);
        // The label reads #000099, while the swatch holds 990000 because blue lies in the highest
        // of its three bytes.
        steps << QString::number(p->picSelectedColor->color(), 16);
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    mdlCSS::ColorTarget = 50;
    kv::openWindow(QStringLiteral("dlg216Color"), m_main.get());
    // The tabs show 63, 63, 54 and 30 cells, 210 in all. The first entry has no colour, as code 50
    // opens empty.
    QCOMPARE(steps, (QStringList{"63 ", "63 #9933CC", "63 #9966FF", "30 #330000", "54 #330000",
                                 "54 #333300", "63 #FF0000", "63 #C0C0C0", "63 #808080", "63 #800000",
                                 "63 #000099", "990000"}));
}

// The system colour dialog starts black at every opening, then from the
// colour last confirmed; cancelling changes nothing.
// Each 同系色パターン例 swatch gives its colour, wherever in the swatch the
// author clicks, and the swatches fill their panel to its edges.
void tst_ColorPicker::sampleSwatches()
{
    // In reading order, five rows of four, the same order as Picture3. The row arithmetic below
    // relies on it.
    const QStringList samples{"#000099", "#6666FF", "#9999FF", "#CCCCFF", "#663300", "#CC6600", "#FF9933",
                              "#FFCC99", "#FFCC33", "#FFFF66", "#FFFF99", "#FFFFCC", "#33CC33", "#66FF66",
                              "#99FF99", "#CCFFCC", "#006666", "#339999", "#66CCCC", "#99CCCC"};
    QStringList centre, corner, panelEnds;
    QStringList colours;
    QString written;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        dlg216Color *p = picker(d);
        // The positions used below need the finished layout, so the window must be on screen
        // first. If it does not appear the lists stay empty and the comparisons fail.
        d->show();
        if (!QTest::qWaitForWindowExposed(d))
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        // Looks up which widget really lies at the point instead of naming the swatch, so a gap or
        // another widget on top gives "nothing".
        auto clickAt = [&](QWidget *panel, QPoint at) {
            QWidget *hit = panel->childAt(at);
            if (!qobject_cast<kv::ColorSwatch *>(hit))
                return QStringLiteral("nothing");
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(panel, at));
            return p->lblColorHex->Caption();
        };
        QWidget *panel = p->Picture3[0]->parentWidget();
        for (kv::ColorSwatch *s : p->Picture3) {
            clickCell(s);
            centre << p->lblColorHex->Caption();
            colours << QString::number(p->picSelectedColor->color(), 16);
            // One pixel in from the last corner pixel: a swatch drawn smaller than its place would
            // miss this click.
            corner << clickAt(panel, s->geometry().bottomRight() - QPoint(1, 1));
        }
        for (int row = 0; row < 5; ++row) {
            const int y = p->Picture3[size_t(row * 4)]->geometry().center().y();
            // Clicks one pixel inside the left and right edges of the panel, at the height of the
            // row's middle.
            panelEnds << clickAt(panel, QPoint(1, y)) << clickAt(panel, QPoint(panel->width() - 2, y));
        }
        // The frame around them is no wider than the swatches.
        if (panel->parentWidget()->contentsRect().width() - panel->width() > 24)
            panelEnds << QStringLiteral("narrow panel");
        // The seventh sample, #FF9933, is the one that OK writes, whatever was clicked before.
        clickCell(p->Picture3[6]);
        return kvtest::pressOk(d);
    });
    hold(page(QString()));
    // Adding the 6 letters of "<body>" puts the caret right behind the tag. Code 50 inserts there
    // with a blank on both sides.
    pane()->setSelStart(int(pane()->Text().indexOf(QLatin1String("<body>"))) + 6);
    mdlCSS::ColorTarget = 50;
    kv::openWindow(QStringLiteral("dlg216Color"), m_main.get());
    QCOMPARE(script.count(), 1);
    QCOMPARE(centre, samples);
    QCOMPARE(corner, samples);
    QStringList ends;
    // Of each row the first and the fourth sample are expected, matching the two edge clicks.
    for (int row = 0; row < 5; ++row)
        ends << samples[row * 4] << samples[row * 4 + 3];
    QCOMPARE(panelEnds, ends);
    // The swatch colour is the text's colour: red, green, blue.
    QStringList fromText;
    // Turns the text round into the swatch's byte order: the last two digits go highest. "#CC6600"
    // becomes 0066CC, which prints as 66cc.
    for (const QString &t : samples)
        fromText << QString::number(t.mid(5, 2).toUInt(nullptr, 16) << 16 | t.mid(3, 2).toUInt(nullptr, 16) << 8
                                        | t.mid(1, 2).toUInt(nullptr, 16),
                                    16);
    QCOMPARE(colours, fromText);
    QVERIFY(pane()->Text().contains(QStringLiteral("<body> #FF9933 ")));
}

void tst_ColorPicker::fullColour()
{
    QList<QColor> initial;
    // One answer is used up per press, and an invalid QColor stands for a cancelled dialog.
    QList<QColor> answers{QColor(0x12, 0xab, 0x56), QColor(), QColor(1, 2, 3)};
    // The handler is shared by the whole program and refers to locals of this function, so the
    // previous one is kept and put back before leaving.
    const auto previous = kv::platform::setColorDialogHandler([&](const QColor &start) {
        initial << start;
        return answers.takeFirst();
    });
    QStringList texts;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        dlg216Color *p = picker(d);
        // The second press of each opening is the cancelled one. It shows the starting colour and
        // that cancelling leaves label and swatch alone.
        for (int i = 0; i < 2; ++i) {
            kvtest::clickButton(d, QStringLiteral("cmdFullColor"));
            texts << p->lblColorHex->Caption() + u'/' + kv::LongToColorCode(p->picSelectedColor->color());
        }
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    mdlCSS::ColorTarget = 50;
    kv::openWindow(QStringLiteral("dlg216Color"), m_main.get());
    // Two of the three answers are gone after the first opening. The added one lets the second
    // opening end with a cancel as well, since takeFirst() must not meet an empty list.
    answers.append(QColor());
    kv::openWindow(QStringLiteral("dlg216Color"), m_main.get());
    kv::platform::setColorDialogHandler(previous);
    // Black comes back as third entry although a colour was confirmed before: the memory lasts for
    // one opening only.
    QCOMPARE(initial, (QList<QColor>{Qt::black, QColor(0x12, 0xab, 0x56), Qt::black, QColor(1, 2, 3)}));
    QCOMPARE(texts, (QStringList{"#12AB56/#12AB56", "#12AB56/#12AB56", "#010203/#010203", "#010203/#010203"}));
}

// Events pumped during the write take no input and a second press does
// nothing: the declaration is written once.
void tst_ColorPicker::noSecondWriteWhileWriting()
{
    const QString before = page(QStringLiteral("p { color : red ; }\r\n"));
    hold(before);
    // Null until the picker is open, so changes to the text before that press nothing.
    QPushButton *ok = nullptr;
    int presses = 0;
    const int listener = pane()->addChangeListener([&] {
        // Runs in the middle of the write and presses OK again. Testing the count before raising
        // it keeps this to a single press, even if the press caused another change.
        if (ok && presses++ == 0)
            ok->click();
    });
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        ok = picker(d)->OKButton;
        clickCell(kvtest::child<kv::ColorSwatch>(d, QStringLiteral("picColor(0)")));
        return kvtest::pressOk(d);
    });
    openFromTree(QStringLiteral("color"));
    // The listener refers to locals of this function and must be gone before they are.
    pane()->removeChangeListener(listener);
    // Counts the change notices since the picker opened. Exactly one means that the second press
    // caused no further write.
    QCOMPARE(presses, 1);
    QCOMPARE(pane()->Text(), page(QStringLiteral("p { color : #FF0000 ; }\r\n")));
}

// Opened without an owner from above a wizard, it still comes above it.
void tst_ColorPicker::withoutOwnerAboveTheTopWindow()
{
    QDialog wizard(m_main.get());
    // An application-modal window blocks the others, so a picker parented to the main window could
    // not be used here.
    wizard.setWindowModality(Qt::ApplicationModal);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    kvtest::WindowScript script(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        parent = d->parentWidget();
        modality = d->windowModality();
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    mdlCSS::ColorTarget = 0;
    kv::openWindow(QStringLiteral("dlg216Color"), nullptr);
    // With no owner given, the picker must choose the topmost window itself, here the wizard and
    // not the main window below it.
    QCOMPARE(parent, &wizard);
    QCOMPARE(modality, Qt::ApplicationModal);
}

// Makes this a test program of its own, with the widgets application that the windows need.
QTEST_MAIN(tst_ColorPicker)
#include "tst_colorpicker.moc"

/*
 * Drives the border colour, style and width editors through their windows and checks what they
 * show on opening and what they write back. A test puts a page, a label or a tag box in place,
 * registers a WindowScript for the window it expects, then opens that window. The script works on
 * the open dialog, notes its state in captured locals and closes it, and the comparisons follow
 * once the opening call has returned. For label tests the mdlCSS target code must be set, before
 * opening, to the number the FakeOpener was built with.
 */
#include "core/values/cssvalues.h"
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "core/values/valuetarget.h"
#include "editor/designpane.h"
#include "editor/dialogdispatch.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "pickers/dlg4border.h"
#include "pickers/dlg4color.h"
#include "pickers/dlg4styles.h"
#include "pickers/targets.h"
#include "platform/windowregistry.h"
#include "editorfixture.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using kv::ColorValue;

namespace {

using Script = std::function<void(QDialog *)>;

// An opening dialog with one value label for an editor's code, with the
// four side swatches a colour label carries.
class FakeOpener : public QDialog
{
public:
    // The code must equal the mdlCSS target the test sets before openWindow, as with 2 here and
    // FourColorTarget = 2, since that number ties the editor to this label. The caption is set
    // last and is the text the editor reads when it opens.
    FakeOpener(const QString &editor, int code, const QString &text)
    {
        label = new kv::ValueLabel(this);
        for (auto &s : sides)
            s = new kv::ColorSwatch(this);
        // Nothing here keeps the pointer to the slot; the opener is handed over along with the
        // label and the swatches. Swatches are passed in side order: top, right, bottom, left.
        new kv::LabelSlot(editor, code, label, nullptr, this, {sides[0], sides[1], sides[2], sides[3]});
        label->setCaption(text);
    }
    // Joins the four colours as codes with single blanks, so a test can compare all sides in one
    // string, such as "#FF0000 #FFFFFF #FF0000 #FFFFFF".
    QString swatches() const
    {
        QStringList l;
        for (auto *s : sides)
            l << kv::LongToColorCode(s->color());
        return l.join(u' ');
    }
    kv::ValueLabel *label;
    std::array<kv::ColorSwatch *, 4> sides{};
};

// Stands in for the tag-style value box: keeps the text in a plain member and counts
// recheckRegister calls, so a test can see both what was written and how often the box was told to
// recheck. Its starting text is one the colour editor opens on with empty rows and a ticked box.
class FakeTagBox : public kv::TagValueBox
{
public:
    QString value() const override { return m_value; }
    void setValue(const QString &v) override { m_value = v; }
    QString property() const override { return QStringLiteral("border-color"); }
    void recheckRegister() override { ++rechecks; }
    QString m_value = QStringLiteral("(未指定)");
    int rechecks = 0;
};

// What a colour editor shows: the rows' texts, "|" and the box.
QString shownColors(kv::dlg4Color *d)
{
    QStringList rows;
    for (auto *l : d->lblColor)
        rows << l->Caption();
    return rows.join(u';') + (d->CheckSyncro->isChecked() ? "|ticked" : "|clear");
}

// Same layout as shownColors, but with the row text of each style list, so "solid" in the page
// appears here as 実線.
QString shownStyles(kv::dlg4Styles *d)
{
    QStringList rows;
    for (auto *c : d->cmbStyle)
        rows << c->currentText();
    return rows.join(u';') + (d->Check4Syncro->isChecked() ? "|ticked" : "|clear");
}

// Keyword, or number and unit, per row.
QString shownWidths(kv::dlg4Border *d)
{
    // A row is read from its number box and unit list when its keyword list stands on [数値],
    // otherwise the keyword itself is the row. Number and unit are joined by a blank even if the
    // unit is empty, which is why a bare 0 is expected as "0 " with a trailing blank.
    QStringList rows;
    for (int i = 0; i < 4; ++i) {
        const QString kw = d->cmbKWBorderWidth[size_t(i)]->currentText();
        rows << (kw == "[数値]" ? d->txtBorderWidth[size_t(i)]->text() + u' ' + d->cmbBorderWidth[size_t(i)]->currentText()
                               : kw);
    }
    return rows.join(u';') + (d->Check4Syncro->isChecked() ? "|ticked" : "|clear");
}

// Clicks the centre of the named swatch with a real mouse event, so the picker's own click
// handling selects the colour.
void clickCell(QDialog *d, const QString &name)
{
    auto *cell = kvtest::child<kv::ColorSwatch>(d, name);
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
}

// Picks a row by its visible text the way a user would. A text missing from the list fails the
// test and returns from this helper before the list is touched.
void choose(QComboBox *list, const QString &row)
{
    const int at = list->findText(row);
    QVERIFY2(at >= 0, qPrintable(row));
    list->setCurrentIndex(at);
    // Changing the index from code does not send activated, which Qt keeps for user choices, so it
    // is emitted by hand for handlers that listen to it.
    emit list->activated(at);
}

} // namespace

// Qt Test runs init before and cleanup after every data row, so each row gets a fresh main window.
// A slot ending in _data supplies the rows for the slot of the same name.
class tst_FourSideEditors : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromTree_data();
    void fromTree();
    void colorRowsThroughPicker();
    void colorFromLabelAndTagBox();
    void stylesFill_data();
    void stylesFill();
    void widthComposition_data();
    void widthComposition();
    void widthSyncBox();
    void widthPercentStopsReading();
    void valueList_data();
    void valueList();
    void cancelWritesNothing_data();
    void cancelWritesNothing();

private:
    // Goes through m_main, so it can be used only between init and cleanup.
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    // Declared before m_main so that, by reverse destruction order, the main window goes first,
    // the same order cleanup uses.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_FourSideEditors::init()
{
    kvtest::resetSharedState();
    // The members() state is reached without a window and so does not end with one. It is emptied
    // here so that a row does not start with values left by the row before.
    kv::dlg4Color::members() = {};
    kv::dlg4Styles::members() = {};
    kv::dlg4Border::members() = {};
    kv::dlgSplash::Interval = 0;
    // The message box script has to exist before the main window starts, so that boxes shown
    // during the start meet it too.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    // Later steps send keys and move the focus, which depends on the window being active.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // Forgets whatever was recorded during the start, so the box counts in the tests cover the
    // test's own actions: 0 in fromTree, 1 for the percentage.
    m_boxes->clear();
}

void tst_FourSideEditors::cleanup()
{
    // The window is destroyed while the box script is still there, so a message box raised on the
    // way down is still met by it. Shared state is reset last, when no window can change it any
    // more.
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

void tst_FourSideEditors::fromTree_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written"); // "" when OK stays disabled

    const QString fw = QString(QChar(0x3000));
    // Colours keep their letter case; a colour with blanks is one part.
    QTest::newRow("color one") << "border-color" << "red" << "red;red;red;red|ticked" << "border-color : red ;";
    // Missing sides follow the CSS shorthand: bottom takes the top and left takes the right, so
    // two parts a b become a b a b. The priority is not part of a row and returns at the end of
    // the written value.
    QTest::newRow("color two, priority")
        << "border-color" << "#FF0000 blue !important" << "#FF0000;blue;#FF0000;blue|clear"
        << "border-color : #FF0000 blue #FF0000 blue !important ;";
    QTest::newRow("color rgb( with blanks")
        << "border-color" << "rgb(0, 128, 0) blue" << "rgb(0, 128, 0);blue;rgb(0, 128, 0);blue|clear"
        << "border-color : rgb(0, 128, 0) blue rgb(0, 128, 0) blue ;";
    // The full-width blank separates parts just like a normal one and is written back as a normal
    // blank. With three parts only the left side is missing, and it takes the right one, Navy.
    QTest::newRow("color full-width blank, capitals")
        << "border-color" << "Red" + fw + "Navy Lime" << "Red;Navy;Lime;Navy|clear"
        << "border-color : Red Navy Lime Navy ;";
    // Three blanks in a row do not separate parts as a single blank does: the rows show just the
    // first colour and the box is ticked. With nothing changed, the text goes back with its blanks
    // as they were.
    QTest::newRow("color three blanks") << "border-color" << "red   blue" << "red;red;red;red|ticked"
                                        << "border-color : red   blue ;";
    // Four rows show the first four parts, yet the fifth is not lost, because an untouched value
    // of this form is written back whole.
    QTest::newRow("color five parts") << "border-color" << "a b c d e" << "a;b;c;d|clear"
                                      << "border-color : a b c d e ;";
    QTest::newRow("color empty") << "border-color" << "" << ";;;|ticked" << "";

    // Styles are lower-cased for reading; a word no row shows goes back.
    QTest::newRow("style one") << "border-style" << "solid" << "実線;実線;実線;実線|ticked"
                               << "border-style : solid ;";
    QTest::newRow("style capitals, priority")
        << "border-style" << "SOLID dotted !important" << "実線;点線;実線;点線|clear"
        << "border-style : solid dotted solid dotted !important ;";
    // A side whose word has no row shows (指定なし). The value then returns in its two-part form,
    // where the row above, with known words, is expanded to four.
    QTest::newRow("style unknown side kept")
        << "border-style" << "solid inherit" << "実線;(指定なし);実線;(指定なし)|clear"
        << "border-style : solid inherit ;";
    // The top decides whether OK is enabled: an unknown word there leaves it disabled, although
    // the right side was read well.
    QTest::newRow("style unknown top") << "border-style" << "wavy solid"
                                       << "(指定なし);実線;(指定なし);実線|clear" << "";
    QTest::newRow("style three") << "border-style" << "solid dashed none"
                                 << "実線;破線;(なし);破線|clear" << "border-style : solid dashed none dashed ;";

    QTest::newRow("width one") << "border-width" << "1px" << "1 ピクセル;1 ピクセル;1 ピクセル;1 ピクセル|ticked"
                               << "border-width : 1px ;";
    QTest::newRow("width two") << "border-width" << "thin thick" << "細め;太め;細め;太め|clear"
                               << "border-width : thin thick thin thick ;";
    QTest::newRow("width three") << "border-width" << "2px medium 3pt"
                                 << "2 ピクセル;通常;3 ポイント;通常|clear"
                                 << "border-width : 2px medium 3pt medium ;";
    QTest::newRow("width five") << "border-width" << "1em 2em 3em 4em 5em" << "1 em;2 em;3 em;4 em|clear"
                                << "border-width : 1em 2em 3em 4em 5em ;";
    QTest::newRow("width capitals") << "border-width" << "THICK" << "太め;太め;太め;太め|ticked"
                                    << "border-width : thick ;";
    QTest::newRow("width three blanks") << "border-width" << "thin   thick" << "細め;細め;細め;細め|ticked"
                                        << "border-width : thin   thick ;";
    QTest::newRow("width priority") << "border-width" << "1px !important"
                                    << "1 ピクセル;1 ピクセル;1 ピクセル;1 ピクセル|ticked"
                                    << "border-width : 1px !important ;";
    // Without a unit the unit list shows empty text, so each row reads "0 ", and no unit is added
    // on writing.
    QTest::newRow("width bare number stays bare") << "border-width" << "0" << "0 ;0 ;0 ;0 |ticked"
                                                  << "border-width : 0 ;";
    // The rows show 2rem as 2 em and have no entry for inherit. Since nothing was changed, the
    // words that were read are written instead of what the rows show.
    QTest::newRow("width unknown unit and keyword kept")
        << "border-width" << "2rem inherit" << "2 em;(指定なし);2 em;(指定なし)|clear"
        << "border-width : 2rem inherit ;";
    // Unlike the colour and style editors, the width editor leaves OK enabled with nothing set. It
    // writes an empty value, hence the two blanks before the semicolon.
    QTest::newRow("width empty") << "border-width" << "" << "(指定なし);(指定なし);(指定なし);(指定なし)|ticked"
                                 << "border-width :  ;";
}

// Opened from the tree's pop-up on the declaration; OK without a change.
void tst_FourSideEditors::fromTree()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    const QString decl = property + " : " + value + " ;";
    // The margin declaration in front shows that the write replaces the chosen declaration and
    // leaves its neighbour alone.
    const QString before = kvtest::stylePage("p { margin : 0 ; " + decl + " }\r\n");
    kvtest::holdPage(m_main.get(), before);
    // Counted after the page is held, so only states added by the editor show up in the later
    // comparison.
    const int states = mdlCSS::TextHistory->Count();

    QString atLoad;
    bool okEnabled = false;
    const QString window = property == "border-color" ? "dlg4Color"
                         : property == "border-style" ? "dlg4Styles" : "dlg4Border";
    kvtest::WindowScript script(window, [&](QDialog *d) {
        if (auto *c = qobject_cast<kv::dlg4Color *>(d))
            atLoad = shownColors(c);
        else if (auto *s = qobject_cast<kv::dlg4Styles *>(d))
            atLoad = shownStyles(s);
        else
            atLoad = shownWidths(qobject_cast<kv::dlg4Border *>(d));
        // Must be read before OK is pressed, while the dialog still stands as it was loaded.
        okEnabled = kvtest::child<QPushButton>(d, "OKButton")->isEnabled();
        return kvtest::pressOk(d);
    });
    kvtest::openFromTree(m_main.get(), property);
    QCOMPARE(script.count(), 1);
    QCOMPARE(atLoad, shown);
    QCOMPARE(okEnabled, !written.isEmpty());
    QCOMPARE(m_boxes->count(), 0);
    if (written.isEmpty()) {
        QCOMPARE(pane()->Text(), before);
        return;
    }
    const QString after = kvtest::stylePage("p { margin : 0 ; " + written + " }\r\n");
    QCOMPARE(pane()->Text(), after);
    QCOMPARE(pane()->SelLength(), 0);
    // Some rows write exactly what was there, such as "border-color : red ;", and then history is
    // not checked. Where the text differs, the whole write must be one history state, so a single
    // Undo brings the old page back.
    if (after != before) {
        QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
        mdlCSS::TextHistory->Undo();
        QCOMPARE(pane()->Text(), before);
    }
}

// The real picker writes a row; with the box ticked the top row's colour
// lands on every row; cleared rows are filled on OK.
void tst_FourSideEditors::colorRowsThroughPicker()
{
    FakeOpener opener("dlg4Color", 2, QString());
    // Collects the dialog's state at each stage. A label that looks editable adds an extra entry,
    // which makes the comparison with the expected list fail and names the label.
    QStringList steps;
    QList<int> pickerCodes;
    kvtest::WindowScript picker("dlg216Color", [&](QDialog *p) {
        // Notes which row the picker was opened for: cmdColor(0) gives 30 and cmdColor(1) gives
        // 31. The size of this list also selects the cell, red on the first opening and white on
        // the second.
        pickerCodes << mdlCSS::ColorTarget;
        clickCell(p, pickerCodes.size() == 1 ? "picColor(0)" : "picGrey(0)");
        return kvtest::pressOk(p);
    });
    kvtest::WindowScript script("dlg4Color", [&](QDialog *d) {
        auto *c = qobject_cast<kv::dlg4Color *>(d);
        // Read-only value labels must not look like text boxes.
        for (kv::ValueLabel *l : c->lblColor)
            if (l->autoFillBackground() && l->backgroundRole() == QPalette::Base)
                steps << l->objectName() + " looks editable";
        steps << shownColors(c) + (c->OKButton->isEnabled() ? " ok" : " -");
        kvtest::clickButton(d, "cmdColor(0)");
        steps << shownColors(c) + (c->OKButton->isEnabled() ? " ok" : " -")
                     + (c->cmdColor[2]->isEnabled() ? " open" : " locked");
        steps << kv::LongToColorCode(c->picColor[3]->color());
        // Unticks the box, which opens the other rows. Only then can the right row get its own
        // colour and the lower two be cleared.
        c->CheckSyncro->click();
        kvtest::clickButton(d, "cmdColor(1)");
        kvtest::clickButton(d, "cmdColorClear(2)");
        kvtest::clickButton(d, "cmdColorClear(3)");
        steps << shownColors(c);
        return kvtest::pressOk(d);
    });
    mdlCSS::FourColorTarget = 2;
    QCOMPARE(kv::openWindow("dlg4Color", &opener), int(QDialog::Accepted));
    QCOMPARE(pickerCodes, (QList<int>{30, 31}));
    QCOMPARE(steps, (QStringList{";;;|ticked -", "#FF0000;#FF0000;#FF0000;#FF0000|ticked ok locked",
                                 "#FF0000", "#FF0000;#FFFFFF;;|clear"}));
    // Rows red, white, empty, empty are completed on OK: bottom from the top, left from the right.
    // The opener's swatches follow the same four colours.
    QCOMPARE(opener.label->Caption(), QStringLiteral("#FF0000 #FFFFFF #FF0000 #FFFFFF"));
    QCOMPARE(opener.swatches(), QStringLiteral("#FF0000 #FFFFFF #FF0000 #FFFFFF"));

    // Clearing the top row disables OK again.
    bool okAfterClear = true;
    // Registered while the first script for this window is still in scope; the checks below hold
    // only if this later one handles the second opening. okAfterClear starts as true, so a script
    // that never ran would fail the test.
    kvtest::WindowScript again("dlg4Color", [&](QDialog *d) {
        kvtest::clickButton(d, "cmdColorClear(0)");
        okAfterClear = kvtest::child<QPushButton>(d, "OKButton")->isEnabled();
        return kvtest::clickButton(d, "CancelButton");
    });
    kv::openWindow("dlg4Color", &opener);
    QVERIFY(!okAfterClear);
    QCOMPARE(opener.label->Caption(), QStringLiteral("#FF0000 #FFFFFF #FF0000 #FFFFFF"));
}

void tst_FourSideEditors::colorFromLabelAndTagBox()
{
    // The page as it stands at the start; neither the label nor the tag box may change it.
    const QString doc = pane()->Text();
    // A label: swatches computed from its text, all four written back.
    FakeOpener opener("dlg4Color", 4, "red green blue");
    QString atLoad;
    QString swatchesAtLoad;
    kvtest::WindowScript script("dlg4Color", [&](QDialog *d) {
        auto *c = qobject_cast<kv::dlg4Color *>(d);
        atLoad = shownColors(c);
        QStringList l;
        for (auto *s : c->picColor)
            l << kv::LongToColorCode(s->color());
        swatchesAtLoad = l.join(u' ');
        return kvtest::pressOk(d);
    });
    mdlCSS::FourColorTarget = 4;
    kv::openWindow("dlg4Color", &opener);
    QCOMPARE(atLoad, QStringLiteral("red;green;blue;green|clear"));
    QCOMPARE(swatchesAtLoad, QStringLiteral("#FF0000 #008000 #0000FF #008000"));
    QCOMPARE(opener.label->Caption(), QStringLiteral("red green blue green"));
    QCOMPARE(opener.swatches(), swatchesAtLoad);

    // The tag-style box: starts empty and ticked, takes the picked colour.
    FakeTagBox box;
    // From here on the editor finds the box through this registration instead of through a label
    // slot.
    kv::setTagValueBox(&box);
    kvtest::WindowScript picker("dlg216Color", [&](QDialog *p) {
        clickCell(p, "picGrey(7)");
        return kvtest::pressOk(p);
    });
    kvtest::WindowScript tag("dlg4Color", [&](QDialog *d) {
        atLoad = shownColors(qobject_cast<kv::dlg4Color *>(d));
        kvtest::clickButton(d, "cmdColor(0)");
        return kvtest::pressOk(d);
    });
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor("[枠線色の指定]", m_main.get()));
    // The test does not set the target here; opening from the tag box item sets it to 110.
    QCOMPARE(mdlCSS::FourColorTarget, 110);
    QCOMPARE(atLoad, QStringLiteral(";;;|ticked"));
    // The box stayed ticked, so the colour is written once and not four times.
    QCOMPARE(box.value(), QStringLiteral("#000000"));
    QCOMPARE(box.rechecks, 1);
    QCOMPARE(pane()->Text(), doc);
    // The box is a local object, so its registration is withdrawn before it goes out of scope.
    kv::setTagValueBox(nullptr);
}

void tst_FourSideEditors::stylesFill_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("choices"); // side=row, or "sync"
    QTest::addColumn<QString>("written");
    // An empty label opens ticked, so "sync" comes first to untick the box. Top solid and right
    // dotted are then completed to solid dotted solid dotted.
    QTest::newRow("top and right, others filled")
        << "" << QStringList{"sync", "0=実線", "1=点線"} << "solid dotted solid dotted";
    QTest::newRow("unknown top replaced by the author")
        << "wavy solid" << QStringList{"0=点線"} << "dotted solid dotted solid";
    // A page declaration is lower-cased before reading, but label text is not: SOLID matches no
    // row. The box is still ticked, so the choice for the top is written alone.
    QTest::newRow("capitals in a label are not read")
        << "SOLID" << QStringList{"0=破線"} << "dashed";
    // While ticked a later top choice is not copied; only the top is written.
    QTest::newRow("ticked writes the top alone")
        << "solid dotted" << QStringList{"sync", "0=二重線"} << "double";
}

void tst_FourSideEditors::stylesFill()
{
    QFETCH(QString, label);
    QFETCH(QStringList, choices);
    QFETCH(QString, written);
    FakeOpener opener("dlg4Styles", 0, label);
    kvtest::WindowScript script("dlg4Styles", [&](QDialog *d) {
        auto *s = qobject_cast<kv::dlg4Styles *>(d);
        for (const QString &c : choices) {
            if (c == "sync")
                s->Check4Syncro->click();
            else
                choose(s->cmbStyle[size_t(c.left(1).toInt())], c.mid(2));
        }
        return kvtest::pressOk(d);
    });
    mdlCSS::FourStyleTarget = 0;
    kv::openWindow("dlg4Styles", &opener);
    QCOMPARE(opener.label->Caption(), written);
}

void tst_FourSideEditors::widthComposition_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("steps"); // side=row, side#number, "sync"
    QTest::addColumn<QString>("written");
    // An unset top never moves the other sides along.
    QTest::newRow("unset top before set sides")
        << "" << QStringList{"sync", "1=細め", "2=太め"} << "medium thin thick thin";
    QTest::newRow("unset top and right")
        << "" << QStringList{"sync", "2=太め"} << "medium medium thick medium";
    // Four empty sides joined by blanks leave three blanks. With the box ticked, as in the next
    // row, the single empty top is written.
    QTest::newRow("all unset, box clear") << "" << QStringList{"sync"} << "   ";
    QTest::newRow("all unset, box ticked") << "" << QStringList{} << "";
    // A point without digits counts as 0 and takes the px unit. The box is ticked, so one value is
    // written.
    QTest::newRow("a lone point is 0") << "" << QStringList{"0=[数値]", "0#."} << "0px";
    QTest::newRow("label of two") << "1px 2px" << QStringList{} << "1px 2px 1px 2px";
    // The top shows 2rem as 2 em. Typing 4 makes it a changed row, so it is written with the unit
    // shown, 4em, while the untouched bottom still returns 2rem.
    QTest::newRow("changed number replaces a kept unit")
        << "2rem 3px" << QStringList{"0#4"} << "4em 3px 2rem 3px";
}

void tst_FourSideEditors::widthComposition()
{
    QFETCH(QString, label);
    QFETCH(QStringList, steps);
    QFETCH(QString, written);
    FakeOpener opener("dlg4Border", 3, label);
    kvtest::WindowScript script("dlg4Border", [&](QDialog *d) {
        auto *b = qobject_cast<kv::dlg4Border *>(d);
        for (const QString &s : steps) {
            if (s == "sync") {
                b->Check4Syncro->click();
            } else if (s.at(1) == u'=') {
                choose(b->cmbKWBorderWidth[size_t(s.left(1).toInt())], s.mid(2));
            } else {
                QLineEdit *box = b->txtBorderWidth[size_t(s.left(1).toInt())];
                // Selecting first makes the typed keys replace the old number instead of adding to
                // it.
                box->selectAll();
                QTest::keyClicks(box, s.mid(2));
            }
        }
        return kvtest::pressOk(d);
    });
    mdlCSS::FourBorderTarget = 3;
    kv::openWindow("dlg4Border", &opener);
    QCOMPARE(opener.label->Caption(), written);
}

// Ticking copies the top into the other rows and locks them; unticking
// opens every control of those rows; letters never reach a number box.
void tst_FourSideEditors::widthSyncBox()
{
    FakeOpener opener("dlg4Border", 0, "thin 2px");
    QStringList seen;
    kvtest::WindowScript script("dlg4Border", [&](QDialog *d) {
        auto *b = qobject_cast<kv::dlg4Border *>(d);
        // One group per row: K for the keyword list, N for the number box, U for the unit list,
        // upper case when enabled. A keyword row is normally Knu, since a keyword needs neither
        // number nor unit.
        auto enabled = [&] {
            QString e;
            for (int i = 0; i < 4; ++i)
                e += QString(b->cmbKWBorderWidth[size_t(i)]->isEnabled() ? "K" : "k")
                     + (b->txtBorderWidth[size_t(i)]->isEnabled() ? "N" : "n")
                     + (b->cmbBorderWidth[size_t(i)]->isEnabled() ? "U" : "u") + " ";
            return e.trimmed();
        };
        seen << shownWidths(b) + u' ' + enabled();
        choose(b->cmbKWBorderWidth[1], "太め");
        b->Check4Syncro->click();
        seen << shownWidths(b) + u' ' + enabled();
        // Chosen while ticked, the new top is not copied down: after unticking, the other rows
        // still show 細め from the moment the box was ticked.
        choose(b->cmbKWBorderWidth[0], "通常");
        b->Check4Syncro->click();
        seen << shownWidths(b) + u' ' + enabled();
        b->txtBorderWidth[1]->setFocus();
        // The box ends as "01", so the digit got through and neither letter did.
        QTest::keyClicks(b->txtBorderWidth[1], "x1y");
        seen << b->txtBorderWidth[1]->text();
        return kvtest::clickButton(d, "CancelButton");
    });
    mdlCSS::FourBorderTarget = 0;
    kv::openWindow("dlg4Border", &opener);
    QCOMPARE(seen, (QStringList{"細め;2 ピクセル;細め;2 ピクセル|clear Knu KNU Knu KNU",
                                "細め;細め;細め;細め|ticked Knu knu knu knu",
                                "通常;細め;細め;細め|clear Knu KNU KNU KNU", "01"}));
    QCOMPARE(opener.label->Caption(), QStringLiteral("thin 2px"));
}

// A percentage, which the unit list lacks, stops the reading with the
// trapped error; OK then writes the rows as their fallbacks make them.
void tst_FourSideEditors::widthPercentStopsReading()
{
    FakeOpener opener("dlg4Border", 0, "50% 2px");
    QString atLoad;
    kvtest::WindowScript script("dlg4Border", [&](QDialog *d) {
        auto *b = qobject_cast<kv::dlg4Border *>(d);
        // Number 50 was read, the unit has no current entry (-1), and the right row's keyword list
        // is still at -1 because reading ended before it.
        atLoad = b->txtBorderWidth[0]->text() + u'/' + QString::number(b->cmbBorderWidth[0]->currentIndex())
                 + u'/' + QString::number(b->cmbKWBorderWidth[1]->currentIndex());
        return kvtest::pressOk(d);
    });
    mdlCSS::FourBorderTarget = 0;
    kv::openWindow("dlg4Border", &opener);
    QCOMPARE(atLoad, QStringLiteral("50/-1/-1"));
    QCOMPARE(m_boxes->count(), 1);
    QVERIFY(m_boxes->last().text.contains("dlg4Border.GetVal"));
    // Untouched, the widths the rows could not read go back as read.
    QCOMPARE(opener.label->Caption(), QStringLiteral("50% 2px"));
}

void tst_FourSideEditors::valueList_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("colour") << "border-color" << "border-color" << "[枠線色の指定]" << "dlg4Color" << 10 << " #FF0000 ";
    QTest::newRow("style") << "border-style" << "border-style" << "[スタイルの指定]" << "dlg4Styles" << 2
                           << " groove ";
    QTest::newRow("width") << "border-width" << "border-width" << "[枠線の太さ指定]" << "dlg4Border" << 1
                           << " medium ";
}

void tst_FourSideEditors::valueList()
{
    QFETCH(QString, search);
    QFETCH(QString, property);
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(int, code);
    QFETCH(QString, inserted);
    const QString text = kvtest::stylePage("p {  }\r\n");
    kvtest::holdPage(m_main.get(), text);
    QString typed;
    int caret = -1;
    bool okAtLoad = true;
    kvtest::WindowScript picker("dlg216Color", [&](QDialog *p) {
        clickCell(p, "picColor(0)");
        return kvtest::pressOk(p);
    });
    kvtest::WindowScript script(window, [&](QDialog *d) {
        // Choosing the item has already changed the page, so text and caret are taken when the
        // editor opens and serve as the base for the insertion.
        typed = pane()->Text();
        caret = pane()->SelStart();
        okAtLoad = kvtest::child<QPushButton>(d, "OKButton")->isEnabled();
        if (auto *c = qobject_cast<kv::dlg4Color *>(d))
            kvtest::clickButton(c, "cmdColor(0)");
        else if (auto *s = qobject_cast<kv::dlg4Styles *>(d))
            choose(s->cmbStyle[0], "溝線");
        else
            choose(qobject_cast<kv::dlg4Border *>(d)->cmbKWBorderWidth[0], "通常");
        return kvtest::pressOk(d);
    });
    // The offset 4 skips "p { ", which puts the caret between the two blanks inside the braces.
    QVERIFY(kvtest::chooseValueItem(m_main.get(), int(text.indexOf("p { ")) + 4, search, property, item));
    QCOMPARE(script.count(), 1);
    // The sum equals the expected code when the other two targets are 0, so one comparison checks
    // the right target and shows the others were left alone.
    QCOMPARE(mdlCSS::FourColorTarget + mdlCSS::FourStyleTarget + mdlCSS::FourBorderTarget, code);
    // With nothing chosen yet, only the width editor opens with OK enabled.
    QCOMPARE(okAtLoad, window == "dlg4Border");
    QCOMPARE(pane()->Text(), QString(typed).insert(caret, inserted));
    // The caret must land behind the inserted text, including its trailing blank, with nothing
    // selected.
    QCOMPARE(pane()->SelStart(), caret + int(inserted.size()));
    QCOMPARE(pane()->SelLength(), 0);
    // The insertion is its own history state: one Undo removes the value but keeps what choosing
    // the item had put in the page.
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), typed);
}

void tst_FourSideEditors::cancelWritesNothing_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("how");
    QTest::newRow("colour, cancel") << "border-color" << "CancelButton";
    QTest::newRow("style, close box") << "border-style" << "close";
    QTest::newRow("width, escape") << "border-width" << "escape";
}

void tst_FourSideEditors::cancelWritesNothing()
{
    QFETCH(QString, property);
    QFETCH(QString, how);
    // One value serves all three properties, as the test is about leaving the page alone and not
    // about reading it.
    const QString before = kvtest::stylePage("p { " + property + " : red solid thin ; }\r\n");
    kvtest::holdPage(m_main.get(), before);
    const int states = mdlCSS::TextHistory->Count();
    const QString window = property == "border-color" ? "dlg4Color"
                         : property == "border-style" ? "dlg4Styles" : "dlg4Border";
    kvtest::WindowScript script(window, [&](QDialog *d) {
        // Gives the colour editor a real change to throw away, so an unchanged page proves that
        // Cancel dropped it.
        if (auto *c = qobject_cast<kv::dlg4Color *>(d))
            kvtest::clickButton(c, "cmdColorClear(0)");
        // Covers three ways out: the window's close, the Escape key and, for any other text, the
        // button of that name.
        if (how == "close")
            d->close();
        else if (how == "escape")
            QTest::keyClick(d, Qt::Key_Escape);
        else
            kvtest::clickButton(d, how);
        return d->result();
    });
    kvtest::openFromTree(m_main.get(), property);
    QCOMPARE(script.count(), 1);
    QCOMPARE(pane()->Text(), before);
    QCOMPARE(mdlCSS::TextHistory->Count(), states);
}

// Supplies main with a QApplication for the widgets. The moc file has to be included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_FourSideEditors)
#include "tst_foursideeditors.moc"

// The border and background dialogs, from their real entries, with the
// real colour picker, a stub URL chooser and a stub two-value editor.
#include "core/common/mdlcss.h"
#include "core/values/valuetarget.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editor/dialogdispatch.h"
#include "mainwindow/frmmain.h"
#include "editordriver.h"
#include "platform/windowregistry.h"

#include <QDialog>
#include <QPushButton>
#include <QtTest>

using kvtest::stylePage;

// Each test goes the same way: hold a page in the editor, register a script for the dialog, open
// the dialog through a real entry, then compare the page text, undo states, tree rebuilds and
// message boxes. The scripts run while the dialog is open, so what the dialog shows must be copied
// out there and compared afterwards.
class tst_BorderBackground : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromTree_data();
    void fromTree();
    void emptyValueDeletes_data();
    void emptyValueDeletes();
    void fromValueList_data();
    void fromValueList();
    void tagStyleBox_data();
    void tagStyleBox();
    void enabling();
    void percentWidth();
    void cancelWritesNothing_data();
    void cancelWritesNothing();

private:
    // Lives from init() to cleanup(), so each data row gets a fresh editor and counts such as
    // rebuilds and boxes start over.
    std::unique_ptr<kvtest::EditorDriver> d;
    // What the stub two-value editor saw and writes.
    int m_posMode = -1;
    // Stays at -1, like the mode above, until the stub two-value editor has run.
    int m_posTarget = -1;
    QString m_posRead;
    QString m_posWrite = QStringLiteral("left top");
};

namespace {
// Gives the controls whose texts make up the "shown" columns. The order here is the order of the
// parts between the "|" signs, so a change here means changing the expected strings too.
QString shownNames(const QString &window)
{
    return window == "dlgBorder" ? QStringLiteral("cmbStyle,cmbKW,txtWidth,cmbWidth,lblColor")
                                 : QStringLiteral("lblBackColor,lblBackImage,cmbRepeat,cmbAttach,lblBackImagePos");
}
} // namespace

void tst_BorderBackground::init()
{
    // The driver comes first, and the stubs are registered after it for the two windows that the
    // background dialog opens in turn.
    d = std::make_unique<kvtest::EditorDriver>();
    // The chooser writes through the label its opener offers for its code.
    kv::registerWindow("dlgImgUrl", [](QWidget *) {
        // The slot is looked up by window name and current target code. Without a slot the stub
        // answers Rejected, so a wrong code shows up as a page without the address.
        if (kv::ValueSlot *slot = kv::ValueSlots::find("dlgImgUrl", mdlCSS::ImgUrlTarget)) {
            slot->setText("url(\"img/a.gif\")");
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    // Back to "not called" before each row, so a row that never opens the two-value editor cannot
    // pass on values left by an earlier one.
    m_posMode = m_posTarget = -1;
    m_posRead.clear();
    kv::registerWindow("dlg2Values", [this](QWidget *) {
        // Mode and target are noted before the slot is looked up, so they are known even when no
        // slot answers to the code.
        m_posMode = mdlCSS::TwoValueMode;
        m_posTarget = mdlCSS::TwoValueTarget;
        if (kv::ValueSlot *slot = kv::ValueSlots::find("dlg2Values", mdlCSS::TwoValueTarget)) {
            // The old text must be read before setText() replaces it.
            m_posRead = slot->text();
            slot->setText(m_posWrite);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
}

void tst_BorderBackground::cleanup()
{
    // Ends the editor with its own test instead of leaving it alive until the next init() replaces
    // it.
    d.reset();
}

// The steps are "control=value" pairs split by ";", where "=click" presses a button. They run in
// order after the shown texts are taken, so "shown" describes the dialog as loaded and "after" the
// declaration following OK.
void tst_BorderBackground::fromTree_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("after"); // the value after OK ("=" unchanged)

    const QString b = "dlgBorder";
    QTest::newRow("border: number") << b << "border" << "1px solid #999999" << "" << "実線|[数値]|1|ピクセル|#999999" << "=";
    // With a width keyword the number box and the unit list keep their starting values, 0 and
    // ピクセル, and these must not reach the written value.
    QTest::newRow("border: keywords") << b << "border" << "thin dotted red" << "" << "点線|細め|0|ピクセル|red" << "=";
    // The blanks inside rgb() must not split the colour into several parts.
    QTest::newRow("border: rgb with blanks") << b << "border-top" << "2pt double rgb(0, 0, 255)" << ""
                                             << "二重線|[数値]|2|ポイント|rgb(0, 0, 255)" << "=";
    // Nothing is touched, yet the declaration changes: GRAY is matched without regard to case and
    // goes back in the spelling of the table, Gray.
    QTest::newRow("border: name in capitals") << b << "border-left" << "3em groove GRAY" << ""
                                              << "溝線|[数値]|3|em|Gray" << "3em groove Gray";
    QTest::newRow("border: style alone") << b << "border" << "solid" << "" << "実線|(指定なし)|0|ピクセル|" << "=";
    QTest::newRow("border: hidden") << b << "border" << "hidden" << "" << "(表示しない)|(指定なし)|0|ピクセル|" << "=";
    QTest::newRow("border: none kept") << b << "border" << "none" << "" << "(なし)|(指定なし)|0|ピクセル|" << "=";
    // The style box shows (なし) because no style was read. OK without a step still keeps "1px";
    // emptyValueDeletes() covers the same value when (なし) is actively chosen.
    QTest::newRow("border: no style kept") << b << "border" << "1px" << "" << "(なし)|[数値]|1|ピクセル|" << "=";
    QTest::newRow("border: transparent kept") << b << "border" << "1px solid transparent" << ""
                                              << "実線|[数値]|1|ピクセル|transparent" << "=";
    QTest::newRow("border: other colour name") << b << "border-right" << "1px solid darkgreen" << ""
                                               << "実線|[数値]|1|ピクセル|darkgreen" << "=";
    // A bare zero has no unit, so the unit list stays empty and no px is added on the way back.
    QTest::newRow("border: bare zero") << b << "border" << "0 solid" << "" << "実線|[数値]|0||" << "=";
    // The priority appears in none of the controls but must survive OK. The table spells this
    // colour navy, so the capital goes.
    QTest::newRow("border: priority, table spelling") << b << "border-bottom" << "medium dashed Navy !important"
                                                      << "" << "破線|通常|0|ピクセル|navy" << "medium dashed navy !important";
    // The list shows em for rem, so writing back from the controls would give 0.1em. An untouched
    // width goes back as it was read.
    QTest::newRow("border: unlisted unit kept") << b << "border" << "0.1rem solid red" << ""
                                                << "実線|[数値]|0.1|em|red" << "=";
    // Choosing a keyword replaces the number and its unit: 1px becomes thick, while style and
    // colour stay.
    QTest::newRow("border: width keyword chosen") << b << "border" << "1px solid red" << "cmbKW=太め"
                                                  << "実線|[数値]|1|ピクセル|red" << "thick solid red";
    // Hidden takes the colour away but leaves the width, hence "1px hidden".
    QTest::newRow("border: hidden clears the colour") << b << "border" << "1px solid red" << "cmbStyle=(表示しない)"
                                                      << "実線|[数値]|1|ピクセル|red" << "1px hidden";
    // The steps follow the enabling order: the number box and the unit list open up once [数値] is
    // chosen. The width is written before the style.
    QTest::newRow("border: number typed") << b << "border" << "solid" << "cmbKW=[数値];txtWidth=3;cmbWidth=mm"
                                          << "実線|(指定なし)|0|ピクセル|" << "3mm solid";
    // A lone "." is no number and counts as 0, with the unit still at ピクセル, so "0px solid" is
    // written.
    QTest::newRow("border: number box not a number") << b << "border" << "solid" << "cmbKW=[数値];txtWidth=."
                                                     << "実線|(指定なし)|0|ピクセル|" << "0px solid";
    // The click opens the real picker, whose script takes picColor(0). The name red gives way to
    // #FF0000 although the colour is the same.
    QTest::newRow("border: colour from the picker") << b << "border" << "1px solid red" << "cmdColor=click"
                                                    << "実線|[数値]|1|ピクセル|red" << "1px solid #FF0000";

    const QString g = "dlgBackground";
    // The parts go back in a fixed order: colour, image, repeat, position, attachment. Here
    // "fixed" stood before "right bottom" and moves behind it.
    QTest::newRow("bg: every part") << g << "background" << "#FFCC00 url(img/bg.gif) no-repeat fixed right bottom"
                                    << "" << "#FFCC00|url(img/bg.gif)|繰り返しなし|スクロールしない|right bottom"
                                    << "#FFCC00 url(img/bg.gif) no-repeat right bottom fixed";
    QTest::newRow("bg: repeat-x position") << g << "background" << "url(a.gif) repeat-x 50%" << ""
                                           << "|url(a.gif)|横方向のみ繰り返す|(指定なし)|50%" << "=";
    QTest::newRow("bg: rgb with blanks") << g << "background" << "rgb(255, 0, 0) url(a.gif) repeat-y 10px" << ""
                                         << "rgb(255, 0, 0)|url(a.gif)|縦方向のみ繰り返す|(指定なし)|10px" << "=";
    // A single center is shown and written as both values, so this declaration changes without any
    // step.
    QTest::newRow("bg: center") << g << "background" << "url(a.gif) no-repeat center" << ""
                                << "|url(a.gif)|繰り返しなし|(指定なし)|center center" << "url(a.gif) no-repeat center center";
    // The position the list cannot show without a repeat goes back as read.
    QTest::newRow("bg: position without repeat kept") << g << "background" << "GRAY url(x.png) 10px 20px" << ""
                                                      << "Gray|url(x.png)|(指定なし)|(指定なし)|" << "=";
    QTest::newRow("bg: colour alone") << g << "background" << "white" << "" << "white||(指定なし)|(指定なし)|" << "=";
    // The word "fixed" inside the address must not be taken for an attachment, so that list stays
    // at (指定なし).
    QTest::newRow("bg: keyword in the address") << g << "background" << "url(img/fixed.png)" << ""
                                                << "|url(img/fixed.png)|(指定なし)|(指定なし)|" << "=";
    // The quoted address holds a blank and the words top and left. It must stay one part and must
    // not add to the position.
    QTest::newRow("bg: quoted address, priority")
        << g << "background" << "url(\"top left.png\") no-repeat left top !important" << ""
        << "|url(\"top left.png\")|繰り返しなし|(指定なし)|left top" << "=";
    QTest::newRow("bg: other colour name") << g << "background" << "darkgreen" << "" << "darkgreen||(指定なし)|(指定なし)|"
                                           << "=";
    // A position without image or repeat fills no control at all, yet OK must return it and not
    // treat the value as empty.
    QTest::newRow("bg: position alone kept") << g << "background" << "10px 20px" << "" << "||(指定なし)|(指定なし)|"
                                             << "=";
    // Clearing the image takes repeat, position and attachment along, because they mean nothing
    // without it. The colour alone is left.
    QTest::newRow("bg: image cleared") << g << "background" << "#FFF url(a.gif) repeat-x 5px fixed"
                                       << "cmdBackImageClear=click" << "#FFF|url(a.gif)|横方向のみ繰り返す|スクロールしない|5px"
                                       << "#FFF";
    // The image must be chosen first: the repeat and attachment lists are disabled until there is
    // one.
    QTest::newRow("bg: image chosen, repeat and attachment")
        << g << "background" << "white" << "cmdBackImage=click;cmbRepeat=全体に繰り返す;cmbAttach=スクロールする"
        << "white||(指定なし)|(指定なし)|" << "white url(\"img/a.gif\") repeat scroll";
    QTest::newRow("bg: position from the two-value editor")
        << g << "background" << "url(a.gif) no-repeat" << "cmdBackImagePos=click"
        << "|url(a.gif)|繰り返しなし|(指定なし)|" << "url(a.gif) no-repeat left top";
    // An image repeated in both directions drops its position, so 1px 2px disappears from the
    // written value.
    QTest::newRow("bg: repeat all clears the position") << g << "background" << "url(a.gif) no-repeat 1px 2px"
                                                        << "cmbRepeat=全体に繰り返す"
                                                        << "|url(a.gif)|繰り返しなし|(指定なし)|1px 2px"
                                                        << "url(a.gif) repeat";
    QTest::newRow("bg: colour from the picker") << g << "background" << "red" << "cmdBackColor=click"
                                                << "red||(指定なし)|(指定なし)|" << "#FF0000";
}

void tst_BorderBackground::fromTree()
{
    QFETCH(QString, window);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    QFETCH(QString, after);
    // Written exactly as it stands in the page, blanks included, because the expected text is made
    // by replacing this very string.
    const QString declaration = property + " : " + value + " ;";
    const QString before = stylePage("p {\r\n    color : red;\r\n    " + declaration + "\r\n}\r\n");
    d->hold(before);
    // Counted after the page is held, so loading it does not count as a change made by the dialog.
    const int states = d->states();

    // The real picker, opened over the dialog with the dialog's code.
    int pickerCode = -1;
    QWidget *pickerParent = nullptr;
    // Registered for all rows but opened just by those that click a colour button; its count later
    // tells the two kinds apart.
    kvtest::WindowScript picker("dlg216Color", [&](QDialog *dlg) {
        pickerCode = mdlCSS::ColorTarget;
        pickerParent = dlg->parentWidget();
        QTest::mouseClick(kvtest::child<QWidget>(dlg, "picColor(0)"), Qt::LeftButton);
        return kvtest::pressOk(dlg);
    });
    QString atLoad;
    QDialog *editor = nullptr;
    kvtest::WindowScript script(window, [&](QDialog *dlg) {
        editor = dlg;
        // Must come before the steps, or the loaded state would already be overwritten.
        atLoad = kvtest::controlTexts(dlg, shownNames(window));
        kvtest::setControls(dlg, steps);
        return kvtest::pressOk(dlg);
    });
    QVERIFY(d->openFromTree(property));
    QCOMPARE(script.count(), 1);
    QCOMPARE(atLoad, shown);
    const QString line = after == "=" ? declaration : property + " : " + after + " ;";
    // replace() changes the string it is called on, so it works on a copy and "before" stays good
    // for the undo check.
    const QString expected = QString(before).replace(declaration, line);
    QCOMPARE(d->pane()->Text(), expected);
    QCOMPARE(d->pane()->SelLength(), 0);
    QCOMPARE(d->boxes().count(), 0);
    // A changed value leaves the tree alone; a deleted declaration rebuilds it, as
    // emptyValueDeletes() checks.
    QCOMPARE(d->rebuilds(), 0);
    if (picker.count()) {
        // The picker is told which label to write to by code: 39 for the border colour, 38 for the
        // background colour.
        QCOMPARE(pickerCode, window == "dlgBorder" ? 39 : 38);
        QCOMPARE(pickerParent, editor);
    }
    // The row starts with no position, so the two-value editor must be offered an empty text.
    if (steps.contains("cmdBackImagePos")) {
        QCOMPARE(m_posMode, 2);
        QCOMPARE(m_posTarget, 8);
        QCOMPARE(m_posRead, QString());
    }
    // Rows that keep their text have nothing to undo. For the others a single undo must bring back
    // the whole page, which shows that OK made one state.
    if (expected != before) {
        QCOMPARE(d->states(), states + 1);
        d->undo();
        QCOMPARE(d->pane()->Text(), before);
    }
}

void tst_BorderBackground::emptyValueDeletes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("steps");
    QTest::newRow("border (なし) chosen") << "dlgBorder" << "border" << "1px solid #000000" << "cmbStyle=(なし)";
    // The box already shows (なし) since "1px" has no style. Choosing it again still counts as the
    // author's decision and deletes the declaration.
    QTest::newRow("border (なし) chosen again") << "dlgBorder" << "border-top" << "1px" << "cmbStyle=(なし)";
    // Clearing colour and image is enough: repeat-x goes with the image, and nothing is left to
    // write.
    QTest::newRow("background parts cleared")
        << "dlgBackground" << "background" << "#FFF url(a.gif) repeat-x"
        << "cmdBackColorClear=click;cmdBackImageClear=click";
}

// The declaration goes, the tree is rebuilt once, the caret stands at the
// start; one undo brings the declaration back.
void tst_BorderBackground::emptyValueDeletes()
{
    QFETCH(QString, window);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, steps);
    const QString declaration = property + " : " + value + " ;";
    // The second rule gives the rebuilt tree something to show, so a tree that was merely emptied
    // would fail below.
    const QString before = stylePage("p {\r\n    color : red;\r\n    " + declaration + "\r\n}\r\nh1 { margin : 0 ; }\r\n");
    d->hold(before);
    const int states = d->states();
    kvtest::WindowScript script(window, [&](QDialog *dlg) {
        kvtest::setControls(dlg, steps);
        return kvtest::pressOk(dlg);
    });
    QVERIFY(d->openFromTree(property));
    QCOMPARE(script.count(), 1);
    // Just the declaration with its ";" goes. The indent before it and the line break after it
    // stay in the text.
    QCOMPARE(d->pane()->Text(), QString(before).replace(declaration, QString()));
    QCOMPARE(d->rebuilds(), 1);
    QCOMPARE(d->pane()->SelStart(), 0);
    QCOMPARE(d->pane()->SelLength(), 0);
    // Both checks are needed: the deleted property has left the tree, and the one in the other
    // rule is still there.
    QVERIFY(!d->propertyNode(property));
    QVERIFY(d->propertyNode("margin"));
    QCOMPARE(d->states(), states + 1);
    d->undo();
    QCOMPARE(d->pane()->Text(), before);
}

void tst_BorderBackground::fromValueList_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("border style") << "dlgBorder" << "border" << "border" << "[枠線の指定]" << "cmbStyle=実線"
                                  << " solid ";
    // The value is inserted with a blank on either side, so an empty one leaves the two blanks
    // alone.
    QTest::newRow("border empty: two blanks") << "dlgBorder" << "border" << "border" << "[枠線の指定]" << ""
                                              << "  ";
    QTest::newRow("background colour") << "dlgBackground" << "background" << "background" << "[背景の指定]"
                                       << "cmdBackColor=click" << " #FF0000 ";
    QTest::newRow("background empty: two blanks") << "dlgBackground" << "background" << "background"
                                                  << "[背景の指定]" << "" << "  ";
}

void tst_BorderBackground::fromValueList()
{
    QFETCH(QString, window);
    QFETCH(QString, search);
    QFETCH(QString, property);
    QFETCH(QString, item);
    QFETCH(QString, steps);
    QFETCH(QString, inserted);
    // The index of "p { " plus 4 puts the caret between the two blanks of the empty rule.
    const QString text = stylePage("p {  }\r\n");
    d->hold(text);
    kvtest::WindowScript picker("dlg216Color", [&](QDialog *dlg) {
        QTest::mouseClick(kvtest::child<QWidget>(dlg, "picColor(0)"), Qt::LeftButton);
        return kvtest::pressOk(dlg);
    });
    QString atLoad;
    QString typed;
    int caret = 0;
    // The page is read while the dialog is open because typing the property has already changed
    // it. The insertion is checked against this text, not against the one first held.
    kvtest::WindowScript script(window, [&](QDialog *dlg) {
        // What the author typed, with the caret after the ":".
        typed = d->pane()->Text();
        caret = d->pane()->SelStart();
        atLoad = kvtest::controlTexts(dlg, shownNames(window));
        kvtest::setControls(dlg, steps);
        return kvtest::pressOk(dlg);
    });
    QVERIFY(d->openFromValueList(int(text.indexOf("p { ") + 4), search, property, item));
    QCOMPARE(script.count(), 1);
    // There is no declaration to read here, so the dialog must open with its starting values.
    QCOMPARE(atLoad, window == "dlgBorder" ? QStringLiteral("(なし)|(指定なし)|0|ピクセル|")
                                           : QStringLiteral("||(指定なし)|(指定なし)|"));
    QCOMPARE(d->pane()->Text(), QString(typed).insert(caret, inserted));
    // The caret ends behind the closing blank: " solid " moves it on by 7.
    QCOMPARE(d->pane()->SelStart(), caret + int(inserted.size()));
    QCOMPARE(d->rebuilds(), 0);
    // The undo takes back the insertion alone; the property and ":" typed before it stay.
    d->undo();
    QCOMPARE(d->pane()->Text(), typed);
}

void tst_BorderBackground::tagStyleBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("box");
    // No unit is chosen in the steps, so the starting ピクセル supplies the px.
    QTest::newRow("border") << "dlgBorder" << "[枠線の指定]" << "cmbStyle=点線;cmbKW=[数値];txtWidth=2" << "2px dotted";
    QTest::newRow("border (なし) empties") << "dlgBorder" << "[枠線の指定]" << "" << "";
    // The stub chooser returns the address in double quotes, and the box must receive it with
    // apostrophes. The order of the steps matters, since the image enables the repeat and the
    // repeat enables the position.
    QTest::newRow("background: apostrophes") << "dlgBackground" << "[背景の指定]"
                                             << "cmdBackImage=click;cmbRepeat=繰り返しなし;cmdBackImagePos=click"
                                             << "url('img/a.gif') no-repeat left top";
}

void tst_BorderBackground::tagStyleBox()
{
    QFETCH(QString, window);
    QFETCH(QString, item);
    QFETCH(QString, steps);
    QFETCH(QString, box);
    const QString doc = d->pane()->Text();
    // The box reports border for the background row as well, so the item text decides which dialog
    // opens.
    kvtest::FakeTagBox tag("border");
    kvtest::WindowScript script(window, [&](QDialog *dlg) {
        kvtest::setControls(dlg, steps);
        return kvtest::pressOk(dlg);
    });
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(item, d->main()));
    QCOMPARE(script.count(), 1);
    QCOMPARE(tag.value(), box);
    QCOMPARE(tag.rechecks, 1);
    // The value belongs to the box, so the page in the editor must stay untouched.
    QCOMPARE(d->pane()->Text(), doc);
}

// The enabling the handlers keep while the author works.
void tst_BorderBackground::enabling()
{
    QStringList seen;
    // Gives one digit per name, in the order of the names, 1 for enabled. "10011" for the border
    // means keyword list and colour buttons on, number and unit off.
    auto enabled = [](QDialog *dlg, const QString &names) {
        QString out;
        for (const QString &n : names.split(','))
            out += dlg->findChild<QWidget *>(n)->isEnabled() ? '1' : '0';
        return out;
    };
    kvtest::WindowScript border("dlgBorder", [&](QDialog *dlg) {
        const QString names = "cmbKW,txtWidth,cmbWidth,cmdColor,cmdColorClear";
        seen << enabled(dlg, names);
        // The steps build on each other. For example, 太め is chosen while the style is still
        // hidden, so the colour buttons stay off in that result.
        for (const char *step : {"cmbStyle=実線", "cmbKW=[数値]", "cmbStyle=(表示しない)", "cmbKW=太め", "cmbStyle=(なし)"}) {
            kvtest::setControls(dlg, step);
            seen << enabled(dlg, names);
        }
        return kvtest::clickButton(dlg, "CancelButton");
    });
    // The window is opened directly here, so its target code has to be set by hand beforehand.
    mdlCSS::BorderTarget = 1;
    kv::openWindow("dlgBorder", d->main());
    QCOMPARE(seen, (QStringList{"00000", "10011", "11111", "11100", "10000", "00000"}));

    // Both dialogs share the list, so the results for the border must go first.
    seen.clear();
    kvtest::WindowScript background("dlgBackground", [&](QDialog *dlg) {
        const QString names = "cmbRepeat,cmbAttach,cmdBackImagePos,cmdBackImagePosClear";
        seen << enabled(dlg, names);
        for (const char *step : {"cmdBackImage=click", "cmbRepeat=横方向のみ繰り返す", "cmdBackImagePos=click",
                                 "cmbRepeat=全体に繰り返す", "cmbRepeat=縦方向のみ繰り返す", "cmdBackImageClear=click"}) {
            kvtest::setControls(dlg, step);
            seen << enabled(dlg, names) + ' ' + kvtest::controlTexts(dlg, "cmbRepeat,lblBackImagePos");
        }
        return kvtest::clickButton(dlg, "CancelButton");
    });
    mdlCSS::BackgroundTarget = 1;
    kv::openWindow("dlgBackground", d->main());
    // The first entry is the state at load. Repeating everywhere empties the position and locks
    // it, and going back to one direction unlocks it without bringing "left top" back. Clearing
    // the image resets the repeat list too.
    QCOMPARE(seen, (QStringList{"0000", "1100 (指定なし)|", "1111 横方向のみ繰り返す|",
                                "1111 横方向のみ繰り返す|left top", "1100 全体に繰り返す|", "1111 縦方向のみ繰り返す|",
                                "0000 (指定なし)|"}));
    // Opened with target 1 the stub sees mode 0, whereas fromTree() sees 2 for the same button.
    QCOMPARE(m_posMode, 0);
}

// The width list has no "%": said once at load, written back as read
// unless the author changes the width.
void tst_BorderBackground::percentWidth()
{
    const QString before = stylePage("p { border : 10% solid red ; }\r\n");
    d->hold(before);
    QString atLoad;
    // Captured by reference and empty at first, so the same script presses OK untouched on the
    // first opening and changes the unit on the second.
    QString steps;
    kvtest::WindowScript script("dlgBorder", [&](QDialog *dlg) {
        atLoad = kvtest::controlTexts(dlg, shownNames("dlgBorder"));
        kvtest::setControls(dlg, steps);
        return kvtest::pressOk(dlg);
    });
    QVERIFY(d->openFromTree("border"));
    // The number 10 is shown, but the unit list is left empty instead of pretending some other
    // unit.
    QCOMPARE(atLoad, QStringLiteral("実線|[数値]|10||red"));
    QCOMPARE(d->boxes().count(), 1);
    QVERIFY(d->boxes().last().text.contains("dlgBorder.Load"));
    QCOMPARE(d->pane()->Text(), before);

    // Picking a unit counts as changing the width, so now the controls are written: 10 with em.
    steps = "cmbWidth=em";
    QVERIFY(d->openFromTree("border"));
    QCOMPARE(d->pane()->Text(), stylePage("p { border : 10em solid red ; }\r\n"));
    // The page still held 10% at the second opening, so the message came once more.
    QCOMPARE(d->boxes().count(), 2);
}

// On OK these steps would empty the value and delete the declaration, so any write after Cancel
// would be plain to see.
void tst_BorderBackground::cancelWritesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("steps");
    QTest::newRow("border") << "dlgBorder" << "border" << "cmbStyle=(なし)";
    QTest::newRow("background") << "dlgBackground" << "background" << "cmdBackColorClear=click";
}

void tst_BorderBackground::cancelWritesNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, property);
    QFETCH(QString, steps);
    const QString before = stylePage("p { " + property + " : red ; }\r\n");
    d->hold(before);
    const int states = d->states();
    kvtest::WindowScript script(window, [&](QDialog *dlg) {
        kvtest::setControls(dlg, steps);
        return kvtest::clickButton(dlg, "CancelButton");
    });
    QVERIFY(d->openFromTree(property));
    QCOMPARE(script.count(), 1);
    QCOMPARE(d->pane()->Text(), before);
    QCOMPARE(d->states(), states);
    QCOMPARE(d->rebuilds(), 0);
}

// Supplies main() with the application object. The moc file has to be included because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_BorderBackground)
#include "tst_borderbackground.moc"

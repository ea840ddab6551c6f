/*
 * Drives the four-sided value dialog, dlg4Values, through its ways of being opened: the style
 * tree's menu, the value list beside the design pane, a tag's value box, and a window that owns a
 * value label. In these tests mdlCSS::FourValueTarget tells where the result belongs. A
 * WindowScript callback is set up first, works the dialog while it is open and copies what it saw
 * into locals, which are compared after the dialog has closed. The helpers shown() and act() turn
 * the state of the dialog and the user's steps into short strings, so that a case fits on one data
 * row.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "core/values/valuetarget.h"
#include "core/values/wizardvalues.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editor/dialogdispatch.h"
#include "editor/inputsupport.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "pickers/dlg4values.h"
#include "pickers/targets.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using kv::dlg4Values;

namespace {

// Wraps style rules in a small HTML page. The rules must bring their own closing "\r\n", because
// "-->" follows them directly. The tests compare the whole page text, so blanks and line ends
// count.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// Walks the tree depth first and returns the first property node with exactly this text, or null.
// Checking the image kind keeps out a node of another kind that happens to carry the same text.
QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (kv::CssTreeView::imageOf(*it) == kv::CssTreeView::Property && (*it)->text(0) == text)
            return *it;
    return nullptr;
}

// Gives null when the dialog is of another class; the callbacks use the result without checking
// it.
dlg4Values *editor(QDialog *d)
{
    return qobject_cast<dlg4Values *>(d);
}

// The rows as "number unit" or the keyword, "#" after a row whose controls
// are all disabled, then the box: "S" ticked, "s" clear, "x" disabled.
QString shown(dlg4Values *v)
{
    QStringList rows;
    for (size_t r = 0; r < 4; ++r) {
        const QString kw = v->cmbKW[r]->currentText();
        // A "?" marks a row whose list is enabled while its number box contradicts the keyword,
        // for example "auto" with an enabled box. No expected string contains "?", so such a row
        // fails the comparison.
        QString row = kw == kv::kNumberRow ? v->txt4[r]->text() + ' ' + v->cmb4Tani[r]->currentText() : kw;
        // The number controls follow the keyword.
        if (v->txt4[r]->isEnabled() != (kw == kv::kNumberRow && v->cmbKW[r]->isEnabled())
            && v->cmbKW[r]->isEnabled())
            row += '?';
        // All four controls of the row have to be disabled for "#". A row showing "auto" has its
        // number box disabled too, but its keyword list still works, so it stays unmarked.
        if (!v->cmbKW[r]->isEnabled() && !v->txt4[r]->isEnabled() && !v->cmb4Tani[r]->isEnabled()
            && !v->up4[r]->isEnabled())
            row += '#';
        rows << row;
    }
    rows << QString(v->Check4Syncro->isChecked() ? "S" : "s") + (v->Check4Syncro->isEnabled() ? "" : "x");
    return rows.join('|');
}

// setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so the
// signal is emitted by hand. A missing entry fails the test and leaves this helper only; the
// caller carries on.
void choose(QComboBox *list, const QString &text)
{
    const int row = list->findText(text, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(text));
    list->setCurrentIndex(row);
    emit list->activated(row);
}

// "kw0:auto", "num2:9", "unit1:em", "sync" (a click on the box), by ";".
void act(dlg4Values *v, const QString &actions)
{
    for (const QString &a : actions.split(';', Qt::SkipEmptyParts)) {
        if (a == "sync") {
            // The click goes 6 pixels in from the left edge at half height, to land on the tick
            // mark rather than somewhere in the middle of a wide control.
            QTest::mouseClick(v->Check4Syncro, Qt::LeftButton, {}, QPoint(6, v->Check4Syncro->height() / 2));
            continue;
        }
        // The last character before the colon is the row, 0 top to 3 left, and everything after
        // the colon is the argument. "num2:" therefore gives row 2 and an empty text, which is how
        // the cases empty a number box.
        const QString what = a.section(':', 0, 0), arg = a.section(':', 1);
        const size_t row = size_t(what.right(1).toInt());
        if (what.startsWith("kw"))
            choose(v->cmbKW[row], arg);
        else if (what.startsWith("unit"))
            choose(v->cmb4Tani[row], arg);
        else if (what.startsWith("num"))
            v->txt4[row]->setText(arg);
    }
}

// Stands in for a window that holds a value to be edited. The slot ties the label to the dialog's
// name and one target code, and changes counts the label's Change signals so that a test can tell
// a real change from a rewrite of the same text.
class FakeOpener : public QDialog
{
public:
    explicit FakeOpener(int code)
    {
        label = new kv::ValueLabel(this);
        new kv::LabelSlot(QStringLiteral("dlg4Values"), code, label, nullptr, this);
        connect(label, &kv::ValueLabel::Change, this, [this] { ++changes; });
    }
    kv::ValueLabel *label;
    int changes = 0;
};

// Keeps the value in memory in place of a real tag box. It reports "margin" as its property even
// when the rectangle item is opened, and counts the calls of recheckRegister.
class FakeTagBox : public kv::TagValueBox
{
public:
    QString value() const override { return m_value; }
    void setValue(const QString &v) override { m_value = v; }
    QString property() const override { return QStringLiteral("margin"); }
    void recheckRegister() override { ++rechecks; }
    QString m_value = QStringLiteral("(未指定)");
    int rechecks = 0;
};

} // namespace

class tst_FourValues : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row, so every row gets a new main window and cleared shared state.
    void init();
    void cleanup();
    void treePopup_data();
    void treePopup();
    void valueListItems_data();
    void valueListItems();
    void tagStyleBox();
    void openingDialog_data();
    void openingDialog();
    void unlistedCode();
    void cancelWritesNothing();
    void numberBoxes();

private:
    void hold(const QString &text);
    void openFromTree(const QString &property);
    kv::CssTreeView *tree() const { return m_main->StyleTree(); }
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_FourValues::init()
{
    kvtest::resetSharedState();
    // The dialog's static members outlive a single dialog, so they are reset here; otherwise one
    // row could start from what the previous one left.
    dlg4Values::members() = {};
    kv::dlgSplash::Interval = 0;
    // The message box script exists before the main window starts and is emptied afterwards, so
    // that the count checked in treePopup covers the test's own steps and not the start-up.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_boxes->clear();
}

void tst_FourValues::cleanup()
{
    // The window goes first, while the message box script and the shared state it may still use
    // are in place.
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// Puts a page into the design pane as a saved document and opens the style view. The text has to
// be there before the view is triggered, since openFromTree looks for its nodes in that tree.
void tst_FourValues::hold(const QString &text)
{
    pane()->setText(text);
    mdlCSS::DocKind = 0;
    m_main->MarkSaved();
    m_main->mnuStyleview->trigger();
}

void tst_FourValues::openFromTree(const QString &property)
{
    QTreeWidgetItem *node = findNode(tree(), property);
    QVERIFY(node);
    // An item under a collapsed parent has no visible rectangle to click, so the parent is
    // expanded and the item scrolled into view before its position is asked for.
    if (node->parent())
        tree()->expandItem(node->parent());
    tree()->scrollToItem(node);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(node).center());
    // The click selects text in the pane, possibly a little later. The menu command has to wait
    // for that selection, because the dialog is opened for the declaration that was clicked.
    QTRY_VERIFY(pane()->SelLength() > 0);
    tree()->mnuDialog->trigger();
}

// Each row gives the declaration in the page, the dialog state expected on loading, the steps to
// take, and the declaration expected after OK. An empty step list presses OK at once, which shows
// what loading and writing back do by themselves.
void tst_FourValues::treePopup_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("written");

    const QString px = QStringLiteral("ピクセル");
    // Two parts follow the CSS shorthand: bottom copies top and left copies right. The box is
    // clear, so four values are written even though two were read.
    QTest::newRow("0 auto") << "margin : 0 auto ;" << "0 (なし)|auto|0 (なし)|auto|s" << ""
                            << "margin : 0 auto 0 auto ;";
    // A single value ticks the box, which disables the lower three rows and makes OK write one
    // value. The priority is not shown in the dialog but is kept in the text.
    QTest::newRow("one length with priority")
        << "margin : 1px !important ;" << "1 ピクセル|1 ピクセル#|1 ピクセル#|1 ピクセル#|S" << ""
        << "margin : 1px !important ;";
    QTest::newRow("lower-cased") << "margin : 10PX AUTO ;" << "10 ピクセル|auto|10 ピクセル|auto|s" << ""
                                 << "margin : 10px auto 10px auto ;";
    QTest::newRow("two parts") << "padding : 10px 5% ;" << "10 ピクセル|5 %|10 ピクセル|5 %|s" << ""
                               << "padding : 10px 5% 10px 5% ;";
    QTest::newRow("three parts") << "padding : 1em 2pt 3in ;" << "1 em|2 ポイント|3 インチ|2 ポイント|s" << ""
                                 << "padding : 1em 2pt 3in 2pt ;";
    // With no edit the text is kept, including the fifth part for which there is no row; writing
    // the four rows back would have lost it.
    QTest::newRow("five parts: the fifth not shown, all kept") << "margin : 1px 2px 3px 4px 5px ;"
                                                   << "1 ピクセル|2 ピクセル|3 ピクセル|4 ピクセル|s" << ""
                                                   << "margin : 1px 2px 3px 4px 5px ;";
    QTest::newRow("full-width blanks") << QString::fromUtf8("margin : 1mm\u30002cm ;")
                                       << "1 mm|2 cm|1 mm|2 cm|s" << "" << "margin : 1mm 2cm 1mm 2cm ;";
    // The rows come out as for three parts with an empty middle one: right reads as 0 ピクセル, bottom
    // as 2 ピクセル, and left copies right. As nothing is edited, the three blanks stay in the text.
    QTest::newRow("three blanks shift the shown parts, kept as read") << "margin : 1px   2px ;"
                                                        << "1 ピクセル|0 ピクセル|2 ピクセル|0 ピクセル|s" << ""
                                                        << "margin : 1px   2px ;";
    QTest::newRow("negative length") << "margin : -5px ;" << "-5 ピクセル|-5 ピクセル#|-5 ピクセル#|-5 ピクセル#|S"
                                     << "" << "margin : -5px ;";
    QTest::newRow("fraction without leading zero") << "padding : .5em 0 ;" << ".5 em|0 (なし)|.5 em|0 (なし)|s"
                                                   << "" << "padding : .5em 0 .5em 0 ;";
    // A keyword or unit that the lists do not offer is still shown and written back, instead of
    // being replaced by a listed one.
    QTest::newRow("keyword the list lacks") << "margin : inherit ;" << "inherit|inherit#|inherit#|inherit#|S" << ""
                                            << "margin : inherit ;";
    QTest::newRow("unit the list lacks") << "margin : 1.5rem 10vw ;" << "1.5 rem|10 vw|1.5 rem|10 vw|s" << ""
                                         << "margin : 1.5rem 10vw 1.5rem 10vw ;";
    // Top becomes 1.5em and left becomes auto, while bottom stays at 1.5rem. Bottom took its value
    // from top on loading, but with the box clear it does not follow later edits of top.
    QTest::newRow("only the changed side changes") << "margin : 1.5rem 10vw ;" << "1.5 rem|10 vw|1.5 rem|10 vw|s"
                                                   << "unit0:em;kw3:auto" << "margin : 1.5em 10vw 1.5rem auto ;";
    QTest::newRow("bare zero") << "margin : 0 ;" << "0 (なし)|0 (なし)#|0 (なし)#|0 (なし)#|S" << ""
                               << "margin : 0 ;";
    // A bare 0 has no unit, yet 5 without a unit would be no valid length, so px is added: "5"
    // with (なし) gives 5px.
    QTest::newRow("number with (なし) takes px") << "margin : 0 ;" << "0 (なし)|0 (なし)#|0 (なし)#|0 (なし)#|S"
                                                 << "num0:5" << "margin : 5px ;";
    // An emptied number box counts as 0 and the unit of the row stays, hence 0px here and 0em in
    // the next case.
    QTest::newRow("emptied number box") << "margin : 1px ;" << "1 ピクセル|1 ピクセル#|1 ピクセル#|1 ピクセル#|S"
                                        << "num0:" << "margin : 0px ;";
    QTest::newRow("emptied side of four") << "margin : 1px 2px 3em 4px ;" << "1 ピクセル|2 ピクセル|3 em|4 ピクセル|s"
                                          << "num2:" << "margin : 1px 2px 0em 4px ;";
    // Right is emptied and set to (なし), so it is written as a bare 0. Left still has the 5px it
    // copied from right on loading, which gives 0 0 0 5px.
    QTest::newRow("emptied side without unit") << "padding : 0 5px ;" << "0 (なし)|5 ピクセル|0 (なし)|5 ピクセル|s"
                                               << "num1:;unit1:(なし)" << "padding : 0 0 0 5px ;";
    QTest::newRow("emptied side of a rectangle") << "clip : rect(1px 2px 3px 4px) ;"
                                                 << "1 ピクセル|2 ピクセル|3 ピクセル|4 ピクセル|sx" << "num3:"
                                                 << "clip : rect(1px 2px 3px 0px) ;";
    // Ticking the box reduces the four sides to the top one, so the result is the single keyword
    // and not four of them.
    QTest::newRow("ticked with top auto") << "margin : 1px 2px ;" << "1 ピクセル|2 ピクセル|1 ピクセル|2 ピクセル|s"
                                          << "kw0:auto;sync;kw0:auto" << "margin : auto ;";
    // Bottom is set to 9 while the box is clear, but the last tick makes top count for all sides
    // again, leaving 1px.
    QTest::newRow("ticked, cleared, ticked again")
        << "margin : 1px 2px 3px 4px ;" << "1 ピクセル|2 ピクセル|3 ピクセル|4 ピクセル|s" << "sync;sync;num2:9;sync"
        << "margin : 1px ;";
    // Ticking copies top over the other rows, and clearing does not bring back 2, 3 and 4. With
    // right set to 7 the result is 1px 7px 1px 1px.
    QTest::newRow("cleared keeps the copies") << "margin : 1px 2px 3px 4px ;"
                                              << "1 ピクセル|2 ピクセル|3 ピクセル|4 ピクセル|s"
                                              << "sync;sync;num1:7" << "margin : 1px 7px 1px 1px ;";
    QTest::newRow("rectangle with priority")
        << "clip : rect(1px 2px 3px 4px) !important ;" << "1 ピクセル|2 ピクセル|3 ピクセル|4 ピクセル|sx" << ""
        << "clip : rect(1px 2px 3px 4px) !important ;";
    // The first three rows show (なし) because a comma follows their unit; the last one has no comma
    // and shows ピクセル. On OK all four lengths still have px, and blanks take the place of the
    // commas.
    QTest::newRow("rectangle with commas") << "clip : rect(1px, 2px, 3px, 4px) ;"
                                           << "1 (なし)|2 (なし)|3 (なし)|4 ピクセル|sx" << ""
                                           << "clip : rect(1px 2px 3px 4px) ;";
    // With auto on all four sides the plain keyword is written, not a rect() around four of them.
    QTest::newRow("rectangle auto") << "clip : auto ;" << "auto|auto|auto|auto|sx" << ""
                                    << "clip : auto ;";
    // One length fills all four rows, but for a rectangle the box is disabled and clear, so each
    // row stays editable. Changing left to 6 gives rect(5px 5px 5px 6px), with the function name
    // in lower case.
    QTest::newRow("rectangle of one length") << "clip : RECT(5px) ;" << "5 ピクセル|5 ピクセル|5 ピクセル|5 ピクセル|sx"
                                             << "num3:6" << "clip : rect(5px 5px 5px 6px) ;";
    Q_UNUSED(px);
}

void tst_FourValues::treePopup()
{
    QFETCH(QString, declaration);
    QFETCH(QString, shown);
    QFETCH(QString, actions);
    QFETCH(QString, written);
    const QString property = declaration.section(' ', 0, 0);
    const QString before = page("h1 { color : red ; " + declaration + " }\r\n");
    hold(before);
    const int states = mdlCSS::TextHistory->Count();

    QString atLoad, title;
    QStringList labels;
    // The script has to be in place before the menu command runs, because the dialog is worked
    // from inside that call. Here ::shown names the helper, since the local string of the same
    // name hides it.
    kvtest::WindowScript script(QStringLiteral("dlg4Values"), [&](QDialog *d) {
        dlg4Values *v = editor(d);
        atLoad = ::shown(v);
        title = d->windowTitle();
        labels = QStringList{v->LabelTop->text(), v->LabelRight->text(), v->LabelBottom->text(), v->LabelLeft->text()};
        act(v, actions);
        return kvtest::pressOk(d);
    });
    openFromTree(property);
    QCOMPARE(script.count(), 1);
    QCOMPARE(atLoad, shown);
    const bool rect = property == "clip";
    QCOMPARE(title, rect ? "矩形の設定" : property == "margin" ? "余白(外側)の設定" : "余白(内側)の設定");
    const QStringList rowLabels = rect ? QStringList{"上辺:", "右辺:", "下辺:", "左辺:"}
                                       : QStringList{"上(すべて):", "右:", "下:", "左:"};
    QCOMPARE(labels, rowLabels);
    const QString after = page("h1 { color : red ; " + written + " }\r\n");
    QCOMPARE(pane()->Text(), after);
    QCOMPARE(pane()->SelLength(), 0);
    // Focus returns to the pane through the event loop, so it is waited for rather than checked
    // once.
    QTRY_VERIFY(pane()->hasFocus());
    QCOMPARE(m_boxes->count(), 0);
    // A changed page must add exactly one history state, and one Undo must restore the old text.
    // Rows whose text comes back unchanged skip this check.
    if (before != after) {
        QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
        mdlCSS::TextHistory->Undo();
        QCOMPARE(pane()->Text(), before);
    }
}

// A value picked from the list has nothing to load, so the rows start at 0. The inserted text has
// a blank on both sides, and the code is the one the list item leaves in FourValueTarget.
void tst_FourValues::valueListItems_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("margin, unchanged") << "margin" << "margin" << "[余白の指定]" << 9 << "余白の設定"
                                       << "0 (なし)|0 (なし)#|0 (なし)#|0 (なし)#|S" << "" << " 0 ";
    // The box starts ticked, so "sync" clears it and frees the lower rows. Then top 1 takes px,
    // right is 2em, bottom stays at a bare 0 and left is auto.
    QTest::newRow("padding, four sides") << "padding" << "padding" << "[余白の指定]" << 9 << "余白の設定"
                                         << "0 (なし)|0 (なし)#|0 (なし)#|0 (なし)#|S"
                                         << "sync;num0:1;unit1:em;num1:2;kw3:auto" << " 1px 2em 0 auto ";
    QTest::newRow("clip") << "clip" << "clip" << "[矩形の指定]" << 20 << "矩形の設定"
                          << "0 (なし)|0 (なし)|0 (なし)|0 (なし)|sx" << "num2:4;unit2:mm" << " rect(0 0 4mm 0) ";
}

// The author types a property from the list and ":", then picks the item.
void tst_FourValues::valueListItems()
{
    QFETCH(QString, search);
    QFETCH(QString, property);
    QFETCH(QString, item);
    QFETCH(int, code);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QFETCH(QString, actions);
    QFETCH(QString, inserted);
    const QString text = page(QStringLiteral("p {  }\r\n"));
    hold(text);
    kv::InputSupport *is = m_main->inputSupport;
    pane()->setFocus();
    // Four characters past "p {" and its blank put the caret between the two blanks inside the
    // braces.
    pane()->setSelStart(int(text.indexOf(QLatin1String("p { ")) + 4));
    QTest::keyClick(pane(), Qt::Key_F12);
    QTest::keyClicks(is->listProperty, search);
    QCOMPARE(is->listProperty->currentItem()->text(), property);
    QTest::keyClick(is->listProperty, Qt::Key_Return);
    QTest::keyClick(pane(), ':');
    QVERIFY(is->listValue->isVisible());
    // Text and caret are recorded after the colon has been typed, so the comparison below isolates
    // what the dialog inserts, and Undo must lead back to exactly this state.
    const QString typed = pane()->Text();
    const int caret = pane()->SelStart();
    const auto found = is->listValue->findItems(item, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    is->listValue->setCurrentItem(found.first());

    QString atLoad, shownTitle;
    kvtest::WindowScript script(QStringLiteral("dlg4Values"), [&](QDialog *d) {
        atLoad = ::shown(editor(d));
        shownTitle = d->windowTitle();
        act(editor(d), actions);
        return kvtest::pressOk(d);
    });
    QTest::keyClick(is->listValue, Qt::Key_Return);
    QCOMPARE(script.count(), 1);
    QCOMPARE(mdlCSS::FourValueTarget, code);
    QCOMPARE(shownTitle, title);
    QCOMPARE(atLoad, shown);
    // The insertion works on a copy, because the unchanged text is needed again after Undo.
    QCOMPARE(pane()->Text(), QString(typed).insert(caret, inserted));
    QCOMPARE(pane()->SelStart(), caret + int(inserted.size()));
    QCOMPARE(pane()->SelLength(), 0);
    QTRY_VERIFY(pane()->hasFocus());
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), typed);
}

// The callback captures the steps by reference, so one script serves both openings with different
// steps. The codes are 109 and 120, a hundred above the 9 and 20 that the same items give in the
// value list.
void tst_FourValues::tagStyleBox()
{
    const QString before = page(QStringLiteral("p { color : red ; }\r\n"));
    hold(before);
    FakeTagBox box;
    kv::setTagValueBox(&box);
    QString actions, title;
    kvtest::WindowScript script(QStringLiteral("dlg4Values"), [&](QDialog *d) {
        title = d->windowTitle();
        act(editor(d), actions);
        return kvtest::pressOk(d);
    });
    actions = QStringLiteral("num0:3;unit0:pc");
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(QStringLiteral("[余白の指定]"), m_main.get()));
    QCOMPARE(mdlCSS::FourValueTarget, 109);
    QCOMPARE(title, QStringLiteral("余白の設定"));
    QCOMPARE(box.value(), QStringLiteral("3pc"));
    actions = QStringLiteral("kw1:auto");
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(QStringLiteral("[矩形の指定]"), m_main.get()));
    QCOMPARE(mdlCSS::FourValueTarget, 120);
    QCOMPARE(title, QStringLiteral("矩形の設定"));
    // The box held 3pc before this opening, yet top is written as 0: the dialog starts from zeros
    // and does not load the tag box's value.
    QCOMPARE(box.value(), QStringLiteral("rect(0 auto 0 0)"));
    // One recheck for each of the two values written; the document itself stays as it was.
    QCOMPARE(box.rechecks, 2);
    QCOMPARE(pane()->Text(), before);
}

// Each code comes with the title and the label text it works on. Rows such as "inherit" or "3pt"
// write back the same text, which lets openingDialog check that no Change is signalled for them.
void tst_FourValues::openingDialog_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("written");
    const QString outer = QStringLiteral("余白(外側)の設定"), inner = QStringLiteral("余白(内側)の設定");
    QTest::newRow("0 layout margin, two parts") << 0 << outer << "10px 5%" << "10 ピクセル|5 %|10 ピクセル|5 %|s"
                                                << "" << "10px 5% 10px 5%";
    // An empty label loads as a ticked 0, and OK writes that 0 into it.
    QTest::newRow("1 layout padding, empty label") << 1 << inner << "" << "0 (なし)|0 (なし)#|0 (なし)#|0 (なし)#|S"
                                                   << "" << "0";
    QTest::newRow("2") << 2 << outer << "1px 2px 3px 4px 5px" << "1 ピクセル|2 ピクセル|3 ピクセル|4 ピクセル|s"
                       << "" << "1px 2px 3px 4px 5px";
    QTest::newRow("3") << 3 << inner << "2em" << "2 em|2 em#|2 em#|2 em#|S" << "num0:3" << "3em";
    QTest::newRow("4 menu margin") << 4 << outer << "0 auto" << "0 (なし)|auto|0 (なし)|auto|s" << "" << "0 auto 0 auto";
    QTest::newRow("5 menu padding 0") << 5 << inner << "1PX" << "1 ピクセル|1 ピクセル#|1 ピクセル#|1 ピクセル#|S"
                                      << "" << "1px";
    QTest::newRow("6 menu padding 1") << 6 << inner << "inherit" << "inherit|inherit#|inherit#|inherit#|S" << ""
                                      << "inherit";
    QTest::newRow("7 block margin") << 7 << outer << "1.5rem" << "1.5 rem|1.5 rem#|1.5 rem#|1.5 rem#|S" << ""
                                    << "1.5rem";
    QTest::newRow("8 block padding") << 8 << inner << "5px" << "5 ピクセル|5 ピクセル#|5 ピクセル#|5 ピクセル#|S"
                                     << "sync;num2:8" << "5px 5px 8px 5px";
    QTest::newRow("30 table padding 0") << 30 << inner << "3pt" << "3 ポイント|3 ポイント#|3 ポイント#|3 ポイント#|S"
                                        << "" << "3pt";
    // Going from auto to a number finds no old number, so the row counts as 0 with px.
    QTest::newRow("31 table padding 1") << 31 << inner << "auto" << "auto|auto#|auto#|auto#|S" << "kw0:[数値]"
                                        << "0px";
}

void tst_FourValues::openingDialog()
{
    QFETCH(int, code);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(QString, actions);
    QFETCH(QString, written);
    FakeOpener opener(code);
    opener.label->setCaption(label);
    // Setting the caption may itself raise Change, so the counter is cleared before the dialog
    // opens.
    opener.changes = 0;
    const QString doc = pane()->Text();
    QString atLoad, shownTitle;
    QWidget *parent = nullptr;
    kvtest::WindowScript script(QStringLiteral("dlg4Values"), [&](QDialog *d) {
        atLoad = ::shown(editor(d));
        shownTitle = d->windowTitle();
        parent = d->parentWidget();
        act(editor(d), actions);
        return kvtest::pressOk(d);
    });
    // The target code must be set before opening and match the one the opener's slot was made
    // with.
    mdlCSS::FourValueTarget = code;
    QCOMPARE(kv::openWindow(QStringLiteral("dlg4Values"), &opener), int(QDialog::Accepted));
    QCOMPARE(parent, &opener);
    QCOMPARE(shownTitle, title);
    QCOMPARE(atLoad, shown);
    QCOMPARE(opener.label->Caption(), written);
    QCOMPARE(opener.changes, label == written ? 0 : 1);
    QCOMPARE(pane()->Text(), doc);
}

// Code 12 belongs to none of the dialog's targets. Even though the opener has a slot for it, the
// dialog starts at zeros instead of 3px, and OK changes neither the label nor the document.
void tst_FourValues::unlistedCode()
{
    const QString before = page(QStringLiteral("p { margin : 1px ; }\r\n"));
    hold(before);
    FakeOpener opener(12);
    opener.label->setCaption(QStringLiteral("3px"));
    QString atLoad;
    kvtest::WindowScript script(QStringLiteral("dlg4Values"), [&](QDialog *d) {
        atLoad = shown(editor(d));
        return kvtest::pressOk(d);
    });
    mdlCSS::FourValueTarget = 12;
    QCOMPARE(kv::openWindow(QStringLiteral("dlg4Values"), &opener), int(QDialog::Accepted));
    QCOMPARE(atLoad, QStringLiteral("0 (なし)|0 (なし)#|0 (なし)#|0 (なし)#|S"));
    QCOMPARE(opener.label->Caption(), QStringLiteral("3px"));
    QCOMPARE(pane()->Text(), before);
}

// Edits a number and ticks the box, then cancels. The unchanged history count shows that no state
// was added and undone behind the scenes.
void tst_FourValues::cancelWritesNothing()
{
    const QString before = page(QStringLiteral("p { margin : 1px 2px ; }\r\n"));
    hold(before);
    const int states = mdlCSS::TextHistory->Count();
    kvtest::WindowScript script(QStringLiteral("dlg4Values"), [&](QDialog *d) {
        act(editor(d), QStringLiteral("num0:9;sync"));
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    openFromTree(QStringLiteral("margin"));
    QCOMPARE(script.count(), 1);
    QCOMPARE(pane()->Text(), before);
    QCOMPARE(mdlCSS::TextHistory->Count(), states);
}

void tst_FourValues::numberBoxes()
{
    FakeOpener opener(7);
    opener.label->setCaption(QStringLiteral("299px 2px"));
    QString typed;
    kvtest::WindowScript script(QStringLiteral("dlg4Values"), [&](QDialog *d) {
        dlg4Values *v = editor(d);
        v->txt4[1]->setFocus();
        // Focus may select the old text; moving to the end without selecting makes the keys add to
        // the 2 instead of replacing it.
        v->txt4[1]->end(false);
        // The letter and the minus are refused when typed at the end, while ".5" is accepted, so 2
        // becomes 2.5.
        QTest::keyClicks(v->txt4[1], QStringLiteral("a-.5"));
        typed = v->txt4[1]->text();
        // The first click takes 299 to 300 and the second has no effect, because 300 is the upper
        // end of the arrows. Bottom and left keep the 299px and 2px they copied on loading.
        QTest::mouseClick(static_cast<QWidget *>(v->up4[0]->upButton()), Qt::LeftButton);
        QTest::mouseClick(static_cast<QWidget *>(v->up4[0]->upButton()), Qt::LeftButton);
        return kvtest::pressOk(d);
    });
    mdlCSS::FourValueTarget = 7;
    kv::openWindow(QStringLiteral("dlg4Values"), &opener);
    QCOMPARE(typed, QStringLiteral("2.5"));
    QCOMPARE(opener.label->Caption(), QStringLiteral("300px 2.5px 299px 2px"));
}

QTEST_MAIN(tst_FourValues)
#include "tst_fourvalues.moc"

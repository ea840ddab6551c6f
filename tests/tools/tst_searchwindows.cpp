/*
 * Exercises the find and replace windows as the user meets them, opened from the main window and
 * working on its design pane by real key and mouse events. select() and openFrom() set the scene,
 * type() fills a box, and selectionOf(), lineOf() and listOf() turn the outcome into values that
 * compare easily. Both windows derive from SearchWindow, so several tests run the same steps on
 * each. The windows, the search histories and the mdlCSS pointers are shared across a process,
 * which is why init() resets that state and cleanup() unloads both windows.
 */
#include "core/text/editbuffer.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "editor/designpane.h"
#include "fakeservices.h"
#include "mainwindow/frmmain.h"
#include "platform/beep.h"
#include "testsupport.h"
#include "tools/dlgconv.h"
#include "tools/dlgfind.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using namespace kv;

namespace {

const QString End = QStringLiteral("検索が終了しました.");

// Counts the beeps for its lifetime.
struct BeepCounter
{
    int count = 0;
    // Constructing the counter installs the handler and keeps the one it displaced; the destructor
    // puts that one back. The handler holds this object's address, so a counter must stay where it
    // was built and must not be copied. Nested counters have to end in reverse order, as locals
    // do.
    platform::BeepHandler previous = platform::setBeepHandler([this] { ++count; });
    ~BeepCounter() { platform::setBeepHandler(previous); }
};

// A pane whose every call fails, to reach the windows' error traps.
class FailingBuffer : public EditBuffer
{
public:
    // Marked noreturn so that the overrides with a return type need no value after the call.
    [[noreturn]] static void fail() { throw RuntimeError(5, QStringLiteral("broken")); }
    QString Text() const override { fail(); }
    void setText(const QString &) override { fail(); }
    int SelStart() const override { fail(); }
    void setSelStart(int) override { fail(); }
    int SelLength() const override { fail(); }
    void setSelLength(int) override { fail(); }
    QString SelText() const override { fail(); }
    void setSelText(const QString &) override { fail(); }
};

// Selecting everything first makes the first key overwrite the old text, so the box does not pass
// through empty on the way to a new word. replaceButtonState() depends on that. Empty text takes
// the separate Delete branch, as the loop would have no key to send.
void type(QComboBox *box, const QString &text)
{
    box->setFocus();
    box->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    for (const QChar c : text) {
        // A key click carries a Latin-1 character, so it serves the ASCII range alone.
        if (c.unicode() < 0x80) {
            QTest::keyClick(box->lineEdit(), c.toLatin1());
        } else {
            // Japanese comes from the input method.
            QInputMethodEvent commit;
            // One commit for each character, so the box sees the text grow step by step as it does
            // with keys.
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box->lineEdit(), &commit);
        }
    }
    // On a mismatch this records a failure and returns to the caller, which then goes on.
    QCOMPARE(box->currentText(), text);
}

// The start is set first, because the length counts from it; a length of 0 leaves a plain caret.
void select(frmMain &w, int start, int length)
{
    w.rtxDesign->setSelStart(start);
    w.rtxDesign->setSelLength(length);
}

QString selectionOf(frmMain &w)
{
    return QStringLiteral("%1:%2").arg(w.rtxDesign->SelStart()).arg(w.rtxDesign->SelLength());
}

// Counts the line breaks before the position and adds one: position 0 gives 1行目, and a position
// behind two breaks gives 3行目. The result has the form that the main window's status bar shows.
QString lineOf(const QString &text, int pos)
{
    return QString::number(text.left(pos).count(QStringLiteral("\r\n")) + 1) + QStringLiteral("行目");
}

// Opens a window the way the author does: back in the pane, then Ctrl+F or
// the edit menu (both are on only while the pane has the focus).
SearchWindow *openFrom(frmMain &w, bool replace)
{
    // QFAIL cannot be used in a function that returns a pointer, so qFail() records the failure
    // and the function runs on. The result can therefore be null, and callers that need the window
    // check it.
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        QTest::qFail("main window not active", __FILE__, __LINE__);
    w.rtxDesign->setFocus();
    if (replace)
        w.mnuConv->trigger();
    else
        QTest::keyClick(w.rtxDesign, Qt::Key_F, Qt::ControlModifier);
    // The cast gives both branches of the conditional the common base type.
    SearchWindow *win = replace ? static_cast<SearchWindow *>(dlgConv::Instance()) : dlgFind::Instance();
    if (!win || !QTest::qWaitForWindowExposed(win))
        QTest::qFail("window not shown", __FILE__, __LINE__);
    return win;
}

// The main window active, the caret in the design pane.
void focusPane(frmMain &w)
{
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("main window not active");
    w.rtxDesign->setFocus(Qt::MouseFocusReason);
    if (!QTest::qWaitFor([&] { return w.rtxDesign->hasFocus(); }))
        qWarning("design pane without the focus");
}

QStringList listOf(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class tst_SearchWindows : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        kvtest::resetSharedState();
    }
    void cleanup()
    {
        // Runs after each row, also a failed one, when the test's local main window is already
        // gone. The two windows have no parent, so a test that stopped halfway would otherwise
        // hand its window to the next one.
        dlgFind::Unload();
        dlgConv::Unload();
    }
    void search_data();
    void search();
    void replace_data();
    void replace();
    void controlsAndOpening();
    void replaceButtonState();
    void histories();
    void oneInstanceAndClosing();
    void errorTags_data();
    void errorTags();
    void editMenuOpenedByTheAuthor_data();
    void editMenuOpenedByTheAuthor();
    void findButtonAfterMenuBarKeys_data();
    void findButtonAfterMenuBarKeys();
};

void tst_SearchWindows::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("up");
    // A step such as "3:3*" means start 3, length 3, and a search that found nothing more; the
    // selection stays on the last hit.
    QTest::addColumn<QStringList>("steps");    // selection after each click, "*" when it ended

    const QString multi = QStringLiteral("<p>Abc</p>\r\n<P>abc</P>\r\n<p>ABC a.c</p>\r\n");
    // The second search begins behind the first hit, so 0:3 leads to 3:3. The third finds nothing
    // and does not start over from the top.
    QTest::newRow("down, case ignored, no wrap")
        << "abcABC" << 0 << "abc" << false << QStringList{"0:3", "3:3", "3:3*"};
    QTest::newRow("up from the end, nothing searched at the start")
        << "abcabc" << 6 << "abc" << true << QStringList{"3:3", "0:3", "0:3*"};
    // The hit at 3 reaches to 6, past the caret at 4, so it does not count and the search goes on
    // to 0.
    QTest::newRow("up from inside a hit") << "abcabc" << 4 << "abc" << true << QStringList{"0:3", "0:3*"};
    // Abc at 3 would match if the dot stood for any letter. The literal a.c begins at 31: two
    // lines of 12 characters with their breaks, then seven more.
    QTest::newRow("down over lines, literal dot")
        << multi << 0 << "a.c" << false << QStringList{"31:3", "31:3*"};
    QTest::newRow("up over lines, tags in capitals")
        << multi << int(multi.size()) << "</p>" << true << QStringList{"34:4", "18:4", "6:4", "6:4*"};
    // Letter case is ignored, but the hiragana at 4 does not match the katakana looked for at 12.
    QTest::newRow("full-width and kana are other letters")
        << "ａｂｃ あいう abc アイウ" << 0 << "アイウ" << false << QStringList{"12:3", "12:3*"};
}

void tst_SearchWindows::search()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, what);
    QFETCH(bool, up);
    QFETCH(QStringList, steps);
    auto w = kvtest::startMainWindow();
    kvtest::MsgBoxScript boxes;
    w->rtxDesign->setText(text);
    // The same searches in either window.
    for (bool replace : {false, true}) {
        // A new counter for each window, so that the beeps of the first do not count for the
        // second.
        BeepCounter beeps;
        select(*w, caret, 0);
        SearchWindow *win = openFrom(*w, replace);
        QVERIFY(win);
        type(win->cmbFind, what);
        if (up)
            QTest::mouseClick(win->Option1[1], Qt::LeftButton);
        int ended = 0;
        for (int i = 0; i < steps.size(); ++i) {
            // The first search by Enter in the box, the others by click.
            if (i == 0)
                QTest::keyClick(win->cmbFind->lineEdit(), Qt::Key_Return);
            else
                QTest::mouseClick(win->cmdFind, Qt::LeftButton);
            QString expected = steps[i];
            const bool end = expected.endsWith(QLatin1Char('*'));
            // Adds 1 for a step that ended. The beep total has to keep pace with it, which also
            // shows that a hit makes no sound.
            ended += end;
            expected.remove(QLatin1Char('*'));
            QCOMPARE(selectionOf(*w), expected);
            QCOMPARE(beeps.count, ended);
            QCOMPARE(win->StatusText(), end ? End : QString());
            // The main window's line display follows the selection even while the search window is
            // in use.
            QCOMPARE(mdlCSS::StatusBar1->panelText(1), lineOf(text, w->rtxDesign->SelStart()));
            // Also holds after the final, fruitless search, as the last hit is still selected and
            // can be replaced.
            if (replace)
                QVERIFY(static_cast<dlgConv *>(win)->cmdConv->isEnabled());
        }
        QCOMPARE(w->rtxDesign->Text(), text);
        // Repeating a search does not repeat its entry, and the second window searching for the
        // same text adds none either.
        QCOMPARE(listOf(win->cmbFind), QStringList{what});
        QTest::mouseClick(win->CancelButton, Qt::LeftButton);
    }
    QCOMPARE(boxes.count(), 0);
}

void tst_SearchWindows::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("selection");     // afterwards, "*" when the last search ended
    QTest::addColumn<bool>("convEnabled");
    QTest::addColumn<QStringList>("replaceHistory");

    QTest::newRow("selection in other case replaced, search goes on")
        << "ABC abc abd" << 0 << 3 << "abc" << "x" << false << 1 << "x abc abd" << "2:3" << true
        << QStringList{"x"};
    // The first click replaces ABC and moves to 2:3; the second replaces that hit and finds no
    // other, leaving the caret at 3. The third click changes nothing.
    QTest::newRow("one replacement per click down to the end")
        << "ABC abc abd" << 0 << 3 << "abc" << "x" << false << 3 << "x x abd" << "3:0*" << false
        << QStringList{"x"};
    // The selected abd differs from abc, so the click acts as a search and moves to 4:3. The
    // replacement text enters the history all the same.
    QTest::newRow("selection not matching: nothing replaced, searched, recorded")
        << "abd abc" << 0 << 3 << "abc" << "x" << false << 1 << "abd abc" << "4:3" << true
        << QStringList{"x"};
    // Deleting the first tag moves the next one from 8 to 5. Deleting that too leaves the caret at
    // 5 with nothing more to find.
    QTest::newRow("empty replacement deletes and is not recorded")
        << "<b>a</b><b>b</b>" << 0 << 3 << "<B>" << "" << false << 2 << "a</b>b</b>" << "5:0*" << false
        << QStringList{};
    // After a replacement the caret is behind the new text. Searching upwards from there would
    // find the abc within [abc], so the search has to go on from where the replacement starts.
    QTest::newRow("upwards, the replacement holding the search text is not found again")
        << "abc-abc" << 4 << 3 << "abc" << "[abc]" << true << 2 << "[abc]-[abc]" << "5:0*" << false
        << QStringList{"[abc]"};
    // The new first line is 3 characters with its break and the second is 4, so the next hit
    // begins at 7. Its length of 5 includes the line break.
    QTest::newRow("across lines, Japanese")
        << "見出し\r\n本文\r\n見出し\r\n" << 0 << 5 << "見出し\r\n" << "題\r\n" << false << 1
        << "題\r\n本文\r\n見出し\r\n" << "7:5" << true << QStringList{"題\r\n"};
}

void tst_SearchWindows::replace()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(bool, up);
    QFETCH(int, clicks);
    QFETCH(QString, result);
    QFETCH(QString, selection);
    auto w = kvtest::startMainWindow();
    kvtest::MsgBoxScript boxes;
    BeepCounter beeps;
    w->rtxDesign->setText(text);
    w->MarkSaved();
    select(*w, selStart, selLength);

    auto *win = static_cast<dlgConv *>(openFrom(*w, true));
    QVERIFY(win);
    // Line breaks cannot be typed; the search text comes with the selection.
    if (what.contains(QLatin1Char('\n'))) {
        QCOMPARE(win->cmbFind->currentText(), what);
        win->cmbConv->setEditText(with);
    } else {
        type(win->cmbFind, what);
        type(win->cmbConv, with);
    }
    if (up)
        QTest::mouseClick(win->Option1[1], Qt::LeftButton);
    QVERIFY(win->cmdConv->isEnabled());
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(win->cmdConv, Qt::LeftButton);

    QCOMPARE(w->rtxDesign->Text(), result);
    const bool end = selection.endsWith(QLatin1Char('*'));
    QCOMPARE(selectionOf(*w), QString(selection).remove(QLatin1Char('*')));
    QCOMPARE(win->StatusText(), end ? End : QString());
    // Just the presence of a beep is compared, not how many there were.
    QCOMPARE(beeps.count > 0, end);
    // QTEST fetches the named column itself, so convEnabled has no QFETCH above.
    QTEST(win->cmdConv->isEnabled(), "convEnabled");
    QFETCH(QStringList, replaceHistory);
    QCOMPARE(listOf(win->cmbConv), replaceHistory);
    QCOMPARE(listOf(win->cmbFind), QStringList{what});
    QCOMPARE(win->cmbConv->currentText(), with);
    QCOMPARE(boxes.count(), 0);
    // Each replacement is one change of the text.
    if (result != text) {
        // Allows at most one undo for each click and stops as soon as the original text is back,
        // as some clicks replace nothing.
        for (int i = 0; i < clicks && w->rtxDesign->Text() != text; ++i)
            w->mnuUndo->trigger();
        QCOMPARE(w->rtxDesign->Text(), text);
    }
}

void tst_SearchWindows::controlsAndOpening()
{
    auto w = kvtest::startMainWindow();
    // Set before the windows open, because their status bar font is expected to have this size.
    mdlCSS::SBFontSize = 14;
    w->rtxDesign->setText(QStringLiteral("x<abc>x"));
    for (bool replace : {false, true}) {
        // A caret without a selection, so the box opens empty and the buttons that depend on it
        // are off.
        select(*w, 2, 0);
        SearchWindow *win = openFrom(*w, replace);
        QVERIFY(win);
        QCOMPARE(win->objectName(), replace ? QStringLiteral("dlgConv") : QStringLiteral("dlgFind"));
        QCOMPARE(win->windowTitle(), replace ? QStringLiteral("置　換") : QStringLiteral("検　索"));
        QCOMPARE(win->parent(), nullptr);
        QVERIFY(!win->isModal());
        QVERIFY(win->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(win->Label1->text(), QStringLiteral("検索する文字列:"));
        QCOMPARE(win->Option1[0]->text(), QStringLiteral("下方向"));
        QCOMPARE(win->Option1[1]->text(), QStringLiteral("上方向"));
        QVERIFY(win->Option1[0]->isChecked());
        QCOMPARE(win->cmdFind->text(), QStringLiteral("次を検索(&N)"));
        QVERIFY(win->cmdFind->isDefault());
        QVERIFY(!win->cmdFind->isEnabled());
        QCOMPARE(win->CancelButton->text(), QStringLiteral("閉じる(&Q)"));
        QCOMPARE(win->cmbFind->currentText(), QString());
        QCOMPARE(win->StatusText(), QString());
        QCOMPARE(win->StatusBar1->font().pointSize(), 14);
        if (replace) {
            auto *conv = static_cast<dlgConv *>(win);
            QCOMPARE(conv->Label2->text(), QStringLiteral("置き換える文字列:"));
            QCOMPARE(conv->cmdConv->text(), QStringLiteral("置　換 (&R)"));
            QVERIFY(!conv->cmdConv->isEnabled());
            // Enter has to search in the replace window too, so the find button remains the
            // default there.
            QVERIFY(!conv->cmdConv->isDefault());
        }
        // The author types on in the pane; the window stays open above it.
        w->activateWindow();
        w->rtxDesign->setFocus();
        QTest::keyClicks(w->rtxDesign, QStringLiteral("q"));
        QCOMPARE(w->rtxDesign->Text(), QStringLiteral("x<qabc>x"));
        QVERIFY(win->isVisible());
        QVERIFY(win->windowFlags() & Qt::WindowStaysOnTopHint);
        QTest::mouseClick(win->CancelButton, Qt::LeftButton);
        QVERIFY(!win->isVisible());
        // Takes the typed q out again; otherwise start 2 and length 3 would select qab instead of
        // abc, now and in the second pass.
        w->rtxDesign->setText(QStringLiteral("x<abc>x"));

        // Opened with a selection, the box holds it, selected, ready to search.
        select(*w, 2, 3);
        win = openFrom(*w, replace);
        QCOMPARE(win->cmbFind->currentText(), QStringLiteral("abc"));
        QCOMPARE(win->cmbFind->lineEdit()->selectedText(), QStringLiteral("abc"));
        QVERIFY(win->cmdFind->isEnabled());
        if (replace)
            QVERIFY(static_cast<dlgConv *>(win)->cmdConv->isEnabled());
        // Coming back into the box selects its text again.
        win->cmbFind->lineEdit()->deselect();
        // The focus has to leave the box first, or setting it again would cause no focus event.
        // Only the find window is held to selecting its text anew.
        win->cmdFind->setFocus();
        win->cmbFind->setFocus();
        if (!replace)
            QCOMPARE(win->cmbFind->lineEdit()->selectedText(), QStringLiteral("abc"));
        QTest::keyClick(win, Qt::Key_Escape);
        QVERIFY(!win->isVisible());
    }
}

void tst_SearchWindows::replaceButtonState()
{
    auto w = kvtest::startMainWindow();
    BeepCounter beeps;
    const QString text = QStringLiteral("abc ABD");
    w->rtxDesign->setText(text);
    // The selection stays abc until the find click below, while the box changes around it; the
    // checks follow how the replace button reacts to each text.
    select(*w, 0, 3);
    auto *win = static_cast<dlgConv *>(openFrom(*w, true));
    QVERIFY(win->cmdConv->isEnabled());
    type(win->cmbFind, QStringLiteral("abd"));   // differs: the button keeps its state
    QVERIFY(win->cmdConv->isEnabled());
    type(win->cmbFind, QString());
    QVERIFY(!win->cmdFind->isEnabled());
    QVERIFY(!win->cmdConv->isEnabled());
    type(win->cmbFind, QStringLiteral("ABC"));   // matches, letter case aside
    QVERIFY(win->cmdFind->isEnabled());
    QVERIFY(win->cmdConv->isEnabled());
    type(win->cmbFind, QStringLiteral("abd"));
    QTest::mouseClick(win->cmdFind, Qt::LeftButton);
    QCOMPARE(selectionOf(*w), QStringLiteral("4:3"));
    QVERIFY(win->cmdConv->isEnabled());
    // Emptying the box switches the replace button off, and xyz does not match the selected ABD,
    // so it stays off. Typing abd over abc earlier left it on, because there the box was never
    // empty.
    type(win->cmbFind, QString());
    type(win->cmbFind, QStringLiteral("xyz"));
    QVERIFY(win->cmdFind->isEnabled());
    QVERIFY(!win->cmdConv->isEnabled());

    QTest::mouseClick(win->cmdFind, Qt::LeftButton);
    QCOMPARE(win->StatusText(), End);
    QCOMPARE(beeps.count, 1);
    QCOMPARE(selectionOf(*w), QStringLiteral("4:3"));
    // A direction chosen clears the message and offers replacing any selection,
    QTest::mouseClick(win->Option1[1], Qt::LeftButton);
    QCOMPARE(win->StatusText(), QString());
    QVERIFY(win->cmdConv->isEnabled());
    // but a selection that does not match is never replaced.
    QTest::mouseClick(win->cmdConv, Qt::LeftButton);
    QCOMPARE(w->rtxDesign->Text(), text);
    QCOMPARE(selectionOf(*w), QStringLiteral("4:3"));
    QCOMPARE(beeps.count, 2);
    QVERIFY(!win->cmdConv->isEnabled());
    QCOMPARE(win->cmbConv->count(), 0);   // an empty replacement is not recorded

    // A history entry chosen from the list clears the message and sets the buttons.
    QCOMPARE(win->StatusText(), End);
    // ABC was typed into the box but never searched for, so it has no entry.
    QCOMPARE(listOf(win->cmbFind), (QStringList{"xyz", "abd"}));
    win->cmbFind->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the test emits it.
    emit win->cmbFind->activated(1);
    QCOMPARE(win->cmbFind->currentText(), QStringLiteral("abd"));
    QCOMPARE(win->StatusText(), QString());
    QVERIFY(win->cmdFind->isEnabled());
    QVERIFY(win->cmdConv->isEnabled());
    type(win->cmbConv, QStringLiteral("Q"));
    // The direction is still upwards. ABD becomes Q, no abd is left before it, and the caret stays
    // behind the Q at 5.
    QTest::mouseClick(win->cmdConv, Qt::LeftButton);
    QCOMPARE(w->rtxDesign->Text(), QStringLiteral("abc Q"));
    QCOMPARE(selectionOf(*w), QStringLiteral("5:0"));
    QCOMPARE(win->StatusText(), End);
    QVERIFY(!win->cmdConv->isEnabled());
    QCOMPARE(listOf(win->cmbConv), QStringList{"Q"});
}

void tst_SearchWindows::histories()
{
    auto w = kvtest::startMainWindow();
    kvtest::FakeServices fake(*w);
    BeepCounter beeps;
    // Given an empty body because the test switches to the preview tab further down.
    fake.on.ShowPreview = [] {};
    w->rtxDesign->setText(QStringLiteral("a b c d e f g ABC abc"));
    select(*w, 0, 0);
    // Goes through the box and the button, since text enters the history by a search and not by
    // typing.
    auto search = [](SearchWindow *win, const QString &what) {
        type(win->cmbFind, what);
        QTest::mouseClick(win->cmdFind, Qt::LeftButton);
    };

    auto *conv = static_cast<dlgConv *>(openFrom(*w, true));
    search(conv, QStringLiteral("a"));
    search(conv, QStringLiteral("b"));
    type(conv->cmbConv, QStringLiteral("X"));
    // Replacing searches for b once more, which leaves the history at b, a without a second b.
    QTest::mouseClick(conv->cmdConv, Qt::LeftButton);   // "b" is selected: replaced
    QCOMPARE(w->rtxDesign->Text(), QStringLiteral("a X c d e f g ABC abc"));

    // The find window lists the replace window's searches, newest first.
    SearchWindow *find = openFrom(*w, false);
    QCOMPARE(listOf(find->cmbFind), (QStringList{"b", "a"}));
    for (const char *s : {"c", "d", "e", "f", "g"})
        search(find, QString::fromLatin1(s));
    // The list holds six entries, so adding five to b and a pushes out a, the oldest.
    QCOMPARE(listOf(find->cmbFind), (QStringList{"g", "f", "e", "d", "c", "b"}));
    // No e follows the g that was just found, so this search ends without a hit. It is recorded
    // nevertheless, and the existing entry moves to the front instead of being doubled.
    search(find, QStringLiteral("e"));
    QCOMPARE(listOf(find->cmbFind), (QStringList{"e", "g", "f", "d", "c", "b"}));
    search(find, QStringLiteral("ABC"));
    search(find, QStringLiteral("abc"));
    // Searching ignores letter case but the history does not: ABC and abc are two entries, and
    // they push out b and c.
    QCOMPARE(listOf(find->cmbFind), (QStringList{"abc", "ABC", "e", "g", "f", "d"}));
    QCOMPARE(find->cmbFind->currentText(), QStringLiteral("abc"));

    // The preview tab closes both windows; the histories stay.
    w->TabDesign->setCurrentIndex(1);
    QVERIFY(!dlgFind::Instance());
    QVERIFY(!dlgConv::Instance());
    w->SelectSourceTab();
    select(*w, 0, 0);
    conv = static_cast<dlgConv *>(openFrom(*w, true));
    QCOMPARE(listOf(conv->cmbFind), (QStringList{"abc", "ABC", "e", "g", "f", "d"}));
    QCOMPARE(listOf(conv->cmbConv), QStringList{"X"});
    // The lists are filled from the histories, yet the boxes start empty because nothing is
    // selected.
    QCOMPARE(conv->cmbFind->currentText(), QString());
    QCOMPARE(conv->cmbConv->currentText(), QString());
}

void tst_SearchWindows::oneInstanceAndClosing()
{
    auto w = kvtest::startMainWindow();
    w->rtxDesign->setText(QStringLiteral("abc"));
    select(*w, 0, 0);
    SearchWindow *find = openFrom(*w, false);
    // Typed but not searched for, and the direction changed, to tell this window from a new one.
    type(find->cmbFind, QStringLiteral("zz"));
    QTest::mouseClick(find->Option1[1], Qt::LeftButton);
    // Opening again, from the menu or the toolbar, brings the same window forward.
    select(*w, 0, 3);
    // The selection is now abc, yet the box must keep zz: an open window is brought forward
    // without being filled again.
    QCOMPARE(openFrom(*w, false), find);
    w->Toolbar1ButtonByKey(QStringLiteral("Find"))->trigger();
    QCOMPARE(dlgFind::Instance(), find);
    QCOMPARE(find->cmbFind->currentText(), QStringLiteral("zz"));
    QVERIFY(find->Option1[1]->isChecked());
    SearchWindow *conv = openFrom(*w, true);
    QVERIFY(conv && conv != find);
    QVERIFY(find->isVisible() && conv->isVisible());

    // Esc closes: the next opening builds the window afresh.
    QPointer<SearchWindow> gone = find;
    QTest::keyClick(find->cmbFind->lineEdit(), Qt::Key_Escape);
    // Instance() is null at once, whereas the object may be deleted later from the event loop, so
    // the next check waits.
    QVERIFY(!dlgFind::Instance());
    QTRY_VERIFY(!gone);
    find = openFrom(*w, false);
    QCOMPARE(find->cmbFind->currentText(), QStringLiteral("abc"));
    QVERIFY(find->Option1[0]->isChecked());
    // Nothing was searched in this test, so zz left no trace in the history.
    QCOMPARE(listOf(find->cmbFind), QStringList{});

    // Closing the main window closes both.
    QPointer<SearchWindow> f = find, c = conv;
    // The text was not marked as saved, so an answer is ready for a message box during the close.
    kvtest::MsgBoxScript boxes({vbNo});
    QVERIFY(w->close());
    // Checked without waiting: both windows must be gone by the time close() returns.
    QVERIFY(!f && !c);
    QVERIFY(!dlgFind::Instance() && !dlgConv::Instance());
}

void tst_SearchWindows::errorTags_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("tag");

    QTest::newRow("find window load") << false << "load" << "dlgFind.Load";
    QTest::newRow("replace window load") << true << "load" << "dlgConv.Load";
    QTest::newRow("find") << false << "find" << "dlgFind.cmdFind";
    // A failed search is reported as cmdFind by the find window but as FindString by the replace
    // window.
    QTest::newRow("find in the replace window") << true << "find" << "dlgConv.FindString";
    QTest::newRow("replace") << true << "replace" << "dlgConv.cmdConv";
}

void tst_SearchWindows::errorTags()
{
    QFETCH(bool, replace);
    QFETCH(QString, action);
    QFETCH(QString, tag);
    auto w = kvtest::startMainWindow();
    kvtest::MsgBoxScript boxes;
    BeepCounter beeps;
    w->rtxDesign->setText(QStringLiteral("abc abc"));
    select(*w, 0, 3);
    FailingBuffer failing;
    // The windows reach the pane through this shared pointer. The test and openFrom() use
    // w->rtxDesign, so they keep working while the pointer leads to the failing buffer.
    EditBuffer *pane = mdlCSS::rtxDesign;

    SearchWindow *win = nullptr;
    if (action == QLatin1String("load")) {
        mdlCSS::rtxDesign = &failing;
        win = openFrom(*w, replace);
        // Put back before the first check, because a failing check leaves the function and would
        // let the pointer outlive the local buffer.
        mdlCSS::rtxDesign = pane;
        // Shown all the same, only not above the other windows.
        QVERIFY(win && win->isVisible());
        QVERIFY(!(win->windowFlags() & Qt::WindowStaysOnTopHint));
    } else {
        // Opened on the real pane, so that loading succeeds, the box receives abc and the buttons
        // are on; the failure then comes from the click alone.
        win = openFrom(*w, replace);
        mdlCSS::rtxDesign = &failing;
        // The cast is reached only for the "replace" action, whose row opens a dlgConv.
        QTest::mouseClick(action == QLatin1String("find") ? win->cmdFind
                                                          : static_cast<dlgConv *>(win)->cmdConv,
                          Qt::LeftButton);
        mdlCSS::rtxDesign = pane;
        QCOMPARE(w->rtxDesign->Text(), QStringLiteral("abc abc"));
        // The failed search or replacement leaves no entry in the history.
        QCOMPARE(listOf(win->cmbFind), QStringList{});
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("エラー情報"));
    // The line break after the tag makes the comparison cover the whole place name, so a longer
    // name beginning the same way would not pass.
    QVERIFY2(boxes.last().text.contains(QStringLiteral("場所: ") + tag + QStringLiteral("\r\n")),
             qPrintable(boxes.last().text));
    QCOMPARE(beeps.count, 0);
}

// The edit menu opened as the author opens it, with the mouse or Alt+E,
// takes the focus from the pane for a moment only: 検索 and 置換 stay on
// for the pane the caret is in, and their keys in the menu open the
// windows.
void tst_SearchWindows::editMenuOpenedByTheAuthor_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<int>("entryKey");
    QTest::addColumn<bool>("replace");
    // E is both the letter that opens the menu with Alt and, pressed alone in the open menu, the
    // key of 置換.
    QTest::newRow("click on the menu bar, 置換") << true << int(Qt::Key_E) << true;
    QTest::newRow("Alt+E, 置換") << false << int(Qt::Key_E) << true;
    QTest::newRow("Alt+E, 検索") << false << int(Qt::Key_F) << false;
}

void tst_SearchWindows::editMenuOpenedByTheAuthor()
{
    QFETCH(bool, byMouse);
    QFETCH(int, entryKey);
    QFETCH(bool, replace);
    auto w = kvtest::startMainWindow();
    focusPane(*w);
    QMenu *edit = w->mnuEdit;
    if (byMouse)
        QTest::mouseClick(w->menuBar(), Qt::LeftButton, {},
                          w->menuBar()->actionGeometry(edit->menuAction()).center());
    else
        QTest::keyClick(w->rtxDesign, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(edit->isVisible());
    // Checked while the menu is up, when the pane has already given up the focus.
    QVERIFY(w->mnuFind->isEnabled());
    QVERIFY(w->mnuConv->isEnabled());

    QTest::keyClick(edit, Qt::Key(entryKey));
    // The menu has to be closed before Instance() is asked, as the chosen entry is what creates
    // the window.
    QTRY_VERIFY(!edit->isVisible());
    SearchWindow *win = replace ? static_cast<SearchWindow *>(dlgConv::Instance()) : dlgFind::Instance();
    QVERIFY(win);
    QTRY_VERIFY(win->isVisible());
}

// After the menu bar was entered with Alt, the toolbar's find button still
// works, whether the menu bar is left first or not; a click elsewhere in
// the window is a lost focus of the pane.
void tst_SearchWindows::findButtonAfterMenuBarKeys_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("findOn");
    // This row takes neither branch of the test, so the button is clicked while the menu bar still
    // has the focus.
    QTest::newRow("Alt, then the find button") << "button" << true;
    QTest::newRow("Alt, Down, Escape, Escape, then the find button") << "keys" << true;
    QTest::newRow("Alt, then a click beside the site tree's rows") << "tree" << false;
}

void tst_SearchWindows::findButtonAfterMenuBarKeys()
{
    QFETCH(QString, then);
    QFETCH(bool, findOn);
    auto w = kvtest::startMainWindow();
    focusPane(*w);
    // Pressing and releasing Alt alone moves the focus to the menu bar without opening a menu.
    QTest::keyClick(w->rtxDesign, Qt::Key_Alt, Qt::AltModifier);
    QTRY_VERIFY(w->menuBar()->hasFocus());
    if (then == QLatin1String("tree")) {
        // Beside the rows: nothing is opened, the tree takes the focus.
        QWidget *rows = w->tvwFile->viewport();
        // Five pixels above the lower edge, which is empty as long as the rows do not fill the
        // tree's height.
        QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(5, rows->height() - 5));
        QTRY_VERIFY(w->tvwFile->hasFocus());
    } else if (then == QLatin1String("keys")) {
        QTest::keyClick(w->menuBar(), Qt::Key_Down);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The first Escape closes the opened menu; the second leaves the menu bar and gives the
        // focus back to the pane.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(w->menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(w->rtxDesign->hasFocus());
    }
    QAction *find = kvtest::toolbarButton(*w, "Find");
    QCOMPARE(find->isEnabled(), findOn);
    QCOMPARE(w->mnuFind->isEnabled(), findOn);
    QCOMPARE(w->mnuConv->isEnabled(), findOn);
    if (!findOn)
        return;
    // Clicks the button's own widget instead of triggering the action, so the press goes through
    // the same focus handling as a user's click.
    QTest::mouseClick(w->Toolbar1->widgetForAction(find), Qt::LeftButton);
    QTRY_VERIFY(dlgFind::Instance() && dlgFind::Instance()->isVisible());
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_SearchWindows)
#include "tst_searchwindows.moc"

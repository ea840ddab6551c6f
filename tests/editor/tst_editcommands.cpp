/*
 * Runs the main window's editing commands through their different entrances (menu, pop-up menu,
 * toolbar, heading drop-down and keys in the pane) and checks that they change the text, the
 * clipboard and the enabled states in step. Most tests build a frmMain of their own, set the text
 * and the selection, run one command and compare the results with a data row. The keyboard and
 * caret tests use startWith() instead, since they need a started, active window with the focus in
 * the pane. Settings in mdlCSS and the clipboard outlive a window, so they are reset before each
 * row.
 */
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "fakeservices.h"
#include "programhome.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"
#include "platform/windowregistry.h"
#include "tools/dlgfind.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QTreeWidget>
#include <QtTest>

using namespace kv;
using kvtest::toolbarButton;

class tst_EditCommands : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row. The clipboard belongs to the whole application, so text copied in
    // one row would otherwise still be there for a paste in the next.
    void init()
    {
        kvtest::resetSharedState();
        QGuiApplication::clipboard()->clear();
    }
    void copyAndCut_data();
    void copyAndCut();
    void paste_data();
    void paste();
    void selectAll_data();
    void selectAll();
    void undoRedoEnabling();
    void popupInserts_data();
    void popupInserts();
    void elementEntries_data();
    void elementEntries();
    void toolbarBreak_data();
    void toolbarBreak();
    void propertyEntry_data();
    void propertyEntry();
    void paneKeys_data();
    void paneKeys();
    void caretCheckAfterEveryMove_data();
    void caretCheckAfterEveryMove();
};

void tst_EditCommands::copyAndCut_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("text");
    // The line break counts as two characters: from position 1, a length of 5 covers b, CR, LF, c
    // and d. Cutting them leaves "ae".
    QTest::newRow("copy a selection") << false << 5 << "b\r\ncd" << "ab\r\ncde";
    QTest::newRow("cut a selection") << true << 5 << "b\r\ncd" << "ae";
    QTest::newRow("copy nothing keeps the clipboard") << false << 0 << "kept" << "ab\r\ncde";
    QTest::newRow("cut nothing keeps the clipboard") << true << 0 << "kept" << "ab\r\ncde";
}

void tst_EditCommands::copyAndCut()
{
    QFETCH(bool, cut);
    QFETCH(int, length);
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("ab\r\ncde"));
    // Setting the text may count as a change, so the document is marked as saved before the
    // command. DocModified then shows only what the command did.
    w.MarkSaved();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(length);
    cut ? w.CutSel() : w.CopySel();
    // QTEST compares the value with the named column of the current data row, so no QFETCH is
    // needed for it.
    QTEST(QGuiApplication::clipboard()->text(), "clip");
    QTEST(w.rtxDesign->Text(), "text");
    // DocModified is -1 for changed and 0 for unchanged. Only a cut with something selected
    // changes the text; a copy, or a cut of nothing, must leave it at 0.
    QCOMPARE(w.DocModified, cut && length ? -1 : 0);
}

void tst_EditCommands::paste_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("undo");
    QTest::newRow("replaces the selection") << "XY" << 2 << "aXYd" << true;
    QTest::newRow("inserts at the caret") << "XY" << 0 << "aXYbcd" << true;
    // The pane keeps CRLF line breaks, so a lone LF on the clipboard is widened as it is pasted:
    // "1\n2" arrives as four characters.
    QTest::newRow("line breaks become CRLF") << "1\n2" << 0 << "a1\r\n2bcd" << true;
    // With nothing to paste, the selected "bc" must not be deleted, and no undo step may appear.
    QTest::newRow("empty clipboard keeps the selection") << "" << 2 << "abcd" << false;
}

void tst_EditCommands::paste()
{
    QFETCH(QString, clip);
    QFETCH(int, length);
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("abcd"));
    w.MarkSaved();
    QGuiApplication::clipboard()->setText(clip);
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(length);
    w.PasteSel();
    QTEST(w.rtxDesign->Text(), "text");
    // Undo has three entrances that are enabled separately, so each is checked: the menu, the
    // pop-up menu and the toolbar button.
    QTEST(w.mnuUndo->isEnabled(), "undo");
    QTEST(w.PopupMenu()->mnuPopupUndo->isEnabled(), "undo");
    QTEST(toolbarButton(w, "Undo")->isEnabled(), "undo");
}

void tst_EditCommands::selectAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    // The length counts CR and LF as one character each: 2 + 2 + 2 = 6.
    QTest::newRow("two lines") << "ab\r\ncd" << 6;
    QTest::newRow("empty document") << "" << 0;
}

void tst_EditCommands::selectAll()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    frmMain w;
    w.rtxDesign->setText(text);
    // Select All also moves the tree to its first item, so the tree needs one. This holds for the
    // empty document too, where no text gets selected and Copy and Cut stay off.
    w.tvwCSS->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("root")}));
    w.mnuSelectAll->trigger();
    QCOMPARE(w.rtxDesign->SelStart(), 0);
    QCOMPARE(w.rtxDesign->SelLength(), length);
    QCOMPARE(w.mnuCopy->isEnabled(), length > 0);
    QCOMPARE(w.PopupMenu()->mnuPopupCut->isEnabled(), length > 0);
    QCOMPARE(w.tvwCSS->currentItem(), w.tvwCSS->topLevelItem(0));
}

void tst_EditCommands::undoRedoEnabling()
{
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("abc"));
    w.MarkSaved();
    frmPopupMenu *pop = w.PopupMenu();
    QVERIFY(!pop->mnuPopupUndo->isEnabled());
    w.rtxDesign->setSelStart(3);
    // Two separate insertions make two undo steps. The first undo must therefore give "abcd", and
    // not go straight back to "abc".
    w.rtxDesign->setSelText(QStringLiteral("d"));
    w.rtxDesign->setSelText(QStringLiteral("e"));
    // Pop-up undo: every redo twin comes on.
    pop->mnuPopupUndo->trigger();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("abcd"));
    for (QAction *a : {w.mnuRedo, pop->mnuPopupRedo, toolbarButton(w, "Redo")})
        QVERIFY(a->isEnabled());
    // Toolbar undo back to the saved text: undo off, redo on.
    w.Toolbar1_ButtonClick(QStringLiteral("Undo"));
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("abc"));
    QVERIFY(!w.mnuUndo->isEnabled());
    QVERIFY(toolbarButton(w, "Redo")->isEnabled());
    // Pop-up redo turns the menu and pop-up undo on, not the button.
    toolbarButton(w, "Undo")->setEnabled(false);
    // Put off by hand, so that finding it enabled below can only be the work of the pop-up's redo.
    w.mnuUndo->setEnabled(false);
    pop->mnuPopupRedo->trigger();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("abcd"));
    QVERIFY(w.mnuUndo->isEnabled());
    QVERIFY(pop->mnuPopupUndo->isEnabled());
    w.mnuRedo->trigger();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("abcde"));
    // The panel shows the caret's line number, and the redone text is still a single line.
    QCOMPARE(w.StatusBar1->panelText(1), QStringLiteral("1行目"));
}

void tst_EditCommands::popupInserts_data()
{
    // In the xhtml column -1 turns XHTML on and 0 turns it off. The length selects from position 1
    // of "abc": 1 takes "b", which the entry replaces, and 2 takes "bc", which the comment entry
    // wraps instead of replacing.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::newRow("br html") << "mnuBr" << 0 << 0 << "a<br>bc";
    QTest::newRow("br xhtml, no line break") << "mnuBr" << -1 << 0 << "a<br />bc";
    QTest::newRow("hr replaces the selection") << "mnuHR" << 0 << 1 << "a<hr>c";
    QTest::newRow("hr xhtml") << "mnuHR" << -1 << 0 << "a<hr />bc";
    QTest::newRow("ampersand") << "mnuSamp" << 0 << 0 << "a&amp;bc";
    QTest::newRow("less than") << "mnuStagstart" << 0 << 0 << "a&lt;bc";
    QTest::newRow("greater than") << "mnuStagend" << 0 << 0 << "a&gt;bc";
    QTest::newRow("blank") << "mnuSnull" << 0 << 1 << "a&nbsp;c";
    QTest::newRow("copyright") << "mnuSCopyright" << 0 << 0 << "a&copy;bc";
    QTest::newRow("registered") << "mnuSreg" << 0 << 0 << "a&reg;bc";
    QTest::newRow("comment around the selection") << "mnuComment" << 0 << 2 << "a<!--bc-->";
    QTest::newRow("empty comment") << "mnuComment" << 0 << 0 << "a<!---->bc";
}

void tst_EditCommands::popupInserts()
{
    QFETCH(QString, entry);
    QFETCH(int, xhtml);
    QFETCH(int, length);
    mdlCSS::XhtmlMode = xhtml;
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("abc"));
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(length);
    // The entry is looked up by its object name, so renaming an action breaks the lookup at run
    // time and not at compile time. The check that follows stops the test before a null pointer is
    // used.
    QAction *a = w.PopupMenu()->findChild<QAction *>(entry);
    QVERIFY(a);
    a->trigger();
    QTEST(w.rtxDesign->Text(), "text");
    QCOMPARE(w.DocModified, -1);
    // The main window's tag menu writes the same (the line break without CRLF).
    static const QHash<QString, QString> mainNames = {
        {"mnuSamp", "mnuAmp"}, {"mnuStagstart", "mnuStugStart"}, {"mnuStagend", "mnuStugEnd"}, {"mnuSnull", "mnuSblank"}};
    const QString mainName = mainNames.value(entry, entry);
    // The text and the selection are set up again, because the pop-up entry has already changed
    // both.
    w.rtxDesign->setText(QStringLiteral("abc"));
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(length);
    QAction *item = w.findChild<QAction *>(mainName);
    QVERIFY2(item, qPrintable(mainName));
    item->setEnabled(true);   // off while the caret is outside a body
    item->trigger();
    QTEST(w.rtxDesign->Text(), "text");
}

void tst_EditCommands::elementEntries_data()
{
    // The source column picks the entrance and the name is the action's object name or the
    // button's key. An empty element means that no chooser may open: "H" is only the face of the
    // heading button, and "H7" is not a known key.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("element");
    QTest::newRow("pop-up div") << "popup" << "mnuDiv" << "div";
    QTest::newRow("pop-up h3") << "popup" << "mnuH3" << "h3";
    QTest::newRow("pop-up table") << "popup" << "mnuTable" << "table";
    QTest::newRow("pop-up blockquote") << "popup" << "mnuBlockquote" << "blockquote";
    QTest::newRow("pop-up li") << "popup" << "mnuLi" << "li";
    QTest::newRow("menu table") << "menu" << "mnuTb" << "table";
    QTest::newRow("menu h6") << "menu" << "mnuH6" << "h6";
    QTest::newRow("toolbar DIV") << "toolbar" << "DIV" << "div";
    QTest::newRow("toolbar STRONG") << "toolbar" << "STRONG" << "strong";
    QTest::newRow("heading drop-down H2") << "dropdown" << "H2" << "h2";
    QTest::newRow("heading button face") << "toolbar" << "H" << "";
    QTest::newRow("unknown drop-down key") << "dropdown" << "H7" << "";
}

void tst_EditCommands::elementEntries()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    frmMain w;
    QStringList shown;
    QList<QWidget *> owners;
    registerWindow(QStringLiteral("dlgSelectClass"), [&](QWidget *owner) {
        owners << owner;
        // The element name is read while the chooser is being opened, which proves that it was set
        // before the call. Returning 0 acts like a cancelled dialog.
        shown << mdlCSS::ElementName;
        return 0;
    });
    if (source == QLatin1String("popup") || source == QLatin1String("menu")) {
        // The cast gives both arms of the conditional a common type, because the pop-up menu and
        // the main window are different classes.
        QObject *menus = source == QLatin1String("popup") ? static_cast<QObject *>(w.PopupMenu()) : &w;
        QAction *a = menus->findChild<QAction *>(name);
        QVERIFY2(a, qPrintable(name));
        a->trigger();
    } else if (source == QLatin1String("toolbar")) {
        w.Toolbar1_ButtonClick(name);
    } else {
        w.Toolbar1_ButtonMenuClick(name);
    }
    QFETCH(QString, element);
    QCOMPARE(shown, element.isEmpty() ? QStringList() : QStringList{element});
    // The class chooser opens over the main window.
    QCOMPARE(owners, QList<QWidget *>(shown.size(), &w));
}

void tst_EditCommands::toolbarBreak_data()
{
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<QString>("text");
    QTest::newRow("html") << 0 << "a<br>\r\nc";
    QTest::newRow("xhtml") << -1 << "a<br />\r\nc";
}

void tst_EditCommands::toolbarBreak()
{
    QFETCH(int, xhtml);
    mdlCSS::XhtmlMode = xhtml;
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("abc"));
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(1);
    w.Toolbar1_ButtonClick(QStringLiteral("Br"));
    QTEST(w.rtxDesign->Text(), "text");
    QCOMPARE(w.StatusBar1->panelText(1), QStringLiteral("2行目"));
}

void tst_EditCommands::propertyEntry_data()
{
    QTest::addColumn<int>("keyType");
    QTest::addColumn<int>("shown");
    QTest::newRow("typed keys open the list") << 0 << 1;
    QTest::newRow("F12 only: nothing") << 1 << 0;
}

void tst_EditCommands::propertyEntry()
{
    QFETCH(int, keyType);
    mdlCSS::StyleKeyType = keyType;
    // Leftover search text, which shows whether the command ran: it must be emptied when the list
    // opens and kept when the key type blocks it.
    mdlCSS::ListSearchText = QStringLiteral("co");
    frmMain w;
    kvtest::FakeServices fake(w);
    int shown = 0;
    // Counts the requests for the property list in place of opening it.
    fake.on.ShowPropertyList = [&] { ++shown; };
    // Enabled by hand, so that the outcome depends on StyleKeyType and not on where the caret is.
    w.PopupMenu()->mnuStyleProperty->setEnabled(true);
    w.PopupMenu()->mnuStyleProperty->trigger();
    QTEST(shown, "shown");
    QCOMPARE(mdlCSS::ListSearchText.isEmpty(), keyType == 0);
}

namespace {
// The started program with the pane holding `text` as saved, the caret at
// `caret` and the keyboard focus.
std::unique_ptr<frmMain> startWith(const QString &text, int caret)
{
    auto w = kvtest::startMainWindow();
    w->rtxDesign->setText(text);
    // Marked as saved once the text is in, so Undo and Save start from an unchanged document.
    w->MarkSaved();
    w->rtxDesign->setSelStart(caret);
    w->activateWindow();
    // A window must be active before a child can really take the keyboard focus, so the wait comes
    // before setFocus(). QVERIFY cannot be used here, because it returns without a value and this
    // function returns a pointer. qFail() records the failure and the window is still handed back.
    if (!QTest::qWaitForWindowActive(w.get()))
        QTest::qFail("main window not active", __FILE__, __LINE__);
    w->rtxDesign->setFocus();
    return w;
}
} // namespace

// Keys pressed in the pane, from "abc" saved with the caret after "a": the
// text after each. "^V" is Ctrl+V, "^+Z" Ctrl+Shift+Z, "+Return"
// Shift+Enter; a lower-case letter is typed.
void tst_EditCommands::paneKeys_data()
{
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Ctrl+V pastes, Ctrl+Z takes it back")
        << 0 << "XY" << QStringList{"^V", "^Z"} << QStringList{"aXYbc", "abc"};
    QTest::newRow("Ctrl+Y and Ctrl+Shift+Z redo")
        << 0 << "" << QStringList{"q", "r", "^Z", "^Z", "^Y", "^+Z", "^Y"}
        << QStringList{"aqbc", "aqrbc", "aqbc", "abc", "aqbc", "aqrbc", "aqrbc"};
    QTest::newRow("the menu's Ctrl+P, Ctrl+U and Ctrl+R")
        << 0 << "XY" << QStringList{"^P", "^U", "^R"} << QStringList{"aXYbc", "abc", "aXYbc"};
    QTest::newRow("Ctrl+V without text on the clipboard") << 0 << "" << QStringList{"^V"} << QStringList{"abc"};
    // The tag and the line break must go in as one edit, so that a single undo removes both.
    QTest::newRow("Shift+Enter in XHTML is one Ctrl+U")
        << -1 << "" << QStringList{"+Return", "^U"} << QStringList{"a<br />\r\nbc", "abc"};
    QTest::newRow("Ctrl+Shift+Enter in HTML, Ctrl+Z and Ctrl+Y")
        << 0 << "" << QStringList{"^+Return", "^Z", "^Y"} << QStringList{"a<br>\r\nbc", "abc", "a<br>\r\nbc"};
}

void tst_EditCommands::paneKeys()
{
    QFETCH(int, xhtml);
    QFETCH(QString, clip);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, texts);
    // Declared before the window, so that it is in place when the program starts and is destroyed
    // after the window.
    kvtest::ProgramHome home;
    auto w = startWith(QStringLiteral("abc"), 1);
    // Set after the start, so that nothing done during start-up can replace the row's value.
    mdlCSS::XhtmlMode = xhtml;
    if (clip.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(clip);
    for (int i = 0; i < keys.size(); ++i) {
        QString key = keys[i];
        Qt::KeyboardModifiers mods;
        // The marks are stripped in a fixed order, Ctrl before Shift. "^+Z" becomes "Z" with both
        // modifiers, while "+^Z" would leave "^" as the key.
        if (key.startsWith(QLatin1Char('^'))) {
            mods |= Qt::ControlModifier;
            key.remove(0, 1);
        }
        if (key.startsWith(QLatin1Char('+'))) {
            mods |= Qt::ShiftModifier;
            key.remove(0, 1);
        }
        if (key == QLatin1String("Return"))
            QTest::keyClick(w->rtxDesign, Qt::Key_Return, mods);
        else if (mods)
            QTest::keyClick(w->rtxDesign, key.at(0).toLatin1(), mods);
        else
            QTest::keyClicks(w->rtxDesign, key);
        QCOMPARE(w->rtxDesign->Text(), texts[i]);
        // The commands' own enabling follows, as after the menu's.
        const bool modified = texts[i] != QLatin1String("abc");
        QCOMPARE(w->mnuUndo->isEnabled(), modified);
        QCOMPARE(w->mnuSave->isEnabled(), modified);
        if (keys[i] == QLatin1String("^Z") || keys[i] == QLatin1String("^U"))
            QVERIFY(w->mnuRedo->isEnabled());
    }
}

// The tag commands follow the caret however it moved into the body, and
// back out of it, without a click in the pane.
void tst_EditCommands::caretCheckAfterEveryMove_data()
{
    QTest::addColumn<QString>("move");
    QTest::newRow("the find window selects a hit") << "find";
    QTest::newRow("a program sets the caret") << "code";
    QTest::newRow("Ctrl+End") << "key";
}

void tst_EditCommands::caretCheckAfterEveryMove()
{
    QFETCH(QString, move);
    const QString page = QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n"
                                        "<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n");
    kvtest::ProgramHome home;
    auto w = startWith(page, 0);
    // Checks everything that depends on the caret's place in one go. CaretInHead is 0 in the body
    // and -1 elsewhere, and mnuStyleProperty is enabled the opposite way to the tag commands. A
    // failed comparison leaves only this lambda, but the test still counts as failed.
    auto inBody = [&w](bool on) {
        QCOMPARE(w->CaretInHead, on ? 0 : -1);
        QCOMPARE(w->mnuTagStyle->isEnabled(), on);
        QCOMPARE(w->PopupMenu()->mnuTagStyle->isEnabled(), on);
        QCOMPARE(w->PopupMenu()->mnuTag->isEnabled(), on);
        for (QMenu *m : w->TagSubmenus())
            QCOMPARE(m->menuAction()->isEnabled(), on);
        QCOMPARE(w->mnuStyleProperty->isEnabled(), !on);
    };
    // The caret starts at 0, before "<head>", and that already counts as the head.
    inBody(false);
    if (move == QLatin1String("find")) {
        QTest::keyClick(w->rtxDesign, Qt::Key_F, Qt::ControlModifier);
        dlgFind *find = dlgFind::Instance();
        QVERIFY(find);
        QTest::keyClicks(find->cmbFind->lineEdit(), QStringLiteral("<p>"));
        QTest::mouseClick(find->cmdFind, Qt::LeftButton);
        QCOMPARE(w->rtxDesign->SelText(), QStringLiteral("<p>"));
        // The find window is closed before the check, so the tag commands must already be right
        // without any further action in the pane.
        dlgFind::Unload();
    } else if (move == QLatin1String("code")) {
        // This is position 54, just after "<p>", counting each line break as two characters.
        w->rtxDesign->setSelStart(int(page.indexOf(QLatin1String("x</p>"))));
    } else {
        // Goes to the very end, behind "</html>". That place is outside the body too, yet the tag
        // commands are expected to be on there.
        QTest::keyClick(w->rtxDesign, Qt::Key_End, Qt::ControlModifier);
    }
    inBody(true);
    // Back into the head, as a dialog puts the caret where it wrote.
    w->rtxDesign->setSelStart(2);
    inBody(false);
}

// The test class is declared in a .cpp file, so the moc output has to be included after it for its
// slots to be found and run.
QTEST_MAIN(tst_EditCommands)
#include "tst_editcommands.moc"

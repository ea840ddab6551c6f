/*
 * Checks which menu entries and toolbar buttons of the main window are enabled, depending on the
 * caret, the document kind, the selection, the clipboard, the focus, the modified state and the
 * preview tab. A test builds its own frmMain, changes one of these inputs and reads the flags in
 * the main menu, the popup menu and the toolbar side by side, because one command can appear in
 * all three. The caret rule rests on BodyTagFinder, which two tests check without a window.
 * FakeServices stands in where the window calls out to other parts, and records those calls. State
 * flags use -1 for true and 0 for false.
 */
#include "core/text/editbuffer.h"
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "mainwindow/commandenabling.h"
#include "fakeservices.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QRandomGenerator>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QtTest>

using namespace kv;
using kvtest::toolbarButton;

namespace {
// A submenu is switched through the action that represents it in its parent menu, so that action's
// flag is the one to read.
bool on(QMenu *m) { return m->menuAction()->isEnabled(); }

// Keys of the buttons that insert tags. They follow the document kind, while the tag menus also
// follow the caret.
const char *const kTagButtons[] = {"Br", "Link", "Image", "DIV", "P", "H", "SPAN", "STRONG"};
// From Copy to STRONG: what the preview switches off.
const char *const kEditAndTagButtons[] = {"Copy", "Cut",  "Paste", "Find", "Undo", "Redo", "Br",
                                          "Link", "Image", "DIV",  "P",    "H",    "SPAN", "STRONG"};
}

class tst_CommandEnabling : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        kvtest::resetSharedState();
        // The clipboard belongs to the whole process. Text left by an earlier test would enable
        // Paste here.
        QGuiApplication::clipboard()->clear();
    }
    void checkPosition_data();
    void checkPosition();
    void bodyCacheFollowsEdits();
    void bodyFollowsBufferChanges();
    void tagMenusByKind();
    void resetEditCommands_data();
    void resetEditCommands();
    void modifiedStateDrivesSaveAndUndo();
    void selectionDrivesCopyAndCut();
    void clipboardDrivesPaste();
    void focusDrivesFindAndPaste();
    void previewTab();
    void previewRefusedForStyleSheet();
    void closeSearchDialogsIgnoresErrors();
};

void tst_CommandEnabling::checkPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("inBody");
    // The head takes 19 characters and the line break 2, so "<BODY>" starts at offset 21. A caret
    // at 21 stands before the "<" and is outside; 22 is the first position that counts as inside.
    const QString html = QStringLiteral("<html><head></head>\r\n<BODY>\r\n<p>x</p></BODY></html>");
    QTest::newRow("upper-case body, caret after it") << html << 30 << true;
    QTest::newRow("caret right before the <") << html << 21 << false;
    QTest::newRow("caret one after the <") << html << 22 << true;
    QTest::newRow("mixed case") << QStringLiteral("<head></head><Body>") << 14 << true;
    // The search looks for the bare characters and does not parse comments: "<body>" starts at
    // offset 11 here, so the caret at 20 counts as inside.
    QTest::newRow("body in a head comment counts")
        << QStringLiteral("<head><!-- <body> --><style></style></head>") << 20 << true;
    // The word "body" without "<" is no tag, so a style sheet is outside at every caret position.
    QTest::newRow("style sheet") << QStringLiteral("body { color: red; }") << 10 << false;
    QTest::newRow("no body at all") << QStringLiteral("<html><head>") << 12 << false;
}

// The caret is set before CheckPosition, which works out the enabled flags from the text and the
// caret. Tag menus, comment and tag style are on inside the body, and the style property command
// is on outside it, so the two groups are exact opposites.
void tst_CommandEnabling::checkPosition()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, inBody);
    frmMain w;
    w.rtxDesign->setText(text);
    w.rtxDesign->setSelStart(caret);
    w.CheckPosition();
    frmPopupMenu *pop = w.PopupMenu();
    // The flag is named for the head: 0 means that the caret is inside the body, -1 that it is
    // not.
    QCOMPARE(w.CaretInHead, inBody ? 0 : -1);
    for (QMenu *m : {w.mnuInsert, w.mnuLinkTug, w.mnuBlockHtml, w.mnuInlineHtml, w.mnuTableTug,
                     w.mnuListTug, pop->mnuTag})
        QCOMPARE(on(m), inBody);
    QCOMPARE(w.mnuComment->isEnabled(), inBody);
    QCOMPARE(w.mnuTagStyle->isEnabled(), inBody);
    QCOMPARE(pop->mnuTagStyle->isEnabled(), inBody);
    QCOMPARE(w.mnuStyleProperty->isEnabled(), !inBody);
    QCOMPARE(pop->mnuStyleProperty->isEnabled(), !inBody);
}

void tst_CommandEnabling::bodyCacheFollowsEdits()
{
    BodyTagFinder f;
    QString t = QStringLiteral("<head></head><body>text");
    // find returns a position counted from 1: 13 characters of head come first, so the tag is at
    // 14. That leaves 0 free to mean that there is no tag.
    QCOMPARE(f.find(t), 14);
    t += QStringLiteral(" more <body>");           // after the tag: still the first
    QCOMPARE(f.find(t), 14);
    t.insert(0, QStringLiteral("<BODY>"));         // a new first one before it
    QCOMPARE(f.find(t), 1);
    t.remove(0, 6);
    t.replace(13, 6, QStringLiteral("<div>"));     // the tag itself edited away
    // The second tag is the first one now: 13 characters of head, 5 of "<div>", 4 of "text" and 6
    // of " more " stand before it, which makes 29.
    QCOMPARE(f.find(t), 29);
    // An unfinished tag at the end of the text does not count.
    QCOMPARE(f.find(QStringLiteral("<bod")), 0);
    // Position 0 means no body tag, so no caret is inside. A caret equal to the position counts as
    // inside, because the position counts from 1 and the caret from 0.
    QVERIFY(!CaretInBody(5, 0));
    QVERIFY(CaretInBody(1, 1));
}

// Edits made of the pieces of a body tag, anywhere in the text: following
// the changes finds what a fresh search of the whole text finds.
void tst_CommandEnabling::bodyFollowsBufferChanges()
{
    kv::PlainEditBuffer b(QStringLiteral("<html><head></head>\r\n<body>x</body>"));
    // Lives through the whole loop and carries what it knows from one change to the next, which is
    // what the test is about.
    BodyTagFinder followed;
    // The fixed seed makes each run repeat the same edits, so a failure can be reproduced.
    QRandomGenerator rng(14);
    const QStringList pieces{QStringLiteral("<"), QStringLiteral("b"), QStringLiteral("ody"),
                             QStringLiteral("<BODY"), QStringLiteral("<bo"), QStringLiteral("dy>"),
                             QStringLiteral("\r\n"), QStringLiteral("x"), QString()};
    for (int i = 0; i < 2000; ++i) {
        // bounded excludes its upper limit, so the + 1 lets the caret also land at the very end of
        // the text. The selection after it covers 0 to 3 characters.
        b.setSelStart(int(rng.bounded(b.TextLength() + 1)));
        b.setSelLength(int(rng.bounded(4)));
        // Replaces the selection with the piece; the empty piece makes it a plain deletion.
        b.setSelText(pieces.at(int(rng.bounded(int(pieces.size())))));
        if (i % 3 == 0)
            continue; // several changes between two checks
        // A new finder has nothing remembered and searches the whole text, so it gives the value
        // to compare with.
        BodyTagFinder fresh;
        QCOMPARE(followed.find(b), fresh.find(b.Text()));
    }
}

void tst_CommandEnabling::tagMenusByKind()
{
    frmMain w;
    w.SetTugMenuFalse();
    for (const char *key : kTagButtons)
        QVERIFY2(!toolbarButton(w, key)->isEnabled(), key);
    QVERIFY(!w.mnuEmpty->isEnabled());
    QVERIFY(!w.mnuComment->isEnabled());
    QVERIFY(!on(w.PopupMenu()->mnuTag));
    QVERIFY(!on(w.mnuListTug));
    // Help inserts no tag, so it has to stay on.
    QVERIFY(toolbarButton(w, "Help")->isEnabled());
    w.SetTugMenuTrue();
    for (const char *key : kTagButtons)
        QVERIFY2(toolbarButton(w, key)->isEnabled(), key);
    QVERIFY(w.mnuEmpty->isEnabled());
    QVERIFY(on(w.PopupMenu()->mnuTag));
    // The caret at the start of an HTML document: tag buttons on, tag menus off.
    w.rtxDesign->setText(QStringLiteral("<html><body></body></html>"));
    // "<body>" starts at position 7, so the caret at 0 is outside. This separates the two rules:
    // the buttons and the empty-element command stay on for an HTML document, the block menu goes
    // off.
    w.rtxDesign->setSelStart(0);
    w.CheckPosition();
    QVERIFY(toolbarButton(w, "DIV")->isEnabled());
    QVERIFY(!on(w.mnuBlockHtml));
    QVERIFY(w.mnuEmpty->isEnabled());
}

void tst_CommandEnabling::resetEditCommands_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<bool>("pasteAfter");
    QTest::newRow("text on the clipboard leaves paste") << "abc" << true;
    QTest::newRow("empty clipboard disables paste") << "" << false;
}

void tst_CommandEnabling::resetEditCommands()
{
    QFETCH(QString, clip);
    QFETCH(bool, pasteAfter);
    frmMain w;
    QGuiApplication::clipboard()->setText(clip);
    // Everything is switched on first, so that a disabled command afterwards is the work of
    // ResetEditCommands and not a leftover of the start state.
    for (QAction *a : {w.mnuCopy, w.mnuCut, w.mnuSave, w.mnuPaste, w.mnuUndo, w.mnuRedo})
        a->setEnabled(true);
    for (const char *key : {"Save", "Copy", "Cut", "Paste", "Undo", "Redo"})
        toolbarButton(w, key)->setEnabled(true);
    frmPopupMenu *pop = w.PopupMenu();
    pop->mnuPopupUndo->setEnabled(true);
    pop->mnuPopupRedo->setEnabled(true);
    w.ResetEditCommands();
    for (QAction *a : {w.mnuCopy, w.mnuCut, w.mnuSave, w.mnuUndo, w.mnuRedo, pop->mnuPopupUndo,
                       pop->mnuPopupRedo})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    for (const char *key : {"Save", "Copy", "Cut", "Undo", "Redo"})
        QVERIFY2(!toolbarButton(w, key)->isEnabled(), key);
    // Paste is the exception: it follows the clipboard and not the reset.
    QCOMPARE(w.mnuPaste->isEnabled(), pasteAfter);
    QCOMPARE(toolbarButton(w, "Paste")->isEnabled(), pasteAfter);
}

void tst_CommandEnabling::modifiedStateDrivesSaveAndUndo()
{
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("<html><head></head><body></body></html>"));
    // Makes the present text the saved state. The undo further down returns to it, which is why
    // the document then counts as unmodified.
    w.MarkSaved();
    w.cmbLocalSite->addItem(QStringLiteral("mysite"));
    // "<body>" starts at offset 19, so 25 is right behind it and the inserted letter is in the
    // body.
    w.rtxDesign->setSelStart(25);
    w.rtxDesign->setSelText(QStringLiteral("x"));
    QCOMPARE(w.DocModified, -1);
    // The first change also copies the text of the site list into SiteComboText.
    QCOMPARE(w.SiteComboText, QStringLiteral("mysite"));
    for (QAction *a : {w.mnuSave, w.mnuUndo, w.PopupMenu()->mnuPopupUndo, toolbarButton(w, "Save"),
                       toolbarButton(w, "Undo")})
        QVERIFY(a->isEnabled());
    // The change ran CheckPosition: the caret is after "<body".
    QCOMPARE(w.CaretInHead, 0);
    w.mnuUndo_Click();
    QCOMPARE(w.DocModified, 0);
    for (QAction *a : {w.mnuSave, w.mnuUndo, w.PopupMenu()->mnuPopupUndo, toolbarButton(w, "Save"),
                       toolbarButton(w, "Undo")})
        QVERIFY(!a->isEnabled());
    for (QAction *a : {w.mnuRedo, w.PopupMenu()->mnuPopupRedo, toolbarButton(w, "Redo")})
        QVERIFY(a->isEnabled());
}

void tst_CommandEnabling::selectionDrivesCopyAndCut()
{
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("abcdef"));
    frmPopupMenu *pop = w.PopupMenu();
    const QList<QAction *> copyCut = {w.mnuCopy, w.mnuCut, pop->mnuPopupCopy, pop->mnuPopupCut,
                                      toolbarButton(w, "Copy"), toolbarButton(w, "Cut")};
    // Moving the caret without a selection must leave all six commands off.
    w.rtxDesign->setSelStart(1);
    for (QAction *a : copyCut)
        QVERIFY(!a->isEnabled());
    // One Shift+Right already enables them: no lag behind the key.
    QTest::keyClick(w.rtxDesign, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(w.rtxDesign->SelLength(), 1);
    for (QAction *a : copyCut)
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // Setting the start drops the selection, and the commands go off with it.
    w.rtxDesign->setSelStart(3);
    for (QAction *a : copyCut)
        QVERIFY(!a->isEnabled());
}

void tst_CommandEnabling::clipboardDrivesPaste()
{
    frmMain w;
    frmPopupMenu *pop = w.PopupMenu();
    QVERIFY(!w.mnuPaste->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    // The clipboard may report a change through the event loop, so this waits for it. The popup
    // entry is then read without waiting, because it has to change in the same step.
    QTRY_VERIFY(w.mnuPaste->isEnabled());
    QVERIFY(pop->mnuPopupPaste->isEnabled());
    QGuiApplication::clipboard()->clear();
    QTRY_VERIFY(!w.mnuPaste->isEnabled());
    QVERIFY(!pop->mnuPopupPaste->isEnabled());
}

void tst_CommandEnabling::focusDrivesFindAndPaste()
{
    frmMain w;
    // With text on the clipboard, a disabled Paste can only come from the lost focus.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    // The signals are emitted by hand, so the test does not depend on an active window.
    emit w.rtxDesign->LostFocus();
    QVERIFY(!w.mnuFind->isEnabled());
    QVERIFY(!w.mnuConv->isEnabled());
    QVERIFY(!toolbarButton(w, "Paste")->isEnabled());
    QVERIFY(!toolbarButton(w, "Find")->isEnabled());
    // Switched off by hand to show that the returning focus switches it on again.
    w.mnuSelectAll->setEnabled(false);
    emit w.rtxDesign->GotFocus();
    QVERIFY(w.mnuFind->isEnabled());
    QVERIFY(w.mnuConv->isEnabled());
    QVERIFY(w.mnuSelectAll->isEnabled());
    QVERIFY(toolbarButton(w, "Paste")->isEnabled());
    QVERIFY(toolbarButton(w, "Find")->isEnabled());
}

void tst_CommandEnabling::previewTab()
{
    frmMain w;
    kvtest::FakeServices fake(w);
    QStringList calls;
    fake.on.UnloadFind = [&] { calls << QStringLiteral("unload find"); };
    fake.on.UnloadConv = [&] { calls << QStringLiteral("unload conv"); };
    fake.on.SetCssView = [&] { calls << QStringLiteral("style view"); };
    fake.on.ShowPreview = [&] { calls << QStringLiteral("preview"); };
    w.rtxDesign->setText(QStringLiteral("<html><body></body></html>"));
    w.MarkSaved();
    w.rtxDesign->setSelStart(20);
    w.rtxDesign->setSelText(QStringLiteral("x"));
    // Undo is on before the switch, so finding it off in the preview means something.
    QVERIFY(toolbarButton(w, "Undo")->isEnabled());
    w.TabDesign->setCurrentIndex(1);
    // The search dialogs close first and the style view is refreshed before the page is shown. The
    // extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(calls, (QStringList{"unload find", "unload conv", "style view", "preview"}));
    for (const char *key : kEditAndTagButtons)
        QVERIFY2(!toolbarButton(w, key)->isEnabled(), key);
    for (QAction *a : {w.mnuCopy, w.mnuCut, w.mnuPaste, w.mnuUndo, w.mnuRedo, w.mnuSelectAll,
                       w.mnuTagStyle, w.mnuStyleProperty, w.PopupMenu()->mnuTagStyle})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!on(w.mnuBlockHtml));
    // isHidden reads the widget's own flag. isVisible would be false for both panes, because this
    // test does not show the window.
    QVERIFY(w.rtxDesign->isHidden());
    QVERIFY(!w.wbPreview->isHidden());
    // The clipboard changing meanwhile does not bring paste back.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QVERIFY(!w.mnuPaste->isEnabled());
    // Nor does the window being enabled again (a style-tree rebuild) bring
    // back the heading button with its drop-down.
    w.setEnabled(false);
    w.setEnabled(true);
    QVERIFY(!w.Toolbar1ButtonByKey(QStringLiteral("H"))->isEnabled());
    // The tool button is a widget with an enabled flag of its own, so it is checked besides its
    // action.
    QVERIFY(!w.Toolbar1->widgetForAction(w.Toolbar1ButtonByKey(QStringLiteral("H")))->isEnabled());

    w.SelectSourceTab();
    QVERIFY(!w.rtxDesign->isHidden());
    QVERIFY(w.wbPreview->isHidden());
    // Undo comes back because the edit is still there to be undone; Redo stays off because nothing
    // was undone.
    QVERIFY(w.mnuUndo->isEnabled());
    QVERIFY(toolbarButton(w, "Undo")->isEnabled());
    QVERIFY(!toolbarButton(w, "Redo")->isEnabled());
    for (const char *key : kTagButtons)
        QVERIFY2(toolbarButton(w, key)->isEnabled(), key);
}

void tst_CommandEnabling::previewRefusedForStyleSheet()
{
    frmMain w;
    kvtest::FakeServices fake(w);
    // 1 marks a style sheet, which has no page to preview.
    mdlCSS::DocKind = 1;
    int preview = 0;
    int tempFiles = 0;
    fake.on.ShowPreview = [&] { ++preview; };
    fake.on.DelTempFiles = [&] { ++tempFiles; };
    w.TabDesign->setCurrentIndex(1);
    // The tab bar jumps back to the source tab, and the preview service is not called.
    QCOMPARE(w.TabDesign->currentIndex(), 0);
    QCOMPARE(preview, 0);
    QVERIFY(tempFiles >= 1);
    QVERIFY(!w.rtxDesign->isHidden());
}

void tst_CommandEnabling::closeSearchDialogsIgnoresErrors()
{
    frmMain w;
    kvtest::FakeServices fake(w);
    bool convUnloaded = false;
    // The first unload fails. The second one has to run all the same, and no message box may
    // appear.
    fake.on.UnloadFind = [] { throw std::runtime_error("never shown"); };
    fake.on.UnloadConv = [&] { convUnloaded = true; };
    kvtest::MsgBoxScript boxes;
    w.CloseSearchDialogs();
    QVERIFY(convUnloaded);
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(tst_CommandEnabling)
#include "tst_commandenabling.moc"

// Copy, cut, paste, select all, undo and redo on the design pane.
#include "core/common/kverror.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "mainwindow/frmmain.h"
#include "core/common/errortrap.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>
#include <exception>

namespace kv {

namespace {
QString clipboardText()
{
    // With no clipboard object the result is empty, which PasteSel treats like a clipboard without
    // text.
    const QClipboard *cb = QGuiApplication::clipboard();
    return cb ? cb->text() : QString();
}

} // namespace

void frmMain::CopySel()
{
    // Comes before the empty test, so the pane gets the focus even when nothing is copied.
    rtxDesign->setFocus();
    // Nothing selected: the clipboard keeps what it holds.
    const QString sel = rtxDesign->SelText();
    if (sel.isEmpty())
        return;
    if (QClipboard *cb = QGuiApplication::clipboard())
        cb->setText(sel);
}

void frmMain::CutSel()
{
    if (rtxDesign->SelLength() == 0) {
        // CopySel, which otherwise sets the focus, is not reached on this path.
        rtxDesign->setFocus();
        return;
    }
    // Has to come before the replacement below, which empties the selection that CopySel reads.
    CopySel();
    rtxDesign->setSelText(QString());
    mdlCSS::ShowLineNumber();
}

void frmMain::PasteSel()
{
    // Without text on the clipboard the selection stays as it is.
    const QString text = clipboardText();
    if (text.isEmpty())
        return;
    rtxDesign->setSelText(text);
    // rtxDesign_Change offers undo only while the text differs from the saved one; this offers it
    // after a paste that restores the saved text too.
    SetUndoCommands(true);
    mdlCSS::ShowLineNumber();
}

void frmMain::mnuCopy_Click() { CopySel(); }
void frmMain::mnuCut_Click() { CutSel(); }
void frmMain::mnuPaste_Click() { PasteSel(); }

void frmMain::mnuSelectAll_Click()
{
    rtxDesign->setSelStart(0);
    rtxDesign->setSelLength(rtxDesign->TextLength());
    // In an empty document the length stays 0, and the four actions keep the state they had.
    if (rtxDesign->SelLength() != 0) {
        frmPopupMenu *pop = PopupMenu();
        for (QAction *a : {mnuCopy, mnuCut, pop->mnuPopupCopy, pop->mnuPopupCut})
            a->setEnabled(true);
    }
    if (tvwCSS && tvwCSS->topLevelItemCount() > 0)
        tvwCSS->setCurrentItem(tvwCSS->topLevelItem(0));
    Svc().SelectStyleRoot();
    rtxDesign->setFocus();
    mdlCSS::ShowLineNumber();
}

void frmMain::mnuFind_Click()
{
    Svc().ShowFind();
}

void frmMain::mnuConv_Click()
{
    Svc().ShowConv();
}

void frmMain::mnuUndo_Click()
{
    Trapped(QStringLiteral("Main.mnuUndo"), [this] {
        // The window's destructor sets TextHistory to null, hence the test.
        if (mdlCSS::TextHistory)
            mdlCSS::TextHistory->Undo();
        SetRedoCommands(true);
        mdlCSS::ShowLineNumber();
    });
}

void frmMain::mnuRedo_Click()
{
    Trapped(QStringLiteral("Main.mnuRedo"), [] {
        if (mdlCSS::TextHistory)
            mdlCSS::TextHistory->Redo();
        mdlCSS::ShowLineNumber();
    });
}

// Unlike PasteSel it also takes an empty text, which removes the selection as in CutSel, and it
// does not refresh the line number itself.
void frmMain::ReplaceSelection(const QString &text)
{
    rtxDesign->setSelText(text);
}

} // namespace kv

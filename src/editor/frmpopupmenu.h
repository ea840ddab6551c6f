/*
 * Declares the holder of the pop-up menu with its actions as public members, so other code can
 * enable, trigger or look up an entry directly. The constructor fills the pointers, and the
 * handlers act on the main window passed to it.
 */
#pragma once
// The hidden window that holds the pop-up menus. It is never shown; the
// design pane opens its mnuPopup on a right click.
#include "mainwindow/commandhooks.h"

#include <QWidget>

class QAction;
class QMenu;

namespace kv {

class frmMain;

// The menus and actions belong to this widget through Qt's parent chain, so the public pointers
// are for use and must not be deleted by callers.
class frmPopupMenu : public QWidget
{
    Q_OBJECT
public:
    explicit frmPopupMenu(frmMain *owner);

    // The editor's pop-up menu.
    QMenu *mnuPopup = nullptr;
    QAction *mnuPopupCopy = nullptr, *mnuPopupCut = nullptr, *mnuPopupPaste = nullptr,
            *mnuSelectAll = nullptr, *mnuPopupUndo = nullptr, *mnuPopupRedo = nullptr;
    QMenu *mnuTag = nullptr, *mnuInsert = nullptr, *mnuSpecial = nullptr, *mnuLinkTug = nullptr,
          *mnuBlock = nullptr, *mnuHH = nullptr, *mnuInline = nullptr, *mnuTableTug = nullptr,
          *mnuListTug = nullptr, *mnuStyle = nullptr;
    QAction *mnuBr = nullptr, *mnuHR = nullptr, *mnuImage = nullptr;
    QAction *mnuSamp = nullptr, *mnuStagstart = nullptr, *mnuStagend = nullptr,
            *mnuSnull = nullptr, *mnuSCopyright = nullptr, *mnuSreg = nullptr;
    QAction *mnuLink = nullptr, *mnuLinkKW = nullptr;
    QAction *mnuDiv = nullptr, *mnuP = nullptr, *mnuBlockquote = nullptr, *mnuAddress = nullptr,
            *mnuSpan = nullptr, *mnuEm = nullptr, *mnuStrong = nullptr, *mnuTable = nullptr,
            *mnuTR = nullptr, *mnuTD = nullptr, *mnuTh = nullptr, *mnuCaption = nullptr,
            *mnuThead = nullptr, *mnuTfoot = nullptr, *mnuTbody = nullptr, *mnuUl = nullptr,
            *mnuOL = nullptr, *mnuLi = nullptr;
    // Indexed by heading level, so mnuH[3] is the <h3> entry. Element 0 stays null and has to be
    // skipped in a loop over the array.
    QAction *mnuH[7] = {};   // 1 to 6
    QAction *mnuComment = nullptr;
    QAction *mnuStyleProperty = nullptr, *mnuTagStyle = nullptr;

    // Puts undo and redo in their disabled starting state; the constructor calls it once the
    // actions exist.
    void Form_Load();

    void mnuPopupUndo_Click();
    void mnuPopupRedo_Click();
    void mnuStyleProperty_Click();
    void mnuTagStyle_Click();
    void mnuH_Click(int index);
    // Element entries: ElementName, then the element dialog.
    void ElementEntry_Click(const QString &element);

private:
    void showWindow(const QString &window);
    // Not owned; it must outlive any use of the handlers.
    frmMain *m_owner;
};

} // namespace kv

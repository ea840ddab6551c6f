/*
 * Builds the editor's pop-up menu and answers its entries. Copy, cut, paste and select all go
 * straight to the main window, while undo, redo and the style entries pass through handlers here
 * that run under Trapped. The constructor fills the public menu and action pointers as it goes and
 * ends with Form_Load, which needs the undo and redo actions to exist. BuildTagMenu fills the tag
 * submenu and reaches the editor through three callbacks.
 */
#include "mainwindow/frmpopupmenu.h"

#include "core/common/kverror.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/tagmenu.h"
#include "core/common/errortrap.h"
#include "platform/windowregistry.h"

#include <QAction>
#include <QMenu>
#include <exception>

namespace kv {

namespace {
// Stores the new action in the member and also returns it, so the constructor can create and
// connect an entry in one statement.
QAction *entry(QMenu *menu, QAction *&slot, const char *name, const QString &caption)
{
    slot = menu->addAction(caption);
    slot->setObjectName(QLatin1String(name));
    return slot;
}

// The name goes on the menu and on its action too, because the parent menu lists the action, not
// the submenu.
QMenu *submenu(QMenu *menu, QMenu *&slot, const char *name, const QString &caption)
{
    slot = menu->addMenu(caption);
    slot->setObjectName(QLatin1String(name));
    slot->menuAction()->setObjectName(QLatin1String(name));
    return slot;
}

} // namespace

// The widget has no Qt parent, so the owner does not delete it through the object tree; m_owner is
// a plain pointer that has to stay valid while the entries can be used.
frmPopupMenu::frmPopupMenu(frmMain *owner) : QWidget(nullptr), m_owner(owner)
{
    setObjectName(QStringLiteral("frmPopupMenu"));
    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    QMenu *p = mnuPopup;
    frmMain *w = m_owner;

    connect(entry(p, mnuPopupCopy, "mnuPopupCopy", QStringLiteral("コピー(&C)")),
            &QAction::triggered, w, [w] { w->CopySel(); });
    connect(entry(p, mnuPopupCut, "mnuPopupCut", QStringLiteral("切り取り(&T)")),
            &QAction::triggered, w, [w] { w->CutSel(); });
    connect(entry(p, mnuPopupPaste, "mnuPopupPaste", QStringLiteral("貼り付け(&P)")),
            &QAction::triggered, w, [w] { w->PasteSel(); });
    connect(entry(p, mnuSelectAll, "mnuSelectAll", QStringLiteral("すべて選択(&A)")),
            &QAction::triggered, w, [w] { w->mnuSelectAll_Click(); });
    p->addSeparator();
    connect(entry(p, mnuPopupUndo, "mnuPopupUndo", QStringLiteral("元に戻す(&U)")),
            &QAction::triggered, this, &frmPopupMenu::mnuPopupUndo_Click);
    connect(entry(p, mnuPopupRedo, "mnuPopupRedo", QStringLiteral("やり直し(&R)")),
            &QAction::triggered, this, &frmPopupMenu::mnuPopupRedo_Click);
    p->addSeparator();

    submenu(p, mnuTag, "mnuTag", QStringLiteral("タ\u3000グ(&T)"));
    TagMenuCommands tags;
    tags.write = [w](const QString &t) { w->ReplaceSelection(t); };
    tags.open = [this](const QString &window) { showWindow(window); };
    // Reads the selection when the tag command asks for it, not when the menu is built.
    tags.selection = [w] { return w->rtxDesign->SelText(); };
    BuildTagMenu(mnuTag, TagMenuFlavour::Popup, tags);
    p->addSeparator();

    submenu(p, mnuStyle, "mnuStyle", QStringLiteral("スタイル(&S)"));
    connect(entry(mnuStyle, mnuStyleProperty, "mnuStyleProperty", QStringLiteral("プロパティの挿入(&P)...")),
            &QAction::triggered, this, &frmPopupMenu::mnuStyleProperty_Click);
    connect(entry(mnuStyle, mnuTagStyle, "mnuTagStyle", QStringLiteral("タグのスタイル属性(&S)...")),
            &QAction::triggered, this, &frmPopupMenu::mnuTagStyle_Click);

    Form_Load();
}

void frmPopupMenu::Form_Load()
{
    mnuPopupUndo->setEnabled(false);
    mnuPopupRedo->setEnabled(false);
}

// Without a TextHistory the undo itself is skipped, but the redo commands are still switched on
// and the line number is still shown.
void frmPopupMenu::mnuPopupUndo_Click()
{
    Trapped(QStringLiteral("frmPop.Undo"), [this] {
        if (mdlCSS::TextHistory)
            mdlCSS::TextHistory->Undo();
        m_owner->SetRedoCommands(true);
        mdlCSS::ShowLineNumber();
    });
}

void frmPopupMenu::mnuPopupRedo_Click()
{
    Trapped(QStringLiteral("frmPop.Redo"), [this] {
        if (mdlCSS::TextHistory)
            mdlCSS::TextHistory->Redo();
        m_owner->SetCommand(Command::Undo, true, InMenu | InPopup);
        mdlCSS::ShowLineNumber();
    });
}

void frmPopupMenu::mnuStyleProperty_Click()
{
    Trapped(QStringLiteral("PopupMenu.mnuStyleProperty"), [this] {
        if (mdlCSS::StyleKeyType == 1)
            return;
        // Cleared before the list opens, so that text from an earlier search is not carried into
        // it.
        mdlCSS::ListSearchText.clear();
        // The caret point is the one the right click took.
        m_owner->Svc().ShowPropertyList();
    });
}

void frmPopupMenu::mnuTagStyle_Click()
{
    showWindow(QStringLiteral("dlgTagStyle"));
}

// The window's name serves twice: it selects the dialog and completes the trap's label, as in
// frmPop.dlgTagStyle.
void frmPopupMenu::showWindow(const QString &window)
{
    Trapped(QStringLiteral("frmPop.") + window, [&] { openWindow(window, m_owner); });
}


} // namespace kv

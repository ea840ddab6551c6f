#pragma once
// The hidden window that holds the pop-up menus. It is never shown; the
// design pane opens its mnuPopup on a right click.


#include <QWidget>

class QAction;
class QMenu;

namespace kv {

class frmMain;

class frmPopupMenu : public QWidget
{
    Q_OBJECT
public:
    explicit frmPopupMenu(frmMain *owner);

    // The editor's pop-up menu.
    QMenu *mnuPopup = nullptr;
    QAction *mnuPopupCopy = nullptr, *mnuPopupCut = nullptr, *mnuPopupPaste = nullptr,
            *mnuSelectAll = nullptr, *mnuPopupUndo = nullptr, *mnuPopupRedo = nullptr;
    // The tag entries (tagmenu.h) under mnuTag, found by name.
    QMenu *mnuTag = nullptr, *mnuStyle = nullptr;
    QAction *mnuStyleProperty = nullptr, *mnuTagStyle = nullptr;

    void Form_Load();

    void mnuPopupUndo_Click();
    void mnuPopupRedo_Click();
    void mnuStyleProperty_Click();
    void mnuTagStyle_Click();

private:
    void showWindow(const QString &window);
    frmMain *m_owner;
};

} // namespace kv

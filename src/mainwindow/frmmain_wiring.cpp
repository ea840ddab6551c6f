// Connects the window's parts: menus and toolbars to the site list, the
// start-up sequence to the layout and the commands.
#include "mainwindow/frmmain.h"
#include "mainwindow/sites.h"

#include <QAction>

namespace kv {

namespace {
// The main menu's item runs the part's own action and follows its enabling.
void forward(QAction *menuItem, QAction *partAction)
{
    if (!menuItem || !partAction)
        return;
    partAction->setObjectName(QString());
    QObject::connect(menuItem, &QAction::triggered, partAction, &QAction::trigger);
    QObject::connect(partAction, &QAction::changed, menuItem,
                     [menuItem, partAction] { menuItem->setEnabled(partAction->isEnabled()); });
    menuItem->setEnabled(partAction->isEnabled());
}
} // namespace

void frmMain::WireComponents()
{
    forward(mnuSiteFolder, Sites->mnuSiteFolder);
    forward(mnuNewFolder, Sites->mnuNewFolder);
    forward(mnuRegistFolder, Sites->mnuRegistFolder);
    forward(mnuDeleteFolder, Sites->mnuDeleteFolder);
    if (Sites->mnuTvwNewFolder)
        Sites->mnuTvwNewFolder->setObjectName(QStringLiteral("mnuTvwNewFolder"));

    Hooks.Set1stLScmb = [this] { Sites->Set1stLScmb(); };
    Hooks.SetPaneLayout = [this] { SetPaneLayout(); };
}

} // namespace kv

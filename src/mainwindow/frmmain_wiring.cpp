// Connects the window's parts to each other: the menus and toolbars to the
// site list, the style tree, the preview and the settings; the start-up
// sequence to the layout and the commands.
#include "core/files/pathservices.h"
#include "core/files/getimage.h"
#include "core/common/msgbox.h"
#include "core/css/styleblock.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editor/inputsupport.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/files/previewcopy.h"
#include "mainwindow/dlgsetting.h"
#include "mainwindow/documents.h"
#include "core/encoding/encodingchecks.h"
#include "core/files/sitefiles.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/preview.h"
#include "mainwindow/sitedialogs.h"
#include "mainwindow/sites.h"
#include "platform/modpng.h"
#include "mainwindow/frmpopupmenu.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QWebEngineView>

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

void setPointSize(QWidget *w, int points)
{
    if (!w || points <= 0)
        return;
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

} // namespace

CssTreeView *frmMain::StyleTree() const
{
    return static_cast<CssTreeView *>(tvwCSS);
}

void frmMain::WireComponents()
{
    // Site list and site tree.
    forward(mnuSiteFolder, Sites->mnuSiteFolder);
    forward(mnuNewFolder, Sites->mnuNewFolder);
    forward(mnuRegistFolder, Sites->mnuRegistFolder);
    forward(mnuDeleteFolder, Sites->mnuDeleteFolder);
    if (Sites->mnuTvwNewFolder)
        Sites->mnuTvwNewFolder->setObjectName(QStringLiteral("mnuTvwNewFolder"));

    // The preview replaces the layout's placeholder page.
    Preview = new PreviewController(picCntnrMain, this);
    delete wbPreview;
    wbPreview = Preview->pane();
    wbPreview->hide();
    Preview->attachBrowserMenu(mnuBrowser);
    mnuAddWB = Preview->mnuAddWB();
    // The menu was refilled: the items made with it are gone. The registered
    // browsers' items are Preview->mnuWB(), rebuilt by its own commands.
    mnuWB = {Preview->mnuWB().first()};

    // The style tree.
    CssTreeView *tree = StyleTree();
    connect(mnuStyleview, &QAction::triggered, this, [tree] { tree->RefreshCssView(); });

    connect(mnuStyleProperty, &QAction::triggered, this,
            [this] { inputSupport->mnuStyleProperty_Click(true); });

    // Settings dialog.
    connect(mnuSetting, &QAction::triggered, this, [this] { dlgSetting::mnuSetting_Click(this); });
}

void frmMain::SetFontSizes()
{
    if (mdlCSS::RTFontSize > 0)
        rtxDesign->setFontSize(mdlCSS::RTFontSize);
    for (QWidget *w : {static_cast<QWidget *>(inputSupport ? inputSupport->listTag : nullptr),
                       static_cast<QWidget *>(inputSupport ? inputSupport->listProperty : nullptr),
                       static_cast<QWidget *>(inputSupport ? inputSupport->listValue : nullptr)})
        setPointSize(w, mdlCSS::ListFontSize);
    for (QWidget *w : {static_cast<QWidget *>(tvwFile), static_cast<QWidget *>(tvwCSS),
                       static_cast<QWidget *>(cmbLocalSite)})
        setPointSize(w, mdlCSS::TVFontSize);
    setPointSize(statusBar(), mdlCSS::SBFontSize);
}

} // namespace kv

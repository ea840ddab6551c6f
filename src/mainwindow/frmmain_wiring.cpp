// Connects the window's parts to each other: the menus and toolbars to the
// site list, the style tree, the preview and the settings; the start-up
// sequence to the layout and the commands.
#include "core/pathservices.h"
#include "core/getimage.h"
#include "core/msgbox.h"
#include "core/styleblock.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editor/inputsupport.h"
#include "core/modkanjicodeconvert.h"
#include "core/previewcopy.h"
#include "mainwindow/dlgsetting.h"
#include "mainwindow/documents.h"
#include "core/encodingchecks.h"
#include "mainwindow/sitefiles.h"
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

// Pictures in the site tree's preview: PNG through the PNG layer, the
// other kinds through Qt's readers; the size from the file's header.
PreviewPicture loadPicture(const QString &path)
{
    const ImageInfo info = GetImageInfo(path);
    // A PNG is decoded once, by the PNG layer, which checks its data first.
    PreviewPicture p = info.Kind == 4 ? PreviewPicture() : ReadPreviewPicture(path);
    if (info.Kind != 0) {
        p.width = info.Width;
        p.height = info.Height;
    }
    if (info.Kind == 4)
        p.image = LoadPngPicture(path);
    return p;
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
    Sites->SelectSourceTab = [this] { SelectSourceTab(); };
    Sites->DelTempFiles = [this] { Preview->DelTempFiles(); };
    Sites->LoadPreviewPicture = loadPicture;

    // The preview replaces the layout's placeholder page.
    Preview = new PreviewController(picCntnrMain, this);
    delete wbPreview;
    wbPreview = Preview->wbPreview;
    wbPreview->hide();
    Preview->docModified = [this] { return DocModified; };
    Preview->siteOpen = [this] { return Sites->SiteOpen != 0; };
    Preview->selectSourceTab = [this] { SelectSourceTab(); };
    Preview->encode = EncodePreviewCopy;
    Preview->attachBrowserMenu(mnuBrowser);
    mnuAddWB = Preview->mnuAddWB();
    // The menu was refilled: the items made with it are gone. The registered
    // browsers' items are Preview->mnuWB(), rebuilt by its own commands.
    mnuWB = {Preview->mnuWB().first()};

    // The style tree.
    CssTreeView *tree = StyleTree();
    tree->hooks.SelectSourceTab = [this] { SelectSourceTab(); };
    tree->hooks.DelTempFiles = [this] { Preview->DelTempFiles(); };
    tree->hooks.ResetEditCommands = [this] { ResetEditCommands(); };
    tree->hooks.CheckPosition = [this] { CheckPosition(); };
    tree->hooks.EnableCopyCut = [this] { UpdateClipboardCommands(); };
    tree->hooks.HideSiteSelection = [this] {
        if (tvwFile)
            tvwFile->clearSelection();
    };
    tree->hooks.MarkSaved = [this] { MarkSaved(); };
    tree->hooks.HideEditorPopup = [this] { PopupMenu()->mnuPopup->hide(); };
    connect(mnuStyleview, &QAction::triggered, this, [tree] { tree->SetCssView(); });

    // Entries of the menu, toolbar and pop-up commands.
    MainHooks &h = mainHooks();
    h.DelTempFiles = [this] { Preview->DelTempFiles(); };
    h.GetCssWorkArea = [] { GetCssWorkArea(); };
    h.SetCssView = [tree] { tree->SetCssView(); };
    h.ShowPreview = [this] { Preview->ShowPreview(); };
    h.ShowHelpFile = [this] { ShowHelpFile(); };
    h.ShowPropertyList = [this] { inputSupport->mnuStyleProperty_Click(false); };
    h.PropertyListText = [this] {
        const QListWidgetItem *item = inputSupport->listProperty->currentItem();
        return item ? item->text() : QString();
    };
    h.GetNewSiteFolder = [this] { Sites->GetNewSiteFolder(); };
    h.SetFileView = [this] { Sites->SetFileView(); };
    h.SelectStyleRoot = [tree] {
        if (tree->topLevelItemCount() > 0)
            tree->setCurrentItem(tree->topLevelItem(0));
    };
    connect(mnuStyleProperty, &QAction::triggered, this,
            [this] { inputSupport->mnuStyleProperty_Click(true); });

    // Settings dialog.
    dlgSetting::Hooks &s = dlgSetting::hooks();
    s.SetPaneLayout = [this] { SetPaneLayout(); };
    s.ApplyFontSizes = [this] { SetFontSizes(); };
    s.SetWBFontSize = [this](int size) { Preview->SetWBFontSize(size); };
    s.Form_Resize = [this] { Form_Resize(); };
    s.SiteOpen = [this] { return Sites->SiteOpen != 0; };
    s.SetFileView = [this] { Sites->SetFileView(); };
    s.ShowHelp = [this] { ShowHelpFile(); };
    connect(mnuSetting, &QAction::triggered, this, [this] { dlgSetting::mnuSetting_Click(this); });

    // Start-up and shut-down.
    Hooks.Set1stLScmb = [this] { Sites->Set1stLScmb(); };
    Hooks.SetPaneLayout = [this] { SetPaneLayout(); };
    Hooks.SetWBMenu = [this] { Preview->SetWBMenu(); };
    Hooks.SetFirstEnabling = [this] { ResetEditCommands(); };
    Hooks.DelTempFiles = [this] { Preview->DelTempFiles(); };
    Hooks.CloseModelessWindows = [this] {
        CloseSearchDialogs();
        Sites->ClosePicPreview();
    };
}

void frmMain::WireDocuments()
{
    CssTreeView *tree = StyleTree();
    DocumentHooks &d = Documents->hooks;
    d.GetCssWorkArea = [] { GetCssWorkArea(); };
    d.SetCssView = [tree] { tree->SetCssView(); };
    d.SetDefaultCss = [tree] { tree->SetDefaultCss(); };
    d.ResetEditCommands = [this] { ResetEditCommands(); };
    d.CheckPosition = [this] { CheckPosition(); };
    d.SetTugMenuTrue = [this] { SetTugMenuTrue(); };
    d.SetTugMenuFalse = [this] { SetTugMenuFalse(); };
    d.SelectSourceTab = [this] { SelectSourceTab(); };
    d.SetFileView = [this] { Sites->SetFileView(); };
    d.selectFileNode = [this](const QString &path) {
        if (QTreeWidgetItem *node = Sites->FindNode(SiteRelativePath(path) + QLatin1Char('X')))
            tvwFile->setCurrentItem(node);
    };
    d.SelectFirstNodes = [this, tree] {
        if (tvwFile && tvwFile->topLevelItemCount() > 0)
            tvwFile->setCurrentItem(tvwFile->topLevelItem(0));
        if (tree->topLevelItemCount() > 0)
            tree->setCurrentItem(tree->topLevelItem(0));
    };
    d.ShowImagePreview = [this](const QString &path) {
        Sites->ShowPicture(path, SiteRelativePath(path));
    };
    d.GetNewSiteFolder = [this] { Sites->GetNewSiteFolder(); };
    d.sFileCopy = [this](const QString &from, const QString &toFolder) {
        QString folder = toFolder;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        return sFileCopy(this, from, folder + QFileInfo(from).fileName());
    };

    // The site tree opens documents through the document controller.
    Sites->ConfirmSaveChanges = [this] { return Documents->ConfirmSaveChanges(); };
    Sites->SetDefaultHtml = [this] { Documents->SetDefaultHtml(); };
    Sites->OpenFile = [this](const QString &path) {
        FileNode node;
        node.text = QFileInfo(path).fileName();
        node.fullPath = QStringLiteral("rt/") + SiteRelativePath(path);
        if (QTreeWidgetItem *item = tvwFile->currentItem())
            node.index = tvwFile->indexOfTopLevelItem(item);
        Documents->tvwFile_NodeClick(node);
    };
    Sites->LoadRenamedFile = [this](const QString &path) { Documents->OpenFile(path); };

    // A linked style sheet opened from the style tree.
    tree->hooks.ConfirmSaveChanges = [this] { return Documents->ConfirmSaveChanges(); };
    tree->hooks.LoadFile = [this](const QString &path, QString &text, int &codeType) {
        if (!QFile(path).open(QIODevice::ReadOnly)) {
            MsgBox(QStringLiteral("選択されたファイルは存在しません."), vbCritical,
                   QStringLiteral("ファイルが見つかりません"));
            return false;
        }
        // Read as an opened document is, with the same notice for bytes
        // that do not decode.
        DocumentManager::Loaded loaded;
        if (!Documents->readDocument(path, QStringLiteral("Main.tvwNodeClick"), loaded))
            return false;
        text = loaded.text;
        codeType = loaded.codeType;
        return true;
    };
    tree->hooks.SetCaption = [this] { Documents->ShowDocumentCaption(); };

    MainHooks &h = mainHooks();
    h.ConfirmSaveChanges = [this] { return Documents->ConfirmSaveChanges(); };
    h.SetDefaultHtml = [this] { Documents->SetDefaultHtml(); };
    h.NewCssDocument = [this] { Documents->NewCssDocument(); };
    h.OpenFile = [this] { Documents->OpenFile(); };
    h.WriteFile = [this] { Documents->WriteFile(); };
    h.SaveFileAs = [this] { Documents->SaveFileAs(); };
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

// The site tree's picture preview and the file commands of its pop-up menu.
#include "mainwindow/sites.h"

#include "core/common/errortrap.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "mainwindow/lifecycle.h"
#include "mainwindow/sitedialogs.h"
#include "core/files/sitefiles.h"
#include "platform/modalrunner.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>

namespace kv {

// Loads the picture before touching any window, so an undecodable file ends in the catch block:
// the old preview closes and a message appears. The error thrown here serves just to reach that
// block, which treats each failure alike.
void SiteManager::ShowPicture(const QString &fullPath, const QString &relativePath)
{
    try {
        const PreviewPicture pic = LoadPreviewPicture(fullPath);
        if (pic.image.isNull())
            throw RuntimeError(481, QStringLiteral("Invalid picture"));
        // A click in the main window closed the preview on its way here (it
        // closes when it loses the activation); the new picture gets a new one.
        if (m_preview && !m_preview->isVisible())
            m_preview = nullptr;
        if (!m_preview) {
            m_preview = new dlgPicPreview(m_main);
            m_preview->show();
        }
        // Only the caption uses this copy with forward slashes; the file was already loaded
        // through fullPath.
        QString shown = relativePath;
        shown.replace(u'\\', u'/');
        m_preview->ShowPicture(pic, shown);
        m_preview->raise();
        m_preview->activateWindow();
        m_preview->setFocus();
    } catch (...) {
        ClosePicPreview();
        MsgBox(QStringLiteral("画像ファイルではないか、もしくは\r\n画像ファイルが壊れている可能性があります."),
               vbCritical, QStringLiteral("画像チェック"));
    }
}

dlgPicPreview *SiteManager::PicPreview() const
{
    return m_preview;
}

// close() merely schedules the deletion, because the preview has WA_DeleteOnClose. The explicit
// delete makes it happen now, so no window is left waiting for the event loop when the manager is
// destroyed.
void SiteManager::ClosePicPreview()
{
    if (m_preview) {
        m_preview->close();
        delete m_preview.data();
    }
}

// ------------------------------------------------------- pop-up file commands

void SiteManager::mnuNewFolder_Click()
{
    trap("frmPop.mnuNewFolder", [this] {
        QTreeWidgetItem *node = tvwFile->currentItem();
        const int image = NodeImage(node);
        // A folder can be made in the site root (9) or in a closed (1) or open (2) folder. A
        // missing node has image 0 and stops here as well.
        if (image != 9 && image != 1 && image != 2)
            return;
        // The dialog's constructor reads the mode, so it must be set first. SiteRoot goes in after
        // construction, as it is read only on OK.
        mdlCSS::NewFolderMode = 0;
        {
            dlgNewFolder dlg(NodeSitePath(node), m_main);
            dlg.SiteRoot = mdlCSS::LocalSiteFolder;
            platform::RunModal(&dlg);
        }
        const QString path = mdlCSS::NewFolderPath;
        if (path.isEmpty())
            return;
        const QFileInfo fi(path);
        // exists() follows links and is false for a broken one, so links are tested separately;
        // the name is taken either way.
        if (fi.exists() || fi.isSymLink()) {
            MsgBox(QStringLiteral("フォルダ名が重複しています."), vbCritical, QStringLiteral("新規フォルダ"));
            return;
        }
        // mkdir makes one level. For "img\icons" the folder "img" must already be there, otherwise
        // this reports a missing path instead of a failed access.
        if (!QFileInfo(fi.absolutePath()).isDir())
            throw RuntimeError(76, QStringLiteral("Path not found"));
        if (!QDir().mkdir(path))
            throw RuntimeError(75, QStringLiteral("Path/File access error"));
        SetFileView();
    });
}

void SiteManager::mnuFileCopy_Click()
{
    trap("mnuFileCopy_Click", [this] {
        QTreeWidgetItem *node = tvwFile->currentItem();
        const int image = NodeImage(node);
        // Images 3 to 7 are the file kinds. Only the path is remembered, so the file may change or
        // vanish before it is pasted.
        if (image < 3 || image > 7)
            return;
        mdlCSS::FileClipboard = NodeSitePath(node);
    });
}

void SiteManager::mnuFilePaste_Click()
{
    trap("mnuFilePaste_Click", [this] {
        QTreeWidgetItem *node = tvwFile->currentItem();
        if (!node || mdlCSS::FileClipboard.isEmpty() || !QFileInfo(mdlCSS::FileClipboard).isFile())
            return;
        QString target = NodeSitePath(node);
        // The root's path is the one that ends with a slash; chopping it gives the same form as
        // other folders.
        if (NodeKey(node) == QLatin1String("rt"))   // the site root
            target.chop(1);
        if (target.isEmpty())
            return;
        if (sFileCopy(mdlCSS::FileClipboard, target))
            SetFileView();
    });
}

void SiteManager::mnuRename_Click()
{
    trap("frmPop.mnuReName", [this] {
        QTreeWidgetItem *node = tvwFile->currentItem();
        const int image = NodeImage(node);
        // The site root, the placeholder and a missing or unknown node cannot be renamed.
        if (!node || image == 9 || image == 8 || image == 0)
            return;
        const QString oldName = node->text(0);
        {
            dlgRename dlg(oldName, m_main);
            platform::RunModal(&dlg);
        }
        if (mdlCSS::NewName.isEmpty())
            return;
        const QString oldPath = NodeSitePath(node);
        // The node's text is the last part of its path, so cutting its length leaves the folder:
        // "/s/img/a.html" less "a.html" gives "/s/img/", then the new name is added. This relies
        // on folder paths having no trailing slash.
        const QString newPath = oldPath.left(oldPath.size() - oldName.size()) + mdlCSS::NewName;
        mdlCSS::NewName = newPath;
        const QFileInfo target(newPath);
        if (target.exists() || target.isSymLink()) {
            MsgBox(QStringLiteral("既に同名のファイル/フォルダが存在しています."), vbCritical,
                   QStringLiteral("名前の変更"));
            return;
        }
        // The document is replaced only once the rename goes ahead.
        if (!runSavePrompt())
            return;
        if (!QDir().rename(oldPath, newPath))
            throw RuntimeError(75, QStringLiteral("Path/File access error"));
        // Images 3 and 5 are loaded into the editor again under the new path. After renaming
        // anything else, a folder included, the editor goes back to an untitled default document.
        if (image == 3 || image == 5) {
            m_svc->LoadRenamedFile(newPath);
            m_svc->SetCaption(MainCaption(QFileInfo(newPath).fileName()));
            mdlCSS::CurrentFilePath = newPath;
        } else {
            m_svc->SetDefaultHtml();
            m_svc->SetCaption(MainCaption(QStringLiteral("無題")));
        }
        // Rebuilds the tree and deletes its nodes, so node must not be used after this.
        SetFileView();
    });
}

void SiteManager::mnuDelete_Click()
{
    trap("frmPop.mnuDel", [this] {
        QTreeWidgetItem *node = tvwFile->currentItem();
        const int image = NodeImage(node);
        if (!node || image == 9 || image == 8 || image == 0)
            return;
        // The save prompt goes in as a callback for sFileDelete to run. A false result leaves the
        // document and the tree as they are.
        if (!sFileDelete(NodeSitePath(node), [this] { return runSavePrompt(); }))
            return;
        m_svc->SetDefaultHtml();
        SetFileView();
        mdlCSS::FileNodeIndex = 1;
    });
}

void SiteManager::mnuFileSort_Click()
{
    trap("mnuFileSort_Click", [this] {
        QTreeWidgetItem *node = tvwFile->currentItem();
        if (!node)
            return;
        // Sorts one level: the root's children if the root is selected, otherwise the node and its
        // siblings, not a selected folder's contents. Folders and files mix by name until the tree
        // is next rebuilt, which lists folders first again.
        QTreeWidgetItem *parent = tvwFile->indexOfTopLevelItem(node) == 0 ? node : node->parent();
        if (parent)
            parent->sortChildren(0, Qt::AscendingOrder);
    });
}

void SiteManager::mnuFileRenew_Click()
{
    SetFileView();
}

} // namespace kv

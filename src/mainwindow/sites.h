#pragma once
// Local sites and the site tree: the site list cmbLocalSite, the tree
// tvwFile with its pop-up file commands, and the picture preview.
#include "core/files/filetypes.h"
#include "platform/services.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kv {

class dlgPicPreview;
struct PreviewPicture;

// Icon of a file in the site tree by its extension (3 HTML, 4 picture,
// 5 style sheet, 6 text or script, 7 other).
// Number of components of a relative path ("a/b/" gives 2).
int PathDepth(const QString &relativePath);
// Appends the entries of a folder to list: subfolders first (each followed
// by its content when recursive; folder entries end in "/"), then files.
// Dot-files are left out; a folder that is a symbolic link is listed but not
// entered. A folder that cannot be read is reported, unless `quiet`.
void CollectFiles(QStringList &list, QString folder, bool recursive, bool quiet = false);

class SiteManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int SiteSlots = 20;

    // Uses the given site list and tree, or creates them (parented to the
    // main window) when null.
    explicit SiteManager(QWidget *mainWindow, QComboBox *siteList = nullptr,
                         QTreeWidget *fileTree = nullptr);
    ~SiteManager() override;

    QComboBox *cmbLocalSite = nullptr;
    QTreeWidget *tvwFile = nullptr;

    // File menu commands of the main window.
    QAction *mnuSiteFolder = nullptr;
    QAction *mnuNewFolder = nullptr;
    QAction *mnuRegistFolder = nullptr;
    QAction *mnuDeleteFolder = nullptr;

    // The tree's pop-up menu and its entries.
    QMenu *mnuTvwFile = nullptr;
    QAction *mnuTvwNewFolder = nullptr;
    QAction *mnuFileCopy = nullptr;
    QAction *mnuFilePaste = nullptr;
    QAction *mnuRename = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuFileSort = nullptr;
    QAction *mnuFileRenew = nullptr;

    // The registered sites (slots 0 to 19; folders end in "/"). The
    // settings reader fills them before Set1stLScmb, the writer reads them.
    std::array<QString, SiteSlots> SiteNames;
    std::array<QString, SiteSlots> SiteFolders;
    int SiteOpen = 0;
    int SiteComboIndex = 0;
    // The site list's text at the last change that left the document modified.
    QString SiteComboText;
    int FormLoading = 0;

    // The services it asks of the window and the documents.
    void setServices(Services &s) { m_svc = &s; }

    // Remembers the list's text; run by the design pane's change event
    // when the document is left modified.
    void NoteSiteComboText();

    // Site list
    void Set1stLScmb();
    void SetLScmb();
    void cmbLocalSite_Click();
    // Selects a list entry from code; runs the site-list handler.
    void SelectSiteEntry(int index);
    void mnuRegistFolder_Click();
    void mnuDeleteFolder_Click();
    void GetNewSiteFolder();
    void MakeNewSiteFolder();

    // Site tree
    void SetFileView();
    // Shows what changed on disk since the tree was built: rebuilt only when
    // the site's files differ from its nodes, with the open folders, the
    // selected node, the scrolled view and the focus kept.
    void RefreshFileView();
    // The same once the program is idle again (no dialog open, no command
    // at work); dropped when it is not.
    void RefreshWhenIdle();
    void tvwFile_NodeClick(QTreeWidgetItem *node);
    void tvwFile_Expand(QTreeWidgetItem *node);
    void tvwFile_Collapse(QTreeWidgetItem *node);
    void tvwFile_MouseDown(Qt::MouseButton button, const QPoint &globalPos);
    // Enables the pop-up entries for the selected node.
    void PrepareFileMenu();
    void ShowPicture(const QString &fullPath, const QString &relativePath);
    dlgPicPreview *PicPreview() const;
    void ClosePicPreview();

    // Pop-up file commands
    void mnuNewFolder_Click();
    void mnuFileCopy_Click();
    void mnuFilePaste_Click();
    void mnuRename_Click();
    void mnuDelete_Click();
    void mnuFileSort_Click();
    void mnuFileRenew_Click();

    // Nodes
    static QString NodeKey(const QTreeWidgetItem *node);
    static int NodeImage(const QTreeWidgetItem *node);
    QTreeWidgetItem *FindNode(const QString &key) const;
    // The node's path on disk (the site folder itself for the root).
    QString NodeSitePath(const QTreeWidgetItem *node) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int usedSlots() const;
    // Empties a slot (0-based); the slots after it move up one.
    void dropSlot(int slot);
    void fillList();
    void setDeleteEnabledForEntry(int index);
    void setPanel3(const QString &text);
    void showPlaceholder();
    void dropVanishedSite();
    void setNodeImage(QTreeWidgetItem *node, int image);
    bool runSavePrompt();
    void trap(const char *place, const std::function<void()> &body);

    QWidget *m_main = nullptr;
    Services *m_svc = &NoServices();
    // The tree's viewport as filtered: compared, never reached through the
    // tree, which may be half destroyed when its last events arrive.
    QPointer<QWidget> m_viewport;
    QPointer<dlgPicPreview> m_preview;
    bool m_hasLastSiteEntry = false;
    bool m_refreshing = false;
    bool m_refreshPosted = false;
};

} // namespace kv

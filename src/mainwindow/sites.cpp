/*
 * Keeps the list of registered sites, the tree of the open site's files and their menus in step
 * with each other. Opening a site sets mdlCSS::LocalSiteFolder, which ends with a slash, and
 * SetFileView then rebuilds the tree from CollectFiles; later commands turn a node's key back into
 * a path under that folder. Combo entry i stands for slot i - 1, because entry 0 means "not
 * registered", so entries and slots have to be added and removed together. Rebuilding deletes the
 * tree's nodes, which is why refreshes remember keys rather than node pointers and wait until no
 * command is running.
 */
#include "mainwindow/sites.h"
#include "mainwindow/lifecycle.h"

#include "core/common/errortrap.h"
#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/files/inifile.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "mainwindow/sitedialogs.h"
#include "core/files/sitefiles.h"
#include "platform/commondialogs.h"
#include "platform/modalrunner.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QSvgRenderer>
#include <QThread>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one. The constructor
// calls it before any node icon is drawn from the resource.
static void initSiteResources()
{
    Q_INIT_RESOURCE(sites);
}

namespace kv {

namespace {

const QString kNotRegistered = QStringLiteral("(未登録)");
// This entry stands for the folder already in LocalSiteFolder and has no slot of its own, so code
// that maps entries to slots must leave it out.
const QString kLastSite = QStringLiteral("[最後に使用したサイト]");
const QString kRootKey = QStringLiteral("rt");
const QString kPlaceholderKey = QStringLiteral("noFolder");
// A node's key gives its place in the site and its image number gives its kind; the commands
// decide by these two and not by the icon. Image 9 is the root, 8 the placeholder, 1 and 2 a
// closed and an open folder.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

// Nodes sort by their text without regard to case: "Index.html" and
// "index.css" stand side by side, as authors look for them.
class SiteNode : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // sortChildren uses this comparison, so it takes effect when the sort command runs, not while
    // the tree is built.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

const QIcon &nodeIcon(int image)
{
    // The icons are drawn once, on the first call, in two sizes. Element 0 stays an empty icon and
    // is what an image number outside 1 to 9 gets.
    static std::array<QIcon, 10> icons;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        for (int i = 1; i <= 9; ++i) {
            QSvgRenderer svg(QStringLiteral(":/sites/icon%1.svg").arg(i));
            for (int size : {16, 32}) {
                QPixmap pm(size, size);
                pm.fill(Qt::transparent);
                QPainter p(&pm);
                svg.render(&p);
                p.end();
                icons[size_t(i)].addPixmap(pm);
            }
        }
    }
    return icons[size_t(image >= 1 && image <= 9 ? image : 0)];
}

QString relativeOfKey(const QString &key)
{
    // A key is the path inside the site plus "X", and folders keep their slash: "img/a.pngX" gives
    // "img/a.png", and "img/X" gives "img". The suffix also keeps a file named "rt" (key "rtX")
    // apart from the root's key.
    QString rel = key.chopped(1);
    if (rel.endsWith(u'/'))
        rel.chop(1);
    return rel;
}

// The key of the folder node that holds a node.
QString parentKey(const QString &key)
{
    const QString rel = relativeOfKey(key);
    // "img/icons/X" becomes "img/icons", is cut after its last slash and yields "img/X". A name
    // without a slash lies directly in the site, so its parent is the root.
    const qsizetype slash = rel.lastIndexOf(u'/');
    return slash < 0 ? kRootKey : rel.left(slash + 1) + u'X';
}

bool isTempFileName(const QString &name)
{
    // These files are left out of the tree. Both listedKeys and SetFileView ask here, so they skip
    // the same names.
    return name == QLatin1String("kvn0temp.html") || name == QLatin1String("kvn1temp.html");
}

// The keys of the nodes a rebuild would make for the site folder. Quiet:
// a folder that cannot be read was reported when the tree was built, and
// a report at every activation would activate the window again.
QSet<QString> listedKeys(const QString &site)
{
    QStringList entries;
    CollectFiles(entries, site, true, true);
    // The filters here must match those of SetFileView, and the root's key belongs in the set. Any
    // difference would make the tree look out of date at every check and cause endless rebuilding.
    QSet<QString> keys{kRootKey};
    for (const QString &entry : std::as_const(entries)) {
        if (!entry.startsWith(site))
            continue;
        const QString rel = entry.mid(site.size());
        if (!rel.endsWith(u'/') && isTempFileName(rel.mid(rel.lastIndexOf(u'/') + 1)))
            continue;
        keys.insert(rel + u'X');
    }
    return keys;
}

// Busy state of a rebuild: hourglass, main window disabled, no user input.
class BusyState
{
public:
    // The object must live in a scope that covers the whole rebuild; its destructor undoes
    // everything, also when an exception leaves the scope.
    explicit BusyState(QWidget *main) : m_main(main)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_main)
            m_main->setEnabled(false);
    }
    ~BusyState()
    {
        if (m_main)
            m_main->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }

private:
    QWidget *m_main;
    // Marks the program as busy for as long as this object lives, which RefreshWhenIdle checks
    // before it starts another rebuild.
    BusyScope m_scope;
};

} // namespace

// ------------------------------------------------------------ free helpers

int PathDepth(const QString &relativePath)
{
    // Counts the parts of a path, with or without the trailing slash: "a.html" is 1, and both
    // "img/icons" and "img/icons/" are 2.
    QString p = relativePath;
    if (p.endsWith(u'/'))
        p.chop(1);
    return int(p.count(u'/')) + 1;
}

// Appends full paths to the list, folders with a trailing slash and files without. Subfolders come
// first, then their contents, then the folder's own files, so a folder stands before whatever lies
// in it; SetFileView depends on that order. Without recursive just the files are listed.
void CollectFiles(QStringList &list, QString folder, bool recursive, bool quiet)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // Each level catches its own errors, so an unreadable subfolder costs only its own contents
    // and the rest of the site is still listed.
    try {
        const QDir dir(folder);
        if (!dir.exists() || !dir.isReadable())
            throw RuntimeError(75, QStringLiteral("Path/File access error"));
        const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
        if (recursive) {
            QStringList enter;
            // The filter does not include QDir::Hidden, so hidden folders and their contents stay
            // out of the list.
            const QFileInfoList subs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, order);
            for (const QFileInfo &fi : subs) {
                const QString sub = folder + fi.fileName() + u'/';
                list.append(sub);
                // A linked folder could lead back into the site.
                if (!fi.isSymLink())
                    enter.append(sub);
            }
            for (const QString &sub : enter)
                CollectFiles(list, sub, true, quiet);
        }
        const QStringList files = dir.entryList(QDir::Files, order);
        for (const QString &name : files)
            list.append(folder + name);
    } catch (const std::exception &e) {
        if (!quiet)
            ReportError(QStringLiteral("Main.CollectFiles"), e);
    }
}

// ------------------------------------------------------------- SiteManager

SiteManager::SiteManager(QWidget *mainWindow, QComboBox *siteList, QTreeWidget *fileTree)
    : QObject(mainWindow), m_main(mainWindow)
{
    initSiteResources();

    // The caller may pass its own widgets; missing ones are created as children of the main
    // window.
    cmbLocalSite = siteList ? siteList : new QComboBox(mainWindow);
    cmbLocalSite->setObjectName(QStringLiteral("cmbLocalSite"));
    cmbLocalSite->setEditable(false);
    tvwFile = fileTree ? fileTree : new QTreeWidget(mainWindow);
    tvwFile->setObjectName(QStringLiteral("tvwFile"));
    tvwFile->setColumnCount(1);
    tvwFile->setHeaderHidden(true);
    tvwFile->setSelectionMode(QAbstractItemView::SingleSelection);
    // With sorting off, nodes stay in the order in which they were added, until the sort command
    // is used.
    tvwFile->setSortingEnabled(false);
    m_viewport = tvwFile->viewport();
    // Mouse presses in a tree go to its viewport, so the filter for the context menu must sit
    // there and not on the tree.
    m_viewport->installEventFilter(this);

    // activated comes from user choices only. Code that changes the entry itself goes through
    // SelectSiteEntry, which calls the handler. The handlers use m_svc without a null check, so it
    // has to be set before the first of these signals arrives.
    connect(cmbLocalSite, &QComboBox::activated, this, [this](int) { cmbLocalSite_Click(); });
    connect(tvwFile, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item, int) { tvwFile_NodeClick(item); });
    connect(tvwFile, &QTreeWidget::itemExpanded, this, &SiteManager::tvwFile_Expand);
    connect(tvwFile, &QTreeWidget::itemCollapsed, this, &SiteManager::tvwFile_Collapse);

    auto action = [this](QObject *parent, const char *name, const QString &text) {
        auto *a = new QAction(text, parent);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    // Without a main window the manager owns the actions, so they are still deleted with it.
    QObject *menuOwner = m_main ? static_cast<QObject *>(m_main) : this;
    mnuSiteFolder = action(menuOwner, "mnuSiteFolder", QStringLiteral("ローカルサイトを開く(&L)..."));
    mnuNewFolder = action(menuOwner, "mnuNewFolder", QStringLiteral("新規ローカルサイト作成(&M)..."));
    mnuRegistFolder = action(menuOwner, "mnuRegistFolder", QStringLiteral("現在のローカルサイトを登録(&R)..."));
    mnuDeleteFolder = action(menuOwner, "mnuDeleteFolder", QStringLiteral("現在のサイトの登録を削除(&D)..."));
    // Both stay off until there is something to act on: registering needs an open folder, deleting
    // needs an entry that stands for a slot.
    mnuRegistFolder->setEnabled(false);
    mnuDeleteFolder->setEnabled(false);
    connect(mnuSiteFolder, &QAction::triggered, this, &SiteManager::GetNewSiteFolder);
    connect(mnuNewFolder, &QAction::triggered, this, &SiteManager::MakeNewSiteFolder);
    connect(mnuRegistFolder, &QAction::triggered, this, &SiteManager::mnuRegistFolder_Click);
    connect(mnuDeleteFolder, &QAction::triggered, this, &SiteManager::mnuDeleteFolder_Click);

    mnuTvwFile = new QMenu(tvwFile);
    mnuTvwFile->setObjectName(QStringLiteral("mnuTvwFile"));
    mnuTvwNewFolder = action(mnuTvwFile, "mnuNewFolder", QStringLiteral("新規フォルダ(&F)..."));
    mnuFileCopy = action(mnuTvwFile, "mnuFileCopy", QStringLiteral("コピー(&C)"));
    mnuFilePaste = action(mnuTvwFile, "mnuFilePaste", QStringLiteral("貼り付け(&P)"));
    mnuRename = action(mnuTvwFile, "mnuRename", QStringLiteral("名前の変更(&M)"));
    mnuDelete = action(mnuTvwFile, "mnuDelete", QStringLiteral("削除(&D)"));
    mnuFileSort = action(mnuTvwFile, "mnuFileSort", QStringLiteral("ソート(&S)"));
    mnuFileRenew = action(mnuTvwFile, "mnuFileRenew", QStringLiteral("更新(&N)"));
    mnuTvwFile->addAction(mnuTvwNewFolder);
    mnuTvwFile->addSeparator();
    mnuTvwFile->addActions({mnuFileCopy, mnuFilePaste, mnuRename, mnuDelete});
    mnuTvwFile->addSeparator();
    mnuTvwFile->addActions({mnuFileSort, mnuFileRenew});
    connect(mnuTvwNewFolder, &QAction::triggered, this, &SiteManager::mnuNewFolder_Click);
    connect(mnuFileCopy, &QAction::triggered, this, &SiteManager::mnuFileCopy_Click);
    connect(mnuFilePaste, &QAction::triggered, this, &SiteManager::mnuFilePaste_Click);
    connect(mnuRename, &QAction::triggered, this, &SiteManager::mnuRename_Click);
    connect(mnuDelete, &QAction::triggered, this, &SiteManager::mnuDelete_Click);
    connect(mnuFileSort, &QAction::triggered, this, &SiteManager::mnuFileSort_Click);
    connect(mnuFileRenew, &QAction::triggered, this, &SiteManager::mnuFileRenew_Click);

}

SiteManager::~SiteManager()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    // The preview is a child of the main window and not of this object, so it would stay open
    // without this.
    ClosePicPreview();
}

void SiteManager::trap(const char *place, const std::function<void()> &body)
{
    // A return inside a body leaves just the lambda, so anything placed after a trap() call would
    // still run.
    Trapped(place, body);
}

bool SiteManager::runSavePrompt()
{
    // True means the caller may go on and replace the document; any result other than 0 means it
    // must stop and change nothing.
    return m_svc->ConfirmSaveChanges() == 0;
}

void SiteManager::setPanel3(const QString &text)
{
    if (mdlCSS::StatusBar1)
        mdlCSS::StatusBar1->setPanelText(3, text);
}

void SiteManager::NoteSiteComboText()
{
    // This text is how cmbLocalSite_Click finds its way back when the save prompt is refused, so
    // it must be taken while the entry of the open site is still shown.
    SiteComboText = cmbLocalSite->currentText();
}

void SiteManager::dropSlot(int slot)
{
    // Closes the gap: A, B, C without slot 1 becomes A, C and an empty slot. slot must lie in 0 to
    // SiteSlots - 1, as it is not checked. The combo entry has to be removed separately by the
    // caller.
    for (int j = slot; j < SiteSlots - 1; ++j) {
        SiteNames[size_t(j)] = SiteNames[size_t(j + 1)];
        SiteFolders[size_t(j)] = SiteFolders[size_t(j + 1)];
    }
    SiteNames[SiteSlots - 1].clear();
    SiteFolders[SiteSlots - 1].clear();
}

int SiteManager::usedSlots() const
{
    // Counts from the front and stops at the first slot that lacks a name or a folder, so a table
    // with A, empty, C counts as 1. dropSlot avoids such gaps.
    int k = 0;
    while (k < SiteSlots && !SiteNames[size_t(k)].isEmpty() && !SiteFolders[size_t(k)].isEmpty())
        ++k;
    return k;
}

void SiteManager::fillList()
{
    // Clearing and refilling changes the current index several times; with signals blocked nobody
    // mistakes that for a choice.
    const QSignalBlocker block(cmbLocalSite);
    cmbLocalSite->clear();
    cmbLocalSite->addItem(kNotRegistered);
    const int k = usedSlots();
    for (int i = 0; i < k; ++i)
        cmbLocalSite->addItem(SiteNames[size_t(i)]);
    // The entry for the last used site went with clear(); Set1stLScmb adds it back where it is
    // wanted.
    m_hasLastSiteEntry = false;
}

void SiteManager::setDeleteEnabledForEntry(int index)
{
    // Entry 0 and entries past the used slots have no registration to delete.
    mnuDeleteFolder->setEnabled(index >= 1 && index <= usedSlots()
                                && cmbLocalSite->itemText(index) != kLastSite);
}

// ---------------------------------------------------------------- site list

void SiteManager::SelectSiteEntry(int index)
{
    {
        // The index changes silently and the handler is then called directly, so a selection made
        // by code runs the same steps as a click, exactly once.
        const QSignalBlocker block(cmbLocalSite);
        cmbLocalSite->setCurrentIndex(index);
    }
    cmbLocalSite_Click();
}

void SiteManager::cmbLocalSite_Click()
{
    trap("Main.cmbLocalSite", [this] {
        const int index = cmbLocalSite->currentIndex();
        // Asked before SiteComboIndex or LocalSiteFolder changes, so a refusal needs nothing
        // undone but the entry shown.
        if (!runSavePrompt()) {
            // The open site stays: the list goes back to it, the index too.
            int back = cmbLocalSite->findText(SiteComboText, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (back < 0)
                back = 0;
            const QSignalBlocker block(cmbLocalSite);
            cmbLocalSite->setCurrentIndex(back);
            setDeleteEnabledForEntry(back);
            return;
        }
        // dropVanishedSite uses this index to find the registration, so it must be stored before
        // SetFileView runs.
        SiteComboIndex = index;
        const QString t = cmbLocalSite->currentText();
        // Choosing "not registered" does not close the site: the folder and the tree stay as they
        // are.
        if (t == kNotRegistered || t.isEmpty()) {
            mnuDeleteFolder->setEnabled(false);
            return;
        }
        mnuDeleteFolder->setEnabled(t != kLastSite);
        // While the form loads, just the index and the delete command are updated; no site is
        // opened.
        if (FormLoading)
            return;
        // The entry for the last used site fails this test and keeps the folder that is already
        // set.
        if (t != kLastSite && index >= 1 && index <= SiteSlots)
            mdlCSS::LocalSiteFolder = SiteFolders[size_t(index - 1)];
        // Set before SetFileView, which returns at once when the site view is off, and which may
        // replace this text if the folder is gone.
        setPanel3(QStringLiteral("ローカルサイト: ") + mdlCSS::LocalSiteFolder);
        SetFileView();
        m_svc->SetDefaultHtml();
        SiteOpen = -1;
        m_svc->SelectSourceTab();
        m_svc->DelTempFiles();
    });
}

void SiteManager::Set1stLScmb()
{
    trap("Main.Set1stLScmb", [this] {
        fillList();
        if (!mdlCSS::LocalSiteFolder.isEmpty()) {
            const QSignalBlocker block(cmbLocalSite);
            cmbLocalSite->addItem(kLastSite);
            m_hasLastSiteEntry = true;
        }
        // Entry 0 opens nothing, so the last folder stays remembered in LocalSiteFolder while the
        // tree shows the placeholder. The site opens when its entry is picked.
        SelectSiteEntry(0);
        showPlaceholder();
    });
}

void SiteManager::SetLScmb()
{
    trap("Main.SetLScmb", [this] {
        fillList();
        int entry = 0;
        if (!mdlCSS::LocalSiteFolder.isEmpty()) {
            const int k = usedSlots();
            // The first slot with exactly this folder wins, trailing slash included. With no match
            // the entry stays 0, "not registered". A match is selected like a click, so the site
            // is opened through its entry.
            for (int i = 0; i < k && entry == 0; ++i)
                if (SiteFolders[size_t(i)] == mdlCSS::LocalSiteFolder)
                    entry = i + 1;
        }
        SelectSiteEntry(entry);
    });
}

void SiteManager::mnuRegistFolder_Click()
{
    trap("Main.mnuRegistFolder", [this] {
        if (mdlCSS::LocalSiteFolder.isEmpty())
            return;
        {
            dlgNewLS dlg(m_main);
            platform::RunModal(&dlg);
        }
        if (mdlCSS::NewSiteName.isEmpty())
            return;
        if (usedSlots() >= SiteSlots) {
            MsgBox(QStringLiteral("サイトの登録数の上限(20)を超えています.\r\nいずれかのサイトの登録を削除して下さい."),
                   vbInformation, QStringLiteral("ローカルサイトの登録"));
            return;
        }
        int slot = 0;
        // Looks for a slot with both fields empty, so a half-filled one is passed over and not
        // overwritten.
        while (slot < SiteSlots
               && !(SiteNames[size_t(slot)].isEmpty() && SiteFolders[size_t(slot)].isEmpty()))
            ++slot;
        if (slot >= SiteSlots)
            return;
        SiteNames[size_t(slot)] = mdlCSS::NewSiteName;
        SiteFolders[size_t(slot)] = mdlCSS::LocalSiteFolder;
        // The entry for the last used site must stay at the end. With three sites plus that entry,
        // count is 5 and last is 4; slot 3 gives entry 4, so the new name goes in front of it.
        // qMin covers a slot found behind a gap.
        const int last = cmbLocalSite->count() - (m_hasLastSiteEntry ? 1 : 0);
        const int entry = qMin(slot + 1, last);
        {
            const QSignalBlocker block(cmbLocalSite);
            cmbLocalSite->insertItem(entry, mdlCSS::NewSiteName);
        }
        SelectSiteEntry(entry);
    });
}

void SiteManager::mnuDeleteFolder_Click()
{
    trap("Main.mnuDelFolder", [this] {
        const int i = cmbLocalSite->currentIndex();
        // Only an entry that stands for a used slot can be removed.
        if (i < 1 || i > usedSlots() || cmbLocalSite->itemText(i) != SiteNames[size_t(i - 1)])
            return;
        // "No" is the default button, so a stray Enter keeps the registration. The folder on disk
        // is not touched either way.
        if (MsgBox(QStringLiteral("現在のローカルサイト ") + cmbLocalSite->currentText()
                       + QStringLiteral(" の登録を削除しますか?"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("サイトの登録削除"))
            != vbYes)
            return;
        {
            const QSignalBlocker block(cmbLocalSite);
            cmbLocalSite->removeItem(i);
        }
        // Entry and slot go together, so the entries behind them still match their slots.
        dropSlot(i - 1);
        SelectSiteEntry(0);
    });
}

void SiteManager::GetNewSiteFolder()
{
    trap("Main.GetNewSiteFolder", [this] {
        // The document is replaced, so it is offered for saving even when
        // no site is open yet.
        if (!runSavePrompt())
            return;
        QString p = platform::BrowseForFolder(nullptr, QStringLiteral("ローカルサイトを指定して下さい"),
                                              QString());
        if (!p.isEmpty()) {
            // cleanPath removes a trailing slash from everything except the root, so the test
            // below works and exactly one slash can be added afterwards. Key and path building
            // rely on that slash.
            p = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(p)).absoluteFilePath());
            if (p == QLatin1String("/")) {
                MsgBox(QStringLiteral("ドライブのルートは指定できません."), vbInformation,
                       QStringLiteral("ローカルサイトの指定"));
            } else if (!IniFile::canHold(p)) {
                MsgBox(QStringLiteral("名前に改行を含むフォルダはローカルサイトに指定できません."),
                       vbInformation, QStringLiteral("ローカルサイトの指定"));
            } else {
                mdlCSS::LocalSiteFolder = p + u'/';
                SetFileView();
                m_svc->SetDefaultHtml();
                // Runs after the folder is set, since it looks that folder up among the registered
                // ones.
                SetLScmb();
                // SetFileView clears the folder when it turns out to be missing, so it is tested
                // again before the site counts as open.
                if (!mdlCSS::LocalSiteFolder.isEmpty()) {
                    setPanel3(QStringLiteral("ローカルサイト: ") + mdlCSS::LocalSiteFolder);
                    SiteOpen = -1;
                }
            }
        }
        if (!mdlCSS::LocalSiteFolder.isEmpty())
            mnuRegistFolder->setEnabled(true);
    });
}

void SiteManager::MakeNewSiteFolder()
{
    trap("Main.MakeNewSiteFolder", [this] {
        mdlCSS::NewFolderName.clear();
        if (!mdlCSS::LocalSiteFolder.isEmpty() && !runSavePrompt())
            return;
        QString parent = platform::BrowseForFolder(
            nullptr, QStringLiteral("新規に作成するフォルダの親フォルダを指定して下さい"), QString());
        if (!parent.isEmpty()) {
            parent = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(parent)).absoluteFilePath());
            if (!IniFile::canHold(parent)) {
                MsgBox(QStringLiteral("名前に改行を含むフォルダの中には作成できません."), vbInformation,
                       QStringLiteral("新規ローカルサイト作成"));
                return;
            }
            // Must come before the dialog is constructed, because mode 0 would fill the label
            // itself. The label is then set before the dialog runs; its OK check uses it as the
            // limit for the new name.
            mdlCSS::NewFolderMode = 1;
            {
                dlgNewFolder dlg(QString(), m_main);
                dlg.lblSitePath->setText(parent);
                platform::RunModal(&dlg);
            }
            if (mdlCSS::NewFolderName.isEmpty())
                return;
            // A parent of "/" already ends with a slash, other cleaned paths do not.
            const QString folder = parent + (parent.endsWith(u'/') ? QString() : QStringLiteral("/"))
                                   + mdlCSS::NewFolderName;
            const QFileInfo fi(folder);
            // mkdir stands last in the test, so it is tried only if the name is free. The link
            // test catches a broken link, for which exists() is false.
            if (fi.exists() || fi.isSymLink() || !QDir().mkdir(folder)) {
                MsgBox(QStringLiteral("フォルダを作成できませんでした.\r\n同名のフォルダが既に存在していないか確認して下さい."),
                       vbCritical, QStringLiteral("新規ローカルサイト作成"));
                return;
            }
            mdlCSS::LocalSiteFolder = folder + u'/';
            SetFileView();
            setPanel3(QStringLiteral("ローカルサイト: ") + mdlCSS::LocalSiteFolder);
            SiteOpen = -1;
            mdlCSS::CurrentFilePath.clear();
            SetLScmb();
        }
        if (!mdlCSS::LocalSiteFolder.isEmpty())
            mnuRegistFolder->setEnabled(true);
    });
}

// ---------------------------------------------------------------- site tree

QString SiteManager::NodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

int SiteManager::NodeImage(const QTreeWidgetItem *node)
{
    // A missing node yields 0, which commands treat as nothing to act on, so they need no separate
    // null test for the image.
    return node ? node->data(0, kImageRole).toInt() : 0;
}

QTreeWidgetItem *SiteManager::FindNode(const QString &key) const
{
    // Walks the whole tree, so each lookup costs time in proportion to its nodes; RefreshFileView
    // builds a hash for its many lookups instead.
    for (QTreeWidgetItemIterator it(tvwFile); *it; ++it)
        if (NodeKey(*it) == key)
            return *it;
    return nullptr;
}

QString SiteManager::NodeSitePath(const QTreeWidgetItem *node) const
{
    const QString key = NodeKey(node);
    // An empty result means the node has no place on disk. The root returns the site folder with
    // its trailing slash, while other nodes, folders included, return a path without one.
    if (key.isEmpty() || key == kPlaceholderKey)
        return QString();
    if (key == kRootKey)
        return mdlCSS::LocalSiteFolder;
    return mdlCSS::LocalSiteFolder + relativeOfKey(key);
}

void SiteManager::setNodeImage(QTreeWidgetItem *node, int image)
{
    // The number and the icon are set together, because the commands read the number and the user
    // sees the icon.
    node->setData(0, kImageRole, image);
    node->setIcon(0, nodeIcon(image));
}

void SiteManager::showPlaceholder()
{
    // Deletes the nodes that were there, so pointers to them are dead after this call. A click on
    // the placeholder opens the folder chooser.
    tvwFile->clear();
    auto *node = new SiteNode;
    node->setText(0, QStringLiteral("ローカルサイトの指定"));
    node->setData(0, kKeyRole, kPlaceholderKey);
    setNodeImage(node, 8);
    tvwFile->addTopLevelItem(node);
}

void SiteManager::dropVanishedSite()
{
    // A copy, because LocalSiteFolder is cleared further down while the folder's name is still
    // needed for the message and the comparison.
    const QString folder = mdlCSS::LocalSiteFolder;
    // The splash goes first, so that it cannot cover the message.
    if (mdlCSS::CloseSplash)
        mdlCSS::CloseSplash();
    MsgBox(QStringLiteral("指定のサイト:\r\n") + folder + QStringLiteral("\r\nは見つかりませんでした."),
           vbInformation, QStringLiteral("サイトのチェック"));
    // The registration goes only when the picked entry really names this folder.
    const int idx = SiteComboIndex;
    if (idx >= 1 && idx <= usedSlots() && SiteFolders[size_t(idx - 1)] == folder) {
        {
            const QSignalBlocker block(cmbLocalSite);
            if (idx < cmbLocalSite->count())
                cmbLocalSite->removeItem(idx);
        }
        dropSlot(idx - 1);
    }
    // Cleared before the placeholder is shown, so later refreshes see that no site is open.
    mdlCSS::LocalSiteFolder.clear();
    {
        const QSignalBlocker block(cmbLocalSite);
        cmbLocalSite->setCurrentIndex(0);
    }
    SiteComboIndex = 0;
    mnuDeleteFolder->setEnabled(false);
    showPlaceholder();
    setPanel3(QStringLiteral("ローカルサイトを指定して下さい."));
    if (m_main && !m_main->isVisible())
        m_main->show();
}

void SiteManager::SetFileView()
{
    // With the site view off the tree is neither read nor changed, and a vanished folder goes
    // unnoticed.
    if (mdlCSS::ShowSiteView == 0)
        return;
    // A copy, so the whole build works on one folder even if LocalSiteFolder changes while events
    // are handled.
    const QString site = mdlCSS::LocalSiteFolder;
    if (site.isEmpty()) {
        // A placeholder already in the tree stays, and so does the text of the status panel.
        if (FindNode(kPlaceholderKey))
            return;
        showPlaceholder();
        setPanel3(QStringLiteral("ローカルサイトを指定して下さい."));
        return;
    }
    if (!QFileInfo(site).isDir()) {
        dropVanishedSite();
        return;
    }

    // Declared outside the try block so the handler can still reach a tree that was only partly
    // built.
    SiteNode *root = nullptr;
    try {
        BusyState busy(m_main);
        setPanel3(QStringLiteral("サイトのファイルリストを取得中.　しばらくお待ち下さい"));
        tvwFile->clear();
        root = new SiteNode;
        root->setText(0, QFileInfo(QDir::cleanPath(site)).fileName());
        root->setData(0, kKeyRole, kRootKey);
        setNodeImage(root, 9);

        QStringList entries;
        CollectFiles(entries, site, true);

        // The nodes are built off the view and added in one step; the view
        // would otherwise redraw for each of them.
        QHash<QString, QTreeWidgetItem *> folders;
        const qsizetype base = site.size();
        for (const QString &entry : std::as_const(entries)) {
            // Lets windows repaint during a long build. BusyState has disabled the main window, so
            // its widgets take no clicks or keys meanwhile.
            DoEvents();
            if (!entry.startsWith(site))
                continue;
            // For the site "/s/" the entry "/s/img/a.png" gives rel "img/a.png", text "a.png" and
            // the parent "img/", and its key becomes "img/a.pngX". The entry "/s/img/" has no
            // slash left in path, so it hangs on the root.
            const QString rel = entry.mid(base);
            const bool isFolder = rel.endsWith(u'/');
            const QString path = isFolder ? rel.chopped(1) : rel;
            const qsizetype slash = path.lastIndexOf(u'/');
            const QString text = path.mid(slash + 1);
            if (!isFolder && isTempFileName(text))
                continue;
            QTreeWidgetItem *parent = root;
            if (slash >= 0) {
                // Works because a folder is listed before its contents; an entry whose folder has
                // no node is skipped.
                parent = folders.value(path.left(slash + 1));
                if (!parent)
                    continue;
            }
            auto *node = new SiteNode(parent);
            node->setText(0, text);
            node->setData(0, kKeyRole, rel + u'X');
            setNodeImage(node, isFolder ? 1 : FileTypeIcon(text));
            if (isFolder)
                folders.insert(rel, node);
        }
        tvwFile->addTopLevelItem(root);
        root->setExpanded(true);
        tvwFile->setCurrentItem(root);
        setPanel3(QStringLiteral("ローカルサイト: ") + site);
    } catch (...) {
        // A root not yet in the tree has no owner. Adding it shows what was collected so far and
        // hands it over to the tree.
        if (root && !root->treeWidget())
            tvwFile->addTopLevelItem(root);
        if (mdlCSS::CloseSplash)
            mdlCSS::CloseSplash();
        return;
    }
    // BusyState ended with the try block, so the main window is enabled again by now.
    if (m_main && m_main->isVisible())
        m_main->raise();
}

void SiteManager::RefreshFileView()
{
    // SetFileView handles events while it builds, so a second refresh could start inside the
    // first; the flag stops that.
    if (m_refreshing || mdlCSS::ShowSiteView == 0 || mdlCSS::LocalSiteFolder.isEmpty())
        return;
    // Only a site tree that is shown: the placeholder waits for the author.
    if (NodeKey(tvwFile->topLevelItem(0)) != kRootKey)
        return;
    const QString site = mdlCSS::LocalSiteFolder;
    QSet<QString> shown;
    QSet<QString> expanded;
    for (QTreeWidgetItemIterator it(tvwFile); *it; ++it) {
        const QString key = NodeKey(*it);
        shown.insert(key);
        if ((*it)->isExpanded())
            expanded.insert(key);
    }
    // If the same keys are on disk and in the tree, nothing is rebuilt, which also keeps an order
    // made by the sort command.
    if (QFileInfo(site).isDir() && listedKeys(site) == shown)
        return;

    const QTreeWidgetItem *current = tvwFile->currentItem();
    // Taken as values now, because the rebuild deletes the node that current points to.
    QString key = NodeKey(current);
    const bool selected = current && current->isSelected();
    const int scrolled = tvwFile->verticalScrollBar()->value();
    // Disabling the main window takes the focus away from its widgets. QPointer turns null if the
    // widget is deleted in the meantime.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    m_refreshing = true;
    SetFileView();
    m_refreshing = false;
    // A rebuild that found the folder gone leaves the placeholder, and then there is no position
    // to restore.
    if (NodeKey(tvwFile->topLevelItem(0)) == kRootKey) {
        QHash<QString, QTreeWidgetItem *> nodes;
        for (QTreeWidgetItemIterator it(tvwFile); *it; ++it)
            nodes.insert(NodeKey(*it), *it);
        // Folders that no longer exist are simply not found. Expanding a node also brings back its
        // open-folder icon through tvwFile_Expand.
        for (const QString &open : std::as_const(expanded))
            if (QTreeWidgetItem *node = nodes.value(open))
                node->setExpanded(true);
        // The selected node, or the nearest folder above it that is left.
        QTreeWidgetItem *node = nodes.value(key);
        // If "img/icons/a.pngX" is gone, this tries "img/icons/X", then "img/X", then the root,
        // which ends the loop.
        while (!node && !key.isEmpty() && key != kRootKey) {
            key = parentKey(key);
            node = nodes.value(key);
        }
        if (node)
            tvwFile->setCurrentItem(node);
        // Making a node current also selects it, so the selection is removed again if there was
        // none before.
        if (!selected)
            tvwFile->clearSelection();
        // Comes after the expanding, since the scroll range depends on the rows that are visible.
        tvwFile->verticalScrollBar()->setValue(scrolled);
    }
    if (focused && focused->isEnabled() && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
}

void SiteManager::RefreshWhenIdle()
{
    // Several requests in a row lead to one queued check. The flag is cleared when the check
    // starts, so later requests are queued anew.
    if (m_refreshPosted)
        return;
    m_refreshPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshPosted = false;
            // Never in the middle of a command: its nodes would go.
            const bool idle = !QApplication::activeModalWidget() && !QApplication::activePopupWidget()
                              && !BusyScope::active() && !InsideDoEvents()
                              && QThread::currentThread()->loopLevel() <= 1 && (!m_main || m_main->isEnabled());
            // A request that meets a busy program is dropped and not repeated; the tree stays as
            // it is until someone asks again.
            if (idle)
                RefreshFileView();
        },
        Qt::QueuedConnection);
}

void SiteManager::tvwFile_NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QString key = NodeKey(node);
    if (key == kPlaceholderKey) {
        GetNewSiteFolder();
        return;
    }
    const int image = NodeImage(node);
    // Folders and unknown nodes react to a click without touching the editor; opening and closing
    // a folder has its own handlers.
    if (key == kRootKey || image == 1 || image == 2 || image == 0)
        return;
    // The path is taken before any service call, so the node is not needed once the file has been
    // opened.
    const QString path = NodeSitePath(node);
    m_svc->SelectSourceTab();
    m_svc->DelTempFiles();
    if (image == 4)
        ShowPicture(path, relativeOfKey(key));
    else
        m_svc->OpenSiteFile(path);
    // A file found missing leaves the tree, with whatever else changed.
    if (!QFileInfo::exists(path))
        RefreshWhenIdle();
}

void SiteManager::tvwFile_Expand(QTreeWidgetItem *node)
{
    // Only folders with children switch between image 1 and 2; the root keeps 9, by which the
    // commands recognise it.
    if (node && node->childCount() > 0 && NodeImage(node) != 9)
        setNodeImage(node, 2);
}

void SiteManager::tvwFile_Collapse(QTreeWidgetItem *node)
{
    if (node && node->childCount() > 0 && NodeImage(node) != 9)
        setNodeImage(node, 1);
}

void SiteManager::PrepareFileMenu()
{
    const QTreeWidgetItem *node = tvwFile->currentItem();
    const int image = NodeImage(node);
    const bool root = image == 9;
    const bool folder = image == 1 || image == 2;
    const bool placeholder = image == 8 || !node;
    // A file is whatever is left after the other kinds, so it need not match a known file image.
    const bool file = !root && !folder && !placeholder;
    // Checked each time the menu opens, because the remembered file may have been moved or deleted
    // since it was copied.
    const bool canPaste = !mdlCSS::FileClipboard.isEmpty() && QFileInfo(mdlCSS::FileClipboard).isFile();
    mnuTvwNewFolder->setEnabled(root || folder);
    mnuFileCopy->setEnabled(file);
    mnuFilePaste->setEnabled((root || folder) && canPaste);
    mnuRename->setEnabled(folder || file);
    mnuDelete->setEnabled(folder || file);
    mnuFileSort->setEnabled(!placeholder);
    mnuFileRenew->setEnabled(!placeholder);
}

void SiteManager::tvwFile_MouseDown(Qt::MouseButton button, const QPoint &globalPos)
{
    if (button != Qt::RightButton)
        return;
    trap("Main.tvwFileMouseDown", [&] {
        // With no site open there is just the placeholder, and no menu appears for it.
        if (mdlCSS::LocalSiteFolder.isEmpty() || !tvwFile->currentItem())
            return;
        PrepareFileMenu();
        // popup() returns at once; the chosen command arrives later as a signal and works on the
        // node that is current then.
        mnuTvwFile->popup(globalPos);
    });
}

bool SiteManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_viewport) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton) {
            // The row under the pointer becomes the selected node first, so
            // the menu acts on the row the author sees highlighted; a click
            // beside the rows keeps the selection.
            if (QTreeWidgetItem *hit = tvwFile->itemAt(me->position().toPoint()))
                tvwFile->setCurrentItem(hit);
            tvwFile_MouseDown(Qt::RightButton, me->globalPosition().toPoint());
            // Consumes the press, so the tree does not handle the same click a second time. Other
            // events go on to the tree.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kv

/*
 * Drives a SiteManager through its combo box, tree and menu handlers against real files in a
 * temporary folder, then checks the tree, the disk, the combo box and the messages shown. A
 * typical test has makeSite write the files, openSite put the folder in mdlCSS::LocalSiteFolder
 * and fill the tree, and select set the current node that the menu handlers work on. Message boxes
 * and dialogs are answered by script objects, which have to be in place before the handler that
 * opens them is called. Calls from the manager to the rest of the program end in fake services
 * that count or record them. Much of the state lives in mdlCSS globals shared by the whole
 * process, so init resets it before each test and cleanup detaches the pointers into the test
 * object.
 */
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "mainwindow/sitedialogs.h"
#include "core/files/sitefiles.h"
#include "mainwindow/sites.h"
#include "fakeservices.h"
#include "programhome.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

using kv::SiteManager;
using kvtest::childTexts;
using kvtest::typeAndOk;

namespace {

// Every node in tree order as "key|text|image|parent key".
QStringList nodeRows(QTreeWidget *tree)
{
    // One string per node lets a single QStringList comparison cover order, keys, texts, icons and
    // nesting. The iterator goes depth first, a parent before its children. A top-level node has
    // no parent, so NodeKey is handed null there and the row is expected to end in an empty field,
    // as in "rt|name|9|".
    QStringList rows;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        rows << SiteManager::NodeKey(*it) + u'|' + (*it)->text(0) + u'|'
                    + QString::number(SiteManager::NodeImage(*it)) + u'|'
                    + SiteManager::NodeKey((*it)->parent());
    return rows;
}

} // namespace

// Qt Test runs the private slots in declaration order, with init and cleanup around each test and
// around each row of a data-driven one. One object serves the whole run, so whatever a test leaves
// in the fields is still there until init clears it.
class tst_Sites : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fileTypeIcon_data();
    void fileTypeIcon();
    void pathDepth_data();
    void pathDepth();

    void treeShowsSiteInOrder();
    void hiddenSiteViewAndPlaceholder();
    void vanishedSite_data();
    void vanishedSite();
    void expandAndCollapseImages();

    void firstFillAndLastUsedSite();
    void cancelledSwitchKeepsSite_data();
    void cancelledSwitchKeepsSite();
    void registerSite_data();
    void registerSite();
    void siteNameRefusesSlashes();
    void removeRegistration();
    void chooseFolder();
    void newSiteFolder();

    void popupMenuEnabling_data();
    void popupMenuEnabling();
    void deleteToTrash_data();
    void deleteToTrash();
    void copyAndPaste();
    void copyHelpers();
    void renameResults_data();
    void renameResults();
    void renameRefusedNames_data();
    void renameRefusedNames();
    void newFolderResults_data();
    void newFolderResults();
    void sortAndRefresh();
    void picturePreview();

private:
    // With no argument this gives the site folder with a trailing slash, which is the form
    // LocalSiteFolder and SiteFolders are compared in. A bare m_dir->path() has no slash and would
    // not match them.
    QString site(const QString &rel = QString()) const { return m_dir->path() + u'/' + rel; }
    void makeSite();
    void openSite();
    // Returns null and leaves the current node alone when no node has the key.
    QTreeWidgetItem *select(const QString &key);

    // Per-user folders of each test's own; the trash goes with them.
    std::unique_ptr<kvtest::ProgramHome> m_home;
    // Lies inside m_home's data folder, so it has to be removed before m_home.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<kvtest::FakeServices> m_services;
    std::unique_ptr<QWidget> m_main;
    // Not owned through this pointer: the manager is built on m_main, and cleanup only clears the
    // pointer once m_main is gone.
    SiteManager *m_sites = nullptr;
    StatusPanels m_status;
    kv::PlainEditBuffer m_buffer;
    // Answers for the save prompt, taken from the front. An empty list answers 0, which lets the
    // action go ahead. 2 stands for cancel, and 1 also keeps the site when switching.
    QList<int> m_confirmAnswers;
    int m_confirmCalls = 0;
    int m_defaultHtml = 0;
    QStringList m_opened;
    QStringList m_loaded;
};

void tst_Sites::init()
{
    // The reset comes first because the assignments below it put the test's own values into the
    // same shared state.
    kvtest::resetSharedState();
    // -1 lets SetFileView fill the tree; with 0 it stays empty, as hiddenSiteViewAndPlaceholder
    // shows.
    mdlCSS::ShowSiteView = -1;
    mdlCSS::StatusBar1 = &m_status;
    mdlCSS::rtxDesign = &m_buffer;
    m_status = StatusPanels();
    // The home has to exist before the site folder, which is created inside it, and before the
    // manager is built.
    m_home = std::make_unique<kvtest::ProgramHome>();
    QVERIFY(m_home->isValid());
    QVERIFY(QDir().mkpath(m_home->path(QStringLiteral("data"))));
    // Beside the trash, so moving to the trash stays on one disk.
    m_dir = std::make_unique<QTemporaryDir>(m_home->path(QStringLiteral("data/site-XXXXXX")));
    QVERIFY(m_dir->isValid());
    m_main = std::make_unique<QWidget>();
    m_sites = new SiteManager(m_main.get());
    // Assigning the result of make_unique builds the new object before the old one is destroyed.
    // Resetting first keeps two FakeServices from being alive at once.
    m_services.reset();
    m_services = std::make_unique<kvtest::FakeServices>();
    m_sites->setServices(*m_services);
    m_confirmAnswers.clear();
    m_confirmCalls = 0;
    m_defaultHtml = 0;
    m_opened.clear();
    m_loaded.clear();
    // Handlers are hooked up after setServices, and tests replace or add some later still, so a
    // handler takes effect whenever it is set before the action under test.
    m_services->on.ConfirmSaveChanges = [this] {
        ++m_confirmCalls;
        return m_confirmAnswers.isEmpty() ? 0 : m_confirmAnswers.takeFirst();
    };
    m_services->on.SetDefaultHtml = [this] { ++m_defaultHtml; };
    m_services->on.OpenSiteFile = [this](const QString &p) { m_opened << p; };
    m_services->on.LoadRenamedFile = [this](const QString &p) { m_loaded << p; };
}

void tst_Sites::cleanup()
{
    // The widgets go first, while the services, the status panel and the folders they may use
    // still exist. The site folder goes before the home that contains it. The globals are cleared
    // so that they don't point to members between tests.
    m_main.reset();
    m_sites = nullptr;
    m_services.reset();
    m_dir.reset();
    m_home.reset();
    mdlCSS::StatusBar1 = nullptr;
    mdlCSS::rtxDesign = nullptr;
}

void tst_Sites::makeSite()
{
    // The names cover the cases of the tree fill. ".hidden", ".git" and the two kvnNtemp.html
    // files must not be listed, "2006" has no extension, and "x.JPG" and "B.html" test letter
    // case. No folder is made here, so writeFile has to create img, 2005/sub and .git itself. Each
    // file holds just "x", which also makes the pictures invalid.
    const QStringList files = {"B.html", "a.css", "README", "x.JPG", "2006", "kvn1temp.html",
                               ".hidden", "img/a.png", "img/kvn0temp.html", "2005/z.js",
                               "2005/sub/deep.txt", ".git/config"};
    for (const QString &f : files)
        QVERIFY(kvtest::writeFile(site(f), "x"));
    // A linked folder that leads back into the site.
    QVERIFY(QFile::link(site(), site("link")));
}

void tst_Sites::openSite()
{
    // SetFileView reads the folder from the global, so it has to be set first. Files added to the
    // disk later show up only after another fill.
    mdlCSS::LocalSiteFolder = site();
    m_sites->SetFileView();
}

QTreeWidgetItem *tst_Sites::select(const QString &key)
{
    // Setting the current item is what gives the menu handlers their target. A test that changes
    // the tree has to select again by key, since older node pointers may no longer be valid.
    QTreeWidgetItem *node = m_sites->FindNode(key);
    if (node)
        m_sites->tvwFile->setCurrentItem(node);
    return node;
}

void tst_Sites::fileTypeIcon_data()
{
    // The icon follows from the text after the last dot, whatever its letter case. "a.b.png"
    // therefore counts as png and gives 4. Without a dot the whole name is looked up: "css" gives
    // 5, while "README" matches nothing and gets the fallback 7.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("icon");
    QTest::newRow("html") << "index.html" << 3;
    QTest::newRow("xhtml upper case") << "A.XHTML" << 3;
    QTest::newRow("jpg upper case") << "x.JPG" << 4;
    QTest::newRow("png") << "a.b.png" << 4;
    QTest::newRow("css") << "s.css" << 5;
    QTest::newRow("perl") << "run.pl" << 6;
    QTest::newRow("xml") << "feed.xml" << 6;
    QTest::newRow("no dot") << "README" << 7;
    QTest::newRow("name is an extension") << "css" << 5;
    QTest::newRow("other") << "a.zip" << 7;
}

void tst_Sites::fileTypeIcon()
{
    QFETCH(QString, name);
    QFETCH(int, icon);
    QCOMPARE(kv::FileTypeIcon(name), icon);
}

void tst_Sites::pathDepth_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("depth");
    // Depth counts names, not slashes, so "a/b" and "a/b/" both give 2.
    QTest::newRow("one") << "a" << 1;
    QTest::newRow("two") << "a/b" << 2;
    QTest::newRow("folder") << "a/b/" << 2;
}

void tst_Sites::pathDepth()
{
    QFETCH(QString, path);
    QFETCH(int, depth);
    QCOMPARE(kv::PathDepth(path), depth);
}

void tst_Sites::treeShowsSiteInOrder()
{
    makeSite();
    openSite();
    // QTemporaryDir picks a random name, so the root text has to be read back from the path.
    const QString rootText = QDir(m_dir->path()).dirName();
    // Folders come before files at each level, and both are sorted without regard to case, which
    // puts a.css before B.html. A key is the path relative to the site plus "X", with a slash
    // before the "X" for folders: "2005/sub/X" against "2005/z.jsX". The link appears as a folder
    // without children; following it would lead back into the site and never end.
    const QStringList expected = {
        "rt|" + rootText + "|9|",
        "2005/X|2005|1|rt",
        "2005/sub/X|sub|1|2005/X",
        "2005/sub/deep.txtX|deep.txt|6|2005/sub/X",
        "2005/z.jsX|z.js|6|2005/X",
        "img/X|img|1|rt",
        "img/a.pngX|a.png|4|img/X",
        "link/X|link|1|rt",
        "2006X|2006|7|rt",
        "a.cssX|a.css|5|rt",
        "B.htmlX|B.html|3|rt",
        "READMEX|README|7|rt",
        "x.JPGX|x.JPG|4|rt",
    };
    QCOMPARE(nodeRows(m_sites->tvwFile), expected);
    // The fill leaves the root open and current, so a menu action straight after opening has a
    // valid target.
    QTreeWidgetItem *root = m_sites->FindNode("rt");
    QVERIFY(root->isExpanded());
    QCOMPARE(m_sites->tvwFile->currentItem(), root);
    QCOMPARE(m_status.panelText(3), "ローカルサイト: " + site());
    // NodeSitePath has to undo the key format: the "X" goes and the site folder is put in front.
    QCOMPARE(m_sites->NodeSitePath(m_sites->FindNode("2005/sub/deep.txtX")), site("2005/sub/deep.txt"));
    QVERIFY(m_main->isEnabled());
}

void tst_Sites::hiddenSiteViewAndPlaceholder()
{
    makeSite();
    // With the site view off, a valid site folder must still give no nodes at all, not even the
    // placeholder.
    mdlCSS::ShowSiteView = 0;
    openSite();
    QCOMPARE(m_sites->tvwFile->topLevelItemCount(), 0);

    mdlCSS::ShowSiteView = -1;
    openSite();
    // An empty LocalSiteFolder means no site is chosen. The tree that was filled just before has
    // to give way to the single placeholder node.
    mdlCSS::LocalSiteFolder.clear();
    m_sites->SetFileView();
    QCOMPARE(nodeRows(m_sites->tvwFile), QStringList{"noFolder|ローカルサイトの指定|8|"});
    QCOMPARE(m_status.panelText(3), QStringLiteral("ローカルサイトを指定して下さい."));
    // A second rebuild without a site leaves tree and panel alone.
    m_status.setPanelText(3, "x");
    m_sites->SetFileView();
    QCOMPARE(m_sites->tvwFile->topLevelItemCount(), 1);
    QCOMPARE(m_status.panelText(3), QStringLiteral("x"));

    // A click on the placeholder chooses a folder.
    kvtest::CommonDialogScript dialogs;
    m_sites->tvwFile_NodeClick(m_sites->FindNode("noFolder"));
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().at(0).title, QStringLiteral("ローカルサイトを指定して下さい"));
}

void tst_Sites::vanishedSite_data()
{
    QTest::addColumn<bool>("indexNamesFolder");
    QTest::newRow("picked registered site is dropped") << true;
    QTest::newRow("index of another folder keeps every slot") << false;
}

void tst_Sites::vanishedSite()
{
    // Covers a site folder that no longer exists. Its registration may be dropped only when the
    // slot behind the combo box index really holds that folder; otherwise an unrelated site would
    // be lost.
    QFETCH(bool, indexNamesFolder);
    const QString gone = site("gone/");
    // Four registrations fill slots 0 to 3, and combo box entry n belongs to slot n - 1 because
    // entry 0 is the unregistered one. Entry 2 is therefore slot 1, which holds the missing folder
    // in the first data row and "s1/" in the second.
    for (int i = 0; i < 4; ++i) {
        m_sites->SiteNames[size_t(i)] = QString("s%1").arg(i);
        m_sites->SiteFolders[size_t(i)] = i == 1 && indexNamesFolder ? gone : site(QString("s%1/").arg(i));
    }
    m_sites->SetLScmb();
    kvtest::MsgBoxScript boxes;
    if (indexNamesFolder) {
        m_sites->cmbLocalSite->setCurrentIndex(2);
        m_sites->cmbLocalSite_Click();
    } else {
        // The index is set by hand to 2 while LocalSiteFolder names a folder that is in no slot.
        // This is the mismatch that must leave the registrations untouched.
        m_sites->SiteComboIndex = 2;
        mdlCSS::LocalSiteFolder = gone;
        m_sites->SetFileView();
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, "指定のサイト:\r\n" + gone + "\r\nは見つかりませんでした.");
    QCOMPARE(boxes.last().title, QStringLiteral("サイトのチェック"));
    QCOMPARE(boxes.last().icon(), int(kv::vbInformation));
    QVERIFY(mdlCSS::LocalSiteFolder.isEmpty());
    QCOMPARE(m_sites->cmbLocalSite->currentText(), QStringLiteral("(未登録)"));
    QCOMPARE(nodeRows(m_sites->tvwFile), QStringList{"noFolder|ローカルサイトの指定|8|"});
    QCOMPARE(m_status.panelText(3), QStringLiteral("ローカルサイトを指定して下さい."));
    // Dropping slot 1 moves the later ones up, so s0, s1, s2, s3 becomes s0, s2, s3 and an empty
    // slot. The list has no gaps afterwards, which matters because filling the combo box stops at
    // the first empty name.
    const QStringList names = indexNamesFolder ? QStringList{"s0", "s2", "s3", ""}
                                               : QStringList{"s0", "s1", "s2", "s3"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m_sites->SiteNames[size_t(i)], names[i]);
    // One entry more than the registrations left, for the unregistered entry: 3 + 1 after the
    // drop, 4 + 1 without it.
    QCOMPARE(m_sites->cmbLocalSite->count(), indexNamesFolder ? 4 : 5);
    if (indexNamesFolder)
        QCOMPARE(m_sites->SiteFolders[1], site("s2/"));
    // Slot 19 is the last of the 20. Moving slots up must leave it empty, not filled with
    // something from beyond the end.
    QVERIFY(m_sites->SiteFolders[19].isEmpty());
}

void tst_Sites::expandAndCollapseImages()
{
    makeSite();
    openSite();
    // Icon 1 is a closed folder and 2 an open one. The root keeps its own icon 9 when it is
    // collapsed.
    QTreeWidgetItem *folder = m_sites->FindNode("2005/X");
    folder->setExpanded(true);
    QCOMPARE(SiteManager::NodeImage(folder), 2);
    folder->setExpanded(false);
    QCOMPARE(SiteManager::NodeImage(folder), 1);
    QTreeWidgetItem *root = m_sites->FindNode("rt");
    root->setExpanded(false);
    QCOMPARE(SiteManager::NodeImage(root), 9);
    // A folder without children keeps its closed icon.
    QVERIFY(QDir().mkdir(site("empty")));
    openSite();
    QTreeWidgetItem *empty = m_sites->FindNode("empty/X");
    // The handler is called directly, so the check on a node without children does not depend on
    // the tree view sending an expand signal for it.
    m_sites->tvwFile_Expand(empty);
    QCOMPARE(SiteManager::NodeImage(empty), 1);
}

void tst_Sites::firstFillAndLastUsedSite()
{
    makeSite();
    // Slots 0 and 2 are filled and slot 1 is left empty. The combo box is expected to stop at the
    // gap, so "after a gap" is not offered.
    m_sites->SiteNames[0] = "one";
    m_sites->SiteFolders[0] = site("img/");
    m_sites->SiteNames[2] = "after a gap";
    m_sites->SiteFolders[2] = site("2005/");
    // The folder matches no listed registration, so it is offered through an extra entry at the
    // end of the combo box. It is not opened yet: entry 0 is current and the tree shows the
    // placeholder.
    mdlCSS::LocalSiteFolder = site();
    m_sites->FormLoading = -1;
    m_sites->Set1stLScmb();
    m_sites->FormLoading = 0;
    QCOMPARE(kvtest::itemTexts(m_sites->cmbLocalSite), (QStringList{"(未登録)", "one", "[最後に使用したサイト]"}));
    QCOMPARE(m_sites->cmbLocalSite->currentIndex(), 0);
    QCOMPARE(nodeRows(m_sites->tvwFile), QStringList{"noFolder|ローカルサイトの指定|8|"});
    QVERIFY(!m_sites->mnuDeleteFolder->isEnabled());

    // Entry 2 is the last-used one here. Choosing it opens the folder and starts a default
    // document, but there is no registration behind it, so the menu item that removes one stays
    // disabled.
    m_sites->cmbLocalSite->setCurrentIndex(2);
    m_sites->cmbLocalSite_Click();
    QCOMPARE(mdlCSS::LocalSiteFolder, site());
    QVERIFY(m_sites->FindNode("B.htmlX"));
    QVERIFY(!m_sites->mnuDeleteFolder->isEnabled());
    QCOMPARE(m_sites->SiteOpen, -1);
    QCOMPARE(m_defaultHtml, 1);

    // Entry 1 belongs to slot 0, a real registration, so the remove item becomes available.
    m_sites->cmbLocalSite->setCurrentIndex(1);
    m_sites->cmbLocalSite_Click();
    QCOMPARE(mdlCSS::LocalSiteFolder, site("img/"));
    QVERIFY(m_sites->mnuDeleteFolder->isEnabled());
    QCOMPARE(m_sites->SiteComboIndex, 1);
}

void tst_Sites::cancelledSwitchKeepsSite_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << 2;
    QTest::newRow("saved") << 1;
}

void tst_Sites::cancelledSwitchKeepsSite()
{
    QFETCH(int, answer);
    makeSite();
    // The second folder has to exist; otherwise the switch could fail as a vanished site instead
    // of at the save prompt.
    QVERIFY(QDir().mkpath(site("other")));
    m_sites->SiteNames[0] = "main";
    m_sites->SiteFolders[0] = site();
    m_sites->SiteNames[1] = "other";
    m_sites->SiteFolders[1] = site("other/");
    m_sites->SetLScmb();
    // Brings the first site up and notes the combo box text before the index is moved, so that the
    // handler has a state to go back to.
    m_sites->SelectSiteEntry(1);
    m_sites->NoteSiteComboText();
    // Both 1 and 2 must leave the site as it was. Of the answers used in these tests, only 0 lets
    // a switch happen.
    m_confirmAnswers = {answer};
    // The combo box already shows "other" when the handler runs, so refusing the switch means
    // putting text and index back to "main" and 1, besides leaving the folder and the tree alone.
    m_sites->cmbLocalSite->setCurrentIndex(2);
    m_sites->cmbLocalSite_Click();
    QCOMPARE(mdlCSS::LocalSiteFolder, site());
    QCOMPARE(m_sites->cmbLocalSite->currentText(), QStringLiteral("main"));
    QCOMPARE(m_sites->SiteComboIndex, 1);
    QVERIFY(m_sites->mnuDeleteFolder->isEnabled());
    QVERIFY(m_sites->FindNode("B.htmlX"));
}

void tst_Sites::registerSite_data()
{
    QTest::addColumn<int>("used");
    QTest::addColumn<bool>("lastEntry");
    QTest::addColumn<bool>("registered");
    // The limit is 20 registrations. With 19 used, slots 0 to 18 are taken and the new one goes
    // into slot 19. With 20 used, nothing may change.
    QTest::newRow("19 used registers into slot 19") << 19 << false << true;
    QTest::newRow("19 used with last-used entry") << 19 << true << true;
    QTest::newRow("20 used is refused") << 20 << false << false;
    QTest::newRow("20 used with last-used entry is refused") << 20 << true << false;
}

void tst_Sites::registerSite()
{
    QFETCH(int, used);
    QFETCH(bool, lastEntry);
    QFETCH(bool, registered);
    makeSite();
    for (int i = 0; i < used; ++i) {
        m_sites->SiteNames[size_t(i)] = QString("s%1").arg(i);
        m_sites->SiteFolders[size_t(i)] = site(QString("s%1/").arg(i));
    }
    // The current folder is the site itself, which differs from every "sN/" slot, so it counts as
    // unregistered and can be registered.
    mdlCSS::LocalSiteFolder = site();
    if (lastEntry)
        m_sites->Set1stLScmb();
    else
        m_sites->SetLScmb();
    // With 19 used this is 20 entries, or 21 with the last-used one. The new site takes index 20
    // in both cases, so the last-used entry has to move from 20 to 21 and stay at the end.
    const int before = m_sites->cmbLocalSite->count();
    kvtest::MsgBoxScript boxes;
    kvtest::ModalScript modal([](QDialog *d) { return typeAndOk(d, "txtNewLS", "新サイト"); });
    m_sites->mnuRegistFolder_Click();
    // The name dialog appears in all rows, so the limit is checked after the name has been
    // entered.
    QCOMPARE(modal.count(), 1);
    if (registered) {
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(m_sites->SiteNames[19], QStringLiteral("新サイト"));
        QCOMPARE(m_sites->SiteFolders[19], site());
        QCOMPARE(m_sites->cmbLocalSite->itemText(20), QStringLiteral("新サイト"));
        QCOMPARE(m_sites->cmbLocalSite->currentIndex(), 20);
        QCOMPARE(m_sites->cmbLocalSite->count(), before + 1);
        QVERIFY(m_sites->FindNode("B.htmlX"));
        QCOMPARE(m_sites->SiteComboIndex, 20);
    } else {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("サイトの登録数の上限(20)を超えています.\r\nいずれかのサイトの登録を削除して下さい."));
        QCOMPARE(boxes.last().title, QStringLiteral("ローカルサイトの登録"));
        QCOMPARE(m_sites->SiteNames[19], QStringLiteral("s19"));
        QCOMPARE(m_sites->cmbLocalSite->count(), before);
    }
    if (lastEntry)
        QCOMPARE(m_sites->cmbLocalSite->itemText(m_sites->cmbLocalSite->count() - 1),
                 QStringLiteral("[最後に使用したサイト]"));
}

void tst_Sites::siteNameRefusesSlashes()
{
    mdlCSS::LocalSiteFolder = site();
    kvtest::MsgBoxScript boxes;
    bool okWasDisabled = false;
    int maxLength = 0;
    // Both names are tried while the dialog is running, and the findings go out through references
    // to be checked after it closes. A refused name has to leave the dialog open. Rejected is
    // returned only if it stayed open both times; Accepted would let the registration go on and
    // show up in the checks below.
    kvtest::ModalScript modal([&](QDialog *d) {
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("OKButton"));
        okWasDisabled = !ok->isEnabled();
        maxLength = d->findChild<QLineEdit *>(QStringLiteral("txtNewLS"))->maxLength();
        typeAndOk(d, "txtNewLS", "a/b");
        const bool open1 = d->isVisible();
        typeAndOk(d, "txtNewLS", "a\\b");
        return open1 && d->isVisible() ? int(QDialog::Rejected) : int(QDialog::Accepted);
    });
    m_sites->mnuRegistFolder_Click();
    QVERIFY(okWasDisabled);
    QCOMPARE(maxLength, 20);
    // One box for each refused name.
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().text, QStringLiteral("サイト名に「スラッシュ(/)」と「\\」は使用できません"));
    QCOMPARE(boxes.last().title, QStringLiteral("サイト名登録"));
    QVERIFY(mdlCSS::NewSiteName.isEmpty());
    QVERIFY(m_sites->SiteNames[0].isEmpty());
}

void tst_Sites::removeRegistration()
{
    makeSite();
    // All five share one folder, so the names alone tell which slot was removed.
    for (int i = 0; i < 5; ++i) {
        m_sites->SiteNames[size_t(i)] = QString("s%1").arg(i);
        m_sites->SiteFolders[size_t(i)] = site();
    }
    m_sites->SetLScmb();
    // Entry 3 belongs to slot 2, the site named s2.
    m_sites->SelectSiteEntry(3);
    const QStringList tree = nodeRows(m_sites->tvwFile);
    // The first answer is No and must keep s2; the second is Yes and removes it.
    kvtest::MsgBoxScript boxes({kv::vbNo, kv::vbYes});
    m_sites->mnuDeleteFolder_Click();
    QCOMPARE(m_sites->SiteNames[2], QStringLiteral("s2"));
    m_sites->mnuDeleteFolder_Click();
    QCOMPARE(boxes.last().text, QStringLiteral("現在のローカルサイト s2 の登録を削除しますか?"));
    QCOMPARE(boxes.last().title, QStringLiteral("サイトの登録削除"));
    QCOMPARE(boxes.last().defaultButton(), int(kv::vbDefaultButton2));
    const QStringList names = {"s0", "s1", "s3", "s4", ""};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_sites->SiteNames[size_t(i)], names[i]);
    // Four registrations plus the unregistered entry. Removing a registration leaves the folder
    // open, so tree and LocalSiteFolder stay as they were and the site just counts as
    // unregistered.
    QCOMPARE(m_sites->cmbLocalSite->count(), 5);
    QCOMPARE(m_sites->cmbLocalSite->currentText(), QStringLiteral("(未登録)"));
    QVERIFY(!m_sites->mnuDeleteFolder->isEnabled());
    QCOMPARE(nodeRows(m_sites->tvwFile), tree);
    QCOMPARE(mdlCSS::LocalSiteFolder, site());
    // Nothing is removed for an entry that is not a registration.
    boxes.clear();
    m_sites->mnuDeleteFolder_Click();
    QCOMPARE(boxes.count(), 0);
}

void tst_Sites::chooseFolder()
{
    makeSite();
    m_sites->SiteNames[0] = "mine";
    m_sites->SiteFolders[0] = site();
    kvtest::CommonDialogScript dialogs;
    kvtest::MsgBoxScript boxes;
    // The save prompt runs before the choice even without an open site.
    m_confirmAnswers = {2};
    m_sites->GetNewSiteFolder();
    QCOMPARE(m_confirmCalls, 1);
    QCOMPARE(dialogs.requests().size(), 0);

    // The list of save answers is empty by now, so the prompt gives 0 and the folder dialog is
    // reached. The root of the file system is refused and leaves no site open.
    dialogs.answerFile("/");
    m_sites->GetNewSiteFolder();
    QCOMPARE(boxes.last().text, QStringLiteral("ドライブのルートは指定できません."));
    QCOMPARE(boxes.last().title, QStringLiteral("ローカルサイトの指定"));
    QVERIFY(mdlCSS::LocalSiteFolder.isEmpty());
    QVERIFY(!m_sites->mnuRegistFolder->isEnabled());

    // The dialog gives the path without a trailing slash. It has to be added before the folder is
    // compared with the registrations, or "mine" would not be recognised.
    dialogs.answerFile(m_dir->path());
    m_sites->GetNewSiteFolder();
    QCOMPARE(mdlCSS::LocalSiteFolder, site());
    QCOMPARE(m_sites->cmbLocalSite->currentText(), QStringLiteral("mine"));
    QVERIFY(m_sites->mnuDeleteFolder->isEnabled());
    QVERIFY(m_sites->mnuRegistFolder->isEnabled());
    QVERIFY(m_sites->FindNode("img/a.pngX"));
    QCOMPARE(m_status.panelText(3), "ローカルサイト: " + site());
    QCOMPARE(m_sites->SiteOpen, -1);
    QCOMPARE(boxes.count(), 1);
}

void tst_Sites::newSiteFolder()
{
    kvtest::CommonDialogScript dialogs;
    kvtest::MsgBoxScript boxes;
    QString shownParent;
    // Two dialogs run in a row: the folder dialog picks the parent, then this one asks for the new
    // name. The label read here proves that the chosen parent was passed on.
    kvtest::ModalScript modal([&](QDialog *d) {
        shownParent = d->findChild<QLabel *>(QStringLiteral("lblSitePath"))->text();
        return typeAndOk(d, "txtNewFolder", "mysite");
    });
    // A document from elsewhere is open, so the test can see that creating a site clears its path.
    mdlCSS::CurrentFilePath = "/x/old.html";
    dialogs.answerFile(m_dir->path());
    m_sites->MakeNewSiteFolder();
    QCOMPARE(shownParent, m_dir->path());
    QVERIFY(QFileInfo(site("mysite")).isDir());
    QCOMPARE(mdlCSS::LocalSiteFolder, site("mysite/"));
    QCOMPARE(nodeRows(m_sites->tvwFile), QStringList{"rt|mysite|9|"});
    QVERIFY(mdlCSS::CurrentFilePath.isEmpty());
    QCOMPARE(m_sites->cmbLocalSite->currentText(), QStringLiteral("(未登録)"));
    QVERIFY(m_sites->mnuRegistFolder->isEnabled());
    QCOMPARE(boxes.count(), 0);

    // Same parent and same name again: mysite now exists, so creating it has to fail with one box
    // instead of taking over the existing folder.
    dialogs.answerFile(m_dir->path());
    m_sites->MakeNewSiteFolder();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("フォルダを作成できませんでした.\r\n同名のフォルダが既に存在していないか確認して下さい."));
    QCOMPARE(boxes.last().title, QStringLiteral("新規ローカルサイト作成"));
    QCOMPARE(boxes.last().icon(), int(kv::vbCritical));
}

void tst_Sites::popupMenuEnabling_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("clipboardExists");
    QTest::addColumn<QString>("enabled"); // new, copy, paste, rename, delete, sort, refresh
    // Each digit is one action in the order given above. "1010011" allows new, paste, sort and
    // refresh on the root, but not copy, rename or delete. A folder can't be copied, and a file
    // can't take a new folder or a paste.
    QTest::newRow("root, clipboard file there") << "rt" << true << "1010011";
    QTest::newRow("root, clipboard file gone") << "rt" << false << "1000011";
    QTest::newRow("folder") << "img/X" << true << "1011111";
    QTest::newRow("file") << "a.cssX" << true << "0101111";
    QTest::newRow("placeholder") << "noFolder" << true << "0000000";
}

void tst_Sites::popupMenuEnabling()
{
    QFETCH(QString, key);
    QFETCH(bool, clipboardExists);
    QFETCH(QString, enabled);
    makeSite();
    openSite();
    // "gone.txt" is never created. Paste depends on the file still being on disk, not just on a
    // path having been copied.
    mdlCSS::FileClipboard = clipboardExists ? site("README") : site("gone.txt");
    // The first fill of the combo box replaces the tree with the placeholder, so it has to come
    // before select.
    if (key == "noFolder")
        m_sites->Set1stLScmb();
    QVERIFY(select(key));
    m_sites->PrepareFileMenu();
    const QList<QAction *> actions = {m_sites->mnuTvwNewFolder, m_sites->mnuFileCopy,
                                      m_sites->mnuFilePaste,    m_sites->mnuRename,
                                      m_sites->mnuDelete,       m_sites->mnuFileSort,
                                      m_sites->mnuFileRenew};
    QString got;
    for (QAction *a : actions)
        got += a->isEnabled() ? u'1' : u'0';
    QCOMPARE(got, enabled);
}

void tst_Sites::deleteToTrash_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("prompt");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    // "prompt" is the answer to the save prompt and "answer" the one to the delete question. A
    // file goes only if they are 0 and Yes.
    QTest::newRow("file confirmed") << "2005/z.jsX" << 0 << int(kv::vbYes) << true;
    QTest::newRow("folder confirmed") << "2005/X" << 0 << int(kv::vbYes) << true;
    QTest::newRow("declined") << "a.cssX" << 0 << int(kv::vbNo) << false;
    QTest::newRow("save prompt cancelled") << "a.cssX" << 2 << int(kv::vbYes) << false;
}

void tst_Sites::deleteToTrash()
{
    QFETCH(QString, key);
    QFETCH(int, prompt);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    makeSite();
    openSite();
    QTreeWidgetItem *node = select(key);
    // Path and name are read before the deletion, since the node may not outlive it. In the trash
    // the item is found by its bare name: "2005/z.js" ends up as "z.js".
    const QString path = m_sites->NodeSitePath(node);
    const QString name = node->text(0);
    const QString trashed = m_home->path(QStringLiteral("data/Trash/files/")) + name;
    m_confirmAnswers = {prompt};
    kvtest::MsgBoxScript boxes({answer});
    m_sites->mnuDelete_Click();
    // The delete question comes first; the save prompt only when it goes ahead.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(m_confirmCalls, answer == int(kv::vbYes) ? 1 : 0);
    QCOMPARE(QFileInfo::exists(path), !deleted);
    QCOMPARE(QFileInfo::exists(trashed), deleted);
    QCOMPARE(bool(m_sites->FindNode(key)), !deleted);
    QCOMPARE(m_defaultHtml, deleted ? 1 : 0);
    QCOMPARE(mdlCSS::FileNodeIndex, deleted ? 1 : 0);

    // The root is never deleted.
    select("rt");
    m_sites->mnuDelete_Click();
    QVERIFY(QFileInfo(site()).isDir());
}

void tst_Sites::copyAndPaste()
{
    makeSite();
    // Gives this file contents of its own, so that a copy can be told from the other files, which
    // hold "x".
    QVERIFY(kvtest::writeFile(site("2005/sub/deep.txt"), "deep"));
    openSite();
    select("2005/sub/deep.txtX");
    m_sites->mnuFileCopy_Click();
    QCOMPARE(mdlCSS::FileClipboard, site("2005/sub/deep.txt"));

    // These answers are for the two later pastes; the first one finds no deep.txt in the root and
    // must not use any up.
    kvtest::MsgBoxScript boxes({kv::vbNo, kv::vbYes});
    select("rt");
    m_sites->mnuFilePaste_Click();
    QCOMPARE(kvtest::readFile(site("deep.txt")), QByteArray("deep"));
    QVERIFY(m_sites->FindNode("deep.txtX"));
    QCOMPARE(boxes.count(), 0);

    // Pasting again asks before replacing: No keeps, Yes replaces.
    QVERIFY(kvtest::writeFile(site("deep.txt"), "changed"));
    select("rt");
    m_sites->mnuFilePaste_Click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("ファイルのコピー"));
    QCOMPARE(kvtest::readFile(site("deep.txt")), QByteArray("changed"));
    m_sites->mnuFilePaste_Click();
    QCOMPARE(kvtest::readFile(site("deep.txt")), QByteArray("deep"));
    // No file with ".kvcopy" in its name may be left beside the target after a replacement.
    QCOMPARE(QDir(site()).entryList({"*.kvcopy*"}).size(), 0);

    // Into its own folder: the file stays whole and nothing is asked.
    select("2005/sub/X");
    // Source and target are the same file here. Opening it for writing before reading would empty
    // it, so the contents are checked as well as the absence of a question.
    m_sites->mnuFilePaste_Click();
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(kvtest::readFile(site("2005/sub/deep.txt")), QByteArray("deep"));

    // A copied file deleted since is not pasted.
    QFile::remove(site("2005/sub/deep.txt"));
    select("img/X");
    m_sites->mnuFilePaste_Click();
    QVERIFY(!QFileInfo::exists(site("img/deep.txt")));
}

void tst_Sites::copyHelpers()
{
    QVERIFY(kvtest::writeFile(site("a.txt"), "a"));
    QVERIFY(QDir().mkdir(site("dir")));
    kvtest::MsgBoxScript boxes;
    // Copying a file onto itself counts as success and must not empty it.
    QVERIFY(kv::sFileCopy(site("a.txt"), site("a.txt")));
    QCOMPARE(kvtest::readFile(site("a.txt")), QByteArray("a"));
    QVERIFY(kv::sFileCopy(site("a.txt"), site("b.txt")));
    QCOMPARE(kvtest::readFile(site("b.txt")), QByteArray("a"));
    QCOMPARE(boxes.count(), 0);

    // The target may be a folder, in which case the file goes inside under its own name. Here the
    // source is missing, so the copy fails with a box.
    QVERIFY(!kv::sFileCopy(site("missing.txt"), site("dir")));
    QCOMPARE(boxes.last().icon(), int(kv::vbCritical));
    // A folder of the file's name in the target is not replaced.
    QVERIFY(QDir().mkpath(site("dir/a.txt")));
    QVERIFY(!kv::sFileCopy(site("a.txt"), site("dir")));
    QVERIFY(QFileInfo(site("dir/a.txt")).isDir());
    QVERIFY(!kv::sFileDelete(site("missing.txt")));
    // One box for each failure: the missing source, the folder in the way and the missing file to
    // delete.
    QCOMPARE(boxes.count(), 3);
}

void tst_Sites::renameResults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("newKey");
    QTest::addColumn<bool>("loaded");
    // Renaming "z.js" to "z2.css" does not load it, although "a.css" to "main.css" does, so the
    // new extension alone does not decide. The new key keeps the parent part: "2005/sub/X" becomes
    // "2005/sub-2/X". A change of letter case must not be taken for a clash with the file itself.
    QTest::newRow("html file is loaded") << "B.htmlX" << "c.html" << "c.htmlX" << true;
    QTest::newRow("script in a folder becomes a style sheet") << "2005/z.jsX" << "z2.css" << "2005/z2.cssX" << false;
    QTest::newRow("style sheet is loaded") << "a.cssX" << "main.css" << "main.cssX" << true;
    QTest::newRow("picture gives a new document") << "img/a.pngX" << "b.png" << "img/b.pngX" << false;
    QTest::newRow("folder") << "2005/sub/X" << "sub-2" << "2005/sub-2/X" << false;
    QTest::newRow("letter case only") << "READMEX" << "readme" << "readmeX" << false;
}

void tst_Sites::renameResults()
{
    QFETCH(QString, key);
    QFETCH(QString, newName);
    QFETCH(QString, newKey);
    QFETCH(bool, loaded);
    makeSite();
    openSite();
    QString caption;
    m_services->on.SetCaption = [&](const QString &c) { caption = c; };
    // The old path has to be taken before the rename, while the node still has its old key.
    const QString oldPath = m_sites->NodeSitePath(select(key));
    QString shownOld;
    kvtest::ModalScript modal([&](QDialog *d) {
        shownOld = d->findChild<QLabel *>(QStringLiteral("lblOldName"))->text();
        return typeAndOk(d, "txtNewName", newName);
    });
    kvtest::MsgBoxScript boxes;
    m_sites->mnuRename_Click();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(m_confirmCalls, 1);
    QCOMPARE(shownOld, QFileInfo(oldPath).fileName());
    // The row that changes only letter case needs a case-sensitive file system; elsewhere README
    // would still be found under its old name.
    QVERIFY(!QFileInfo::exists(oldPath));
    QTreeWidgetItem *node = m_sites->FindNode(newKey);
    QVERIFY(node);
    QVERIFY(QFileInfo::exists(m_sites->NodeSitePath(node)));
    QVERIFY(!m_sites->FindNode(key));
    // Either the renamed file becomes the current document and appears in the caption, or a
    // default document with the untitled caption takes over. The two never happen together.
    if (loaded) {
        QCOMPARE(m_loaded, QStringList{m_sites->NodeSitePath(node)});
        QCOMPARE(mdlCSS::CurrentFilePath, m_sites->NodeSitePath(node));
        QCOMPARE(caption, "Kovane Sheetwise  [" + newName + "]");
        QCOMPARE(m_defaultHtml, 0);
    } else {
        QVERIFY(m_loaded.isEmpty());
        QCOMPARE(caption, QStringLiteral("Kovane Sheetwise  [無題]"));
        QCOMPARE(m_defaultHtml, 1);
    }
}

void tst_Sites::renameRefusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString chars = QStringLiteral("名前には半角の英数字と「.」「-」「_」だけが使えます(「.」と「..」は使えません).");
    // An existing name and a forbidden one give different messages, while the unchanged name ends
    // quietly without a box. "../x.html" and ".." have to be refused because they would lead out
    // of the folder.
    QTest::newRow("existing sibling") << "a.css" << "既に同名のファイル/フォルダが存在しています.";
    QTest::newRow("slash") << "../x.html" << chars;
    QTest::newRow("parent folder") << ".." << chars;
    QTest::newRow("dot") << "." << chars;
    QTest::newRow("japanese") << "日本.html" << chars;
    QTest::newRow("blank") << "a b.html" << chars;
    QTest::newRow("unchanged") << "B.html" << "";
}

void tst_Sites::renameRefusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    makeSite();
    openSite();
    select("B.htmlX");
    const QStringList before = nodeRows(m_sites->tvwFile);
    kvtest::ModalScript modal([&](QDialog *d) { return typeAndOk(d, "txtNewName", name); });
    kvtest::MsgBoxScript boxes;
    m_sites->mnuRename_Click();
    QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(boxes.last().text, message);
    // B.html must still be there under its old name, and the tree must not show a name the disk
    // doesn't have.
    QCOMPARE(kvtest::readFile(site("B.html")), QByteArray("x"));
    QCOMPARE(kvtest::readFile(site("a.css")), QByteArray("x"));
    QCOMPARE(nodeRows(m_sites->tvwFile), before);
    QVERIFY(m_loaded.isEmpty());
    QCOMPARE(m_defaultHtml, 0);
}

void tst_Sites::newFolderResults_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("created");   // relative path, "" = none
    QTest::addColumn<QString>("message");   // "" = no box
    const QString chars = QStringLiteral("フォルダ名には半角の英数字と「-」「_」「\\」だけが使えます.");
    // A backslash in the name separates levels, and all but the last must exist: "2005\inner"
    // works, while "nope\inner" fails. Ordinary and full-width blanks at the ends are trimmed, and
    // a name of blanks alone is dropped without a message. "error" is a marker for the check in
    // newFolderResults, not the text of the box.
    QTest::newRow("in a folder") << "img/X" << "new_1" << "img/new_1/" << "";
    QTest::newRow("on the root, blanks trimmed") << "rt" << "　 top-2 " << "top-2/" << "";
    QTest::newRow("two levels") << "rt" << "2005\\inner" << "2005/inner/" << "";
    QTest::newRow("duplicate") << "rt" << "img" << "" << "フォルダ名が重複しています.";
    QTest::newRow("missing first level") << "rt" << "nope\\inner" << "" << "error";
    QTest::newRow("dot") << "rt" << "a.b" << "" << chars;
    QTest::newRow("parent folder") << "img/X" << ".." << "" << chars;
    QTest::newRow("leading separator") << "rt" << "\\abs" << "" << chars;
    QTest::newRow("slash") << "rt" << "a/b" << "" << chars;
    QTest::newRow("full-width blanks only") << "rt" << "　　" << "" << "";
}

void tst_Sites::newFolderResults()
{
    QFETCH(QString, on);
    QFETCH(QString, name);
    QFETCH(QString, created);
    QFETCH(QString, message);
    makeSite();
    openSite();
    select(on);
    // Counts the entries directly in the site before the dialog, so that a refused name can be
    // shown to have added none there.
    const int before = QDir(site()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    QString shownPath;
    kvtest::ModalScript modal([&](QDialog *d) {
        shownPath = d->findChild<QLabel *>(QStringLiteral("lblSitePath"))->text();
        return typeAndOk(d, "txtNewFolder", name);
    });
    kvtest::MsgBoxScript boxes;
    m_sites->mnuNewFolder_Click();
    QCOMPARE(shownPath, on == "rt" ? site() : site("img/"));
    if (!created.isEmpty()) {
        QVERIFY(QFileInfo(site(created)).isDir());
        QVERIFY(m_sites->FindNode(created + "X"));
        QCOMPARE(boxes.count(), 0);
        return;
    }
    QCOMPARE(QDir(site()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), before);
    QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
    // The box for a failed creation is checked only for the name of the routine, as the rest of
    // its text is not fixed here.
    if (message == "error")
        QVERIFY(boxes.last().text.contains("frmPop.mnuNewFolder"));
    else if (!message.isEmpty())
        QCOMPARE(boxes.last().text, message);
}

void tst_Sites::sortAndRefresh()
{
    makeSite();
    openSite();
    select("a.cssX");
    // With a file selected, its siblings are sorted. Unlike the first fill, this mixes folders and
    // files by name alone, so img comes after B.html and link before README.
    m_sites->mnuFileSort_Click();
    QCOMPARE(childTexts(m_sites->FindNode("rt")),
             (QStringList{"2005", "2006", "a.css", "B.html", "img", "link", "README", "x.JPG"}));
    select("2005/z.jsX");
    m_sites->FindNode("2005/X")->setExpanded(true);
    m_sites->mnuFileSort_Click();
    QCOMPARE(childTexts(m_sites->FindNode("2005/X")), (QStringList{"sub", "z.js"}));

    // The file is added behind the tree's back, so it can appear only once the refresh reads the
    // folder again.
    QVERIFY(kvtest::writeFile(site("img/new.gif"), "x"));
    m_sites->mnuFileRenew_Click();
    QCOMPARE(childTexts(m_sites->FindNode("img/X")), (QStringList{"a.png", "new.gif"}));
    QCOMPARE(childTexts(m_sites->FindNode("rt")).first(), QStringLiteral("2005"));
}

void tst_Sites::picturePreview()
{
    makeSite();
    // makeSite left "x" in a.png, which is no picture. A real 3 by 2 PNG has to replace it before
    // the click, and its size is what the status text must show.
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(site("img/a.png"), "PNG"));
    openSite();
    kvtest::MsgBoxScript boxes;
    int tabs = 0;
    m_services->on.SelectSourceTab = [&] { ++tabs; };
    // A picture is shown in the preview and must not be passed to OpenSiteFile as a document.
    m_sites->tvwFile_NodeClick(m_sites->FindNode("img/a.pngX"));
    kv::dlgPicPreview *preview = m_sites->PicPreview();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("画像プレビュー [img/a.png]"));
    QCOMPARE(preview->StatusPanel1->text(), QStringLiteral("3(横)×2(縦) ピクセル"));
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(tabs, 1);
    QCOMPARE(boxes.count(), 0);

    // Shrunk too far, it snaps back.
    preview->resize(100, 60);
    QCOMPARE(preview->size(), QSize(215, 178));

    // A document goes to the documents; a broken picture closes the preview.
    m_sites->tvwFile_NodeClick(m_sites->FindNode("B.htmlX"));
    QCOMPARE(m_opened, QStringList{site("B.html")});
    // x.JPG still holds "x", so it has a picture's extension but can't be read as one. PicPreview
    // is asked again because the earlier pointer may not be valid after the preview has closed.
    m_sites->tvwFile_NodeClick(m_sites->FindNode("x.JPGX"));
    QVERIFY(!m_sites->PicPreview());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("画像ファイルではないか、もしくは\r\n画像ファイルが壊れている可能性があります."));
    QCOMPARE(boxes.last().title, QStringLiteral("画像チェック"));
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it for the test to link.
QTEST_MAIN(tst_Sites)
#include "tst_sites.moc"

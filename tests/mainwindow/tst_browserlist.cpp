/*
 * Drives the browser registration dialog through the menu entry that opens it, and checks what it
 * leaves behind in the shared browser table and in the menu. A test fills slots of
 * mdlCSS::BrowserNames and BrowserPaths if it needs entries, runs a lambda on the open dialog
 * through runDialog, and then compares the table and the menu texts. The dialog works on its own
 * list: the table takes over the list after OK and keeps its old content after Cancel. The table
 * is global, so init resets the shared state before each test.
 */
#include "core/common/mdlcss.h"
#include "mainwindow/dlgbrowser.h"
#include "mainwindow/preview.h"
#include "testsupport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Reads the ten slots as "name/path" lines. A slot is skipped only if both halves are empty, so a
// half-filled slot still shows up in a comparison. The slash is added here: the name "one" with
// the path "/bin/one" gives "one//bin/one".
QStringList table()
{
    QStringList t;
    for (int i = 0; i < 10; ++i)
        if (!mdlCSS::BrowserNames[size_t(i)].isEmpty() || !mdlCSS::BrowserPaths[size_t(i)].isEmpty())
            t << mdlCSS::BrowserNames[size_t(i)] + "/" + mdlCSS::BrowserPaths[size_t(i)];
    return t;
}

// Picks the path first and sets the name second, because picking a program also writes its file
// name into the name box. The one scripted answer serves the one click on cmdPath.
void addBrowser(kv::dlgBrowser *d, const QString &name, const QString &path)
{
    kvtest::CommonDialogScript files;
    files.answerFile(path);
    d->cmdPath->click();
    d->txtName->setText(name);
    d->cmdAdd->click();
}

} // namespace

class tst_BrowserList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyListAtStart();
    void pickProgramFillsName();
    void slashIsRefused();
    void eleventhBrowserIsRefused();
    void cancelKeepsTableAndMenu();
    void deleteFirstOfThreeCompactsTable();
    void clickedRowCanBeCopied();
    void pastedSlashIsNotAdded();

private:
    // Opens the dialog through the menu entry and runs f on it.
    void runDialog(const std::function<void(kv::dlgBrowser *)> &f);
    QStringList menuTexts() const;

    // The controller is declared last, so it is also destroyed first if the members go without
    // cleanup.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<kv::PreviewController> m_preview;
};

void tst_BrowserList::init()
{
    kvtest::resetSharedState();
    // The file picker is expected to start in this folder, see pickProgramFillsName.
    mdlCSS::ProgramFilesFolder = QStringLiteral("/opt");
    m_host = std::make_unique<QWidget>();
    m_menu = std::make_unique<QMenu>();
    m_preview = std::make_unique<kv::PreviewController>(m_host.get());
}

void tst_BrowserList::cleanup()
{
    // The controller was given plain pointers to the host and the menu, so it goes before them.
    m_preview.reset();
    m_menu.reset();
    m_host.reset();
}

// Attaches the menu and triggers its add command. The dialog runs inside trigger(), where the
// script calls f and hands back the result set by the button that f clicked, so f has to end with
// OK or Cancel. By default a QCOMPARE that fails inside f returns from f only, and the checks
// after runDialog still run.
void tst_BrowserList::runDialog(const std::function<void(kv::dlgBrowser *)> &f)
{
    m_preview->attachBrowserMenu(m_menu.get());
    kvtest::ModalScript modal([&](QDialog *d) {
        auto *dlg = qobject_cast<kv::dlgBrowser *>(d);
        f(dlg);
        return d->result();
    });
    m_preview->mnuAddWB()->trigger();
    // Without this count a dialog that did not open would skip the checks in f unnoticed.
    QCOMPARE(modal.count(), 1);
}

QStringList tst_BrowserList::menuTexts() const
{
    // A separator is written as "-", so its place among the entries is compared too.
    QStringList texts;
    for (QAction *a : m_menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

void tst_BrowserList::emptyListAtStart()
{
    runDialog([](kv::dlgBrowser *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("登録ブラウザの追加/削除"));
        QCOMPARE(d->listBrowser->count(), 0);
        QVERIFY(!d->cmdAdd->isEnabled());
        QVERIFY(!d->cmdDelete->isEnabled());
        QVERIFY(!d->OKButton->isEnabled());
        d->CancelButton->click();
    });
    QCOMPARE(menuTexts(), QStringList({"InternetExplorer", "-", "登録ブラウザの追加/削除(&A)..."}));
}

void tst_BrowserList::pickProgramFillsName()
{
    runDialog([](kv::dlgBrowser *d) {
        kvtest::CommonDialogScript files;
        // An empty answer stands for a cancelled picker. It leaves the path empty and Add
        // disabled, but it still counts as a request, hence the size of 2 after the second click.
        files.answerFile(QString());
        d->cmdPath->click();
        QCOMPARE(d->lblPath->text(), QString());
        QVERIFY(!d->cmdAdd->isEnabled());

        files.answerFile(QStringLiteral("/usr/bin/firefox-esr"));
        d->cmdPath->click();
        QCOMPARE(files.requests().size(), 2);
        QCOMPARE(files.requests().last().title, QStringLiteral("ブラウザの選択"));
        QCOMPARE(files.requests().last().directory, QStringLiteral("/opt"));
        QCOMPARE(d->lblPath->text(), QStringLiteral("/usr/bin/firefox-esr"));
        QCOMPARE(d->txtName->text(), QStringLiteral("firefox-esr"));
        // The proposed name is selected as a whole, so the next typed text replaces it.
        QCOMPARE(d->txtName->selectedText(), QStringLiteral("firefox-esr"));
        QVERIFY(d->cmdAdd->isEnabled());
        d->txtName->setText(QStringLiteral("ファイアフォックス"));
        d->cmdAdd->click();
        QCOMPARE(kvtest::itemTexts(d->listBrowser), QStringList({"ファイアフォックス//usr/bin/firefox-esr"}));
        // A successful add empties both boxes, which disables Add again, and the changed list
        // enables OK.
        QCOMPARE(d->txtName->text(), QString());
        QCOMPARE(d->lblPath->text(), QString());
        QVERIFY(!d->cmdAdd->isEnabled());
        QVERIFY(d->OKButton->isEnabled());
        d->OKButton->click();
    });
    QCOMPARE(table(), QStringList({"ファイアフォックス//usr/bin/firefox-esr"}));
    QCOMPARE(menuTexts(), QStringList({"InternetExplorer", "ファイアフォックス", "-", "登録ブラウザの追加/削除(&A)..."}));
}

void tst_BrowserList::slashIsRefused()
{
    runDialog([](kv::dlgBrowser *d) {
        kvtest::MsgBoxScript boxes;
        // Sent as three key events: the slash is dropped with one message and the letters around
        // it arrive, so "a/b" ends as "ab". A slash in a name would blur the border between name
        // and path in the "name/path" rows.
        QTest::keyClicks(d->txtName, QStringLiteral("a/b"));
        QCOMPARE(d->txtName->text(), QStringLiteral("ab"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("「/」は使用できません."));
        QCOMPARE(boxes.last().title, QStringLiteral("ブラウザ登録"));
        QCOMPARE(boxes.last().icon(), int(kv::vbInformation));
        // A name without a path cannot be added.
        QVERIFY(!d->cmdAdd->isEnabled());
        d->CancelButton->click();
    });
}

void tst_BrowserList::eleventhBrowserIsRefused()
{
    // Fills the table to its limit, so that the next add is the eleventh.
    for (int i = 0; i < 10; ++i) {
        mdlCSS::BrowserNames[size_t(i)] = QStringLiteral("b%1").arg(i);
        mdlCSS::BrowserPaths[size_t(i)] = QStringLiteral("/bin/b%1").arg(i);
    }
    const QStringList before = table();
    runDialog([](kv::dlgBrowser *d) {
        QCOMPARE(d->listBrowser->count(), 10);
        kvtest::MsgBoxScript boxes;
        addBrowser(d, QStringLiteral("eleventh"), QStringLiteral("/bin/x"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QStringLiteral("ブラウザの登録上限数(10)を超えました.\r\nいずれかを削除した後に再登録して下さい."));
        QCOMPARE(boxes.last().title, QStringLiteral("ブラウザの登録"));
        QCOMPARE(d->listBrowser->count(), 10);
        // The refused entry stays in both boxes and can be added again once a row is deleted. OK
        // stays disabled because the list did not change.
        QCOMPARE(d->txtName->text(), QStringLiteral("eleventh"));
        QCOMPARE(d->lblPath->text(), QStringLiteral("/bin/x"));
        QVERIFY(!d->OKButton->isEnabled());
        d->CancelButton->click();
    });
    QCOMPARE(table(), before);
}

void tst_BrowserList::cancelKeepsTableAndMenu()
{
    mdlCSS::BrowserNames[0] = QStringLiteral("one");
    mdlCSS::BrowserPaths[0] = QStringLiteral("/bin/one");
    runDialog([](kv::dlgBrowser *d) {
        addBrowser(d, QStringLiteral("two"), QStringLiteral("/bin/two"));
        addBrowser(d, QStringLiteral("three"), QStringLiteral("/bin/three"));
        // The two adds show in the list at once; the table checked after Cancel still holds the
        // first entry alone.
        QCOMPARE(d->listBrowser->count(), 3);
        d->CancelButton->click();
    });
    QCOMPARE(table(), QStringList({"one//bin/one"}));
    QCOMPARE(menuTexts(), QStringList({"InternetExplorer", "one", "-", "登録ブラウザの追加/削除(&A)..."}));
}

void tst_BrowserList::deleteFirstOfThreeCompactsTable()
{
    const QStringList names{"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
        mdlCSS::BrowserNames[size_t(i)] = names[i];
        mdlCSS::BrowserPaths[size_t(i)] = "/bin/" + names[i];
    }
    // A slot behind a gap (hand-edited settings) must not come back.
    mdlCSS::BrowserNames[4] = QStringLiteral("stale");
    mdlCSS::BrowserPaths[4] = QStringLiteral("/bin/stale");
    runDialog([](kv::dlgBrowser *d) {
        // Slot 3 is empty, so reading ends there: three rows are listed and slot 4 is left out.
        QCOMPARE(kvtest::itemTexts(d->listBrowser), QStringList({"one//bin/one", "two//bin/two", "three//bin/three"}));
        // The item view receives mouse events on its viewport, so the click is aimed at the row's
        // rectangle there.
        QTest::mouseClick(d->listBrowser->viewport(), Qt::LeftButton, {},
                          d->listBrowser->visualItemRect(d->listBrowser->item(0)).center());
        QCOMPARE(d->txtName->text(), QStringLiteral("one"));
        QCOMPARE(d->lblPath->text(), QStringLiteral("/bin/one"));
        QVERIFY(d->cmdDelete->isEnabled());
        // The boxes now repeat a row that is already listed, so Add has nothing new to offer.
        QVERIFY(!d->cmdAdd->isEnabled());
        d->cmdDelete->click();
        QCOMPARE(kvtest::itemTexts(d->listBrowser), QStringList({"two//bin/two", "three//bin/three"}));
        QCOMPARE(d->txtName->text(), QString());
        QCOMPARE(d->lblPath->text(), QString());
        QVERIFY(!d->cmdDelete->isEnabled());
        d->OKButton->click();
    });
    // table() looks at ten slots, so this also proves that OK emptied slot 2 after the move up and
    // the stale slot 4.
    QCOMPARE(table(), QStringList({"two//bin/two", "three//bin/three"}));
    QCOMPARE(menuTexts(), QStringList({"InternetExplorer", "two", "three", "-", "登録ブラウザの追加/削除(&A)..."}));
    // The menu items start the browsers of their slots.
    QCOMPARE(m_preview->mnuWB().size(), 3);
}

void tst_BrowserList::clickedRowCanBeCopied()
{
    mdlCSS::BrowserNames[0] = QStringLiteral("one");
    mdlCSS::BrowserPaths[0] = QStringLiteral("/bin/one");
    runDialog([](kv::dlgBrowser *d) {
        // Selecting the row from code loads its name and path as a click does. A new name alone is
        // enough to enable Add, so one program can be registered under two names.
        d->listBrowser->setCurrentRow(0);
        QVERIFY(!d->cmdAdd->isEnabled());
        d->txtName->setText(QStringLiteral("one again"));
        QVERIFY(d->cmdAdd->isEnabled());
        d->cmdAdd->click();
        QCOMPARE(kvtest::itemTexts(d->listBrowser), QStringList({"one//bin/one", "one again//bin/one"}));
        d->OKButton->click();
    });
    QCOMPARE(table(), QStringList({"one//bin/one", "one again//bin/one"}));
}

void tst_BrowserList::pastedSlashIsNotAdded()
{
    runDialog([](kv::dlgBrowser *d) {
        kvtest::MsgBoxScript boxes;
        kvtest::CommonDialogScript files;
        files.answerFile(QStringLiteral("/bin/x"));
        d->cmdPath->click();
        // setText sends no key events, so the slash gets into the box without the message that
        // typing it brings. The click on Add then leaves the entry out, also without a message.
        d->txtName->setText(QStringLiteral("a/b"));
        d->cmdAdd->click();
        QCOMPARE(d->listBrowser->count(), 0);
        QCOMPARE(boxes.count(), 0);
        // OK is enabled after this click although no row was added, and confirming leaves the
        // table empty.
        QVERIFY(d->OKButton->isEnabled());
        d->OKButton->click();
    });
    QCOMPARE(table(), QStringList());
}

QTEST_MAIN(tst_BrowserList)
#include "tst_browserlist.moc"

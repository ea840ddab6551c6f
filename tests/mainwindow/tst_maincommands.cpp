/*
 * Checks the main form's menus, pop-up menu and toolbars against fixed tables, and then what their
 * commands do around the work itself. Each test builds its own frmMain. Where a command would
 * reach a service or open a window, callbacks in FakeServices or functions given to
 * registerWindow() stand in and record the call. The later tests make those callbacks throw and
 * check that one Japanese error box appears and the busy cursor is gone.
 */
#include "core/common/busycursor.h"
#include "core/common/kverror.h"
#include "core/common/msgbox.h"
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "fakeservices.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"
#include "platform/windowregistry.h"

#include <QAction>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;

namespace {
// Object names of a menu's entries in order, "-" for a separator.
QString layoutOf(const QMenu *m)
{
    // An entry without an object name adds an empty string, which shows up in the result as a
    // doubled blank.
    QStringList names;
    for (const QAction *a : m->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names.join(QLatin1Char(' '));
}
}

class tst_MainCommands : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row. The forms are local to the tests, but the mdlCSS values outlive
    // them, so a path set by one row would otherwise reach the next.
    void init()
    {
        kvtest::resetSharedState();
    }
    void menuOrder_data();
    void menuOrder();
    void captionsAndShortcuts_data();
    void captionsAndShortcuts();
    void popupCaptions_data();
    void popupCaptions();
    void toolbar1_data();
    void toolbar1();
    void toolbar2_data();
    void toolbar2();
    void headingDropDown();
    void menuPreparation_data();
    void menuPreparation();
    void toolbar2WorkArea_data();
    void toolbar2WorkArea();
    void orderAsks_data();
    void orderAsks();
    void newDocumentFollowsSavePrompt_data();
    void newDocumentFollowsSavePrompt();
    void saveButton_data();
    void saveButton();
    void toolbarFailureReported();
    void errorBoxInJapanese_data();
    void errorBoxInJapanese();
    void toolbarTitlesInJapanese();
    void windowFailureTrapped_data();
    void windowFailureTrapped();
};

// A submenu appears twice: as an entry in its parent's row and as the menu of its own row. mnuNew,
// for example, is listed under mnuFile and has the row "new", so both the action and the QMenu
// need that object name.
void tst_MainCommands::menuOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entries");
    QTest::newRow("file") << "mnuFile"
        << "mnuSiteFolder mnuNewFolder - mnuRegistFolder mnuDeleteFolder - mnuNew mnuOpen mnuSave "
           "mnuSaveAs mnuEncode - mnuDocType - mnuSetting - mnuEnd";
    QTest::newRow("new") << "mnuNew" << "mnuNewHtml mnuNewCss";
    QTest::newRow("edit") << "mnuEdit"
        << "mnuCopy mnuCut mnuPaste mnuSelectAll - mnuFind mnuConv - mnuUndo mnuRedo";
    QTest::newRow("style") << "mnuStyle"
        << "mnuWizard - mnuCSSLink mnuOrderCss mnuNonRecom mnuStyleview - mnuStyleProperty mnuTagStyle";
    QTest::newRow("wizard") << "mnuWizard"
        << "mnuPage - mnuColumn mnuMenu - mnuBlock mnuInline mnuTable mnuList - mnuIE";
    QTest::newRow("ie") << "mnuIE" << "mnuSBar";
    QTest::newRow("tag") << "mnuHtml"
        << "mnuInsert mnuLinkTug - mnuBlockHtml mnuInlineHtml mnuTableTug mnuListTug - mnuComment - mnuEmpty";
    QTest::newRow("insert") << "mnuInsert" << "mnuBr mnuHR mnuImage - mnuSpecial";
    QTest::newRow("special") << "mnuSpecial" << "mnuAmp mnuStugStart mnuStugEnd mnuSblank mnuSCopyright mnuSreg";
    QTest::newRow("block") << "mnuBlockHtml" << "mnuDiv mnuP mnuHH mnuBlockquote mnuAddress";
    QTest::newRow("headings") << "mnuHH" << "mnuH1 mnuH2 mnuH3 mnuH4 mnuH5 mnuH6";
    QTest::newRow("inline") << "mnuInlineHtml" << "mnuSpan mnuEm mnuStrong";
    QTest::newRow("table") << "mnuTableTug" << "mnuTb mnuTR mnuTD mnuTh mnuCaption mnuThead mnuTfoot mnuTbody";
    QTest::newRow("list") << "mnuListTug" << "mnuUl mnuOL mnuLi";
    QTest::newRow("link") << "mnuLinkTug" << "mnuLink mnuLinkKW";
    // After the reset there is a single browser entry, mnuWB0, in front of the separator.
    QTest::newRow("browser") << "mnuBrowser" << "mnuWB0 - mnuAddWB";
    QTest::newRow("help") << "mnuHelp" << "mnuHelpFile mnuVersion mnuWebSite mnuReadme";
}

void tst_MainCommands::menuOrder()
{
    QFETCH(QString, menu);
    frmMain w;
    // The type in findChild() matters, because an action may carry the same name as the menu it
    // opens.
    const QMenu *m = w.findChild<QMenu *>(menu);
    QVERIFY(m);
    // QTEST compares with the named column of the current row, so that column needs no QFETCH.
    QTEST(layoutOf(m), "entries");
}

// Columns are object name, caption with its access key, and shortcut. An empty shortcut means that
// the entry must have none. Some keys are not the usual ones, such as Ctrl+P for paste and Ctrl+U
// for undo, and the table holds them to that.
void tst_MainCommands::captionsAndShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    const char *rows[][3] = {
        {"mnuFile", "ファイル(&F)", ""},
        {"mnuSiteFolder", "ローカルサイトを開く(&L)...", ""},
        {"mnuNewFolder", "新規ローカルサイト作成(&M)...", ""},
        {"mnuRegistFolder", "現在のローカルサイトを登録(&R)...", ""},
        {"mnuDeleteFolder", "現在のサイトの登録を削除(&D)...", ""},
        {"mnuNew", "新規作成(&N)", ""},
        {"mnuNewHtml", "HTMLファイル(&H)", ""},
        {"mnuNewCss", "外部CSSファイル(&C)", ""},
        {"mnuOpen", "ファイルを開く(&O)...", "Ctrl+O"},
        {"mnuSave", "上書き保存(&S)", "Ctrl+S"},
        {"mnuSaveAs", "名前を付けて保存(&A)...", ""},
        {"mnuEncode", "文字コードを指定して保存(&E)...", ""},
        {"mnuDocType", "文書型宣言の設定(&T)...", ""},
        {"mnuSetting", "環境設定(&P)...", ""},
        {"mnuEnd", "終了(&X)", ""},
        {"mnuEdit", "編集(&E)", ""},
        {"mnuCopy", "コピー(&C)", "Ctrl+C"},
        {"mnuCut", "切り取り(&T)", "Ctrl+X"},
        {"mnuPaste", "貼り付け(&P)", "Ctrl+P"},
        {"mnuSelectAll", "すべて選択(&A)", ""},
        {"mnuFind", "検索(&F)", "Ctrl+F"},
        {"mnuConv", "置換(&E)", ""},
        {"mnuUndo", "元に戻す(&U)", "Ctrl+U"},
        {"mnuRedo", "やり直し(&R)", "Ctrl+R"},
        {"mnuStyle", "スタイル(&S)", ""},
        {"mnuWizard", "ウィザード(&W)", ""},
        {"mnuPage", "全般(&P)...", ""},
        {"mnuColumn", "段組(&C)...", ""},
        {"mnuMenu", "メニュー(&M)...", ""},
        {"mnuBlock", "ブロック(&B)...", ""},
        {"mnuInline", "インライン(&I)...", ""},
        {"mnuTable", "テーブル(&T)...", ""},
        {"mnuList", "リスト(&L)...", ""},
        {"mnuIE", "IE拡張(&E)", ""},
        {"mnuSBar", "スクロールバー(&S)...", ""},
        {"mnuCSSLink", "外部CSSへの参照を挿入(&L)...", ""},
        {"mnuOrderCss", "スタイルシートの適化(&O)...", ""},
        {"mnuNonRecom", "非推奨タグ・属性変換(&C)...", ""},
        {"mnuStyleview", "スタイルビュー更新(&R)", ""},
        {"mnuStyleProperty", "プロパティの挿入(&P)...", ""},
        {"mnuTagStyle", "タグのスタイル属性(&S)...", ""},
        {"mnuHtml", "タ　グ(&T)", ""},
        {"mnuInsert", "挿入(&I)", ""},
        {"mnuBr", "改行<br>(&B)", ""},
        {"mnuHR", "罫線<hr>(&H)", ""},
        {"mnuImage", "画像<img>(&P)...", ""},
        {"mnuSpecial", "特殊文字(&S)", ""},
        {"mnuAmp", "アンパサダ", ""},
        {"mnuStugStart", "「<」", ""},
        {"mnuStugEnd", "「>」", ""},
        {"mnuSblank", "「 」", ""},
        {"mnuSCopyright", "(C)", ""},
        {"mnuSreg", "(R)", ""},
        {"mnuDiv", "ボックス<div> (&D)...", ""},
        {"mnuH1", "<h1>...", ""},
        {"mnuH6", "<h6>...", ""},
        {"mnuTb", "テーブル<table> (&T)...", ""},
        {"mnuUl", "通常マークリスト<ul> (&U)...", ""},
        {"mnuLi", "リスト項目<li> (&I)", ""},
        {"mnuLinkTug", "リンク(&R)", ""},
        {"mnuLink", "リンク参照(&R)...", ""},
        {"mnuLinkKW", "リンク先キーワード(&K)...", ""},
        {"mnuBlockHtml", "ブロック(&B)", ""},
        {"mnuInlineHtml", "インライン(&L)", ""},
        {"mnuTableTug", "テーブル(&T)", ""},
        {"mnuListTug", "リスト(&L)", ""},
        {"mnuComment", "コメント(&C)", ""},
        {"mnuEmpty", "空要素のタグ書式変換(&E)...", ""},
        {"mnuBrowser", "ブラウザ(&B)", ""},
        {"mnuWB0", "InternetExplorer", ""},
        {"mnuAddWB", "登録ブラウザの追加/削除(&A)...", ""},
        {"mnuHelp", "ヘルプ(&H)", ""},
        {"mnuHelpFile", "ヘルプ(&H)", "F1"},
        {"mnuVersion", "バージョン情報(&A)...", ""},
        {"mnuWebSite", "ウェブサイト(&S)", ""},
        {"mnuReadme", "readmeを開く(&M)", ""},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]) << QString::fromUtf8(r[2]);
}

void tst_MainCommands::captionsAndShortcuts()
{
    QFETCH(QString, name);
    frmMain w;
    // The style tree's pop-up menus have entries of their own.
    QList<QAction *> found = w.findChildren<QAction *>(name);
    // Walks from the action up through its parents and drops it when the style tree is among them.
    // The walk ends at a null parent, and the action is then kept.
    found.removeIf([&w](QObject *o) {
        for (; o; o = o->parent())
            if (o == static_cast<QObject *>(w.tvwCSS))
                return true;
        return false;
    });
    // One match proves that the name is unique in the rest of the form. With two, first() could
    // check the wrong entry.
    QCOMPARE(found.size(), 1);
    QTEST(found.first()->text(), "caption");
    // PortableText spells a key the same on each platform and in each language, so "Ctrl+O" can
    // stand in the table as it is.
    QTEST(found.first()->shortcut().toString(QKeySequence::PortableText), "shortcut");
}

// The pop-up has wordings of its own, so this table cannot be merged with the one for the menu
// bar: the link entry has the key L here and R there, and 改行<br> has a blank before its key only
// here.
void tst_MainCommands::popupCaptions_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("captions");
    QTest::newRow("popup") << "mnuPopup"
        << "コピー(&C)|切り取り(&T)|貼り付け(&P)|すべて選択(&A)|-|元に戻す(&U)|やり直し(&R)|-|タ　グ(&T)|-|スタイル(&S)";
    QTest::newRow("tag") << "mnuTag"
        << "挿入(&I)|リンク(&R)|-|ブロック(&B)|インライン(&L)|テーブル(&T)|リスト(&L)|-|コメント(&C)";
    QTest::newRow("insert") << "mnuInsert" << "改行<br> (&B)|罫線<hr> (&H)|画像<img> (&P)...|-|特殊文字(&S)";
    QTest::newRow("special") << "mnuSpecial" << "アンパサダ|「<」|「>」|空白|(C)|(R)";
    QTest::newRow("link") << "mnuLinkTug" << "リンク参照(&L)...|リンク先キーワード(&K)...";
    QTest::newRow("block") << "mnuBlock"
        << "ボックス<div> (&D)...|段落<p> (&P)...|見出し(&H)|引用<blockquote> (&Q)...|問合せ先<address> (&A)...";
    QTest::newRow("headings") << "mnuHH" << "<h1>...|<h2>...|<h3>...|<h4>...|<h5>...|<h6>...";
    QTest::newRow("inline") << "mnuInline" << "汎用<span> (&S)...|強調<em> (&E)...|より強い強調<strong> (&T)...";
    QTest::newRow("table") << "mnuTableTug"
        << "テーブル<table> (&T)...|一行<tr> (&R)...|一般のセル<td> (&D)...|見出しのセル<th> (&H)...|"
           "キャプション<caption> (&C)...|ヘッダ部<thead> (&E)...|フッタ部<tfoot> (&F)...|ボディ部<tbody> (&B)...";
    QTest::newRow("list") << "mnuListTug" << "通常マークリスト<ul> (&U)|文字付きリスト<ol> (&O)...|リスト項目<li> (&I)";
    QTest::newRow("style") << "mnuStyle" << "プロパティの挿入(&P)...|タグのスタイル属性(&S)...";
}

void tst_MainCommands::popupCaptions()
{
    QFETCH(QString, menu);
    frmMain w;
    // PopupMenu() returns the object that holds the menus. Even the top one, mnuPopup, is looked
    // up inside it.
    const QMenu *m = w.PopupMenu()->findChild<QMenu *>(menu);
    QVERIFY(m);
    QStringList captions;
    for (const QAction *a : m->actions()) {
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // A pop-up entry must not repeat a shortcut of the menu bar: Qt treats a key bound to two
        // active actions as ambiguous and triggers neither.
        QVERIFY(a->shortcut().isEmpty());
    }
    QTEST(captions.join(QLatin1Char('|')), "captions");
}

// Positions count from 1 and separators take a number too. Site is 1, the first separator 2 and
// NewHtml 3, up to Help at 25. An empty key stands for a separator.
void tst_MainCommands::toolbar1_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tip");
    const char *rows[][2] = {
        {"Site", "ローカルサイトの指定"}, {"", ""}, {"NewHtml", "新規作成(HTML)"},
        {"NewCss", "新規作成(CSS)"}, {"Open", "開く"}, {"Save", "上書き保存"}, {"", ""},
        {"Copy", "コピー"}, {"Cut", "切り取り"}, {"Paste", "貼り付け"}, {"Find", "検索"}, {"", ""},
        {"Undo", "元に戻す"}, {"Redo", "やり直し"}, {"", ""}, {"Br", "改行<br>"}, {"Link", "リンク"},
        {"Image", "画像"}, {"DIV", "ボックス<div>"}, {"P", "段落<p>"}, {"H", "見出し<h*>"},
        {"SPAN", "インライン<span>"}, {"STRONG", "強調<strong>"}, {"", ""}, {"Help", "ヘルプ"},
    };
    int i = 1;
    // The number in the row name keeps the separators apart, since their keys are all empty.
    for (const auto &r : rows) {
        QTest::addRow("%d %s", i, r[0]) << i << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
        ++i;
    }
}

void tst_MainCommands::toolbar1()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    frmMain w;
    QCOMPARE(w.toolbar1Buttons.size(), 25);
    QAction *a = w.Toolbar1Button(index);
    QVERIFY(a);
    QCOMPARE(a->isSeparator(), key.isEmpty());
    QCOMPARE(ButtonKey(a), key);
    if (!key.isEmpty()) {
        QTEST(PlainToolTip(a), "tip");
        // An icon whose image could not be loaded gives a null pixmap, so this catches a missing
        // picture and not just a missing icon.
        QVERIFY(!a->icon().pixmap(16, 16).isNull());
    }
}

// Built like the table of the first toolbar, with a caption added because these buttons carry
// text. The separators are at 2, 5 and 10, and SetView is the last at 14.
void tst_MainCommands::toolbar2_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    const char *rows[][3] = {
        {"Page", "全般", "ページ全般"}, {"", "", ""}, {"Column", "段組", "ページの段組構成"},
        {"Menu", "メニュー", "メニュー構成"}, {"", "", ""}, {"Block", "ブロック", "ブロック要素設定"},
        {"Inline", "インライン", "インライン要素設定"}, {"Table", "テーブル", "テーブル要素設定"},
        {"List", "リスト", "リスト要素設定"}, {"", "", ""},
        {"Insert", "参照", "外部CSSへの参照を挿入"}, {"Order", "適化", "スタイルシートの適化(アジャスト)"},
        {"NonRecom", "変換", "非推奨タグ・属性変換"}, {"SetView", "更新", "スタイルビュー更新"},
    };
    int i = 1;
    for (const auto &r : rows) {
        QTest::addRow("%d %s", i, r[0]) << i << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1])
                                         << QString::fromUtf8(r[2]);
        ++i;
    }
}

void tst_MainCommands::toolbar2()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    frmMain w;
    QCOMPARE(w.toolbar2Buttons.size(), 14);
    QAction *a = w.Toolbar2Button(index);
    QVERIFY(a);
    QCOMPARE(ButtonKey(a), key);
    if (!key.isEmpty()) {
        QTEST(a->text(), "caption");
        QTEST(PlainToolTip(a), "tip");
        QVERIFY(!a->icon().pixmap(16, 16).isNull());
    }
}

// The heading button is found by key and by position, 21, to tie the two lookups together.
// MenuButtonPopup keeps the button and its arrow apart, so a click on the button is a command of
// its own and the arrow opens the list H1 to H6.
void tst_MainCommands::headingDropDown()
{
    frmMain w;
    QAction *h = w.Toolbar1ButtonByKey(QStringLiteral("H"));
    QCOMPARE(w.Toolbar1Button(21), h);
    auto *button = qobject_cast<QToolButton *>(w.Toolbar1->widgetForAction(h));
    QVERIFY(button);
    QVERIFY(button->menu());
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    QStringList captions, keys;
    for (QAction *e : button->menu()->actions()) {
        captions << e->text();
        keys << ButtonKey(e);
    }
    QCOMPARE(captions, (QStringList{"見出し<h1>...", "見出し<h2>...", "見出し<h3>...", "見出し<h4>...",
                                    "見出し<h5>...", "見出し<h6>..."}));
    QCOMPARE(keys, (QStringList{"H1", "H2", "H3", "H4", "H5", "H6"}));
}

// What a command did before its window showed: source tab, temporary files,
// busy cursor.
void tst_MainCommands::menuPreparation_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("tab");
    // Stands for the command's own call of DelTempFiles, on top of the one that the tab switch
    // makes. "page" therefore expects 2 calls, "empty elements" 1 and "image" 0.
    QTest::addColumn<bool>("temp");
    QTest::addColumn<bool>("busy");
    QTest::newRow("page") << "mnuPage" << true << true << true;
    QTest::newRow("column") << "mnuColumn" << true << true << true;
    QTest::newRow("menu") << "mnuMenu" << true << true << true;
    QTest::newRow("block") << "mnuBlock" << true << true << true;
    QTest::newRow("inline") << "mnuInline" << true << true << true;
    QTest::newRow("table") << "mnuTable" << true << true << true;
    QTest::newRow("list") << "mnuList" << true << true << true;
    QTest::newRow("scroll bar") << "mnuSBar" << true << true << true;
    QTest::newRow("doctype") << "mnuDocType" << true << true << false;
    QTest::newRow("link") << "mnuLink" << true << true << false;
    QTest::newRow("anchor") << "mnuLinkKW" << true << true << false;
    QTest::newRow("empty elements") << "mnuEmpty" << true << false << false;
    QTest::newRow("image") << "mnuImage" << false << false << false;
    QTest::newRow("tag style") << "mnuTagStyle" << false << false << false;
}

void tst_MainCommands::menuPreparation()
{
    QFETCH(QString, item);
    QFETCH(bool, tab);
    QFETCH(bool, temp);
    QFETCH(bool, busy);
    frmMain w;
    kvtest::FakeServices fake(w);
    // Start on the preview tab so a switch shows.
    w.TabDesign->setCurrentIndex(1);
    int tempCalls = 0;
    int shown = 0;
    bool busyWhileShown = false;
    int tabWhileShown = -1;
    QWidget *owner = nullptr;
    fake.on.DelTempFiles = [&] { ++tempCalls; };
    // Shared by the fourteen registered names, so shown counts a window whichever name it was
    // opened under.
    auto window = [&](QWidget *o) {
        ++shown;
        owner = o;
        busyWhileShown = BusyCursorShown();
        tabWhileShown = w.TabDesign->currentIndex();
    };
    for (const char *name : {"dlgPage", "dlgColumn", "dlgMenu", "dlgBox", "dlgInline", "dlgTable",
                             "dlgList", "dlgScrollBar", "dlgDocType", "dlgInsertLink",
                             "dlgInsertLinkKW", "dlgEmpty", "dlgInsertImage", "dlgTagStyle"})
        registerWindow(QString::fromLatin1(name), [&window](QWidget *o) {
            window(o);
            return 0;
        });
    // Taken right before the trigger, so calls made while the test was being set up do not count.
    const int tempBefore = tempCalls;
    QAction *a = w.findChild<QAction *>(item);
    QVERIFY(a);
    // trigger() does nothing on a disabled action, and the entry's state depends on the document.
    a->setEnabled(true);
    a->trigger();
    QCOMPARE(shown, 1);
    QCOMPARE(owner, &w);
    QCOMPARE(tabWhileShown == 0, tab);
    // Selecting the source tab deletes the temporary files itself.
    const int expectedTemp = (tab ? 1 : 0) + (temp ? 1 : 0);
    QCOMPARE(tempCalls - tempBefore, expectedTemp);
    QCOMPARE(busyWhileShown, busy);
    // Holds for the busy rows as well: the cursor has to be put back once the window closes.
    QVERIFY(!BusyCursorShown());
}

// The work area is rebuilt for a document that was never saved, and for a saved one if the file
// exists and is HTML or CSS, with page.HTML showing that upper case counts too. For the picture
// and the missing file it is left out, but the window still opens.
void tst_MainCommands::toolbar2WorkArea_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("never saved") << "" << true;
    QTest::newRow("saved html") << "page.HTML" << true;
    QTest::newRow("saved style sheet") << "site.css" << true;
    QTest::newRow("picture") << "photo.png" << false;
    QTest::newRow("missing file") << "gone.html" << false;
}

void tst_MainCommands::toolbar2WorkArea()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    if (!path.isEmpty()) {
        // Set before the form is built, so the form starts out with this path. The file itself is
        // written unless the name begins with "gone".
        mdlCSS::CurrentFilePath = dir.filePath(path);
        if (!path.startsWith(QLatin1String("gone")))
            QVERIFY(kvtest::writeFile(mdlCSS::CurrentFilePath, "x"));
    }
    frmMain w;
    kvtest::FakeServices fake(w);
    QStringList calls;
    fake.on.GetCssWorkArea = [&] { calls << QStringLiteral("work area"); };
    registerWindow(QStringLiteral("dlgTable"), [&](QWidget *) {
        // Puts the cursor state into the record, so one list comparison checks the calls, their
        // order and the busy cursor during the window.
        calls << (BusyCursorShown() ? QStringLiteral("table busy") : QStringLiteral("table"));
        return 0;
    });
    w.Toolbar2_ButtonClick(QStringLiteral("Table"));
    QFETCH(bool, rebuilt);
    const QStringList expected = rebuilt ? QStringList{"work area", "table busy"} : QStringList{"table busy"};
    QCOMPARE(calls, expected);
}

void tst_MainCommands::orderAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("ordered");
    QTest::newRow("ok") << int(vbOK) << 1;
    QTest::newRow("cancel") << int(vbCancel) << 0;
}

// The Order button has to warn before it changes anything: OrderCss runs once after OK and not at
// all after Cancel.
void tst_MainCommands::orderAsks()
{
    QFETCH(int, answer);
    frmMain w;
    kvtest::FakeServices fake(w);
    int ordered = 0;
    fake.on.OrderCss = [&] { ++ordered; };
    // The script must exist before the click, since the box is answered while
    // Toolbar2_ButtonClick() is still running.
    kvtest::MsgBoxScript boxes({answer});
    w.Toolbar2_ButtonClick(QStringLiteral("Order"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("スタイルの適化(アジャスト)"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("ご注意: 「スタイルの適化(アジャスト)」\r\n"
                            "○スタイル内の既存のコメント(/*  */)はすべて(!)削除されます.\r\n"
                            "○クラス/ID 名の大文字・小文字は区別しません.\r\n"
                            "○プロパティの無い、空のセレクタブロックは削除されます."));
    // buttons() and icon() are checked apart, where a comparison of the style would need the two
    // values combined.
    QCOMPARE(boxes.last().buttons(), int(vbOKCancel));
    QCOMPARE(boxes.last().icon(), int(vbInformation));
    QTEST(ordered, "ordered");
}

// prompt is the value that the faked ConfirmSaveChanges() returns. With 0 and 7 the command goes
// on to the new document. With 2 it stops, and with 1 it ends as well: after a save made from the
// prompt no new document follows.
void tst_MainCommands::newDocumentFollowsSavePrompt_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("prompt");
    QTest::addColumn<QString>("expected");
    QTest::newRow("html, not modified") << "NewHtml" << 0 << "html";
    QTest::newRow("html, saved by the prompt") << "NewHtml" << 1 << "";
    QTest::newRow("html, cancelled") << "NewHtml" << 2 << "";
    QTest::newRow("css, answered no") << "NewCss" << 7 << "css";
}

void tst_MainCommands::newDocumentFollowsSavePrompt()
{
    QFETCH(QString, key);
    QFETCH(int, prompt);
    frmMain w;
    kvtest::FakeServices fake(w);
    // Stays empty unless one of the two document callbacks runs, which is what the rows with an
    // empty expectation check.
    QString made;
    fake.on.ConfirmSaveChanges = [prompt] { return prompt; };
    fake.on.SetDefaultHtml = [&] { made = QStringLiteral("html"); };
    fake.on.NewCssDocument = [&] { made = QStringLiteral("css"); };
    w.Toolbar1_ButtonClick(key);
    QTEST(made, "expected");
}

void tst_MainCommands::saveButton_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("never saved") << "" << "save as";
    QTest::newRow("saved") << "a.html" << "write";
}

// Whether the document has a path decides between WriteFile and SaveFileAs. a.html is never
// created on disk, so the path alone makes the difference.
void tst_MainCommands::saveButton()
{
    QFETCH(QString, path);
    QTemporaryDir site;
    frmMain w;
    kvtest::FakeServices fake(w);
    mdlCSS::CurrentFilePath = path.isEmpty() ? QString() : site.filePath(path);
    // The button has to copy this value to SaveCodeType before it saves, in both rows, so that a
    // plain save keeps the document's encoding.
    mdlCSS::CodeType = 3;
    QString done;
    fake.on.WriteFile = [&] { done = QStringLiteral("write"); };
    fake.on.SaveFileAs = [&] { done = QStringLiteral("save as"); };
    w.Toolbar1_ButtonClick(QStringLiteral("Save"));
    QTEST(done, "expected");
    QCOMPARE(mdlCSS::SaveCodeType, 3);
}

// An error thrown by a service must end in one box that names the place, Main.ToolBar1, and must
// not leave the click handler. An exception that got out would end this test instead.
void tst_MainCommands::toolbarFailureReported()
{
    frmMain w;
    kvtest::FakeServices fake(w);
    int temp = 0;
    fake.on.DelTempFiles = [&] { ++temp; };
    fake.on.OpenFile = [] { throw RuntimeError(53, QStringLiteral("File not found")); };
    kvtest::MsgBoxScript boxes;
    w.Toolbar1_ButtonClick(QStringLiteral("Open"));
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.last().text.contains(QStringLiteral("Main.ToolBar1")));
    // One failed click is expected to delete the temporary files twice.
    QCOMPARE(temp, 2);
}

// Every run-time error the program raises with a fixed text: found in the
// sources, so a new one is covered too.
void tst_MainCommands::errorBoxInJapanese_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("raised");
    // Captures the number and the text of a raise with a literal message, even when the two stand
    // on separate lines, since \s* also matches a line break. The raw string needs its delimiter
    // "re" because the pattern itself contains a closing parenthesis followed by a quote.
    const QRegularExpression raise(QStringLiteral(R"re(RuntimeError\((\d+),\s*QStringLiteral\("([^"]*)"\)\))re"));
    // KOVANE_SOURCE_DIR has to be a string literal set by the build, as it is joined to "/src" by
    // the compiler. The source tree must also be there when the test runs.
    QDirIterator it(QStringLiteral(KOVANE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    // Keys of number and text, such as "53 File not found". The same error raised in several
    // places gives one row, named after the file in which it is met first.
    QSet<QString> seen;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(f.readAll());
        for (const QRegularExpressionMatch &m : raise.globalMatch(source)) {
            const QString key = m.captured(1) + QLatin1Char(' ') + m.captured(2);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            QTest::addRow("%s: %d %s", qPrintable(QFileInfo(path).fileName()), m.captured(1).toInt(),
                          qPrintable(m.captured(2).left(30)))
                << m.captured(1).toInt() << m.captured(2);
        }
    }
    // A floor for the search: if the folder or the pattern stopped matching, there would be few
    // rows or none, and the test would pass without checking anything.
    QVERIFY(seen.size() >= 5);
}

// The error box's description line holds no English.
void tst_MainCommands::errorBoxInJapanese()
{
    QFETCH(int, number);
    QFETCH(QString, raised);
    frmMain w;
    kvtest::FakeServices fake(w);
    // Any service would do as the source. The error is thrown from OpenFile, so it takes the same
    // way to the box as in toolbarFailureReported().
    fake.on.OpenFile = [&] { throw RuntimeError(number, raised); };
    kvtest::MsgBoxScript boxes;
    w.Toolbar1_ButtonClick(QStringLiteral("Open"));
    QCOMPARE(boxes.count(), 1);
    const QString text = boxes.last().text;
    // Cuts from the label 内容: to the end of the box, so English in the lines above it is not
    // looked at.
    const QString line = text.mid(text.indexOf(QStringLiteral("内容: ")));
    // Three letters in a row count as English. A short abbreviation such as ID passes.
    QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(line));
    // The label with its colon and blank is 4 characters long, so a longer line means that a
    // description follows it.
    QVERIFY(line.size() > 4);
}

// The toolbar area's context menu lists the toolbars by Japanese titles.
void tst_MainCommands::toolbarTitlesInJapanese()
{
    frmMain w;
    // QMainWindow::createPopupMenu() leaves the new menu to its caller, so the unique_ptr has to
    // delete it.
    std::unique_ptr<QMenu> menu(w.createPopupMenu());
    QVERIFY(menu);
    QStringList titles;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            titles << a->text();
    QCOMPARE(titles.size(), 2);
    for (const QString &t : titles)
        QVERIFY2(!t.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(t));
}

void tst_MainCommands::windowFailureTrapped_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    // The place names the form that opened the window, so the same kind of failure reads Main.
    // from the menu bar and frmPop. from the pop-up.
    QTest::addColumn<QString>("place");
    QTest::newRow("wizard from the menu") << "mnuPage" << "dlgPage" << "Main.dlgPage";
    QTest::newRow("tag window from the menu") << "mnuDocType" << "dlgDocType" << "Main.dlgDocType";
    // mnuPopupTagStyle is a marker known to this test alone. The test turns it into the
    // mnuTagStyle member of the pop-up, which a search by name could confuse with the menu bar's
    // entry.
    QTest::newRow("pop-up entry") << "mnuPopupTagStyle" << "dlgTagStyle" << "frmPop.dlgTagStyle";
}

// A window that fails while it loads is reported once, never reaches the
// event loop and never leaves the hourglass on.
void tst_MainCommands::windowFailureTrapped()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, place);
    frmMain w;
    // A std::runtime_error has no error number, unlike the program's RuntimeError, so the box must
    // show 0 together with the text from what().
    registerWindow(window, [](QWidget *) -> int { throw std::runtime_error("load failed"); });
    kvtest::MsgBoxScript boxes;
    QAction *a = item == QLatin1String("mnuPopupTagStyle") ? w.PopupMenu()->mnuTagStyle
                                                           : w.findChild<QAction *>(item);
    QVERIFY(a);
    // As in menuPreparation(), a disabled entry would ignore the trigger and no box would appear.
    a->setEnabled(true);
    a->trigger();
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.contains(QStringLiteral("場所: ") + place), qPrintable(boxes.last().text));
    QVERIFY(boxes.last().text.contains(QStringLiteral("番号: 0\r\n内容: load failed")));
    QVERIFY(!BusyCursorShown());
    // Asks Qt itself as well as the program's own record, so an override cursor left on the stack
    // is found even when BusyCursorShown() says no.
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(tst_MainCommands)
#include "tst_maincommands.moc"

// Every window the program registers, opened from the places the author
// opens it: menu bar, toolbars, the editor's pop-up menu, the style tree's
// "ダイアログを開く(&D)..." and "ウィザードを開く(&W)...", and the buttons of
// other dialogs. The real window opens once over its opener; Cancel leaves
// the document as it was.
#include "core/common/mdlcss.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmpopupmenu.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each rule feeds rows of entries_data(): a "wizard:" row looks up a selector by its exact text, a
// "tree:" row a property by its name. "wizard:ol#n" needs the "ol#n" rule and "tree:clip" the clip
// value of "div.box". A rule may look redundant here and still be the only one that a row can
// open.
const QString kRules = QStringLiteral(
    "body { color : red ; background-color : #FFFFFF ; }\r\n"
    "a:hover { color : blue ; }\r\n"
    "html,body { scrollbar-face-color : #FF0000 ; }\r\n"
    "#cmain { width : 100px ; }\r\n"
    "div.menu1 { width : 1px ; }\r\n"
    "a.menu1:hover { color : red ; }\r\n"
    "div.box { margin : 1px ; padding : 2px ; clip : rect(1px 2px 3px 4px) ; }\r\n"
    "h1 { font-family : serif ; font : bold 12pt serif ; background : red url(a.png) no-repeat ; border : 1px solid ;"
    " border-left : thin solid ; }\r\n"
    "strong#s { color : red ; }\r\n"
    "ol#n { color : red ; }\r\n"
    "td.x { border-color : red ; border-style : solid ; border-width : thin ; border-spacing : 1px 2px ; }\r\n"
    "p { width : 10px ; page-break-after : auto ; text-indent : 1em ; background-position : top left ;"
    " background-image : url(a.png) ; list-style-image : none ; behavior : url(a.htc) ; }\r\n");

} // namespace

// Qt Test calls entries() once for each row that entries_data() adds, and each call builds its own
// driver, so a row does not depend on the windows opened by the row before.
class tst_WindowEntries : public QObject
{
    Q_OBJECT
private slots:
    // The "_data" suffix is what ties this slot to entries(); renaming one without the other
    // leaves entries() without its rows.
    void entries_data();
    void entries();
};

void tst_WindowEntries::entries_data()
{
    // Written as "kind:argument" and split at the first colon only, so "wizard:a:hover" gives the
    // kind "wizard" and the argument "a:hover".
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("chain"); // "dlgOpener:controls" run before Cancel
    // Name under which the window's script is set up; the row passes only if that window opens
    // exactly once.
    QTest::addColumn<QString>("window");

    // Covers the rows that need no opener in between. The strings are narrow literals and go
    // through fromUtf8 below, so they may hold Japanese text.
    struct Row
    {
        const char *entry;
        const char *window;
    };
    // The entry doubles as the row's name in the test report, so a repeated entry would give two
    // results that cannot be told apart.
    const Row rows[] = {
        {"menu:mnuPage", "dlgPage"},
        {"tb2:Page", "dlgPage"},
        {"wizard:body", "dlgPage"},
        {"wizard:a:hover", "dlgPage"},
        {"menu:mnuColumn", "dlgColumn"},
        {"tb2:Column", "dlgColumn"},
        {"wizard:#cmain", "dlgColumn"},
        {"menu:mnuMenu", "dlgMenu"},
        {"tb2:Menu", "dlgMenu"},
        {"wizard:div.menu1", "dlgMenu"},
        {"wizard:a.menu1:hover", "dlgMenu"},
        {"menu:mnuBlock", "dlgBox"},
        {"tb2:Block", "dlgBox"},
        {"wizard:div.box", "dlgBox"},
        {"wizard:h1", "dlgBox"},
        {"menu:mnuTable", "dlgTable"},
        {"tb2:Table", "dlgTable"},
        {"wizard:td.x", "dlgTable"},
        {"menu:mnuList", "dlgList"},
        {"tb2:List", "dlgList"},
        {"wizard:ol#n", "dlgList"},
        {"menu:mnuInline", "dlgInline"},
        {"tb2:Inline", "dlgInline"},
        {"wizard:strong#s", "dlgInline"},
        {"menu:mnuSBar", "dlgScrollBar"},
        {"wizard:html,body", "dlgScrollBar"},
        {"menu:mnuTagStyle", "dlgTagStyle"},
        {"popup:mnuTagStyle", "dlgTagStyle"},
        {"menu:mnuDocType", "dlgDocType"},
        {"menu:mnuEmpty", "dlgEmpty"},
        {"menu:mnuImage", "dlgInsertImage"},
        {"popup:mnuImage", "dlgInsertImage"},
        {"tb1:Image", "dlgInsertImage"},
        {"menu:mnuLink", "dlgInsertLink"},
        {"popup:mnuLink", "dlgInsertLink"},
        {"tb1:Link", "dlgInsertLink"},
        {"menu:mnuLinkKW", "dlgInsertLinkKW"},
        {"popup:mnuLinkKW", "dlgInsertLinkKW"},
        {"menu:mnuDiv", "dlgSelectClass"},
        {"menu:mnuH3", "dlgSelectClass"},
        {"menu:mnuTb", "dlgSelectClass"},
        {"popup:mnuSpan", "dlgSelectClass"},
        {"popup:mnuH3", "dlgSelectClass"},
        {"tb1:DIV", "dlgSelectClass"},
        {"tb1:P", "dlgSelectClass"},
        {"tb1:SPAN", "dlgSelectClass"},
        {"tb1:STRONG", "dlgSelectClass"},
        {"tb1h:1", "dlgSelectClass"},
        {"tb1h:6", "dlgSelectClass"},
        {"menu:mnuCSSLink", "dlgImgUrl"},
        {"tb2:Insert", "dlgImgUrl"},
        {"tree:background-image", "dlgImgUrl"},
        {"tree:list-style-image", "dlgImgUrl"},
        {"tree:behavior", "dlgImgUrl"},
        {"tree:color", "dlg216Color"},
        {"tree:background-color", "dlg216Color"},
        {"tree:scrollbar-face-color", "dlg216Color"},
        {"tree:width", "dlgValue"},
        {"tree:page-break-after", "dlgValue"},
        {"tree:text-indent", "dlgValue"},
        {"tree:background-position", "dlg2Values"},
        {"tree:border-spacing", "dlg2Values"},
        {"tree:margin", "dlg4Values"},
        {"tree:padding", "dlg4Values"},
        {"tree:clip", "dlg4Values"},
        {"tree:border-color", "dlg4Color"},
        {"tree:border-style", "dlg4Styles"},
        {"tree:border-width", "dlg4Border"},
        {"tree:font-family", "dlgFontFamily"},
        {"tree:background", "dlgBackground"},
        {"tree:border", "dlgBorder"},
        {"tree:border-left", "dlgBorder"},
        {"tree:font", "dlgFont"},
    };
    // The empty list does more than skip the openers: it also makes entries() expect the main
    // window as the owner.
    for (const Row &r : rows)
        QTest::newRow(r.entry) << QString::fromUtf8(r.entry) << QStringList() << QString::fromUtf8(r.window);

    // Opened by another dialog's button.
    QTest::newRow("menu wizard's new name") << "menu:mnuMenu" << QStringList{"dlgMenu:cmdNewClass=click"}
                                            << "dlgNewClassName";
    QTest::newRow("table wizard's new name") << "menu:mnuTable" << QStringList{"dlgTable:cmdNewClass=click"}
                                             << "dlgNewClassName";
    // Everything after the first colon goes to setControls as one string, here "cmbSelector=ボックス
    // div;cmdNewClass=click", with the steps parted by semicolons.
    QTest::newRow("block wizard's new name") << "menu:mnuBlock" << QStringList{"dlgBox:cmbSelector=ボックス div;cmdNewClass=click"}
                                             << "dlgNewClassName";
    QTest::newRow("list wizard's new name")
        << "menu:mnuList" << QStringList{"dlgList:cmbSelector=文字付き ol;cmdNewClass=click"} << "dlgNewClassName";
    // The image button is pressed after "cmdNext", so this row sets selector and class and moves
    // on a page first.
    QTest::newRow("list wizard's marker image")
        << "menu:mnuList"
        << QStringList{"dlgList:cmbSelector=通常マーク ul;cmbClassName=(クラス/IDなし);cmdNext=click;cmdStyleImage=click"}
        << "dlgImgUrl";
    QTest::newRow("inline wizard's new name")
        << "menu:mnuInline" << QStringList{"dlgInline:cmbSelector=汎用 span;cmdNewClass=click"} << "dlgNewClassName";
    // The same dlg216Color is the window under test in other rows and only the opener here, so the
    // expected owner of dlgFreeColor is dlg216Color and not the main window.
    QTest::newRow("colour picker's typed colour")
        << "tree:color" << QStringList{"dlg216Color:cmdFreeColor=click"} << "dlgFreeColor";
    QTest::newRow("four colours, one side")
        << "tree:border-color" << QStringList{"dlg4Color:cmdColor(0)=click"} << "dlg216Color";
    QTest::newRow("scroll-bar colour") << "menu:mnuSBar" << QStringList{"dlgScrollBar:cmdColor(0)=click"}
                                       << "dlg216Color";
    QTest::newRow("background colour") << "tree:background" << QStringList{"dlgBackground:cmdBackColor=click"}
                                       << "dlg216Color";
    QTest::newRow("background picture") << "tree:background" << QStringList{"dlgBackground:cmdBackImage=click"}
                                        << "dlgImgUrl";
    QTest::newRow("background position") << "tree:background"
                                         << QStringList{"dlgBackground:cmdBackImagePos=click"} << "dlg2Values";
    QTest::newRow("border colour") << "tree:border" << QStringList{"dlgBorder:cmdColor=click"} << "dlg216Color";
    QTest::newRow("image insertion's chooser") << "menu:mnuImage" << QStringList{"dlgInsertImage:cmdPath=click"}
                                               << "dlgImgUrl";
    QTest::newRow("link insertion's chooser") << "menu:mnuLink" << QStringList{"dlgInsertLink:cmdPath=click"}
                                              << "dlgImgUrl";
}

void tst_WindowEntries::entries()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, chain);
    QFETCH(QString, window);
    kvtest::EditorDriver driver;
    kv::frmMain *main = driver.main();
    const QString before = kvtest::stylePage(kRules);
    driver.hold(before);
    // Lives until the end of the row, because the current file path points into it; the directory
    // is removed when this object goes. Only the path is set, no index.html is written here.
    const QTemporaryDir site;
    mdlCSS::CurrentFilePath = site.filePath(QStringLiteral("index.html"));
    // Inside the body's first start tag, where every tag command works.
    driver.pane()->setSelStart(int(before.indexOf(QLatin1String("<p>x"))) + 2);

    // Each opener of the chain sets its controls and presses its button;
    // the window under test only records its owner.
    std::vector<std::unique_ptr<kvtest::WindowScript>> openers;
    // Names of the openers that really ran, in the order they opened. The scripts below hold it by
    // reference.
    QStringList opened;
    for (const QString &link : chain) {
        // The second section runs from the first colon to the end, so later colons stay in the
        // steps. Both strings are captured by value, since they are gone after this pass of the
        // loop while the script runs later.
        const QString name = link.section(u':', 0, 0), steps = link.section(u':', 1);
        openers.push_back(std::make_unique<kvtest::WindowScript>(name, [&opened, name, steps](QDialog *d) {
            opened << name;
            kvtest::setControls(d, steps);
            // Comes after the steps, so the opener is still up as parent while the window under
            // test opens and records its owner.
            d->reject();
            return int(QDialog::Rejected);
        }));
    }
    QString owner;
    // Has to exist before the entry is triggered below, as the window is met by its script when it
    // opens. A window without a parent is noted as "(none)", which reads better in a failed
    // comparison than an empty name.
    kvtest::WindowScript target(window, [&](QDialog *d) {
        owner = d->parentWidget() ? d->parentWidget()->objectName() : QStringLiteral("(none)");
        d->reject();
        return int(QDialog::Rejected);
    });

    const QString kind = entry.section(u':', 0, 0), arg = entry.section(u':', 1);
    // Stays null for "tree" and "wizard", which open their window without it. For the other kinds
    // null means that the entry was not found.
    QAction *action = nullptr;
    if (kind == QLatin1String("menu"))
        action = kvtest::findAction(main->menuBar()->actions(), arg);
    else if (kind == QLatin1String("popup"))
        action = kvtest::findAction(main->PopupMenu()->mnuPopup->actions(), arg);
    else if (kind == QLatin1String("tb1"))
        action = main->Toolbar1ButtonByKey(arg);
    else if (kind == QLatin1String("tb1h")) {
        // The argument counts from 1 and the list from 0: "tb1h:1" takes item 0 and "tb1h:6" item
        // 5. value() gives null for an index outside the list, so a shorter menu fails the check
        // below instead of crashing.
        if (auto *menu = main->findChild<QMenu *>(QStringLiteral("Toolbar1_H")))
            action = menu->actions().value(arg.toInt() - 1);
    }
    else if (kind == QLatin1String("tb2"))
        action = main->Toolbar2ButtonByKey(arg);
    if (kind == QLatin1String("tree")) {
        QVERIFY(driver.openFromTree(arg));
    } else if (kind == QLatin1String("wizard")) {
        // trigger() carries no argument, so the rule reaches the wizard only through the tree; the
        // click has to come first.
        kvtest::clickNode(main, kvtest::findNode(driver.tree(), kv::CssTreeView::Selector, arg));
        main->StyleTree()->mnuWizard->trigger();
    } else {
        // Stops the row with the entry's text as message before the null pointer would be used.
        QVERIFY2(action, qPrintable(entry));
        action->setEnabled(true); // enabling has its own tests
        action->trigger();
    }

    // The rows have at most one link, so the expected list is empty or holds that one opener. An
    // opener that ran twice would show up as a second name.
    QCOMPARE(opened, chain.isEmpty() ? QStringList() : QStringList{chain.last().section(u':', 0, 0)});
    // Catches both an entry that opens nothing, or some other window, and one that opens the
    // window twice.
    QCOMPARE(target.count(), 1);
    QCOMPARE(owner, chain.isEmpty() ? main->objectName() : chain.last().section(u':', 0, 0));
    QCOMPARE(driver.pane()->Text(), before);
    // A cancelled style-sheet chooser names no file.
    const bool cssLink = entry == QLatin1String("menu:mnuCSSLink") || entry == QLatin1String("tb2:Insert");
    // The count is exact for every row. The "tree:" rows that cancel the same chooser, such as
    // "tree:behavior", must raise no message box.
    QCOMPARE(driver.boxes().count(), cssLink ? 1 : 0);
    if (cssLink)
        QCOMPARE(driver.boxes().last().text, QStringLiteral("ファイルのパスを取得できませんでした."));
}

// Supplies main() with a QApplication. The include after it brings in the meta-object code that
// Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(tst_WindowEntries)
#include "tst_windowentries.moc"

#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "fakeservices.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"
#include "platform/windowregistry.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QTreeWidget>
#include <QtTest>

using namespace kv;
using kvtest::toolbarButton;

class tst_EditCommands : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        kvtest::resetSharedState();
        QGuiApplication::clipboard()->clear();
    }
    void copyAndCut_data();
    void copyAndCut();
    void paste_data();
    void paste();
    void selectAll_data();
    void selectAll();
    void undoRedoEnabling();
    void popupInserts_data();
    void popupInserts();
    void elementEntries_data();
    void elementEntries();
    void toolbarBreak_data();
    void toolbarBreak();
    void propertyEntry_data();
    void propertyEntry();
};

void tst_EditCommands::copyAndCut_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("text");
    QTest::newRow("copy a selection") << false << 5 << "b\r\ncd" << "ab\r\ncde";
    QTest::newRow("cut a selection") << true << 5 << "b\r\ncd" << "ae";
    QTest::newRow("copy nothing keeps the clipboard") << false << 0 << "kept" << "ab\r\ncde";
    QTest::newRow("cut nothing keeps the clipboard") << true << 0 << "kept" << "ab\r\ncde";
}

void tst_EditCommands::copyAndCut()
{
    QFETCH(bool, cut);
    QFETCH(int, length);
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("ab\r\ncde"));
    w.MarkSaved();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(length);
    cut ? w.CutSel() : w.CopySel();
    QTEST(QGuiApplication::clipboard()->text(), "clip");
    QTEST(w.rtxDesign->Text(), "text");
    QCOMPARE(w.DocModified, cut && length ? -1 : 0);
}

void tst_EditCommands::paste_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("undo");
    QTest::newRow("replaces the selection") << "XY" << 2 << "aXYd" << true;
    QTest::newRow("inserts at the caret") << "XY" << 0 << "aXYbcd" << true;
    QTest::newRow("line breaks become CRLF") << "1\n2" << 0 << "a1\r\n2bcd" << true;
    QTest::newRow("empty clipboard keeps the selection") << "" << 2 << "abcd" << false;
}

void tst_EditCommands::paste()
{
    QFETCH(QString, clip);
    QFETCH(int, length);
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("abcd"));
    w.MarkSaved();
    QGuiApplication::clipboard()->setText(clip);
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(length);
    w.PasteSel();
    QTEST(w.rtxDesign->Text(), "text");
    QTEST(w.mnuUndo->isEnabled(), "undo");
    QTEST(w.PopupMenu()->mnuPopupUndo->isEnabled(), "undo");
    QTEST(toolbarButton(w, "Undo")->isEnabled(), "undo");
}

void tst_EditCommands::selectAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::newRow("two lines") << "ab\r\ncd" << 6;
    QTest::newRow("empty document") << "" << 0;
}

void tst_EditCommands::selectAll()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    frmMain w;
    w.rtxDesign->setText(text);
    w.tvwCSS->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("root")}));
    w.mnuSelectAll->trigger();
    QCOMPARE(w.rtxDesign->SelStart(), 0);
    QCOMPARE(w.rtxDesign->SelLength(), length);
    QCOMPARE(w.mnuCopy->isEnabled(), length > 0);
    QCOMPARE(w.PopupMenu()->mnuPopupCut->isEnabled(), length > 0);
    QCOMPARE(w.tvwCSS->currentItem(), w.tvwCSS->topLevelItem(0));
}

void tst_EditCommands::undoRedoEnabling()
{
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("abc"));
    w.MarkSaved();
    frmPopupMenu *pop = w.PopupMenu();
    QVERIFY(!pop->mnuPopupUndo->isEnabled());
    w.rtxDesign->setSelStart(3);
    w.rtxDesign->setSelText(QStringLiteral("d"));
    w.rtxDesign->setSelText(QStringLiteral("e"));
    // Pop-up undo: every redo twin comes on.
    pop->mnuPopupUndo->trigger();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("abcd"));
    for (QAction *a : {w.mnuRedo, pop->mnuPopupRedo, toolbarButton(w, "Redo")})
        QVERIFY(a->isEnabled());
    // Toolbar undo back to the saved text: undo off, redo on.
    w.Toolbar1_ButtonClick(QStringLiteral("Undo"));
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("abc"));
    QVERIFY(!w.mnuUndo->isEnabled());
    QVERIFY(toolbarButton(w, "Redo")->isEnabled());
    // Pop-up redo turns the menu and pop-up undo on, not the button.
    toolbarButton(w, "Undo")->setEnabled(false);
    w.mnuUndo->setEnabled(false);
    pop->mnuPopupRedo->trigger();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("abcd"));
    QVERIFY(w.mnuUndo->isEnabled());
    QVERIFY(pop->mnuPopupUndo->isEnabled());
    w.mnuRedo->trigger();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("abcde"));
    QCOMPARE(w.StatusBar1->panelText(1), QStringLiteral("1行目"));
}

void tst_EditCommands::popupInserts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::newRow("br html") << "mnuBr" << 0 << 0 << "a<br>bc";
    QTest::newRow("br xhtml, no line break") << "mnuBr" << -1 << 0 << "a<br />bc";
    QTest::newRow("hr replaces the selection") << "mnuHR" << 0 << 1 << "a<hr>c";
    QTest::newRow("hr xhtml") << "mnuHR" << -1 << 0 << "a<hr />bc";
    QTest::newRow("ampersand") << "mnuSamp" << 0 << 0 << "a&amp;bc";
    QTest::newRow("less than") << "mnuStagstart" << 0 << 0 << "a&lt;bc";
    QTest::newRow("greater than") << "mnuStagend" << 0 << 0 << "a&gt;bc";
    QTest::newRow("blank") << "mnuSnull" << 0 << 1 << "a&nbsp;c";
    QTest::newRow("copyright") << "mnuSCopyright" << 0 << 0 << "a&copy;bc";
    QTest::newRow("registered") << "mnuSreg" << 0 << 0 << "a&reg;bc";
    QTest::newRow("comment around the selection") << "mnuComment" << 0 << 2 << "a<!--bc-->";
    QTest::newRow("empty comment") << "mnuComment" << 0 << 0 << "a<!---->bc";
}

void tst_EditCommands::popupInserts()
{
    QFETCH(QString, entry);
    QFETCH(int, xhtml);
    QFETCH(int, length);
    mdlCSS::XhtmlMode = xhtml;
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("abc"));
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(length);
    QAction *a = w.PopupMenu()->findChild<QAction *>(entry);
    QVERIFY(a);
    a->trigger();
    QTEST(w.rtxDesign->Text(), "text");
    QCOMPARE(w.DocModified, -1);
    // The main window's tag menu writes the same (the line break without CRLF).
    static const QHash<QString, QString> mainNames = {
        {"mnuSamp", "mnuAmp"}, {"mnuStagstart", "mnuStugStart"}, {"mnuStagend", "mnuStugEnd"}, {"mnuSnull", "mnuSblank"}};
    const QString mainName = mainNames.value(entry, entry);
    w.rtxDesign->setText(QStringLiteral("abc"));
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(length);
    QAction *item = w.findChild<QAction *>(mainName);
    QVERIFY2(item, qPrintable(mainName));
    item->setEnabled(true);   // off while the caret is outside a body
    item->trigger();
    QTEST(w.rtxDesign->Text(), "text");
}

void tst_EditCommands::elementEntries_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("element");
    QTest::newRow("pop-up div") << "popup" << "mnuDiv" << "div";
    QTest::newRow("pop-up h3") << "popup" << "mnuH3" << "h3";
    QTest::newRow("pop-up table") << "popup" << "mnuTable" << "table";
    QTest::newRow("pop-up blockquote") << "popup" << "mnuBlockquote" << "blockquote";
    QTest::newRow("pop-up li") << "popup" << "mnuLi" << "li";
    QTest::newRow("menu table") << "menu" << "mnuTb" << "table";
    QTest::newRow("menu h6") << "menu" << "mnuH6" << "h6";
    QTest::newRow("toolbar DIV") << "toolbar" << "DIV" << "div";
    QTest::newRow("toolbar STRONG") << "toolbar" << "STRONG" << "strong";
    QTest::newRow("heading drop-down H2") << "dropdown" << "H2" << "h2";
    QTest::newRow("heading button face") << "toolbar" << "H" << "";
    QTest::newRow("unknown drop-down key") << "dropdown" << "H7" << "";
}

void tst_EditCommands::elementEntries()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    frmMain w;
    QStringList shown;
    QList<QWidget *> owners;
    registerWindow(QStringLiteral("dlgSelectClass"), [&](QWidget *owner) {
        owners << owner;
        shown << mdlCSS::ElementName;
        return 0;
    });
    if (source == QLatin1String("popup") || source == QLatin1String("menu")) {
        QObject *menus = source == QLatin1String("popup") ? static_cast<QObject *>(w.PopupMenu()) : &w;
        QAction *a = menus->findChild<QAction *>(name);
        QVERIFY2(a, qPrintable(name));
        a->trigger();
    } else if (source == QLatin1String("toolbar")) {
        w.Toolbar1_ButtonClick(name);
    } else {
        w.Toolbar1_ButtonMenuClick(name);
    }
    QFETCH(QString, element);
    QCOMPARE(shown, element.isEmpty() ? QStringList() : QStringList{element});
    // The class chooser opens over the main window.
    QCOMPARE(owners, QList<QWidget *>(shown.size(), &w));
}

void tst_EditCommands::toolbarBreak_data()
{
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<QString>("text");
    QTest::newRow("html") << 0 << "a<br>\r\nc";
    QTest::newRow("xhtml") << -1 << "a<br />\r\nc";
}

void tst_EditCommands::toolbarBreak()
{
    QFETCH(int, xhtml);
    mdlCSS::XhtmlMode = xhtml;
    frmMain w;
    w.rtxDesign->setText(QStringLiteral("abc"));
    w.rtxDesign->setSelStart(1);
    w.rtxDesign->setSelLength(1);
    w.Toolbar1_ButtonClick(QStringLiteral("Br"));
    QTEST(w.rtxDesign->Text(), "text");
    QCOMPARE(w.StatusBar1->panelText(1), QStringLiteral("2行目"));
}

void tst_EditCommands::propertyEntry_data()
{
    QTest::addColumn<int>("keyType");
    QTest::addColumn<int>("shown");
    QTest::newRow("typed keys open the list") << 0 << 1;
    QTest::newRow("F12 only: nothing") << 1 << 0;
}

void tst_EditCommands::propertyEntry()
{
    QFETCH(int, keyType);
    mdlCSS::StyleKeyType = keyType;
    mdlCSS::ListSearchText = QStringLiteral("co");
    frmMain w;
    kvtest::FakeServices fake(w);
    int shown = 0;
    fake.on.ShowPropertyList = [&] { ++shown; };
    w.PopupMenu()->mnuStyleProperty->setEnabled(true);
    w.PopupMenu()->mnuStyleProperty->trigger();
    QTEST(shown, "shown");
    QCOMPARE(mdlCSS::ListSearchText.isEmpty(), keyType == 0);
}

QTEST_MAIN(tst_EditCommands)
#include "tst_editcommands.moc"

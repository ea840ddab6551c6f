/*
 * Exercises the two dialogs that wrap the selection in an a element: one writes a link with class,
 * address and target, the other a named anchor. A fresh main window shows Doc for each test
 * function or data row, with the page placed one folder below the site root so that relative paths
 * can be seen. Tests select text, register scripts for the dialogs and then call trigger(), during
 * which the scripts fill in and close the windows. Text, caret, focus, status bar and undo history
 * are compared once it has returned.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmpopupmenu.h"
#include "pickers/controls.h"
#include "testsupport.h"
#include "tools/dlgimgurl.h"
#include "tools/dlginsertlink.h"
#include "tools/dlginsertlinkkw.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using kv::dlgInsertLink;
using kv::dlgInsertLinkKW;

namespace {

// The own sheet's pseudo-class entry is left out of the link dialog's list.
const QString Doc = QStringLiteral("<html>\r\n<head>\r\n<style type=\"text/css\">\r\n<!--\r\n"
                                   "a.menu { color : red ; }\r\na#top { color : blue ; }\r\n"
                                   "a.menu:hover { color : green ; }\r\n-->\r\n</style>\r\n</head>\r\n<body>\r\n<h1>トップ</h1>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n");

} // namespace

// Qt Test runs init() and cleanup() around each function or data row, so the rows of one table do
// not see each other's window or remembered dialog values.
class tst_DlgInsertLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void linkFromEntries_data();
    void linkFromEntries();
    void classList_data();
    void classList();
    void cancelRestoresSelection_data();
    void cancelRestoresSelection();
    void targetFilter();
    void unsavedDocument();
    void anchorFromEntries_data();
    void anchorFromEntries();
    void keywordBox();

private:
    QString path(const QString &rel) const { return m_root.path() + u'/' + rel; }
    kv::DesignPane *pane() const { return m_main->rtxDesign; }
    void trigger(const QString &entry, const QString &menu, const QString &key);
    void select(const QString &text);

    QTemporaryDir m_root;
    // Outlives m_main in both cleanup() and the destructor, as members are destroyed in reverse
    // order of declaration.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_DlgInsertLink::initTestCase()
{
    QVERIFY(m_root.isValid());
    // mkpath() creates the missing parents as well. The page lies in docs and index.html above it,
    // which is what makes the expected address "../index.html".
    QVERIFY(QDir().mkpath(path("site/docs")));
    QVERIFY(kvtest::writeFile(path("site/index.html"), "i"));
    QVERIFY(kvtest::writeFile(path("site/docs/page.html"), Doc.toUtf8()));
}

void tst_DlgInsertLink::init()
{
    // Both dialog classes keep static members between openings, so these are emptied along with
    // the shared state before the window is started.
    kvtest::resetSharedState();
    kv::dlgImgUrl::members() = {};
    dlgInsertLink::members() = {};
    kv::dlgSplash::Interval = 0;
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    pane()->setText(Doc);
    mdlCSS::DocKind = 0;
    mdlCSS::CurrentFilePath = path("site/docs/page.html");
    // path() only joins the strings, so the trailing slash given here is kept in the site folder.
    mdlCSS::LocalSiteFolder = path("site/");
    // Done last, after text and paths are in place, so the window starts from a saved document;
    // boxes shown during start-up are then forgotten.
    m_main->MarkSaved();
    m_boxes->clear();
}

void tst_DlgInsertLink::cleanup()
{
    // The window goes first, while the message box script still exists to answer it, and the
    // shared state is reset once nothing uses it.
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// Runs the command from one of its entries. Only the toolbar looks at key, which is why other
// callers may pass an empty string, while menu and pop-up find the action by its object name.
void tst_DlgInsertLink::trigger(const QString &entry, const QString &menu, const QString &key)
{
    if (entry == "toolbar")
        m_main->Toolbar1ButtonByKey(key)->trigger();
    else if (entry == "pop-up")
        m_main->PopupMenu()->findChild<QAction *>(menu)->trigger();
    else
        m_main->findChild<QAction *>(menu)->trigger();
}

void tst_DlgInsertLink::select(const QString &text)
{
    // A text is taken at its first occurrence in Doc, so callers read the start back from the pane
    // instead of assuming it. An empty text puts the caret in front of the paragraph's content
    // with nothing selected.
    pane()->setSelStart(text.isEmpty() ? int(Doc.indexOf(QLatin1String("x</p>"))) : int(Doc.indexOf(text)));
    pane()->setSelLength(int(text.size()));
}

void tst_DlgInsertLink::linkFromEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("address");     // browsed below the site, "=typed", "" none
    QTest::addColumn<QString>("classText");   // "*" as loaded
    QTest::addColumn<QString>("target");      // typed
    QTest::addColumn<QString>("link");

    // A leading point in the class box gives a class attribute and a leading # an id, in both
    // cases without the sign. An empty target leaves its attribute out.
    QTest::newRow("menu: class, path, target")
        << "menu" << 0 << "トップ" << "index.html" << ".menu" << "_top"
        << "<a class=\"menu\" href=\"../index.html\" target=\"_top\">トップ</a>";
    QTest::newRow("toolbar: ID without target")
        << "toolbar" << 0 << "トップ" << "index.html" << "#top" << ""
        << "<a id=\"top\" href=\"../index.html\">トップ</a>";
    QTest::newRow("pop-up: nothing selected, no path") << "pop-up" << 0 << "" << "" << "*" << ""
                                                       << "<a href=\"\"></a>";
    // Text without a sign in front is taken as a class name, and an emptied box writes no
    // attribute.
    QTest::newRow("typed bare name is a class") << "menu" << 0 << "x" << "=b.html" << "note" << "_new"
                                                << "<a class=\"note\" href=\"b.html\" target=\"_new\">x</a>";
    QTest::newRow("emptied class box: no class") << "menu" << 0 << "x" << "=b.html" << "" << ""
                                                 << "<a href=\"b.html\">x</a>";
    // Kind 2 loads no class list, so the box still shows its placeholder, which must not end up as
    // a class name.
    QTest::newRow("other document kind keeps the layout text: no class")
        << "menu" << 2 << "x" << "=b.html" << "*" << "" << "<a href=\"b.html\">x</a>";
    // A lone point still writes a class attribute, with an empty value; this differs from an
    // emptied box.
    QTest::newRow("quotes escaped") << "menu" << 1 << "x" << "=a\"b.html" << "." << ""
                                    << "<a class=\"\" href=\"a&quot;b.html\">x</a>";
}

void tst_DlgInsertLink::linkFromEntries()
{
    QFETCH(QString, entry);
    QFETCH(int, kind);
    QFETCH(QString, selected);
    QFETCH(QString, address);
    QFETCH(QString, classText);
    QFETCH(QString, target);
    QFETCH(QString, link);
    mdlCSS::DocKind = kind;
    select(selected);
    // Taken before the dialog opens, because this is where the link is expected, whatever the
    // caret does in between.
    const int at = pane()->SelStart();
    const int states = mdlCSS::TextHistory->Count();
    // A marker that the insertion has to replace with the current line number.
    mdlCSS::StatusBar1->setPanelText(1, QStringLiteral("stale"));

    kvtest::CommonDialogScript files;
    if (!address.isEmpty() && !address.startsWith(u'='))
        files.answerFile(path("site/" + address));
    // Called from within the link dialog's script when cmdPath is clicked. A leading "=" means the
    // rest is typed into the address box; otherwise the file queued above answers the browse
    // button.
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [&](QDialog *d) {
        if (address.startsWith(u'='))
            kvtest::child<QLineEdit>(d, QStringLiteral("txtURL"))->setText(address.mid(1));
        else
            kvtest::clickButton(d, QStringLiteral("cmdSansyo"));
        return kvtest::pressOk(d);
    });
    QWidget *owner = nullptr;
    kvtest::WindowScript script(QStringLiteral("dlgInsertLink"), [&](QDialog *d) {
        auto *dlg = qobject_cast<dlgInsertLink *>(d);
        owner = d->parentWidget();
        if (!address.isEmpty())
            kvtest::clickButton(d, QStringLiteral("cmdPath"));
        // Listed entries are picked as a user would pick them. For "." findText() gives -1, which
        // selects nothing, and the typing below takes over.
        if (classText.startsWith(u'.') || classText.startsWith(u'#'))
            dlg->cmbClass->setCurrentIndex(dlg->cmbClass->findText(classText));
        // Skipped when the pick already shows the wanted text. For an empty classText the box is
        // cleared and no key is pressed, which is the emptied case.
        if (classText != "*" && dlg->cmbClass->currentText() != classText) {
            dlg->cmbClass->lineEdit()->clear();
            QTest::keyClicks(dlg->cmbClass->lineEdit(), classText);
        }
        QTest::keyClicks(dlg->cmbTarget->lineEdit(), target);
        return kvtest::pressOk(d);
    });
    trigger(entry, QStringLiteral("mnuLink"), QStringLiteral("Link"));
    QCOMPARE(script.count(), 1);
    QCOMPARE(chooser.count(), address.isEmpty() ? 0 : 1);
    QCOMPARE(owner, m_main.get());
    // The selected text is part of the expected link, so replacing it with the link keeps it
    // between the tags.
    QCOMPARE(pane()->Text(), QString(Doc).replace(at, selected.size(), link));
    QCOMPARE(pane()->SelStart(), at + link.size());
    QCOMPARE(pane()->SelLength(), 0);
    QCOMPARE(m_main->focusWidget(), static_cast<QWidget *>(pane()));
    QCOMPARE(mdlCSS::StatusBar1->panelText(1),
             QString::number(Doc.left(at).count(QLatin1String("\r\n")) + 1) + QStringLiteral("行目"));
    QCOMPARE(m_boxes->count(), 0);
    // The link must be one undo state, and taking it back restores Doc in full.
    QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), Doc);
}

void tst_DlgInsertLink::classList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    // The sheet's two plain rules appear without their element name, behind an entry for no class.
    const QStringList all{"(クラス/IDなし)", ".menu", "#top"};
    QTest::newRow("html") << 0 << "(クラス/IDなし)" << all;
    QTest::newRow("style sheet") << 1 << "(クラス/IDなし)" << all;
    // The two "none" texts differ by a space: the layout's has one before the last word, the
    // loaded list's does not. That shows whether the list was built.
    QTest::newRow("other kind: the layout text, no list") << 3 << "(クラス/ID なし)" << QStringList{};
}

void tst_DlgInsertLink::classList()
{
    QFETCH(int, kind);
    mdlCSS::DocKind = kind;
    QString text;
    QStringList entries;
    // The target list is compared for each kind, as it does not depend on the document.
    QString targetText;
    QStringList targets;
    kvtest::WindowScript script(QStringLiteral("dlgInsertLink"), [&](QDialog *d) {
        auto *dlg = qobject_cast<dlgInsertLink *>(d);
        text = dlg->cmbClass->currentText();
        for (int i = 0; i < dlg->cmbClass->count(); ++i)
            entries << dlg->cmbClass->itemText(i);
        targetText = dlg->cmbTarget->currentText();
        for (int i = 0; i < dlg->cmbTarget->count(); ++i)
            targets << dlg->cmbTarget->itemText(i);
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    trigger(QStringLiteral("menu"), QStringLiteral("mnuLink"), QString());
    QTEST(text, "text");
    QTEST(entries, "entries");
    QCOMPARE(targetText, QString());
    QCOMPARE(targets, (QStringList{"_self", "_parent", "_top", "_blank"}));
}

void tst_DlgInsertLink::cancelRestoresSelection_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "CancelButton";
    QTest::newRow("close box") << "close";
    QTest::newRow("escape") << "escape";
}

// Building the class list moves the caret (the work area is rebuilt); the
// selection is back when the dialog shows and after it closed unwritten.
void tst_DlgInsertLink::cancelRestoresSelection()
{
    QFETCH(QString, how);
    // The heading is selected so that a lost selection would show as different text or a different
    // start.
    select(QStringLiteral("トップ"));
    const int start = pane()->SelStart();
    QString shown;
    kvtest::WindowScript script(QStringLiteral("dlgInsertLink"), [&](QDialog *d) {
        shown = pane()->SelText();
        // Moves the caret away while the dialog is open, so the selection found afterwards must
        // have been put back on closing and not merely left untouched.
        pane()->setSelStart(0);
        if (how == "close")
            d->close();
        else if (how == "escape")
            QTest::keyClick(d, Qt::Key_Escape);
        else
            kvtest::clickButton(d, how);
        return d->result();
    });
    trigger(QStringLiteral("menu"), QStringLiteral("mnuLink"), QString());
    QCOMPARE(shown, QStringLiteral("トップ"));
    QCOMPARE(pane()->Text(), Doc);
    QCOMPARE(pane()->SelStart(), start);
    QCOMPARE(pane()->SelText(), QStringLiteral("トップ"));
}

void tst_DlgInsertLink::targetFilter()
{
    QStringList seen;
    kvtest::WindowScript script(QStringLiteral("dlgInsertLink"), [&](QDialog *d) {
        QLineEdit *edit = qobject_cast<dlgInsertLink *>(d)->cmbTarget->lineEdit();
        // Space, point and slash are dropped, while letters, digits, underscore and hyphen pass,
        // giving "_newwin-2xY". Backspace must get through the filter too and removes the Y.
        QTest::keyClicks(edit, QStringLiteral("_new win-2.x/Y"));
        seen << edit->text();
        QTest::keyClick(edit, Qt::Key_Backspace);
        seen << edit->text();
        // Picking from the list is not filtered.
        qobject_cast<dlgInsertLink *>(d)->cmbTarget->setCurrentIndex(3);
        seen << edit->text();
        return kvtest::pressOk(d);
    });
    select(QStringLiteral("x"));
    trigger(QStringLiteral("menu"), QStringLiteral("mnuLink"), QString());
    QCOMPARE(seen, (QStringList{"_newwin-2xY", "_newwin-2x", "_blank"}));
    QVERIFY(pane()->Text().contains(QLatin1String("<a href=\"\" target=\"_blank\">x</a>")));
}

void tst_DlgInsertLink::unsavedDocument()
{
    mdlCSS::CurrentFilePath.clear();
    int boxesAtOpen = -1;
    // Starts at -1, so the 0 expected later proves that the chooser script ran and that browsing
    // asked for no file.
    int files = -1;
    kvtest::CommonDialogScript fileDialogs;
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [&](QDialog *d) {
        kvtest::clickButton(d, QStringLiteral("cmdSansyo"));
        files = int(fileDialogs.requests().size());
        kvtest::child<QLineEdit>(d, QStringLiteral("txtURL"))->setText(QStringLiteral("http://example.com/"));
        return kvtest::pressOk(d);
    });
    kvtest::WindowScript script(QStringLiteral("dlgInsertLink"), [&](QDialog *d) {
        boxesAtOpen = m_boxes->count();
        kvtest::clickButton(d, QStringLiteral("cmdPath"));
        return kvtest::pressOk(d);
    });
    select(QStringLiteral("x"));
    trigger(QStringLiteral("menu"), QStringLiteral("mnuLink"), QString());
    // One notice had appeared when the dialog opened; the second came from the browse button,
    // which makes two at the end.
    QCOMPARE(boxesAtOpen, 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("あらかじめファイルを保存して下さい."));
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral("ファイル未保存"));
    // Browsing is refused, a typed address is still taken.
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->last().title, QStringLiteral("ファイル未保存"));
    QCOMPARE(files, 0);
    QVERIFY(pane()->Text().contains(QLatin1String("<a href=\"http://example.com/\">x</a>")));
}

void tst_DlgInsertLink::anchorFromEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("menu, heading") << "menu" << "トップ" << "sec-1_a" << "<a name=\"sec-1_a\">トップ</a>";
    // Space, exclamation mark and point are filtered out, so seven typed characters become the
    // four of "abcd".
    QTest::newRow("pop-up, nothing selected, filtered")
        << "pop-up" << "" << "a b!c.d" << "<a name=\"abcd\"></a>";
}

void tst_DlgInsertLink::anchorFromEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, selected);
    QFETCH(QString, typed);
    QFETCH(QString, anchor);
    select(selected);
    const int at = pane()->SelStart();
    const int states = mdlCSS::TextHistory->Count();
    // Unlike the link command, the anchor leaves this panel alone, so the marker must still be
    // there afterwards.
    mdlCSS::StatusBar1->setPanelText(1, QStringLiteral("stale"));
    QWidget *owner = nullptr;
    kvtest::WindowScript script(QStringLiteral("dlgInsertLinkKW"), [&](QDialog *d) {
        owner = d->parentWidget();
        // Typed key by key, because the expected text depends on the key filter being applied.
        QTest::keyClicks(kvtest::child<QLineEdit>(d, QStringLiteral("txtKW")), typed);
        return kvtest::pressOk(d);
    });
    trigger(entry, QStringLiteral("mnuLinkKW"), QString());
    QCOMPARE(script.count(), 1);
    QCOMPARE(owner, m_main.get());
    QCOMPARE(pane()->Text(), QString(Doc).replace(at, selected.size(), anchor));
    QCOMPARE(pane()->SelStart(), at + anchor.size());
    QCOMPARE(pane()->SelLength(), 0);
    QCOMPARE(m_main->focusWidget(), static_cast<QWidget *>(pane()));
    QCOMPARE(mdlCSS::StatusBar1->panelText(1), QStringLiteral("stale"));
    QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), Doc);
}

void tst_DlgInsertLink::keywordBox()
{
    QList<bool> ok;
    QString text;
    kvtest::WindowScript script(QStringLiteral("dlgInsertLinkKW"), [&](QDialog *d) {
        auto *dlg = qobject_cast<dlgInsertLinkKW *>(d);
        // OK follows the content of the box: it is off when empty, off after a space since the
        // filter drops it, on after "a" and off again once that is deleted.
        ok << dlg->OKButton->isEnabled();
        QTest::keyClicks(dlg->txtKW, QStringLiteral(" "));
        ok << dlg->OKButton->isEnabled();
        QTest::keyClicks(dlg->txtKW, QStringLiteral("a"));
        ok << dlg->OKButton->isEnabled();
        QTest::keyClick(dlg->txtKW, Qt::Key_Backspace);
        ok << dlg->OKButton->isEnabled();
        // One character more than the box takes, so 31 typed letters leave 30.
        QTest::keyClicks(dlg->txtKW, QString(31, u'k'));
        text = dlg->txtKW->text();
        // Wrapped in a void lambda because a failing QVERIFY returns no value, while the script
        // itself must return one.
        [&] { QVERIFY(!dlg->txtKW->testAttribute(Qt::WA_InputMethodEnabled)); }();
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    select(QStringLiteral("x"));
    trigger(QStringLiteral("menu"), QStringLiteral("mnuLinkKW"), QString());
    QCOMPARE(ok, (QList<bool>{false, false, true, false}));
    QCOMPARE(text, QString(30, u'k'));
    QCOMPARE(pane()->Text(), Doc);
}

// Supplies main() with an application object for the widgets. The moc output is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_DlgInsertLink)
#include "tst_dlginsertlink.moc"

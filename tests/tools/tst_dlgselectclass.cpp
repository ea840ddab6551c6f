/*
 * Drives the dialog that wraps the selected text of a document in an element, with a class or ID
 * picked from the page's own style rules. open() puts text into a main window and sets the shared
 * mdlCSS state, trigger() starts a command, and a WindowScript reads and answers the dialog while
 * it is up. The script has to exist before the command runs, because the later comparisons rest on
 * what its callback stored. init() resets the shared state and writes the linked style sheet anew
 * before each data row.
 */
#include "core/common/mdlcss.h"
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "fakeservices.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextCursor>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;

namespace {
const QString None = QStringLiteral("(クラス/IDなし)");
const QString Selected = QStringLiteral("重要なお知らせ");
// The rules come in three shapes: a selector list, an ID and a single class. None of them names p,
// so the list for that element holds nothing but None. The HTML comment marks around the rules
// must not hide them.
const QString Page = QStringLiteral(
    "<html>\r\n<head>\r\n<title>t</title>\r\n"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/site.css\">\r\n"
    "<style type=\"text/css\">\r\n<!--\r\n"
    "div.news, div.pickup { color: red; }\r\n"
    "h3#top { margin: 0; }\r\n"
    "span.note { font-weight: bold; }\r\n"
    "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>重要なお知らせ</p>\r\n<p>二行目</p>\r\n</body>\r\n</html>\r\n");

// How the author reaches the element entry.
enum Entry { MenuDiv, MenuP, MenuH3, ToolbarSpan, PopupDiv, PopupSpan };

// A failed QVERIFY in here returns from this helper alone and the caller carries on; the callers
// notice through what their script did or did not see. The toolbar case returns before the check,
// having no action or menu to test.
void trigger(frmMain &w, Entry e)
{
    frmPopupMenu *pop = w.PopupMenu();
    QAction *a = nullptr;
    QMenu *menu = nullptr;
    switch (e) {
    case MenuDiv: a = w.mnuDiv; menu = w.mnuBlockHtml; break;
    case MenuP: a = w.mnuP; menu = w.mnuBlockHtml; break;
    case MenuH3: a = w.mnuH[3]; menu = w.mnuBlockHtml; break;
    case PopupDiv: a = pop->mnuTag->findChild<QAction *>("mnuDiv"); menu = pop->mnuTag; break;
    case PopupSpan: a = pop->mnuTag->findChild<QAction *>("mnuSpan"); menu = pop->mnuTag; break;
    case ToolbarSpan: w.Toolbar1_ButtonClick(QStringLiteral("SPAN")); return;
    }
    QVERIFY(a && menu->isEnabled() && a->isEnabled());
    a->trigger();
}
} // namespace

// Lets Entry travel in a QVariant, which addColumn and QFETCH need. The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)

class tst_DlgSelectClass : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        kvtest::resetSharedState();
        QVERIFY(m_site.isValid());
        // The brace of div.wide stands on the line after the selector, and .wide is still expected
        // in the div list.
        QVERIFY(kvtest::writeFile(m_site.filePath("css/site.css"), "span.mark {}\r\ndiv.wide\r\n{}\r\n"));
    }
    void fromEntries_data();
    void fromEntries();
    void typingChangesNothing();
    void otherKindWritesBareElement();

private:
    // Opens the document's text in the main window with `sel` selected.
    std::unique_ptr<frmMain> open(const QString &text, int docKind, int selStart, int selLength);
    QTemporaryDir m_site;
};

std::unique_ptr<frmMain> tst_DlgSelectClass::open(const QString &text, int docKind, int selStart, int selLength)
{
    auto w = kvtest::startMainWindow();
    w->rtxDesign->setText(text);
    mdlCSS::DocKind = docKind;
    // The page's href css/site.css is relative, so the folder of this path decides where the
    // linked sheet is found. index.html itself is not written to disk; its text is already in the
    // pane.
    mdlCSS::CurrentFilePath = m_site.filePath("index.html");
    // A click where the selection starts (the tag menus follow the caret),
    // then the selection; the focus elsewhere.
    w->rtxDesign->setSelStart(selStart);
    QTest::mouseClick(w->rtxDesign->viewport(), Qt::LeftButton, {}, w->rtxDesign->cursorRect().center());
    // The click may leave the caret beside the wanted position, so the start is set once more,
    // before the length that counts from it.
    w->rtxDesign->setSelStart(selStart);
    w->rtxDesign->setSelLength(selLength);
    // Without this, the hasFocus() check in fromEntries() would pass even if the dialog never gave
    // the focus back to the pane.
    w->cmbLocalSite->setFocus();
    return w;
}

void tst_DlgSelectClass::fromEntries_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("pick");        // -1: Cancel, -2: close box
    QTest::addColumn<QString>("written"); // replaces the selection

    const int all = int(Selected.size());
    // Entries from the page's style block come before those of the linked sheet. The selector list
    // yields two of them: everything after the first div, then .pickup alone.
    const QStringList div{None, ".news, div.pickup", ".pickup", ".wide"};
    const QStringList span{None, ".note", ".mark"};
    QTest::newRow("mnuDiv, a class of a selector list")
        << MenuDiv << "div" << all << div << 2 << "<div class=\"pickup\">重要なお知らせ</div>";
    QTest::newRow("mnuH 3, an ID") << MenuH3 << "h3" << all << QStringList{None, "#top"} << 1
                                   << "<h3 id=\"top\">重要なお知らせ</h3>";
    QTest::newRow("toolbar Span, a class of the linked sheet")
        << ToolbarSpan << "span" << 2 << span << 2 << "<span class=\"mark\">重要</span>";
    QTest::newRow("pop-up Span, no class") << PopupSpan << "span" << all << span << 0
                                           << "<span>重要なお知らせ</span>";
    // Index 1 is the compound entry. Just its leading dot is dropped, so the comma and the second
    // selector end up inside the class attribute.
    QTest::newRow("pop-up Div, compound entry written whole")
        << PopupDiv << "div" << all << div << 1 << "<div class=\"news, div.pickup\">重要なお知らせ</div>";
    QTest::newRow("mnuP, nothing selected") << MenuP << "p" << 0 << QStringList{None} << 0 << "<p></p>";
    // For a negative pick the last column is left empty, since fromEntries() returns before using
    // it.
    QTest::newRow("mnuDiv, Cancel") << MenuDiv << "div" << all << div << -1 << "";
    QTest::newRow("pop-up Span, close box") << PopupSpan << "span" << 3 << span << -2 << "";
}

void tst_DlgSelectClass::fromEntries()
{
    QFETCH(Entry, entry);
    QFETCH(QString, element);
    QFETCH(int, selLength);
    QFETCH(QStringList, list);
    QFETCH(int, pick);
    QFETCH(QString, written);
    const int selStart = int(Page.indexOf(Selected));
    auto w = open(Page, 0, selStart, selLength);
    kvtest::MsgBoxScript boxes;
    int selStartShown = -1, selLengthShown = -1;
    QStringList entries;
    QString yoso, initial;
    QStringList captions;
    QWidget *owner = nullptr;
    // The callback returns an int, so QCOMPARE, which returns without a value on failure, cannot
    // be used inside it. It stores what it sees in locals, and the comparisons follow once the
    // window has closed.
    kvtest::WindowScript script(QStringLiteral("dlgSelectClass"), [&](QDialog *d) {
        captions << d->windowTitle() << kvtest::child<QLabel>(d, "Label1")->text()
                 << kvtest::child<QLabel>(d, "Label2")->text();
        owner = d->parentWidget();
        yoso = kvtest::child<QLabel>(d, "lblYoso")->text();
        auto *cmb = kvtest::child<QComboBox>(d, "cmbClass");
        for (int i = 0; i < cmb->count(); ++i)
            entries << cmb->itemText(i);
        initial = cmb->currentText();
        selStartShown = w->rtxDesign->SelStart();
        selLengthShown = w->rtxDesign->SelLength();
        if (pick == -1)
            return kvtest::clickButton(d, "CancelButton");
        if (pick == -2) {
            // close() only tells whether the widget closed, so the dialog result is supplied by
            // hand.
            d->close();
            return int(QDialog::Rejected);
        }
        cmb->setCurrentIndex(pick);
        return kvtest::pressOk(d);
    });
    trigger(*w, entry);
    QCOMPARE(script.count(), 1);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(captions, (QStringList{"タグ挿入 (クラス/ID 選択)", "タグ:", "クラス/ID"}));
    QCOMPARE(owner, w.get());
    QCOMPARE(yoso, element);
    QCOMPARE(mdlCSS::ElementName, element);
    QCOMPARE(entries, list);
    QCOMPARE(initial, None);
    // The work-area rebuild moved the caret; the author's selection is back.
    QCOMPARE(selStartShown, selStart);
    QCOMPARE(selLengthShown, selLength);

    if (pick < 0) {
        QCOMPARE(w->rtxDesign->Text(), Page);
        QCOMPARE(w->rtxDesign->SelStart(), selStart);
        QCOMPARE(w->rtxDesign->SelLength(), selLength);
        return;
    }
    // For the toolbar row the first two characters become the span element, and the remaining
    // なお知らせ follows it unchanged.
    const QString expected = Page.left(selStart) + written + Page.mid(selStart + selLength);
    QCOMPARE(w->rtxDesign->Text(), expected);
    // The caret belongs right behind the inserted text, for example at selStart + 7 for the empty
    // p pair.
    QCOMPARE(w->rtxDesign->SelStart(), selStart + int(written.size()));
    QCOMPARE(w->rtxDesign->SelLength(), 0);
    QVERIFY(w->rtxDesign->hasFocus());
    // One change: one undo gives the text back.
    w->mnuUndo->trigger();
    QCOMPARE(w->rtxDesign->Text(), Page);
}

void tst_DlgSelectClass::typingChangesNothing()
{
    const int selStart = int(Page.indexOf(Selected));
    auto w = open(Page, 0, selStart, 2);
    // Known clipboard text would show up in the box if the Ctrl+V below got through.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QStringList seen;
    kvtest::WindowScript script(QStringLiteral("dlgSelectClass"), [&](QDialog *d) {
        auto *cmb = kvtest::child<QComboBox>(d, "cmbClass");
        cmb->setFocus();
        QTest::keyClicks(cmb, QStringLiteral("abc"));
        seen << cmb->currentText();
        QTest::keyClick(cmb, Qt::Key_Delete);
        QTest::keyClick(cmb, Qt::Key_Backspace);
        QTest::keyClick(cmb, Qt::Key_V, Qt::ControlModifier);
        seen << cmb->currentText();
        // Picking from the list with the arrow key still works.
        QTest::keyClick(cmb, Qt::Key_Down);
        seen << cmb->currentText();
        return kvtest::pressOk(d);
    });
    trigger(*w, PopupSpan);
    QCOMPARE(seen, (QStringList{None, None, ".note"}));
    // replace() edits in place and Page is const, so it works on a copy. The pattern occurs once
    // in the page.
    QCOMPARE(w->rtxDesign->Text(), QString(Page).replace("<p>重要", "<p><span class=\"note\">重要</span>"));
}

void tst_DlgSelectClass::otherKindWritesBareElement()
{
    // A document that is neither HTML nor a style sheet gets no list; OK
    // still wraps the selection instead of dropping it.
    const QString text = QStringLiteral("var a = 1;\r\ndiv.x {}\r\n");
    // Start 4 and length 1 select the variable name a.
    auto w = open(text, 9, 4, 1);
    QString shown;
    int count = -1;
    kvtest::WindowScript script(QStringLiteral("dlgSelectClass"), [&](QDialog *d) {
        auto *cmb = kvtest::child<QComboBox>(d, "cmbClass");
        shown = cmb->currentText();
        count = cmb->count();
        return kvtest::pressOk(d);
    });
    // The tag menus are off for such documents; the window opens by name.
    mdlCSS::ElementName = QStringLiteral("div");
    // No tag command sets the element on this path, so it has to be in ElementName before the
    // window opens.
    QCOMPARE(openWindow(QStringLiteral("dlgSelectClass"), w.get()), int(QDialog::Accepted));
    QCOMPARE(shown, QStringLiteral("(クラス/ID なし)"));
    // The placeholder is the box's text without being an item of its list. It also has a space
    // that None lacks, so the two must not be swapped.
    QCOMPARE(count, 0);
    QCOMPARE(w->rtxDesign->Text(), QStringLiteral("var <div>a</div> = 1;\r\ndiv.x {}\r\n"));
    // 4 for the start plus the 12 characters of the wrapped a.
    QCOMPARE(w->rtxDesign->SelStart(), 16);
}

QTEST_MAIN(tst_DlgSelectClass)
#include "tst_dlgselectclass.moc"

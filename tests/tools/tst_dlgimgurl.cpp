/*
 * Tests the URL chooser, which passes one typed or browsed path to a receiver picked by the number
 * in mdlCSS::ImgUrlTarget: a label of the opener, the tag-style value box, the style-sheet link
 * variable or the pane. Tests set that number before opening the dialog, or check that a list item
 * or tree command has set it. Scripts registered under the dialog's name act while it is open, and
 * further ones answer message boxes and file dialogs. The browse tests work on a small site in a
 * temporary folder that lasts for the whole run.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "core/values/valuetarget.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editor/inputsupport.h"
#include "fakeservices.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "pickers/targets.h"
#include "platform/windowregistry.h"
#include "testsupport.h"
#include "tools/dlgimgurl.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using kv::dlgImgUrl;

namespace {

// Window scripts, label slots and openWindow find each other by this name, so all of them must use
// the same string.
const QString Chooser = QStringLiteral("dlgImgUrl");

// The rules must end with a line break, because the --> that closes the style block's comment
// follows them directly.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

QLineEdit *url(QDialog *d)
{
    return kvtest::child<QLineEdit>(d, QStringLiteral("txtURL"));
}

bool okEnabled(QDialog *d)
{
    return kvtest::child<QPushButton>(d, QStringLiteral("OKButton"))->isEnabled();
}

// A dialog with an image label offered to the chooser for one code.
class FakeOpener : public QDialog
{
public:
    // Registers the label under the chooser's name and the given code. The caption "none" marks a
    // label that was not written, and changes counts how often one was.
    explicit FakeOpener(int code)
    {
        label = new kv::ValueLabel(this);
        label->setCaption(QStringLiteral("none"));
        new kv::LabelSlot(Chooser, code, label, nullptr, this);
        connect(label, &kv::ValueLabel::Change, this, [this] { ++changes; });
    }
    kv::ValueLabel *label;
    int changes = 0;
};

// Keeps whatever is written to it, so a test can read it back. The start value (未指定) is what an
// untouched box still shows.
class FakeTagBox : public kv::TagValueBox
{
public:
    QString value() const override { return m_value; }
    void setValue(const QString &v) override { m_value = v; }
    QString property() const override { return QStringLiteral("background-image"); }
    void recheckRegister() override {}
    QString m_value = QStringLiteral("(未指定)");
};

} // namespace

class tst_DlgImgUrl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opening();
    void writesByCode_data();
    void writesByCode();
    void cancelWritesNothing();
    void valueListItems_data();
    void valueListItems();
    void treePopup_data();
    void treePopup();
    void browseSettings_data();
    void browseSettings();
    void browse_data();
    void browse();

private:
    QString path(const QString &rel) const { return m_root.path() + u'/' + rel; }
    kv::DesignPane *pane() const { return m_main->rtxDesign; }
    void hold(const QString &text);

    QTemporaryDir m_root;
    // Declared before the window, so it is also destroyed after it: the window never runs without
    // something to answer its message boxes.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_DlgImgUrl::initTestCase()
{
    QVERIFY(m_root.isValid());
    // site2 and Site resemble site closely enough to catch a loose comparison of paths.
    // site/dir.gif is a folder on purpose: a file of that name can't be copied over it.
    for (const char *dir : {"site/docs", "site/img", "site/dir.gif", "site2", "Site", "out"})
        QVERIFY(QDir().mkpath(path(QLatin1String(dir))));
    // Each file contains its own relative path, so a copy reveals where it came from.
    for (const char *file : {"site/docs/page.html", "site/docs/b.gif", "site/img/a.gif", "site2/c.gif",
                             "Site/d.gif", "out/x.gif", "out/dir.gif"})
        QVERIFY(kvtest::writeFile(path(QLatin1String(file)), QByteArray(file)));
    // The same name with different contents on either side shows which of the two files survives.
    QVERIFY(kvtest::writeFile(path("out/dup.gif"), "new"));
    QVERIFY(kvtest::writeFile(path("site/dup.gif"), "old"));
}

// The order matters: shared values, the splash interval and the box script have to be in place
// before the main window starts, since its start-up already meets them.
void tst_DlgImgUrl::init()
{
    kvtest::resetSharedState();
    // The chooser keeps its members from one opening to the next, among them ChosenFilePath and
    // the tree selection, so they would leak into the next test.
    dlgImgUrl::members() = {};
    kv::dlgSplash::Interval = 0;
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    // Keyboard focus goes only to an active window, and several tests type into the pane or check
    // that it has focus again.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // Drops what start-up may have shown, so tests can count boxes from zero.
    m_boxes->clear();
}

// The window goes first, while the box script can still answer anything shown on closing.
void tst_DlgImgUrl::cleanup()
{
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
    // The temporary site outlives each row, and browse() takes the presence of this file as proof
    // of a copy made in that very row.
    QFile::remove(path("site/x.gif"));
}

// Brings the pane into the state of a saved HTML document and then opens the style view, which
// needs the text to be there already.
void tst_DlgImgUrl::hold(const QString &text)
{
    pane()->setText(text);
    mdlCSS::DocKind = 0;
    m_main->MarkSaved();
    m_main->mnuStyleview->trigger();
}

// "http://" selected at every opening; OK only for another text.
void tst_DlgImgUrl::opening()
{
    FakeOpener opener(2);
    QStringList seen;
    QList<bool> enabled;
    kvtest::WindowScript script(Chooser, [&](QDialog *d) {
        QLineEdit *box = url(d);
        seen << box->text() << box->selectedText();
        enabled << okEnabled(d);
        QTest::keyClicks(box, QStringLiteral("i"));
        seen << box->text();
        enabled << okEnabled(d);
        box->clear();
        enabled << okEnabled(d);
        // Typing the default by hand disables OK again: the text itself is compared, not whether
        // the box was edited.
        QTest::keyClicks(box, QStringLiteral("http://"));
        enabled << okEnabled(d);
        QTest::keyClicks(box, QStringLiteral("x"));
        enabled << okEnabled(d);
        // The comparison is case-sensitive, so this counts as another text and is written on
        // Return.
        box->setText(QStringLiteral("HTTP://"));
        enabled << okEnabled(d);
        QTest::keyClick(box, Qt::Key_Return);
        return d->result();
    });
    mdlCSS::ImgUrlTarget = 2;
    QCOMPARE(kv::openWindow(Chooser, &opener), int(QDialog::Accepted));
    QCOMPARE(seen, (QStringList{"http://", "http://", "i"}));
    QCOMPARE(enabled, (QList<bool>{false, true, false, false, true, true}));
    QCOMPARE(opener.label->Caption(), QStringLiteral("url(\"HTTP://\")"));
    QCOMPARE(opener.changes, 1);

    // The next opening starts afresh.
    kvtest::WindowScript again(Chooser, [&](QDialog *d) {
        // The first script is still in scope, so this relies on the later registration being the
        // one that answers. The lists are assigned anew and not appended to, and therefore hold
        // this opening alone.
        seen = {url(d)->text()};
        enabled = {okEnabled(d)};
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    kv::openWindow(Chooser, &opener);
    QCOMPARE(seen, QStringList{"http://"});
    QCOMPARE(enabled, QList<bool>{false});
}

void tst_DlgImgUrl::writesByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");     // the opener's label ("none": untouched)
    QTest::addColumn<QString>("box");       // the tag-style value box
    QTest::addColumn<QString>("link");      // CssLinkUrl

    const QString unset = QStringLiteral("(未指定)");
    // These codes share one form: the path in double quotes inside url().
    for (int code : {2, 3, 4, 5, 6, 7})
        QTest::addRow("label of code %d", code) << code << "img/a.gif" << "url(\"img/a.gif\")" << unset << "";
    // Typed a"b\c.gif; the quote and the backslash each get a backslash in front, otherwise the
    // quote would end the CSS string early.
    QTest::newRow("quote and backslash escaped in the label")
        << 4 << "a\"b\\c.gif" << "url(\"a\\\"b\\\\c.gif\")" << unset << "";
    // Code 21 also ends in the label, but as the plain path: no url() and, as the next row shows,
    // no escaping.
    QTest::newRow("link dialog path, bare") << 21 << "../index.html" << "../index.html" << unset << "";
    QTest::newRow("link dialog path keeps a quote") << 21 << "a\".html" << "a\".html" << unset << "";
    QTest::newRow("tag-style image") << 100 << "a.png" << "none" << "url('a.png')" << "";
    // The tag-style box gets single quotes, so here it is the apostrophe that needs the backslash:
    // it's.htc becomes it\'s.htc.
    QTest::newRow("tag-style script, apostrophe escaped") << 110 << "it's.htc" << "none" << "url('it\\'s.htc')"
                                                          << "";
    QTest::newRow("style-sheet link") << 30 << "css/a b.css" << "none" << unset << "css/a b.css";
    // OK still closes the dialog as accepted, but nothing receives the path.
    QTest::newRow("code without a target") << 99 << "a.gif" << "none" << unset << "";
}

// Each code's write into a fake opener of that code, the tag-style box and
// the style-sheet link's variable at once: only the code's own target moves.
void tst_DlgImgUrl::writesByCode()
{
    QFETCH(int, code);
    QFETCH(QString, typed);
    const QString doc = pane()->Text();
    // A label slot exists for every code, also for those that write elsewhere. A write that
    // strayed into the label would replace "none".
    FakeOpener opener(code);
    FakeTagBox box;
    kv::setTagValueBox(&box);
    kvtest::WindowScript script(Chooser, [&](QDialog *d) {
        url(d)->setText(typed);
        return kvtest::pressOk(d);
    });
    mdlCSS::ImgUrlTarget = code;
    QCOMPARE(kv::openWindow(Chooser, &opener), int(QDialog::Accepted));
    QTEST(opener.label->Caption(), "label");
    QTEST(box.value(), "box");
    QTEST(mdlCSS::CssLinkUrl, "link");
    // None of these codes may reach the document; writing into the pane belongs to the list and
    // tree codes tested further down.
    QCOMPARE(pane()->Text(), doc);
    QCOMPARE(m_boxes->count(), 0);
}

void tst_DlgImgUrl::cancelWritesNothing()
{
    FakeOpener opener(3);
    for (const QString &how : {QStringLiteral("CancelButton"), QStringLiteral("close"), QStringLiteral("escape")}) {
        kvtest::WindowScript script(Chooser, [&](QDialog *d) {
            // A text that OK would accept, so only the way of closing keeps it from being written.
            url(d)->setText(QStringLiteral("a.gif"));
            if (how == "close")
                d->close();
            else if (how == "escape")
                QTest::keyClick(d, Qt::Key_Escape);
            else
                kvtest::clickButton(d, how);
            return d->result();
        });
        // Set anew on every pass, so each way of closing starts with a valid receiver.
        mdlCSS::ImgUrlTarget = 3;
        QCOMPARE(kv::openWindow(Chooser, &opener), int(QDialog::Rejected));
        QCOMPARE(opener.label->Caption(), QStringLiteral("none"));
    }
}

void tst_DlgImgUrl::valueListItems_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // Codes 0 and 10 insert at the caret, with a blank on either side of url().
    QTest::newRow("image") << "background-image" << "[画像の指定]" << 0 << "img/a.gif" << " url(\"img/a.gif\") ";
    QTest::newRow("script") << "behavior" << "[スクリプト指定]" << 10 << "a\"b.htc" << " url(\"a\\\"b.htc\") ";
}

// The author types a property and ":", then picks the bracketed item.
void tst_DlgImgUrl::valueListItems()
{
    QFETCH(QString, property);
    QFETCH(QString, item);
    QFETCH(int, code);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const QString text = page(QStringLiteral("p {  }\r\n"));
    hold(text);
    kv::InputSupport *is = m_main->inputSupport;
    pane()->setFocus();
    // Four characters past the start of "p {  }" lies between the two blanks inside the braces.
    pane()->setSelStart(int(text.indexOf(QLatin1String("p { ")) + 4));
    QTest::keyClick(pane(), Qt::Key_F12);
    QVERIFY(is->listProperty->isVisible());
    QTest::keyClicks(is->listProperty, property);
    // Typing in the list searches by prefix, so this makes sure that it stopped at the full name
    // before Return takes it.
    QCOMPARE(is->listProperty->currentItem()->text(), property);
    QTest::keyClick(is->listProperty, Qt::Key_Return);
    QTest::keyClick(pane(), ':');
    QVERIFY(is->listValue->isVisible());
    // Taken only now, because the property and the colon are already in the text. The undo at the
    // end must lead back to this point, not to the text from the start.
    const QString before = pane()->Text();
    const int caret = pane()->SelStart();
    const int states = mdlCSS::TextHistory->Count();
    const auto found = is->listValue->findItems(item, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    is->listValue->setCurrentItem(found.first());

    QWidget *owner = nullptr;
    kvtest::WindowScript script(Chooser, [&](QDialog *d) {
        owner = d->parentWidget();
        url(d)->setText(typed);
        return kvtest::pressOk(d);
    });
    // Returns once the chooser has closed. The picked item sets ImgUrlTarget itself, which is why
    // the test only checks it.
    QTest::keyClick(is->listValue, Qt::Key_Return);
    QCOMPARE(script.count(), 1);
    QCOMPARE(mdlCSS::ImgUrlTarget, code);
    // The main window must own the dialog, not the list from which it was opened.
    QCOMPARE(owner, m_main.get());
    // insert() changes the string it is called on, so it works on a copy; before is needed again
    // for the undo check.
    QCOMPARE(pane()->Text(), QString(before).insert(caret, written));
    // The caret ends behind the closing blank: for img/a.gif the written text has 18 characters,
    // so it moves on by 18.
    QCOMPARE(pane()->SelStart(), caret + written.size());
    QCOMPARE(pane()->SelLength(), 0);
    // Focus comes back through the event loop, so the check has to wait for it.
    QTRY_VERIFY(pane()->hasFocus());
    QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), before);
}

void tst_DlgImgUrl::treePopup_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("priority");
    // The priority is carried over as it was written, including the blank inside "! important".
    QTest::newRow("background-image keeps its priority")
        << "p { background-image : url(old.gif) ! important ; }\r\n" << "background-image" << 1
        << "p { background-image : url(\"img/new.gif\") ! important ; }\r\n" << "! important";
    QTest::newRow("list-style-image without priority: one blank before ;")
        << "ul { color : red ; list-style-image : none ; }\r\n" << "list-style-image" << 1
        << "ul { color : red ; list-style-image : url(\"img/new.gif\") ; }\r\n" << "";
    // The blank before the semicolon is added even where the old declaration had none:
    // "!important;" becomes "!important ;".
    QTest::newRow("behavior keeps its own priority")
        << "p { behavior : url(a.htc) !important; }\r\n" << "behavior" << 11
        << "p { behavior : url(\"img/new.gif\") !important ; }\r\n" << "!important";
}

// "ダイアログを開く(&D)..." on the selected declaration: the value is replaced,
// the priority of the old declaration kept.
void tst_DlgImgUrl::treePopup()
{
    QFETCH(QString, rules);
    QFETCH(QString, property);
    QFETCH(int, code);
    QFETCH(QString, after);
    const QString before = page(rules);
    hold(before);
    kv::CssTreeView *tree = m_main->StyleTree();
    QTreeWidgetItem *node = nullptr;
    // Filters on the kind of node as well as its text, so a selector or other node that happens to
    // bear the same text is not taken. Among several matches the last one wins.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (kv::CssTreeView::imageOf(*it) == kv::CssTreeView::Property && (*it)->text(0) == property)
            node = *it;
    QVERIFY(node);
    // An item under a collapsed parent or out of view has no usable rectangle, and the click below
    // would miss it.
    tree->expandItem(node->parent());
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    // The click selects the declaration in the pane with some delay. The command replaces what is
    // selected, so it must not be triggered before that.
    QTRY_VERIFY(pane()->SelLength() > 0);
    const int states = mdlCSS::TextHistory->Count();

    QString shown;
    kvtest::WindowScript script(Chooser, [&](QDialog *d) {
        shown = url(d)->text();
        url(d)->setText(QStringLiteral("img/new.gif"));
        return kvtest::pressOk(d);
    });
    tree->mnuDialog->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(mdlCSS::ImgUrlTarget, code);
    // The old URL is not carried into the box; the chooser opens with its default here too.
    QCOMPARE(shown, QStringLiteral("http://"));
    QTEST(dlgImgUrl::members().sel.SelPriority, "priority");
    QCOMPARE(pane()->Text(), page(after));
    QCOMPARE(pane()->SelLength(), 0);
    QTRY_VERIFY(pane()->hasFocus());
    // Value and priority are written in one step, so a single undo brings back the old
    // declaration.
    QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), before);
}

void tst_DlgImgUrl::browseSettings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    const QString images = QStringLiteral("画像ファイル (*.gif *.jpg *.jpeg *.png)");
    const QString scripts = QStringLiteral("スクリプトファイル (*.htc)");
    // Code 99, which has no receiver, falls back to the image settings.
    for (int code : {0, 1, 2, 7, 20, 100, 99})
        QTest::addRow("images, code %d", code) << code << "画像選択" << images;
    for (int code : {10, 11, 110})
        QTest::addRow("scripts, code %d", code) << code << "スクリプト選択" << scripts;
    QTest::newRow("html") << 21 << "ファイル選択" << "HTMLファイル (*.html *.htm);;すべてのファイル (*)";
    QTest::newRow("css") << 30 << "外部CSSファイル選択" << "CSSファイル (*.css)";
}

void tst_DlgImgUrl::browseSettings()
{
    QFETCH(int, code);
    // A saved document is required: without a path the chooser shows a message instead of the file
    // dialog.
    mdlCSS::CurrentFilePath = path("site/docs/page.html");
    mdlCSS::LocalSiteFolder = path("site/");
    kvtest::CommonDialogScript files;
    // An empty answer stands for a cancelled file dialog.
    files.answerFile(QString());
    QString after;
    kvtest::WindowScript script(Chooser, [&](QDialog *d) {
        kvtest::clickButton(d, QStringLiteral("cmdSansyo"));
        after = url(d)->text();
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    mdlCSS::ImgUrlTarget = code;
    kv::openWindow(Chooser, m_main.get());
    QCOMPARE(files.requests().size(), 1);
    QCOMPARE(files.requests()[0].kind, kv::platform::FileDialogRequest::Open);
    QTEST(files.requests()[0].title, "title");
    QTEST(files.requests()[0].filter, "filter");
    // The file dialog starts in the site's folder, not in that of the document.
    QCOMPARE(files.requests()[0].directory, path("site/"));
    // Cancelled: nothing changes.
    QCOMPARE(after, QStringLiteral("http://"));
    QCOMPARE(m_boxes->count(), 0);
}

void tst_DlgImgUrl::browse_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("site");
    QTest::addColumn<QString>("answer");       // below the test folder; "=x" as given
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("boxes");    // titles of the boxes shown
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("chosen");       // "" unchanged
    // How often the file view is rebuilt: once after a completed copy, otherwise not at all.
    QTest::addColumn<int>("views");

    using L = QList<int>;
    const QString copy = QStringLiteral("ファイルのコピー");
    const QString ask = QStringLiteral("ファイルの選択");
    // Paths are relative to the document's folder site/docs, so site/img/a.gif is reached by going
    // up one level.
    QTest::newRow("inside, other folder") << true << true << "site/img/a.gif" << L{} << QStringList{}
                                          << "../img/a.gif" << "site/img/a.gif" << 0;
    QTest::newRow("inside, the document's folder: no ./")
        << true << true << "site/docs/b.gif" << L{} << QStringList{} << "b.gif" << "site/docs/b.gif" << 0;
    QTest::newRow("never saved: no file dialog") << false << true << "site/img/a.gif" << L{}
                                                 << QStringList{"ファイル未保存"} << "http://" << "" << 0;
    QTest::newRow("outside, No") << true << true << "out/x.gif" << L{kv::vbNo} << QStringList{ask} << "http://"
                                 << "" << 0;
    // The file lands directly in site, which seen from site/docs is ../x.gif. ChosenFilePath names
    // the copy, not the file picked.
    QTest::newRow("outside, Yes: copied into the site's top folder")
        << true << true << "out/x.gif" << L{kv::vbYes} << QStringList{ask} << "../x.gif" << "site/x.gif" << 1;
    // The second answer declines the overwrite. The path then points to the file already in the
    // site, and as nothing was copied the view is not rebuilt.
    QTest::newRow("outside, Yes, replacement declined: the site's own file")
        << true << true << "out/dup.gif" << L{kv::vbYes, kv::vbNo} << QStringList{ask, copy} << "../dup.gif"
        << "site/dup.gif" << 0;
    // The folder site/dir.gif blocks the copy. The second box reports that, and both the URL and
    // the remembered path stay as they were.
    QTest::newRow("outside, Yes, copy failed") << true << true << "out/dir.gif" << L{kv::vbYes}
                                               << QStringList{ask, copy} << "http://" << "" << 0;
    // The path begins with the same letters as the site's, so comparing without the separator
    // would take it as inside.
    QTest::newRow("folder named like the site is outside")
        << true << true << "site2/c.gif" << L{kv::vbNo} << QStringList{ask} << "http://" << "" << 0;
    QTest::newRow("other letter case is outside")
        << true << true << "Site/d.gif" << L{kv::vbNo} << QStringList{ask} << "http://" << "" << 0;
    // Starts with the site's path as text but leaves it once the dots are resolved.
    QTest::newRow("dot-dot out of the site is outside")
        << true << true << "site/../out/x.gif" << L{kv::vbNo} << QStringList{ask} << "http://" << "" << 0;
    // Without a site folder nobody asks about copying. From site/docs the way leads up two levels,
    // out of site, and down into out.
    QTest::newRow("no site: everything inside") << true << false << "out/x.gif" << L{} << QStringList{}
                                                << "../../out/x.gif" << "out/x.gif" << 0;
    // A bare name has no relative path from the document, so the box keeps its default. The name
    // is remembered all the same, unlike in the other rows that fail.
    QTest::newRow("no relative path") << true << false << "=x.gif" << L{} << QStringList{"URL選択"}
                                      << "http://" << "=x.gif" << 0;
}

// A scripted file dialog in a temporary site; OK then writes what the box holds.
void tst_DlgImgUrl::browse()
{
    kvtest::FakeServices fake;
    QFETCH(bool, saved);
    QFETCH(bool, site);
    QFETCH(QString, answer);
    QFETCH(QList<int>, answers);
    QFETCH(QString, expected);
    QFETCH(QString, chosen);
    QFETCH(int, views);
    mdlCSS::CurrentFilePath = saved ? path("site/docs/page.html") : QString();
    mdlCSS::LocalSiteFolder = site ? path("site/") : QString();
    // A mark that no row produces: finding it afterwards shows that the remembered path was not
    // written.
    const QString previous = QStringLiteral("/earlier/pick.gif");
    dlgImgUrl::members().ChosenFilePath = previous;
    int rebuilt = 0;
    fake.on.SetFileView = [&] { ++rebuilt; };
    kvtest::CommonDialogScript files;
    // A leading = passes the rest on unchanged; otherwise the answer is completed to a full path
    // in the temporary folder.
    files.answerFile(answer.startsWith(u'=') ? answer.mid(1) : path(answer));
    for (int a : answers)
        m_boxes->answer(a);

    FakeOpener opener(2);
    QString after;
    bool ok = false;
    kvtest::WindowScript script(Chooser, [&](QDialog *d) {
        // Returns after the file dialog and all message boxes are done, so the box can be read
        // right away.
        kvtest::clickButton(d, QStringLiteral("cmdSansyo"));
        after = url(d)->text();
        ok = okEnabled(d);
        // A pick that failed leaves the default in the box and OK disabled, so such a row can only
        // end with Cancel.
        return ok ? kvtest::pressOk(d) : kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    mdlCSS::ImgUrlTarget = 2;
    kv::openWindow(Chooser, &opener);

    QStringList titles;
    for (const kv::MsgBoxRequest &b : m_boxes->shown())
        titles << b.title;
    // The titles are compared in the order shown, which also fixes that the question about copying
    // comes before the one about replacing.
    QTEST(titles, "boxes");
    QCOMPARE(files.requests().size(), saved ? 1 : 0);
    QCOMPARE(after, expected);
    QCOMPARE(ok, expected != "http://");
    QCOMPARE(opener.label->Caption(), ok ? "url(\"" + expected + "\")" : QStringLiteral("none"));
    // The expected path has three forms: empty means the earlier one is kept, = means a literal
    // name, anything else lies below the temporary folder.
    QCOMPARE(dlgImgUrl::members().ChosenFilePath,
             chosen.isEmpty() ? previous : chosen.startsWith(u'=') ? chosen.mid(1) : path(chosen));
    QCOMPARE(rebuilt, views);
    for (const kv::MsgBoxRequest &b : m_boxes->shown()) {
        if (b.title == QStringLiteral("ファイルの選択")) {
            QCOMPARE(b.text, QStringLiteral("サイト外のファイルが選択されました.\r\nローカルサイトにコピーしますか?"));
            QCOMPARE(b.style, int(kv::vbYesNo | kv::vbQuestion | kv::vbDefaultButton1));
        } else if (b.title == QStringLiteral("URL選択")) {
            QCOMPARE(b.text, QStringLiteral("ファイルのパスを取得できませんでした."));
            QCOMPARE(b.icon(), int(kv::vbCritical));
        } else if (b.title == QStringLiteral("ファイル未保存")) {
            QCOMPARE(b.text, QStringLiteral("あらかじめファイルを保存して下さい."));
            QCOMPARE(b.icon(), int(kv::vbInformation));
        }
    }
    // The copy and the file kept in the site.
    QCOMPARE(QFile::exists(path("site/x.gif")), views == 1);
    // The content is the source's own path, so it shows that the bytes came from out.
    if (views == 1)
        QCOMPARE(kvtest::readFile(path("site/x.gif")), QByteArray("out/x.gif"));
    // Holds for every row, so not even the one that picks out/dup.gif may overwrite the site's own
    // file.
    QCOMPARE(kvtest::readFile(path("site/dup.gif")), QByteArray("old"));
}

QTEST_MAIN(tst_DlgImgUrl)
#include "tst_dlgimgurl.moc"

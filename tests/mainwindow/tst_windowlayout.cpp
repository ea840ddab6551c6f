// Every window at its default size with the Japanese font: no caption,
// value or title is cut, and a wizard or tabbed window keeps one size
// across its pages.
#include "core/common/mdlcss.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "editorfixture.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/sitedialogs.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Gives a caption as it appears on screen, so that the "&" signs do not add to its measured width.
// "A&&B(&D)" becomes "A&B(D)".
QString plain(QString text)
{
    // "&" marks a mnemonic; "&&" stands for one "&".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    // The doubled signs are parked as character 1 by now; removing the single ones first would
    // take both halves of "&&" away.
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// Width of the longest line, since a caption with line breaks needs only that much. Carriage
// returns are dropped so that "\r\n" does not add a character to a line, and empty text gives 0.
int widest(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// Names the widget in a failure message, falling back on its class when it has no object name.
QString where(const QWidget *w)
{
    const QString name = w->objectName();
    return (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
}

// How much of the widget's area is shown: a parent or window too small for
// it cuts it as surely as its own width.
int shownWidth(QWidget *w, const QRect &area)
{
    // Starts in the widget's own coordinates and is clipped by each ancestor in turn. An area 100
    // wide at x 150 in a panel 200 wide keeps 50.
    QRect shown = area;
    for (QWidget *p = w; p; p = p->parentWidget()) {
        shown = shown.intersected(p->rect());
        // The window is the last to clip: its pos() is not a place inside a parent's area, so
        // going on would mix coordinate systems.
        if (p->isWindow())
            break;
        // Moves the rectangle into the parent's coordinates, which the next pass needs for its
        // intersection.
        shown.translate(p->pos());
    }
    // An area wholly outside an ancestor has become an empty rectangle, which gives 0 here.
    return shown.width();
}

// The visible captions of a window that need more room than they have.
QStringList cutCaptions(QWidget *root)
{
    // Each entry holds the widget, its text and, for labels and buttons, the width needed and the
    // width found, as in "lblName "text" 87>80". An empty list means that everything fits.
    QStringList cut;
    for (QLabel *l : root->findChildren<QLabel *>()) {
        // A label on a page that is not showing counts as invisible, so the caller has to turn the
        // pages. Wrapping labels may break their lines instead, and the raw text of a rich label
        // holds markup that would be measured as if it were shown.
        if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText
            || Qt::mightBeRichText(l->text()))
            continue;
        // A framed label without an indent of its own sets its text off the
        // frame by half an "x" on the side it is aligned to.
        int indent = l->indent();
        // A negative indent means that none was set. The margin is taken off here because it is
        // added again below: with an "x" 6 wide and a margin of 2 the indent is 6 / 2 - 2 = 1.
        if (indent < 0 && l->frameWidth() > 0)
            indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
        // The indent belongs to the left or right edge, so a centred text has none.
        if (!(l->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
            indent = 0;
        // QLabel treats "&" as a mnemonic only when it has a buddy; otherwise the sign is drawn
        // and must be measured. Text of 80 with margin 2 and indent 3 needs 80 + 4 + 3 = 87. A
        // margin wider than half an "x" makes the indent negative, which max() turns into 0.
        const int needed = widest(l->fontMetrics(), l->buddy() ? plain(l->text()) : l->text()) + 2 * l->margin()
                           + std::max(0, indent);
        // contentsRect() leaves the frame out, so the frame takes from the room while the margin
        // counts with the need.
        const int room = shownWidth(l, l->contentsRect());
        if (needed > room)
            cut << where(l) + QStringLiteral(" \"") + l->text() + QStringLiteral("\" ") + QString::number(needed)
                       + QLatin1Char('>') + QString::number(room);
    }
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        int needed = 0;
        // The size hint includes the box or circle and its gap as well as the text, so it serves
        // directly as the need.
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
            needed = b->sizeHint().width();
        } else if (auto *p = qobject_cast<QPushButton *>(b)) {
            QStyleOptionButton opt;
            // Gives the style the button's state, font and size, which its metrics may depend on.
            opt.initFrom(p);
            // Text plus the style's margin plus a frame on both sides. The button's size hint is
            // not used, as it may ask for more than the text takes.
            needed = widest(p->fontMetrics(), plain(p->text())) + p->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, p)
                     + 2 * p->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, p);
        } else {
            // Other kinds, such as tool buttons, are left out of the check.
            continue;
        }
        const int room = shownWidth(b, b->rect());
        if (needed > room)
            cut << where(b) + QStringLiteral(" \"") + b->text() + QStringLiteral("\" ") + QString::number(needed)
                       + QLatin1Char('>') + QString::number(room);
    }
    for (QGroupBox *g : root->findChildren<QGroupBox *>()) {
        if (!g->isVisible() || g->title().isEmpty())
            continue;
        // The title sits in the frame's top line, so one average character on each side is allowed
        // for.
        const int needed = widest(g->fontMetrics(), plain(g->title())) + 2 * g->fontMetrics().averageCharWidth();
        if (needed > shownWidth(g, g->rect()))
            cut << where(g) + QStringLiteral(" \"") + g->title() + QLatin1Char('"');
    }
    for (QTabBar *t : root->findChildren<QTabBar *>()) {
        if (!t->isVisible())
            continue;
        // Compares the text alone with the whole tab, so it reports only tabs narrower than their
        // own words.
        for (int i = 0; i < t->count(); ++i)
            if (t->fontMetrics().horizontalAdvance(plain(t->tabText(i))) > t->tabRect(i).width())
                cut << where(t) + QStringLiteral(" \"") + t->tabText(i) + QLatin1Char('"');
    }
    return cut;
}

// Every page of a window: each tab of its first tab bar in turn. Returns the
// cut captions, each with its tab, and the window's size on each page.
QStringList cutOnEveryPage(QWidget *w, QList<QSize> &sizes)
{
    // Works through setCurrentIndex and leaves the last tab selected. The sizes are added to the
    // caller's list, which is not cleared first.
    QStringList cut;
    // The first visible tab bar drives the pages; further tab bars are only measured by
    // cutCaptions().
    QTabBar *tabs = nullptr;
    for (QTabBar *t : w->findChildren<QTabBar *>())
        if (t->isVisible() && !tabs)
            tabs = t;
    // A window without tabs counts as one page, so it still adds one size and has its captions
    // checked.
    const int pages = tabs ? tabs->count() : 1;
    for (int i = 0; i < pages; ++i) {
        if (tabs)
            tabs->setCurrentIndex(i);
        // Runs the event loop so that the page change and its layout take effect before anything
        // is measured.
        QTest::qWait(20);
        sizes << w->size();
        for (const QString &c : cutCaptions(w))
            cut << (tabs ? tabs->tabText(i) + QStringLiteral(": ") : QString()) + c;
    }
    return cut;
}

// Rules for every value editor of the style tree.
const QString kRules = QStringLiteral(
    "body { color : red ; background-color : #FFFFFF ; }\r\n"
    "div.menu1 { width : 1px ; }\r\n"
    "div.box { margin : 1px ; padding : 2px ; clip : rect(1px 2px 3px 4px) ; }\r\n"
    "h1 { font-family : serif ; font : bold 12pt serif ; background : red url(a.png) no-repeat ; border : 1px solid ;"
    " border-left : thin solid ; }\r\n"
    "td.x { border-color : red ; border-style : solid ; border-width : thin ; border-spacing : 1px 2px ; }\r\n"
    "p { width : 10px ; page-break-after : auto ; background-position : top left ;"
    " background-image : url(a.png) ; }\r\n");

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each row
// measures a fresh main window at its default size. The tests share nothing but the two members
// below.
class tst_WindowLayout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mainWindow();
    void treeNamesWhole_data();
    void treeNamesWhole();
    void wizards_data();
    void wizards();
    void settingsTabs();
    void dialogs_data();
    void dialogs();

private:
    // Declared before the main window, so that it is destroyed after it even without cleanup();
    // message boxes raised while the window closes still meet the script.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

// The order matters: shared state is reset before the window is built from it, and the message-box
// script is in place before start-up can raise a box. If the window does not become active, Qt
// Test skips the test itself.
void tst_WindowLayout::init()
{
    kvtest::resetSharedState();
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
}

// Undoes init() in reverse: the window goes first while its message boxes are still answered, and
// the shared state is reset last, when no window uses it.
void tst_WindowLayout::cleanup()
{
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// The main window at its default size: status bar, titles, tabs.
void tst_WindowLayout::mainWindow()
{
    kvtest::holdPage(m_main.get(), kvtest::stylePage(QStringLiteral("body { background-color : #FFFFFF ; }\r\n")));
    // Gives the tree and the status bar time to follow the new page before they are measured.
    QTest::qWait(50);
    const QStringList cut = cutCaptions(m_main.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void tst_WindowLayout::treeNamesWhole_data()
{
    QTest::addColumn<QString>("tree");
    // The least number of nodes that must be seen, so that an empty tree cannot pass.
    QTest::addColumn<int>("rows");
    // The page below has one selector with five properties, which makes the 6.
    QTest::newRow("style tree: long property names") << "tvwCSS" << 6;
    QTest::newRow("site tree: the node asking for a site") << "tvwFile" << 1;
}

// The trees at the default size show their names whole: a row is as wide
// as its name, and the pane scrolls to what it cannot show.
void tst_WindowLayout::treeNamesWhole()
{
    QFETCH(QString, tree);
    QFETCH(int, rows);
    kvtest::holdPage(m_main.get(),
                     kvtest::stylePage(QStringLiteral(
                         "#header { background-attachment : fixed ; background-position : right top ;"
                         " background-repeat : no-repeat ; background-color : #FFFFEE ;"
                         " border-bottom-color : #999999 ; }\r\n")));
    auto *view = m_main->findChild<QTreeWidget *>(tree);
    QVERIFY(view);
    // An item under a closed parent has an empty rectangle; its width of 0 would be reported as a
    // cut name.
    view->expandAll();
    QTest::qWait(50);
    QStringList cut;
    int seen = 0;
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        const QString text = (*it)->text(0);
        // Counts the icon beside the text: a name of 120 with an icon 16 wide needs a row of at
        // least 136.
        const int needed = view->fontMetrics().horizontalAdvance(text) + view->iconSize().width();
        ++seen;
        if (view->visualItemRect(*it).width() < needed)
            cut << text;
    }
    // A lower bound and not an exact count, since a tree may hold further nodes of its own.
    QVERIFY(seen >= rows);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // What the pane cannot show is reached with the scroll bar.
    QVERIFY(view->header()->sectionSize(0) <= view->viewport()->width()
            || view->horizontalScrollBar()->maximum() > 0);
}

void tst_WindowLayout::wizards_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("rules");
    // Steps for setControls, run before the first page is measured; an empty string leaves the
    // wizard as it opened.
    QTest::addColumn<QString>("choice");
    // The rules in each row are on the page before the wizard opens, so it starts from existing
    // selectors and not from an empty sheet.
    QTest::newRow("page wizard") << "dlgPage" << "body { color : #333333 ; }\r\n" << "";
    QTest::newRow("layout wizard") << "dlgColumn" << "#cheader { }\r\n#cmain { }\r\n" << "";
    QTest::newRow("block wizard") << "dlgBox" << "div#m { }\r\n" << "cmbSelector=ボックス div;cmbClassName=#m";
    QTest::newRow("menu wizard") << "dlgMenu" << "div.menu1 { width : 1px ; }\r\na.menu1 { color : red ; }\r\n"
                                 << "cmbClassName=1";
    QTest::newRow("table wizard") << "dlgTable" << "table.x { }\r\n" << "cmbClassName=.x";
    QTest::newRow("list wizard") << "dlgList" << "ul.x { }\r\n" << "";
    QTest::newRow("inline wizard") << "dlgInline" << "span.x { }\r\n" << "";
    // The layout chosen decides the panels that follow.
    QTest::newRow("layout wizard, left column") << "dlgColumn" << "#cleft { }\r\n#cmain { }\r\n" << "";
    QTest::newRow("layout wizard, header and two columns")
        << "dlgColumn" << "#cheader { }\r\n#cleft { }\r\n#cmain { }\r\n" << "";
}

// Page by page: every caption whole, and the window keeps its size, so
// "次へ" stays under the pointer.
void tst_WindowLayout::wizards()
{
    QFETCH(QString, window);
    QFETCH(QString, rules);
    QFETCH(QString, choice);
    kvtest::holdPage(m_main.get(), kvtest::stylePage(rules));
    QStringList cut;
    QList<QSize> sizes;
    QSet<int> pickWidths; // the "..." and "C" buttons beside values
    kvtest::WindowScript script(window, [&](QDialog *d) {
        if (!choice.isEmpty())
            kvtest::setControls(d, choice);
        // Two things end a wizard that does not reach its last page: the limit of 8 pages and the
        // check that the last click has not closed it.
        for (int page = 1; page <= 8 && d->isVisible(); ++page) {
            QTest::qWait(20);
            sizes << d->size();
            for (const QString &c : cutCaptions(d))
                cut << QStringLiteral("page %1: ").arg(page) + c;
            // Widths go into a set, so equal ones fall together over all pages and more than one
            // entry means that the buttons differ.
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->isVisible() && (b->text() == QStringLiteral("...") || b->text() == QStringLiteral("C")))
                    pickWidths.insert(b->width());
            // Measuring comes before this test, so the last page is included. A button reading "O
            // K" marks that page and is not pressed, as the test only looks; a disabled one cannot
            // lead further.
            auto *next = d->findChild<QPushButton *>(QStringLiteral("cmdNext"));
            if (!next || next->text() == QStringLiteral("O K") || !next->isEnabled())
                break;
            next->click();
        }
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    kv::openWindow(window, m_main.get());
    // The checks stand out here because QCOMPARE and QVERIFY leave with a plain return, which does
    // not fit a lambda returning int. The lambda only collects.
    QCOMPARE(script.count(), 1);
    // Must hold before first() is called, which needs an element.
    QVERIFY(!sizes.isEmpty());
    for (const QSize &s : sizes)
        QCOMPARE(s, sizes.first());
    // Zero is allowed, as a wizard may have none of these buttons. On failure the message gives
    // the number of different widths.
    QVERIFY2(pickWidths.size() <= 1, qPrintable(QString::number(pickWidths.size())));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// 環境設定 keeps one height across its tabs, its captions whole on each.
void tst_WindowLayout::settingsTabs()
{
    QStringList cut;
    QList<QSize> sizes;
    kvtest::WindowScript script(QStringLiteral("dlgSetting"), [&](QDialog *d) {
        auto *tabs = d->findChild<QTabBar *>(QStringLiteral("TabStripSetting"));
        // Goes through the tabs itself, by the name of the tab bar, and so also fixes which
        // control switches the pages.
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QTest::qWait(20);
            sizes << d->size();
            cut << cutCaptions(d);
        }
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    m_main->mnuSetting->trigger();
    QCOMPARE(script.count(), 1);
    // One size is added for each tab, so this also fails when a tab is added or lost.
    QCOMPARE(sizes.size(), 4);
    for (const QSize &s : sizes)
        QCOMPARE(s, sizes.first());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void tst_WindowLayout::dialogs_data()
{
    QTest::addColumn<QString>("entry"); // menu:, tree: (its dialog), new: (built as the program does)
    QTest::addColumn<QString>("opener"); // "dlgOpener:controls" run before the window opens, or ""
    QTest::addColumn<QString>("window");

    // All four are narrow strings read as UTF-8 below. An empty opener means that the window comes
    // straight from its entry.
    struct Row
    {
        const char *name, *entry, *opener, *window;
    };
    // Here the name is separate from the entry, because one entry can serve two rows: "tree:color"
    // leads to dlg216Color and, through its button, to dlgFreeColor.
    const Row rows[] = {
        {"colours", "tree:color", "", "dlg216Color"},
        {"typed colour", "tree:color", "dlg216Color:cmdFreeColor=click", "dlgFreeColor"},
        {"length", "tree:width", "", "dlgValue"},
        {"keyword", "tree:page-break-after", "", "dlgValue"},
        {"two values", "tree:background-position", "", "dlg2Values"},
        {"two lengths", "tree:border-spacing", "", "dlg2Values"},
        {"four values", "tree:margin", "", "dlg4Values"},
        {"clip", "tree:clip", "", "dlg4Values"},
        {"four colours", "tree:border-color", "", "dlg4Color"},
        {"four styles", "tree:border-style", "", "dlg4Styles"},
        {"four widths", "tree:border-width", "", "dlg4Border"},
        {"font families", "tree:font-family", "", "dlgFontFamily"},
        {"font", "tree:font", "", "dlgFont"},
        {"background", "tree:background", "", "dlgBackground"},
        {"border", "tree:border", "", "dlgBorder"},
        {"one border", "tree:border-left", "", "dlgBorder"},
        {"scroll bar", "menu:mnuSBar", "", "dlgScrollBar"},
        {"tag style", "menu:mnuTagStyle", "", "dlgTagStyle"},
        {"new class name", "menu:mnuMenu", "dlgMenu:cmdNewClass=click", "dlgNewClassName"},
        {"find", "menu:mnuFind", "", "dlgFind"},
        {"replace and convert", "menu:mnuConv", "", "dlgConv"},
        {"DOCTYPE", "menu:mnuDocType", "", "dlgDocType"},
        {"empty element", "menu:mnuEmpty", "", "dlgEmpty"},
        {"image", "menu:mnuImage", "", "dlgInsertImage"},
        {"link", "menu:mnuLink", "", "dlgInsertLink"},
        {"keyword link", "menu:mnuLinkKW", "", "dlgInsertLinkKW"},
        {"class for a tag", "menu:mnuDiv", "", "dlgSelectClass"},
        {"file chooser", "menu:mnuImage", "dlgInsertImage:cmdPath=click", "dlgImgUrl"},
        {"deprecated tags", "menu:mnuNonRecom", "", "dlgDeprecated"},
        {"settings", "menu:mnuSetting", "", "dlgSetting"},
        {"save with encoding", "menu:mnuEncode", "", "dlgEncode"},
        {"browsers", "menu:mnuAddWB", "", "dlgBrowser"},
        {"about", "menu:mnuVersion", "", "frmAbout"},
        {"splash", "new:dlgSplash", "", "dlgSplash"},
        {"site name", "new:dlgNewLS", "", "dlgNewLS"},
        {"new folder", "new:dlgNewFolder", "", "dlgNewFolder"},
        {"rename", "new:dlgRename", "", "dlgRename"},
        {"picture preview", "new:dlgPicPreview", "", "dlgPicPreview"},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.entry) << QString::fromUtf8(r.opener)
                              << QString::fromUtf8(r.window);
}

// The picker and tool windows opened from their entries: every caption
// whole on every tab, and the window keeps its size across its tabs.
void tst_WindowLayout::dialogs()
{
    QFETCH(QString, entry);
    QFETCH(QString, opener);
    QFETCH(QString, window);
    // The font tag is one the deprecated-tag tool offers to convert.
    const QString page = kvtest::htmlPage(kvtest::styleElement(kRules),
                                          QStringLiteral("<p>x<font color=\"red\">a</font></p>\r\n"));
    // The page and the caret are set before anything opens, since the entries act on the document
    // as it stands.
    kvtest::holdPage(m_main.get(), page);
    // Inside the body's first start tag, where every tag command works.
    m_main->rtxDesign->setSelStart(int(page.indexOf(QLatin1String("<p>x"))) + 2);

    // Declared outside the block below so that the opener's script is still there when the entry
    // is triggered; it stays empty when no opener is named.
    std::unique_ptr<kvtest::WindowScript> first;
    if (!opener.isEmpty()) {
        const QString name = opener.section(u':', 0, 0), steps = opener.section(u':', 1);
        // Takes the steps by value, as the local string ends with this block and the script runs
        // after it.
        first = std::make_unique<kvtest::WindowScript>(name, [steps](QDialog *d) {
            kvtest::setControls(d, steps);
            d->reject();
            return int(QDialog::Rejected);
        });
    }
    QStringList cut;
    QList<QSize> sizes;
    // Measures a window while it is held open by its script and then cancels it. Windows that do
    // not pass through this script are measured further down and counted in "shown".
    kvtest::WindowScript target(window, [&](QDialog *d) {
        cut << cutOnEveryPage(d, sizes);
        d->reject();
        return int(QDialog::Rejected);
    });

    const QString kind = entry.section(u':', 0, 0), arg = entry.section(u':', 1);
    // Windows measured outside the script. Together with the script's own count it must come to 1
    // at the end.
    int shown = 0;
    if (kind == QLatin1String("tree")) {
        kvtest::openFromTree(m_main.get(), arg);
    } else if (arg == QLatin1String("dlgSplash")) {
        // Shown at start-up for a moment; held here until it is checked.
        const int interval = std::exchange(kv::dlgSplash::Interval, 60000);
        // The pointer turns null if the splash is deleted, so it does not dangle while events are
        // processed.
        QPointer<kv::dlgSplash> splash = kv::dlgSplash::Show(m_main.get());
        // Put back before the first check, because a failing QVERIFY returns at once and would
        // leave the 60000 in this static value for the rows that follow.
        kv::dlgSplash::Interval = interval;
        QVERIFY(QTest::qWaitForWindowExposed(splash.data()));
        cut << cutOnEveryPage(splash.data(), sizes);
        splash->close();
        // Waits until the main window accepts input again, so that the row does not end halfway
        // through the splash's closing.
        QTRY_VERIFY(m_main->isEnabled());
        ++shown;
    } else if (kind == QLatin1String("new")) {
        // "new:dlgSplash" has already been taken by the branch above. A name that none of these
        // comparisons knows leaves the pointer empty and fails the row.
        std::unique_ptr<QDialog> d;
        if (arg == QLatin1String("dlgNewLS"))
            d = std::make_unique<kv::dlgNewLS>(m_main.get());
        else if (arg == QLatin1String("dlgNewFolder"))
            d = std::make_unique<kv::dlgNewFolder>(QString(), m_main.get());
        else if (arg == QLatin1String("dlgRename"))
            d = std::make_unique<kv::dlgRename>(QStringLiteral("index.html"), m_main.get());
        else if (arg == QLatin1String("dlgPicPreview"))
            d = std::make_unique<kv::dlgPicPreview>(m_main.get());
        QVERIFY(d);
        if (arg == QLatin1String("dlgPicPreview")) {
            // The preview is a tool window beside the site tree.
            d->show();
            // The sizes are only meaningful once the window is really on screen.
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            cut << cutOnEveryPage(d.get(), sizes);
            ++shown;
        } else {
            // Blocks until the target script has measured and rejected the dialog, so "shown" is
            // not raised here.
            kv::platform::RunModal(d.get());
        }
    } else {
        QAction *action = kvtest::findAction(m_main->menuBar()->actions(), arg);
        QVERIFY2(action, qPrintable(entry));
        action->setEnabled(true); // enabling has its own tests
        // For a modal window this returns only after its script has closed it. The loop below then
        // no longer finds it visible, and it is not counted twice.
        action->trigger();
        // The find windows stay open beside the document.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible()) {
                // Reached by a window that is still open after the trigger, found by its object
                // name among the top-level windows.
                QVERIFY(QTest::qWaitForWindowExposed(w));
                cut << cutOnEveryPage(w, sizes);
                w->close();
                ++shown;
            }
    }
    // Exactly one way may have measured the window: 1 + 0 for a scripted one, 0 + 1 for one shown
    // here. A sum of 0 means that the entry opened nothing, which also covers the tree branch,
    // where the call's result is not looked at.
    QCOMPARE(target.count() + shown, 1);
    QVERIFY(!sizes.isEmpty());
    // One size for every tab; a window without tabs has a single entry and passes trivially.
    for (const QSize &s : sizes)
        QCOMPARE(s, sizes.first());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_WindowLayout)
#include "tst_windowlayout.moc"

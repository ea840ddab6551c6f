// Every window at its default size with the Japanese font: no caption,
// value or title is cut, and a wizard or tabbed window keeps one size
// across its pages.
#include "core/mdlcss.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "editorfixture.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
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

QString plain(QString text)
{
    // "&" marks a mnemonic; "&&" stands for one "&".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

int widest(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QString where(const QWidget *w)
{
    const QString name = w->objectName();
    return (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
}

// The visible captions of a window that need more room than they have.
QStringList cutCaptions(QWidget *root)
{
    QStringList cut;
    for (QLabel *l : root->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText
            || Qt::mightBeRichText(l->text()))
            continue;
        const int needed = widest(l->fontMetrics(), l->buddy() ? plain(l->text()) : l->text()) + 2 * l->margin()
                           + std::max(0, l->indent());
        if (needed > l->contentsRect().width())
            cut << where(l) + QStringLiteral(" \"") + l->text() + QStringLiteral("\" ") + QString::number(needed)
                       + QLatin1Char('>') + QString::number(l->contentsRect().width());
    }
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        int needed = 0;
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
            needed = b->sizeHint().width();
        } else if (auto *p = qobject_cast<QPushButton *>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(p);
            needed = widest(p->fontMetrics(), plain(p->text())) + p->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, p)
                     + 2 * p->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, p);
        } else {
            continue;
        }
        if (needed > b->width())
            cut << where(b) + QStringLiteral(" \"") + b->text() + QStringLiteral("\" ") + QString::number(needed)
                       + QLatin1Char('>') + QString::number(b->width());
    }
    for (QGroupBox *g : root->findChildren<QGroupBox *>()) {
        if (!g->isVisible() || g->title().isEmpty())
            continue;
        const int needed = widest(g->fontMetrics(), plain(g->title())) + 2 * g->fontMetrics().averageCharWidth();
        if (needed > g->width())
            cut << where(g) + QStringLiteral(" \"") + g->title() + QLatin1Char('"');
    }
    for (QTabBar *t : root->findChildren<QTabBar *>()) {
        if (!t->isVisible())
            continue;
        for (int i = 0; i < t->count(); ++i)
            if (t->fontMetrics().horizontalAdvance(plain(t->tabText(i))) > t->tabRect(i).width())
                cut << where(t) + QStringLiteral(" \"") + t->tabText(i) + QLatin1Char('"');
    }
    return cut;
}

} // namespace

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

private:
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_WindowLayout::init()
{
    kvtest::resetSharedState();
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
}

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
    QTest::qWait(50);
    const QStringList cut = cutCaptions(m_main.get());
    QEXPECT_FAIL("", "the start hint of status panel 3 needs a few pixels more than the default width leaves",
                 Continue);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void tst_WindowLayout::treeNamesWhole_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<int>("rows");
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
    view->expandAll();
    QTest::qWait(50);
    QStringList cut;
    int seen = 0;
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        const QString text = (*it)->text(0);
        const int needed = view->fontMetrics().horizontalAdvance(text) + view->iconSize().width();
        ++seen;
        if (view->visualItemRect(*it).width() < needed)
            cut << text;
    }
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
    QTest::addColumn<QString>("choice");
    QTest::newRow("page wizard") << "dlgPage" << "body { color : #333333 ; }\r\n" << "";
    QTest::newRow("layout wizard") << "dlgColumn" << "#cheader { }\r\n#cmain { }\r\n" << "";
    QTest::newRow("block wizard") << "dlgBox" << "div#m { }\r\n" << "cmbSelector=ボックス div;cmbClassName=#m";
    QTest::newRow("menu wizard") << "dlgMenu" << "div.menu1 { width : 1px ; }\r\na.menu1 { color : red ; }\r\n"
                                 << "cmbClassName=1";
    QTest::newRow("table wizard") << "dlgTable" << "table.x { }\r\n" << "cmbClassName=.x";
    QTest::newRow("list wizard") << "dlgList" << "ul.x { }\r\n" << "";
    QTest::newRow("inline wizard") << "dlgInline" << "span.x { }\r\n" << "";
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
        for (int page = 1; page <= 8 && d->isVisible(); ++page) {
            QTest::qWait(20);
            sizes << d->size();
            for (const QString &c : cutCaptions(d))
                cut << QStringLiteral("page %1: ").arg(page) + c;
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->isVisible() && (b->text() == QStringLiteral("...") || b->text() == QStringLiteral("C")))
                    pickWidths.insert(b->width());
            auto *next = d->findChild<QPushButton *>(QStringLiteral("cmdNext"));
            if (!next || next->text() == QStringLiteral("O K") || !next->isEnabled())
                break;
            next->click();
        }
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    kv::openWindow(window, m_main.get());
    QCOMPARE(script.count(), 1);
    QVERIFY(!sizes.isEmpty());
    for (const QSize &s : sizes)
        QCOMPARE(s, sizes.first());
    QVERIFY2(pickWidths.size() <= 1, qPrintable(QString::number(pickWidths.size())));
    QEXPECT_FAIL("layout wizard", "the caption of the fourth layout panel is wider than its panel", Continue);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// 環境設定 keeps one height across its tabs, its captions whole on each.
void tst_WindowLayout::settingsTabs()
{
    QStringList cut;
    QList<QSize> sizes;
    kvtest::WindowScript script(QStringLiteral("dlgSetting"), [&](QDialog *d) {
        auto *tabs = d->findChild<QTabBar *>(QStringLiteral("TabStripSetting"));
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
    QCOMPARE(sizes.size(), 4);
    for (const QSize &s : sizes)
        QCOMPARE(s, sizes.first());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_WindowLayout)
#include "tst_windowlayout.moc"

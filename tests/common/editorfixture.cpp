/*
 * Provides the steps that editor and wizard tests share: load a text, find and click a tree node,
 * and open a dialog, wizard or value list from it. The functions act on the live widgets, so the
 * window must be up and the tree built before a node is looked up. The void functions report
 * failure through QVERIFY, which leaves just the function it stands in; the callers carry on.
 */
#include "editorfixture.h"

#include "core/common/mdlcss.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editor/inputsupport.h"
#include "mainwindow/frmmain.h"

#include <QScrollBar>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace kvtest {

// The image kind is compared as well as the text, so a selector and a property with equal texts
// stay apart. The first match in tree order wins, and null means none.
QTreeWidgetItem *findNode(QTreeWidget *tree, int image, const QString &text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (kv::CssTreeView::imageOf(*it) == image && (*it)->text(0) == text)
            return *it;
    return nullptr;
}

void holdPage(kv::frmMain *main, const QString &text)
{
    main->rtxDesign->setText(text);
    // The kind must be set before the style view is triggered, which builds the tree for it.
    mdlCSS::DocKind = 0;
    main->MarkSaved();
    main->mnuStyleview->trigger();
}

void clickNode(kv::frmMain *main, QTreeWidgetItem *node)
{
    QVERIFY(node);
    kv::CssTreeView *tree = main->StyleTree();
    if (node->parent())
        tree->expandItem(node->parent());
    tree->scrollToItem(node);
    // The tree scrolls sideways: a row wider than the view has its centre
    // outside it, so bring the row's start into view and click the part of
    // the text that shows.
    QRect row = tree->visualItemRect(node);
    const QRect view = tree->viewport()->rect();
    if (row.left() < view.left() || row.left() >= view.right()) {
        QScrollBar *across = tree->horizontalScrollBar();
        // A row starting at -40 with the bar at 100 moves the bar to 60, which brings the row's
        // start to the view's left edge.
        across->setValue(across->value() + row.left());
        row = tree->visualItemRect(node);
    }
    const QRect shown = row.intersected(view);
    QVERIFY2(!shown.isEmpty(), qPrintable(node->text(0)));
    // Clicks at most 12 pixels in from the visible start, or at the middle of a narrower part: 10
    // pixels wide gives 5.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(shown.left() + qMin(shown.width() / 2, 12), shown.center().y()));
    QTest::qWait(20);
}

void openFromTree(kv::frmMain *main, const QString &property)
{
    clickNode(main, findNode(main->StyleTree(), kv::CssTreeView::Property, property));
    // Waits until the click has selected text in the design pane before the dialog entry is
    // triggered.
    QTRY_VERIFY(main->rtxDesign->SelLength() > 0);
    main->StyleTree()->mnuDialog->trigger();
}

void openWizard(kv::frmMain *main, const QString &entry, QAction *menuItem, const QString &toolbarKey)
{
    if (entry == QLatin1String("menu")) {
        menuItem->trigger();
    } else if (entry == QLatin1String("toolbar")) {
        main->Toolbar2ButtonByKey(toolbarKey)->trigger();
    } else {
        // An entry other than "menu" or "toolbar" is taken as the text of a selector node.
        QTreeWidgetItem *node = findNode(main->StyleTree(), kv::CssTreeView::Selector, entry);
        QVERIFY2(node, qPrintable(entry));
        clickNode(main, node);
        main->StyleTree()->mnuWizard->trigger();
    }
}

// Returns false as soon as a list does not appear or the expected row is not there, so the caller
// decides whether that is a failure. Keys already sent are not taken back, and the text may have
// changed by then.
bool chooseValueItem(kv::frmMain *main, int at, const QString &search, const QString &property,
                     const QString &item)
{
    kv::DesignPane *pane = main->rtxDesign;
    kv::InputSupport *is = main->inputSupport;
    pane->setFocus();
    pane->setSelStart(at);
    QTest::keyClick(pane, Qt::Key_F12);
    if (!is->listProperty->isVisible())
        return false;
    QTest::keyClicks(is->listProperty, search);
    if (!is->listProperty->currentItem() || is->listProperty->currentItem()->text() != property)
        return false;
    QTest::keyClick(is->listProperty, Qt::Key_Return);
    QTest::keyClick(pane, ':');
    if (!is->listValue->isVisible())
        return false;
    const auto found = is->listValue->findItems(item, Qt::MatchExactly);
    // Two rows with the same text would make the choice ambiguous, so exactly one match is
    // required.
    if (found.size() != 1)
        return false;
    is->listValue->setCurrentItem(found.first());
    QTest::keyClick(is->listValue, Qt::Key_Return);
    return true;
}

} // namespace kvtest

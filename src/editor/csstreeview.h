#pragma once
// The style tree tvwCSS: the rules of the document's style sheet (selectors
// with their property names) and the style sheets it links to. A click
// selects the rule or declaration in the design pane or opens a linked sheet.
#include "platform/services.h"

#include <QTreeWidget>
#include <functional>

class QMenu;
class QAction;

namespace kv {

class StyleRowSizes;

class CssTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    enum Image { Selector = 1, Property = 2, LinkedSheet = 3, Document = 4 };
    static constexpr int ImageRole = Qt::UserRole;
    static constexpr int KeyRole = Qt::UserRole + 1;
    // Which rule (or declaration of its rule) of the same name a node is.
    static constexpr int OccurrenceRole = Qt::UserRole + 2;

    explicit CssTreeView(QWidget *parent = nullptr);

    // What the tree asks of the main window: the save prompt, reading a
    // linked sheet, the enabling, the pop-up menus.
    void setServices(Services &s) { m_svc = &s; }

    // Rebuilds the work area and the whole tree.
    void SetCssView();
    // The same as the author's refresh: the caret, selection and view of
    // the design pane stay where they were.
    void RefreshCssView();
    // Only the document node of a new document.
    void SetDefaultCss();

    // The events of the tree, callable directly.
    void NodeClick(QTreeWidgetItem *node);
    void MouseDown(Qt::MouseButton button, const QPoint &globalPos);

    QTreeWidgetItem *documentNode() const;
    // Selects the selected property node's declaration again, as a click
    // on it does; false when it is no longer in the text.
    bool SelectPropertyNode();
    static int imageOf(const QTreeWidgetItem *node);
    static QIcon nodeIcon(int image);

    // Pop-up menus and their entries.
    QMenu *mnutvwCss = nullptr;
    QMenu *mnuTvwCss2 = nullptr;
    QMenu *mnuTvwCSSroot = nullptr;
    QAction *mnuWizard = nullptr;
    QAction *mnuCssSort1 = nullptr;
    QAction *mnuRenew1 = nullptr;
    QAction *mnuDialog = nullptr;
    QAction *mnuCssSort2 = nullptr;
    QAction *mnuRenew2 = nullptr;
    QAction *mnuCssSort = nullptr;
    QAction *mnuRenew3 = nullptr;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    Services *m_svc = &NoServices();
    StyleRowSizes *m_rowSizes = nullptr;
    void openLinkedSheet(const QString &text);
    void showMenu(QMenu *menu, const QPoint &globalPos);
    QTreeWidgetItem *selectedNode() const;
};

} // namespace kv

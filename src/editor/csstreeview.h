#pragma once
// The style tree tvwCSS: the rules of the document's style sheet (selectors
// with their property names) and the style sheets it links to. A click
// selects the rule or declaration in the design pane or opens a linked sheet.
#include <QTreeWidget>
#include <functional>

class QMenu;
class QAction;

namespace kv {

// What the tree needs from the main window. An unset hook does nothing
// (ConfirmSaveChanges: go on; LoadFile: reads the file as UTF-8).
struct CssTreeHooks
{
    // The save prompt: 0 go on, 1 saved, 2 cancelled.
    std::function<int()> ConfirmSaveChanges;
    // Detects the file's encoding and decodes it (through its Shift_JIS copy
    // when needed); false when it could not be read (the hook reports why).
    std::function<bool(const QString &path, QString &text, int &codeType)> LoadFile;
    // After a load: the text counts as saved (DocModified 0, SavedText).
    std::function<void()> MarkSaved;
    std::function<void()> SelectSourceTab;
    std::function<void()> DelTempFiles;
    // Main window caption and status-bar panel 4 from the open document.
    std::function<void()> SetCaption;
    std::function<void()> ResetEditCommands;
    std::function<void()> CheckPosition;
    // The design pane has a selection: enable copy and cut (menus and pop-up).
    std::function<void()> EnableCopyCut;
    // The site tree's selected file is no longer the open document.
    std::function<void()> HideSiteSelection;
    // The editor's pop-up menu goes away.
    std::function<void()> HideEditorPopup;
    // Pop-up entries that open windows: the wizard fitting a selector, the
    // dialog fitting a property.
    std::function<void(const QString &selector)> OpenWizard;
    std::function<void(const QString &property)> OpenDialog;
    // Shows a pop-up menu at a screen position (default: QMenu::popup).
    std::function<void(QMenu *menu, const QPoint &globalPos)> PopupMenu;
};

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

    CssTreeHooks hooks;

    // Rebuilds the work area and the whole tree.
    void SetCssView();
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

private:
    void openLinkedSheet(const QString &text);
    void showMenu(QMenu *menu, const QPoint &globalPos);
    QTreeWidgetItem *selectedNode() const;
};

} // namespace kv

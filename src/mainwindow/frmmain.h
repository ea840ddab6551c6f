#pragma once
// The main window. It owns the design pane and the status bar and keeps the
// modified state of the document.
#include "core/common/mdlcss.h"
#include "mainwindow/commandenabling.h"
#include "mainwindow/lifecycle.h"
#include "mainwindow/mainlayout.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/mainpanes.h"
#include "platform/services.h"
#include "mainwindow/documentstate.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QAction;

namespace kv {

class DesignPane;
class DocumentManager;
class InputSupport;
class SiteManager;
class PreviewController;
class CssTreeView;
class clsTextHistoryMng;
class dlgSplash;
class IniFile;
struct SettingsValues;
class frmPopupMenu;
class BodyTagFinder;

// The four panels of StatusBar1 as labels.
class StatusBarPanels : public StatusPanels
{
public:
    explicit StatusBarPanels(QStatusBar *bar);
    void setPanelText(int panel, const QString &text) override;
    QString panelText(int panel) const override;
    QLabel *label(int panel) const;

private:
    QLabel *m_labels[4] = {};
};

class frmMain : public QMainWindow, public MainMenuItems, public MainPaneControls
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    DesignPane *rtxDesign = nullptr;
    std::unique_ptr<StatusBarPanels> StatusBar1;

    // The saved text and the modified flag; DocModified reads it.
    DocumentState DocState;
    const int &DocModified = DocState.modifiedFlag();
    QString SiteComboText;
    int PropertyInserted = 0;
    // listTag, listProperty and listValue over the design pane.
    InputSupport *inputSupport = nullptr;

    // Site list, site tree and their commands.
    SiteManager *Sites = nullptr;
    // Preview tab, temporary files, browser menu.
    PreviewController *Preview = nullptr;
    // tvwCSS as the style tree it is.
    CssTreeView *StyleTree() const;

    // After a load, a save or a new document: the text counts as saved and
    // the history starts afresh.
    void MarkSaved();

    // New, open, save prompt and save (documents.cpp).
    DocumentManager *Documents = nullptr;

    void SetFontSizes();

    // The services the window's parts ask of each other: its own set, or
    // a stand-in given by setServices (null gives its own back). The set is
    // handed to every part and offered to the windows opened while it lives.
    Services &Svc() const { return *m_services; }
    void setServices(Services *s);

    // Start and stop (startup.cpp), settings file (settingsfile.cpp), help
    // (help.cpp).
    int FormLoading = 0;
    // The window's size in twips as read from the settings.
    int IniWidth = kFallbackWidth;
    int IniHeight = kFallbackHeight;

    void Form_Load();
    // The program's start: the load sequence, then the window shown.
    void Start();
    // False when the save prompt was cancelled and the window stays open.
    bool Form_QueryUnload();
    void mnuEnd_Click();

    void GetSPFolder();
    void MakeUserFolders();
    void GetIni();
    void MakeMyIni();
    void OldIni();
    void SetIni();

    void ShowHelpFile();
    void mnuReadme_Click();
    void mnuVersion_Click();
    void mnuWebSite_Click();
    // Layout (frmmain_layout.cpp)
    void Form_Resize();
    void SetPaneLayout();
    void picCntnrView_Resize();
    void picTtlFileUp_Click();
    void picTtlStyleUP_Click();
    void TabDesign_Click();
    // Selects tab 1 ("ソース"), which runs TabDesign_Click.
    void SelectSourceTab();

    // Menus, toolbars and their commands (frmmain_commands.cpp)
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar1_ButtonMenuClick(const QString &key);
    void Toolbar2_ButtonClick(const QString &key);
    void mnuPage_Click();
    void mnuColumn_Click();
    void mnuMenu_Click();
    void mnuBlock_Click();
    void mnuInline_Click();
    void mnuTable_Click();
    void mnuList_Click();
    void mnuSBar_Click();
    void mnuDocType_Click();
    void mnuEmpty_Click();
    void mnuTagStyle_Click();
    // Opens a window of the menus after the menu's preparation (source tab,
    // temporary files, hourglass), trapping its errors.
    void OpenCommandWindow(const QString &window);
    // The hidden pop-up window, made on first use.
    frmPopupMenu *PopupMenu();
    void UnloadPopupMenu();

    // Command enabling (commandenabling.cpp)
    int CaretInHead = -1;
    int UndoWasEnabled = 0;
    int RedoWasEnabled = 0;
    void CheckPosition();
    void SetTugMenuTrue();
    void SetTugMenuFalse();
    void ResetEditCommands();
    void CloseSearchDialogs();
    // Copy and cut from the selection, paste from the clipboard.
    void UpdateClipboardCommands();
    // Undo and redo of the menu, the pop-up and the toolbar.
    void SetUndoCommands(bool on);
    void SetRedoCommands(bool on, bool withButton = true);
    // A command's menu item, pop-up twin and button, as far as `places` asks.
    QList<QAction *> CommandActions(Command c, int places = Everywhere);
    void SetCommand(Command c, bool on, int places = Everywhere);
    // The tag menu's submenus the caret and the document kind switch.
    QList<QMenu *> TagSubmenus() const;

    // Edit commands (editcommands.cpp)
    void CopySel();
    void CutSel();
    void PasteSel();
    void mnuCopy_Click();
    void mnuCut_Click();
    void mnuPaste_Click();
    void mnuSelectAll_Click();
    void mnuFind_Click();
    void mnuConv_Click();
    void mnuUndo_Click();
    void mnuRedo_Click();
    // Replaces the design pane's selection (tag and entity entries).
    void ReplaceSelection(const QString &text);

public slots:
    void rtxDesign_Change();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void handServices(Services &s);
    void BuildCommands();
    // Connects the parts of the window to each other (frmmain_wiring.cpp).
    void WireComponents();
    void BuildLayout();
    void ConnectCommandEnabling();
    // The tag commands; the buttons and the empty-tag entry only follow the
    // document kind, not the caret.
    void setTagCommands(bool on, bool withButtons);
    // Splits the site view between the two trees as `change` gives it for
    // the current state and the view's height in twips.
    void SplitPane(LeftPaneSplit (*change)(LeftPaneSplit, int));
    void rtxDesign_Click();
    void rtxDesign_GotFocus();
    void rtxDesign_LostFocus();
    void rtxDesign_KeyDown(int keyCode, int shift);
    void rtxDesign_KeyUp(int keyCode, int shift);
    void rtxDesign_MouseDown(int button, const QPoint &globalPos);
    void rtxDesign_MouseUp(int button);
    void ShowWindow(const QString &window, bool sourceTab, bool tempFiles, bool busy);

    std::unique_ptr<clsTextHistoryMng> m_history;

    void readSettings(const IniFile &ini, bool older);
    SettingsValues settingsValues(int &width, int &height);
    void wireLifecycleCommands();
    QPointer<dlgSplash> m_splash;
    QSize m_sizeAtStart;
    bool m_unloaded = false;
    QObject *m_lifecycleFilter = nullptr;
    std::unique_ptr<frmPopupMenu> m_popup;
    std::unique_ptr<BodyTagFinder> m_body;
    LeftPaneSplit m_pane;
    bool m_inCommand = false;
    std::unique_ptr<Services> m_own;
    Services *m_services = nullptr;
    std::optional<ServicesScope> m_offered;
};

} // namespace kv

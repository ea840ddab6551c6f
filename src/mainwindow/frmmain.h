#pragma once
// The main window. It owns the design pane and the status bar and keeps the
// modified state of the document.
#include "core/mdlcss.h"
#include "mainwindow/lifecycle.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QLabel;
class QAction;

namespace kv {

class DesignPane;
class DocumentManager;
class InputSupport;
class clsTextHistoryMng;
class dlgSplash;
class IniFile;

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

class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    DesignPane *rtxDesign = nullptr;
    std::unique_ptr<StatusBarPanels> StatusBar1;

    // The text kept at the last load, save or new document.
    QString SavedText;
    int DocModified = 0;
    QString SiteComboText;
    int PropertyInserted = 0;
    // listTag, listProperty and listValue over the design pane.
    InputSupport *inputSupport = nullptr;

    QAction *mnuSave = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;

    // After a load, a save or a new document: the text counts as saved and
    // the history starts afresh.
    void MarkSaved();

    // New, open, save prompt and save (documents.cpp).
    DocumentManager *Documents = nullptr;

    void SetFontSizes();

    // Start and stop (startup.cpp), settings file (settingsfile.cpp), help
    // (help.cpp).
    LifecycleHooks Hooks;
    int FormLoading = 0;
    int CaretInHead = 0;
    int SiteOpen = 0;
    QString PreviewTempPath;
    QString ConvTempPath;
    std::array<QString, 20> SiteNames;
    std::array<QString, 20> SiteFolders;
    // The window's size in twips as read from the settings.
    int IniWidth = 11000;
    int IniHeight = 8652;
    // The help file F1 opens, set by the load.
    QString HelpFilePath;

    void Form_Load();
    // False when the save prompt was cancelled and the window stays open.
    bool Form_QueryUnload();
    void mnuEnd_Click();
    void UnloadPopupMenu();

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

public slots:
    void rtxDesign_Change();

private:
    void rtxDesign_KeyUp(int keyCode, int shift);
    std::unique_ptr<clsTextHistoryMng> m_history;

    void readSettings(const IniFile &ini, bool older);
    void wireLifecycleCommands();
    void loadDefaultHtml();
    QPointer<dlgSplash> m_splash;
    QSize m_sizeAtStart;
    bool m_unloaded = false;
    QObject *m_lifecycleFilter = nullptr;
};

} // namespace kv

#pragma once
// The main window. It owns the design pane and the status bar and keeps the
// modified state of the document.
#include "core/mdlcss.h"

#include <QMainWindow>
#include <memory>

class QLabel;
class QAction;

namespace kv {

class DesignPane;
class SiteManager;
class clsTextHistoryMng;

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

    QAction *mnuSave = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;

    // Site list, site tree and their commands.
    SiteManager *Sites = nullptr;

    // After a load, a save or a new document: the text counts as saved and
    // the history starts afresh.
    void MarkSaved();

    void SetFontSizes();

public slots:
    void rtxDesign_Change();

private:
    void rtxDesign_KeyUp(int keyCode, int shift);
    std::unique_ptr<clsTextHistoryMng> m_history;
};

} // namespace kv

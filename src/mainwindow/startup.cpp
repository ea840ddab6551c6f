// The main window's start (load sequence, splash) and stop.
#include "mainwindow/frmmain.h"
#include "mainwindow/windowlist.h"
#include "mainwindow/preview.h"
#include "mainwindow/sites.h"

#include "core/common/errortrap.h"
#include "core/text/editbuffer.h"
#include "core/common/kverror.h"
#include "core/common/msgbox.h"
#include "core/files/programfolder.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "platform/singleinstance.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QStatusBar>

namespace kv {

namespace {

// Activation gives the design pane the focus and the site tree what changed
// on disk; closing runs the stop sequence.
class LifecycleFilter : public QObject
{
public:
    // The window is both the filter's parent and its target, so the filter is destroyed with it
    // and m_main stays valid for the filter's whole life.
    explicit LifecycleFilter(frmMain *main) : QObject(main), m_main(main) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Events of other objects pass through untouched; returning true would swallow them.
        if (watched != m_main)
            return false;
        if (event->type() == QEvent::WindowActivate) {
            // While the design pane is hidden the focus is left where it is.
            if (m_main->rtxDesign->isVisible())
                m_main->rtxDesign->setFocus();
            // Files may have changed on disk while the author was elsewhere.
            m_main->Sites->RefreshWhenIdle();
        } else if (event->type() == QEvent::Close) {
            // A refused close has to be both ignored and swallowed: ignoring it makes close()
            // return false, and returning true keeps the window's own handler from accepting it.
            // An agreed close falls through to that handler.
            if (!m_main->Form_QueryUnload()) {
                event->ignore();
                return true;
            }
        }
        return false;
    }

private:
    frmMain *m_main;
};

} // namespace

QString DefaultHtmlDocument()
{
    // The eighteen entries are joined by seventeen CRLF pairs, so the text has no line break after
    // the closing html tag. Each QString() becomes a blank line, which gives two inside the style
    // comment and one on each side of the body tag.
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"),
        QStringLiteral("<html lang=\"ja\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"),
        QStringLiteral("<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">"),
        QStringLiteral("<title>無題</title>"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("<!--"),
        QString(),
        QString(),
        QStringLiteral("-->"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body>"),
        QString(),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QLatin1String("\r\n"));
}

// The caller owns the returned lock. Null means the start must not go on, whether another instance
// was found or creating the lock threw.
std::unique_ptr<platform::SingleInstance> CheckPreviousInstance()
{
    try {
        auto lock = std::make_unique<platform::SingleInstance>(PerUserFolder() + QStringLiteral("/kovane.lock"));
        if (lock->isFirst())
            return lock;
        MsgBox(QStringLiteral("すでに起動しています."), vbInformation, QStringLiteral("Kovane Sheetwise"));
    } catch (...) {
        // Any failure here ends the program without a message.
    }
    return nullptr;
}

QString MainCaption(const QString &inBrackets)
{
    return QStringLiteral("Kovane Sheetwise  [") + inBrackets + QLatin1Char(']');
}

// Can run again without doubling anything: the filter is installed only while m_lifecycleFilter is
// null, and a repeated connection is refused.
void frmMain::wireLifecycleCommands()
{
    if (!m_lifecycleFilter) {
        m_lifecycleFilter = new LifecycleFilter(this);
        installEventFilter(m_lifecycleFilter);
    }
    const std::pair<QAction *, void (frmMain::*)()> commands[] = {
        {mnuHelpFile, &frmMain::ShowHelpFile},
        {mnuReadme, &frmMain::mnuReadme_Click},
        {mnuVersion, &frmMain::mnuVersion_Click},
        {mnuWebSite, &frmMain::mnuWebSite_Click},
    };
    // UniqueConnection recognises a repeat only for member function pointers, so replacing these
    // slots with lambdas would let duplicates in.
    for (const auto &[a, slot] : commands)
        connect(a, &QAction::triggered, this, slot, Qt::UniqueConnection);
}

// Runs in three stages: reset the shared state, read the settings, then set up the panes, commands
// and menus from them. The windows are registered before anything else, so a window can be opened
// by name from the first step on.
void frmMain::Form_Load()
{
    registerWindows();
    wireLifecycleCommands();
    // Both flags stay at -1 during the load steps and return to 0 once the layout and menus are
    // set.
    FormLoading = -1;
    Sites->FormLoading = -1;
    try {
        m_splash = dlgSplash::Show(this);
        mdlCSS::CloseSplash = [splash = m_splash] {
            if (splash)
                splash->close();
        };
        mdlCSS::PaneState = 0;
        CaretInHead = -1;
        // The history was bound to the pane with the window, before any
        // other part listened to it; the load only starts it afresh.
        m_history->Reset();
        // This is a borrowed pointer; m_history keeps the ownership, and Form_QueryUnload sets the
        // pointer back to null.
        mdlCSS::TextHistory = m_history.get();
        mdlCSS::CurrentFilePath.clear();
        // Must come before GetIni. Clearing the folder later would wipe the site read from the
        // settings and leave the register entry below disabled.
        mdlCSS::LocalSiteFolder.clear();
        if (Preview) {
            Preview->PreviewTempPath.clear();
            Preview->ConvTempPath.clear();
        }
        PropertyInserted = 0;
        mdlCSS::PreviewShown = 0;

        GetSPFolder();
        MakeUserFolders();
        GetIni();

        SetFontSizes();
        // QFont accepts only point sizes above zero, so without a usable setting the status bar
        // keeps its font.
        if (mdlCSS::SBFontSize > 0) {
            QFont f = statusBar()->font();
            f.setPointSize(mdlCSS::SBFontSize);
            statusBar()->setFont(f);
        }

        rtxDesign->setVisible(true);
        if (auto *preview = findChild<QWidget *>(QStringLiteral("wbPreview")))
            preview->setVisible(false);

        SetCommand(Command::Copy, false, InMenu);
        SetCommand(Command::Cut, false, InMenu);
        // A clipboard holding only a picture also yields an empty text, so Paste is switched off
        // then too.
        if (QApplication::clipboard()->text().isEmpty())
            SetCommand(Command::Paste, false, InMenu);
        SetCommand(Command::Undo, false, InMenu);
        SetCommand(Command::Redo, false, InMenu);
        Svc().ResetEditCommands();

        Svc().SetPaneLayout();
        Svc().SetWBMenu();
        Svc().Set1stLScmb();
        Svc().SetDefaultHtml();

        // A last site read from the settings (an older file's too) can be
        // registered at once.
        Sites->mnuRegistFolder->setEnabled(!mdlCSS::LocalSiteFolder.isEmpty());
        FormLoading = 0;
        Sites->FormLoading = 0;
        mdlCSS::SjisChosen = 0;
        StatusBar1->setPanelText(3, QStringLiteral("まず最初にローカルサイトを指定もしくは新規作成して下さい !!"));
        Sites->SiteOpen = 0;
        unsetCursor();
    } catch (const std::exception &e) {
        // The splash may not exist yet if showing it was what failed.
        if (m_splash)
            m_splash->close();
        mdlCSS::CodeType = 0;
        StatusBar1->setPanelText(4, QStringLiteral("Shift_JIS"));
        unsetCursor();
        // The window is shown before the error is reported. The exception goes no further, so
        // Start calls show() again, which changes nothing on a visible window.
        show();
        ReportError(QStringLiteral("Main.Load"), e);
    }
}

void frmMain::Start()
{
    Form_Load();
    show();
}

// Returns false to keep the window open. An answer of 2 leaves before the settings are written or
// anything is torn down, so work can go on as before.
bool frmMain::Form_QueryUnload()
{
    if (m_unloaded)
        return true;
    if (Svc().ConfirmSaveChanges() == 2)
        return false;
    // Set before the steps below, so another close request returns true at once instead of asking
    // and cleaning up twice.
    m_unloaded = true;
    SetIni();
    Svc().UnloadPopupMenu();
    Svc().DelTempFiles();
    mdlCSS::TextHistory = nullptr;
    try {
        Svc().CloseModelessWindows();
    } catch (...) {
        // Closing those windows never stops the shut-down.
    }
    return true;
}

void frmMain::mnuEnd_Click()
{
    // close() sends the Close event through LifecycleFilter and returns false when the stop was
    // refused, so the program quits only after Form_QueryUnload agreed.
    if (close())
        QCoreApplication::quit();
}

} // namespace kv

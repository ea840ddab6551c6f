// The main window's start (load sequence, splash) and stop.
#include "mainwindow/frmmain.h"
#include "mainwindow/windowlist.h"
#include "mainwindow/preview.h"
#include "mainwindow/sites.h"

#include "core/errortrap.h"
#include "core/editbuffer.h"
#include "core/kverror.h"
#include "core/msgbox.h"
#include "core/programfolder.h"
#include "core/texthistory.h"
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

// Activation gives the design pane the focus; closing runs the stop sequence.
class LifecycleFilter : public QObject
{
public:
    explicit LifecycleFilter(frmMain *main) : QObject(main), m_main(main) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_main)
            return false;
        if (event->type() == QEvent::WindowActivate) {
            if (m_main->rtxDesign->isVisible())
                m_main->rtxDesign->setFocus();
        } else if (event->type() == QEvent::Close) {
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

void setActionEnabled(QObject *root, const char *name, bool enabled)
{
    if (auto *a = root->findChild<QAction *>(QLatin1String(name)))
        a->setEnabled(enabled);
}

} // namespace

QString DefaultHtmlDocument()
{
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

void frmMain::wireLifecycleCommands()
{
    if (!m_lifecycleFilter) {
        m_lifecycleFilter = new LifecycleFilter(this);
        installEventFilter(m_lifecycleFilter);
    }
    // The menus may already hold these items (found by name); otherwise
    // they are made here so their shortcuts work.
    struct Command { const char *name; const char *caption; QKeySequence key; void (frmMain::*slot)(); };
    const Command commands[] = {
        {"mnuHelpFile", "ヘルプ(&H)", QKeySequence(Qt::Key_F1), &frmMain::ShowHelpFile},
        {"mnuReadme", "readmeを開く(&M)", QKeySequence(), &frmMain::mnuReadme_Click},
        {"mnuVersion", "バージョン情報(&A)...", QKeySequence(), &frmMain::mnuVersion_Click},
        {"mnuWebSite", "ウェブサイト(&S)", QKeySequence(), &frmMain::mnuWebSite_Click},
    };
    for (const Command &c : commands) {
        auto *a = findChild<QAction *>(QLatin1String(c.name));
        if (!a) {
            a = new QAction(QString::fromUtf8(c.caption), this);
            a->setObjectName(QLatin1String(c.name));
            a->setShortcut(c.key);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, c.slot, Qt::UniqueConnection);
    }
}

void frmMain::Form_Load()
{
    registerWindows();
    wireLifecycleCommands();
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
        m_history->setTextBox(rtxDesign);
        m_history->Reset();
        mdlCSS::TextHistory = m_history.get();
        mdlCSS::CurrentFilePath.clear();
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
        if (mdlCSS::SBFontSize > 0) {
            QFont f = statusBar()->font();
            f.setPointSize(mdlCSS::SBFontSize);
            statusBar()->setFont(f);
        }

        rtxDesign->setVisible(true);
        if (auto *preview = findChild<QWidget *>(QStringLiteral("wbPreview")))
            preview->setVisible(false);

        setActionEnabled(this, "mnuCopy", false);
        setActionEnabled(this, "mnuCut", false);
        if (QApplication::clipboard()->text().isEmpty())
            setActionEnabled(this, "mnuPaste", false);
        mnuUndo->setEnabled(false);
        mnuRedo->setEnabled(false);
        if (Hooks.SetFirstEnabling)
            Hooks.SetFirstEnabling();

        if (Hooks.SetPaneLayout)
            Hooks.SetPaneLayout();
        if (Hooks.SetWBMenu)
            Hooks.SetWBMenu();
        if (Hooks.Set1stLScmb)
            Hooks.Set1stLScmb();
        if (Hooks.SetDefaultHtml)
            Hooks.SetDefaultHtml();

        // A last site read from the settings (an older file's too) can be
        // registered at once.
        Sites->mnuRegistFolder->setEnabled(!mdlCSS::LocalSiteFolder.isEmpty());
        FormLoading = 0;
        Sites->FormLoading = 0;
        const QString folder = ProgramFolder();
        HelpFilePath = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
                       + QStringLiteral("kovane.html");
        mdlCSS::SjisChosen = 0;
        StatusBar1->setPanelText(3, QStringLiteral("まず最初にローカルサイトを指定もしくは新規作成して下さい !!"));
        Sites->SiteOpen = 0;
        unsetCursor();
    } catch (const std::exception &e) {
        if (m_splash)
            m_splash->close();
        mdlCSS::CodeType = 0;
        StatusBar1->setPanelText(4, QStringLiteral("Shift_JIS"));
        unsetCursor();
        show();
        ReportError(QStringLiteral("Main.Load"), e);
    }
}

bool frmMain::Form_QueryUnload()
{
    if (m_unloaded)
        return true;
    if (Hooks.ConfirmSaveChanges && Hooks.ConfirmSaveChanges() == 2)
        return false;
    m_unloaded = true;
    SetIni();
    UnloadPopupMenu();
    if (Hooks.DelTempFiles)
        Hooks.DelTempFiles();
    mdlCSS::TextHistory = nullptr;
    try {
        if (Hooks.CloseModelessWindows)
            Hooks.CloseModelessWindows();
    } catch (...) {
        // Closing those windows never stops the shut-down.
    }
    return true;
}

void frmMain::mnuEnd_Click()
{
    if (close())
        QCoreApplication::quit();
}

} // namespace kv

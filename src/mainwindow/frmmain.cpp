#include "mainwindow/frmmain.h"
#include "mainwindow/mainservices.h"

#include "core/common/twips.h"

#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "editor/inputsupport.h"
#include "mainwindow/commandenabling.h"
#include "mainwindow/sites.h"
#include "mainwindow/documents.h"
#include "mainwindow/styletools.h"
#include "mainwindow/preview.h"
#include "editor/csstreeview.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace kv {

StatusBarPanels::StatusBarPanels(QStatusBar *bar)
{
    // The panels sit side by side with a narrow gap, as one row: the status
    // bar's own gap between its widgets would take the hint's room.
    auto *row = new QWidget(bar);
    row->setObjectName(QStringLiteral("StatusBar1_Panels"));
    auto *panels = new QHBoxLayout(row);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(row);
        m_labels[i]->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        m_labels[i]->setFrameShape(QFrame::StyledPanel);
        m_labels[i]->setFrameShadow(QFrame::Sunken);
        // Panel 3 (site or hint) takes the room that is left.
        panels->addWidget(m_labels[i], i == 2 ? 1 : 0);
    }
    bar->addPermanentWidget(row, 1);
    m_labels[0]->setMinimumWidth(80);
    m_labels[1]->setMinimumWidth(160);
    m_labels[3]->setMinimumWidth(80);
}

void StatusBarPanels::setPanelText(int panel, const QString &text)
{
    if (QLabel *l = label(panel))
        l->setText(text);
}

QString StatusBarPanels::panelText(int panel) const
{
    QLabel *l = label(panel);
    return l ? l->text() : QString();
}

QLabel *StatusBarPanels::label(int panel) const
{
    return (panel >= 1 && panel <= 4) ? m_labels[panel - 1] : nullptr;
}

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainCaption(QStringLiteral("新規")));
    m_own = std::make_unique<MainServices>(*this);
    m_services = m_own.get();
    m_offered.emplace(*m_services);
    rtxDesign = new DesignPane(this);
    StatusBar1 = std::make_unique<StatusBarPanels>(statusBar());
    BuildCommands();
    BuildLayout();

    m_history = std::make_unique<clsTextHistoryMng>();
    m_history->setTextBox(rtxDesign);
    mdlCSS::TextHistory = m_history.get();
    mdlCSS::rtxDesign = rtxDesign;
    mdlCSS::StatusBar1 = StatusBar1.get();

    rtxDesign->addChangeListener([this] { rtxDesign_Change(); });
    ConnectCommandEnabling();
    inputSupport = new InputSupport(rtxDesign, PropertyInserted, this);

    Sites = new SiteManager(this, cmbLocalSite, tvwFile);
    WireComponents();
    connectStyleTools(*this);

    Documents = new DocumentManager(this);
    handServices(*m_services);
    MarkSaved();
    mdlCSS::ShowLineNumber();
    resize(TwipsToPixels(kFallbackWidth), TwipsToPixels(kFallbackHeight));
}

frmMain::~frmMain()
{
    // The parts outlive this body (they go with the widget tree): they
    // keep nothing of the window's set.
    handServices(NoServices());
    m_offered.reset();
    // ~QWidget still moves the focus and takes the parts down after this
    // body: nothing they send may reach this window's members, which go
    // first (a pane losing the focus would read the freed command lists).
    for (QObject *part : findChildren<QObject *>())
        disconnect(part, nullptr, this, nullptr);
    if (QClipboard *cb = QGuiApplication::clipboard())
        disconnect(cb, nullptr, this, nullptr);
    if (tvwFile && Sites)
        tvwFile->viewport()->removeEventFilter(Sites);
    if (mdlCSS::TextHistory == m_history.get())
        mdlCSS::TextHistory = nullptr;
    if (mdlCSS::rtxDesign == rtxDesign)
        mdlCSS::rtxDesign = nullptr;
    if (mdlCSS::StatusBar1 == StatusBar1.get())
        mdlCSS::StatusBar1 = nullptr;
}

void frmMain::setServices(Services *s)
{
    m_services = s ? s : m_own.get();
    m_offered.reset();
    m_offered.emplace(*m_services);
    handServices(*m_services);
}

void frmMain::handServices(Services &s)
{
    if (Sites)
        Sites->setServices(s);
    if (Preview)
        Preview->setServices(s);
    if (Documents)
        Documents->setServices(s);
    if (CssTreeView *tree = StyleTree())
        tree->setServices(s);
}

void frmMain::MarkSaved()
{
    DocState.markSaved(*rtxDesign);
    m_history->Reset();
    ResetEditCommands();
}

void frmMain::rtxDesign_Change()
{
    // Undo is offered exactly while the text differs from the saved text.
    const bool modified = DocState.follow(*rtxDesign);
    if (modified && cmbLocalSite)
        SiteComboText = cmbLocalSite->currentText();
    if (modified && Sites)
        Sites->NoteSiteComboText();
    SetUndoCommands(modified);
    SetCommand(Command::Save, modified);
    if (rtxDesign->SelLength() == 0)
        StatusBar1->setPanelText(2, QString());
    CheckPosition();
}

void frmMain::rtxDesign_KeyUp(int keyCode, int)
{
    // End, Page Up and Page Down leave the line number as it was.
    if (keyCode == 13 || keyCode == 36 || (keyCode >= 37 && keyCode <= 40))
        mdlCSS::ShowLineNumber();
}

} // namespace kv

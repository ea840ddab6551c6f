// The panes of the main window and their arithmetic on resize.
#include "core/common/twips.h"
#include "core/common/doevents.h"
#include "core/text/keptview.h"
#include "core/common/kverror.h"
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/commandenabling.h"
#include "editor/csstreeview.h"
#include "core/common/errortrap.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <exception>

namespace kv {

namespace {
int px(int twips) { return TwipsToPixels(twips); }
int tw(int pixels) { return PixelsToTwips(pixels); }
QRect rectOf(const TwipRect &r) { return QRect(px(r.left), px(r.top), px(r.width), px(r.height)); }

QIcon titleButtonPicture(int picture)
{
    return QIcon(picture == 2 ? QStringLiteral(":/icons/pane2.svg") : QStringLiteral(":/icons/pane1.svg"));
}

// Hands the new label and button back through the reference parameters. Both are children of the
// bar, so Qt deletes them with it. The places of the bar and of the button are not set here:
// SplitPane computes them from the pane's size.
QWidget *titleBar(QWidget *parent, const char *name, QLabel *&label, const QString &caption,
                  QToolButton *&button, const char *buttonName)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    bar->setAutoFillBackground(true);
    label = new QLabel(caption, bar);
    label->setObjectName(QLatin1String(name) == QLatin1String("picTtlFile") ? QStringLiteral("Label1")
                                                                              : QStringLiteral("Label2"));
    // At least the caption's width in the font in use.
    label->ensurePolished();
    label->setGeometry(px(600), 0, std::max(px(1212), label->sizeHint().width()), px(kTitleBarHeight));
    button = new QToolButton(bar);
    button->setObjectName(QLatin1String(buttonName));
    button->setAutoRaise(true);
    button->setIconSize(QSize(13, 13));
    button->setIcon(titleButtonPicture(1));
    return bar;
}

QTreeWidget *tree(QWidget *parent, const char *name)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setHeaderHidden(true);
    // Names are shown whole; the pane scrolls to what it cannot show.
    t->header()->setStretchLastSection(false);
    t->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    t->setTextElideMode(Qt::ElideNone);
    return t;
}

} // namespace

// rtxDesign must exist already, since it is only moved in here while the other panes are created.
// No Qt layout manages the panes inside picClient, so their places come from Form_Resize and
// SplitPane.
void frmMain::BuildLayout()
{
    // The toolbar area's context menu lists the toolbars by their titles.
    if (Toolbar1)
        Toolbar1->setWindowTitle(QStringLiteral("標準ツールバー"));
    if (Toolbar2)
        Toolbar2->setWindowTitle(QStringLiteral("スタイルツールバー"));
    // The window is resized by its frame; the grip's room goes to the
    // status bar's hints, whole at the default size.
    statusBar()->setSizeGripEnabled(false);
    // The encoding panel as wide as its name: the site panel keeps the rest.
    if (QLabel *l = StatusBar1 ? StatusBar1->label(4) : nullptr)
        l->setMinimumWidth(0);

    picClient = new QWidget(this);
    picClient->setObjectName(QStringLiteral("picClient"));
    setCentralWidget(picClient);
    // Catches the client area's own size changes, which also come from a toolbar or the status bar
    // being shown, hidden or moved while the window itself keeps its size.
    picClient->installEventFilter(this);

    cmbLocalSite = new QComboBox(picClient);
    cmbLocalSite->setObjectName(QStringLiteral("cmbLocalSite"));

    picCntnrView = new QWidget(picClient);
    picCntnrView->setObjectName(QStringLiteral("picCntnrView"));
    picCntnrView->installEventFilter(this);
    tvwFile = tree(picCntnrView, "tvwFile");
    tvwCSS = new CssTreeView(picCntnrView);
    tvwCSS->setHeaderHidden(true);
    picTtlFile = titleBar(picCntnrView, "picTtlFile", Label1, QStringLiteral("サイトビュー"),
                          picTtlFileUp, "picTtlFileUp");
    picTtlStyle = titleBar(picCntnrView, "picTtlStyle", Label2, QStringLiteral("スタイルビュー"),
                           picTtlStyleUP, "picTtlStyleUP");
    connect(picTtlFileUp, &QToolButton::clicked, this, &frmMain::picTtlFileUp_Click);
    connect(picTtlStyleUP, &QToolButton::clicked, this, &frmMain::picTtlStyleUP_Click);

    picCntnrMain = new QWidget(picClient);
    picCntnrMain->setObjectName(QStringLiteral("picCntnrMain"));
    auto *frame = new QFrame(picCntnrMain);
    frame->setObjectName(QStringLiteral("TabDesignFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    TabDesignFrame = frame;
    // The tabs sit under the pages, as the pages' arithmetic expects.
    TabDesign = new QTabBar(frame);
    TabDesign->setObjectName(QStringLiteral("TabDesign"));
    TabDesign->setShape(QTabBar::RoundedSouth);
    TabDesign->addTab(QStringLiteral("ソース"));
    TabDesign->addTab(QStringLiteral("プレビュー"));
    TabDesign->setDrawBase(false);
    TabDesign->setExpanding(false);
    // setParent hides a widget, hence the show below. The editor overlaps its sibling
    // TabDesignFrame, so it is raised to lie on top of it.
    rtxDesign->setParent(picCntnrMain);
    wbPreview = new QWidget(picCntnrMain);
    wbPreview->setObjectName(QStringLiteral("wbPreview"));
    wbPreview->hide();
    rtxDesign->show();
    rtxDesign->raise();
    // Connected after the tabs are added: the first addTab makes tab 0 current and emits
    // currentChanged, which would run TabDesign_Click in the middle of the build.
    connect(TabDesign, &QTabBar::currentChanged, this,
            [this] { Trapped("Main.ClickTub", [this] { TabDesign_Click(); }); });

    // Before the window is shown the toolbars have no height of their own.
    Form_Resize();
}

bool frmMain::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Resize) {
        if (watched == picClient)
            Form_Resize();
        else if (watched == picCntnrView)
            picCntnrView_Resize();
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmMain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

// Measures the widgets in twips, lets ComputeMainLayout do the arithmetic and applies the
// rectangles in pixels. It runs from resizeEvent, from the event filter and at the end of
// BuildLayout; a call before picClient exists does nothing.
void frmMain::Form_Resize()
{
    if (!picClient)
        return;
    try {
        MainLayoutInput in;
        in.minimized = isMinimized();
        in.outerWidth = tw(frameGeometry().width());
        in.outerHeight = tw(frameGeometry().height());
        const int bar1 = Toolbar1 ? tw(Toolbar1->height()) : 0;
        const int bar2 = Toolbar2 ? tw(Toolbar2->height()) : 0;
        const int status = statusBar()->isVisible() ? tw(statusBar()->height()) : 0;
        in.toolbar1Height = bar1;
        in.toolbar2Height = bar2;
        in.statusBarHeight = status;
        in.innerWidth = tw(picClient->width());
        // Put together from its parts, so that the bars and the status bar subtracted in
        // ComputeMainLayout leave picClient's own height. With bars of 360 and 585, a status bar
        // of 300 and a picClient of 8000 the sum is 9245, and picCntnrMain gets 9245 - 945 - 300 -
        // 80 = 7920.
        in.innerHeight = bar1 + bar2 + tw(picClient->height()) + status;
        in.comboHeight = tw(cmbLocalSite->sizeHint().height());
        in.tvWidthIndex = mdlCSS::TVWidthIndex;

        MainLayout out = ComputeMainLayout(in);
        if (!out.apply)
            return;
        // The fallback size lies above both minimums, 11000 against 7920 and 8652 against 5124, so
        // a window that reaches it is not asked to resize again.
        if (out.resizeWindow && isVisible())
            resize(px(kFallbackWidth), px(kFallbackHeight));

        // The client widget starts under the toolbars.
        auto inClient = [bar1, bar2](TwipRect r) {
            // ComputeMainLayout counts from the top of the toolbars, picClient from below them:
            // the combo's top of bars + 20 becomes 20.
            r.top -= bar1 + bar2;
            return rectOf(r);
        };
        cmbLocalSite->setGeometry(inClient(out.cmbLocalSite));
        picCntnrView->setGeometry(inClient(out.picCntnrView));
        picCntnrMain->setGeometry(inClient(out.picCntnrMain));
        const QRect tab = rectOf(out.TabDesign);
        TabDesignFrame->setGeometry(tab);
        const int tabHeight = TabDesign->sizeHint().height();
        // The tabs stand 2 pixels above the frame's lower edge, 80 twips in from either side. The
        // editor ends 380 twips above that edge (top 80, height less 460), which leaves the tabs
        // their room.
        TabDesign->setGeometry(px(80), tab.height() - tabHeight - 2, tab.width() - px(160), tabHeight);
        rtxDesign->setGeometry(rectOf(out.rtxDesign));
        // The preview takes the editor's rectangle, so switching tabs only has to show one and
        // hide the other.
        wbPreview->setGeometry(rectOf(out.rtxDesign));
        if (QLabel *l = StatusBar1->label(1))
            l->setFixedWidth(px(out.panel1Width));
        if (QLabel *l = StatusBar1->label(2))
            l->setFixedWidth(px(out.panel2Width));
        // Called outright because setGeometry sends no resize event when the pane keeps its size,
        // and none yet while the pane is hidden.
        picCntnrView_Resize();
    } catch (...) {
        resize(px(kFallbackWidth), px(kFallbackHeight));
        setEnabled(true);
    }
}

// Runs one step of the pane split and places both trees and title bars by its result. The state is
// read from mdlCSS before the step and written back after it, while m_pane keeps the heights and
// pictures that a step leaves alone.
void frmMain::SplitPane(LeftPaneSplit (*change)(LeftPaneSplit, int))
{
    m_pane.paneState = mdlCSS::PaneState;
    m_pane = change(m_pane, tw(picCntnrView->height()));
    mdlCSS::PaneState = m_pane.paneState;
    const int width = std::max(0, picCntnrView->width() - px(40));
    const int title = px(kTitleBarHeight);
    picTtlFile->setGeometry(0, 0, width, title);
    picTtlStyle->setGeometry(0, px(m_pane.ttlStyleTop), width, title);
    tvwFile->setGeometry(0, px(kTvwFileTop), width, std::max(0, px(m_pane.tvwFileHeight)));
    tvwCSS->setGeometry(0, px(m_pane.tvwCssTop), width, std::max(0, px(m_pane.tvwCssHeight)));
    // A height of 0 is how a step folds a tree away; a negative height from a very low pane hides
    // the tree too.
    tvwFile->setVisible(m_pane.tvwFileHeight > 0);
    tvwCSS->setVisible(m_pane.tvwCssHeight > 0);
    const int buttonLeft = width - px(kTitleButtonSize) - px(120);
    const int button = px(kTitleButtonSize);
    picTtlFileUp->setGeometry(buttonLeft, 1, button, button);
    picTtlStyleUP->setGeometry(buttonLeft, 1, button, button);
    picTtlFileUp->setIcon(titleButtonPicture(m_pane.fileButtonPicture));
    picTtlStyleUP->setIcon(titleButtonPicture(m_pane.styleButtonPicture));
    // The site tree starts at 240 twips but its title bar is 252 high, so the two overlap by 12;
    // raising the bars keeps them whole.
    picTtlFile->raise();
    picTtlStyle->raise();
}

void frmMain::picCntnrView_Resize()
{
    Trapped(QStringLiteral("Main.picContViewResize"), [this] { SplitPane(PaneResized); });
}

void frmMain::picTtlFileUp_Click()
{
    Trapped(QStringLiteral("Main.TvwFileUp"), [this] { SplitPane(FileUpClicked); });
}

void frmMain::picTtlStyleUP_Click()
{
    Trapped(QStringLiteral("Main.TvwStyleUp"), [this] { SplitPane(StyleUpClicked); });
}

void frmMain::SetPaneLayout()
{
    SplitPane([](LeftPaneSplit s, int H) { return PaneForSiteView(s, H, mdlCSS::ShowSiteView); });
}

// Changing the index emits currentChanged, so TabDesign_Click runs its source branch before this
// returns. With tab 0 already current nothing happens.
void frmMain::SelectSourceTab()
{
    if (TabDesign && TabDesign->currentIndex() != 0)
        TabDesign->setCurrentIndex(0);
}

void frmMain::TabDesign_Click()
{
    if (TabDesign->currentIndex() == 1) {
        CloseSearchDialogs();
        // Only DocKind 0 gets a preview. For other kinds the tab goes back to the source, which
        // enters this function again for tab 0, and the outer call then stops here.
        if (mdlCSS::DocKind != 0) {
            SelectSourceTab();
            Svc().DelTempFiles();
            return;
        }
        // The author comes back from the preview to where he was.
        KeptView kept(rtxDesign);
        // Noted before the commands are switched off below: -1 for enabled, 0 for not. The source
        // branch turns Undo and Redo on again only where it finds -1, so the round trip does not
        // enable one that was off.
        UndoWasEnabled = CommandActions(Command::Undo, OnButton).value(0)->isEnabled() ? -1 : 0;
        RedoWasEnabled = CommandActions(Command::Redo, OnButton).value(0)->isEnabled() ? -1 : 0;
        wbPreview->show();
        rtxDesign->hide();
        for (QAction *b : Toolbar1Range("Copy", "STRONG"))
            b->setEnabled(false);
        for (Command c : {Command::Copy, Command::Cut, Command::Paste, Command::Undo, Command::Redo,
                          Command::SelectAll, Command::StyleProperty})
            SetCommand(c, false, InMenu);
        for (QMenu *m : TagSubmenus())
            SetMenuEnabled(m, false);
        SetCommand(Command::TagStyle, false, InMenu | InPopup);
        {
            BusyScope busy;
            Svc().SetCssView();
        }
        kept.restore();
        Svc().ShowPreview();
        wbPreview->setFocus();
    } else if (TabDesign->currentIndex() == 0) {
        wbPreview->hide();
        rtxDesign->show();
        if (mdlCSS::DocKind == 0)
            SetTugMenuTrue();
        if (UndoWasEnabled == -1)
            SetCommand(Command::Undo, true, InMenu | OnButton);
        if (RedoWasEnabled == -1)
            SetCommand(Command::Redo, true, InMenu | OnButton);
        Svc().DelTempFiles();
        rtxDesign->setFocus();
        mdlCSS::ShowLineNumber();
    }
}

} // namespace kv

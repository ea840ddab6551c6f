#include "mainwindow/preview.h"

#include "core/common/errortrap.h"
#include "core/text/editbuffer.h"
#include "core/files/previewcopy.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "mainwindow/dlgbrowser.h"
#include "platform/modalrunner.h"
#include "wizards/previewview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>
#include <QWindow>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace kv {

namespace {

// The encoding the copy of a saved document is written in: Shift_JIS for
// Shift_JIS and unrecognised documents, UTF-8 always without the mark.
int copyCodeType(int codeType)
{
    switch (codeType) {
    case 1:
    case 2:
    case 3: return codeType;
    case 4: return 3;
    default: return 0;
    }
}

QString folderOf(const QString &path)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : path.left(slash + 1);
}

constexpr double kZoomFactors[] = {0.8, 0.9, 1.0, 1.2, 1.4};

// The web view composes through OpenGL; a window holding it directly would
// be composed that way as a whole on every paint (each typed key of the
// editor beside it). So the view lives in a top-level widget of its own,
// whose native window the pane embeds: only that window composes. A
// platform that cannot embed windows (offscreen) composes nothing anyway:
// there the content is a plain child.
class PreviewPane : public QWidget
{
public:
    PreviewPane(QWidget *parent, QWidget *content) : QWidget(parent), m_content(content)
    {
        auto *inner = new QVBoxLayout(content);
        inner->setContentsMargins(0, 0, 0, 0);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        if (!embedsWindows()) {
            content->setParent(this);
            outer->addWidget(content);
            setFocusProxy(content);
            m_content = nullptr;
            return;
        }
        // Native before it is embedded: the container takes its window.
        content->winId();
        QWidget *container = QWidget::createWindowContainer(content->windowHandle(), this);
        container->setObjectName(QStringLiteral("previewContainer"));
        outer->addWidget(container);
        setFocusProxy(container);
        m_container = container;
        container->installEventFilter(this);
        // Shown before the container takes its window: the container shows
        // a window it embeds, but not the widget of a widget's window.
        content->show();
    }
    // The content widget owns the native window the container holds: it
    // goes first, so the container is left with nothing to delete.
    ~PreviewPane() override { delete m_content; }

protected:
    // The keys the container gets while it has the focus go on to the page
    // in the embedded window: the X server gives that window no focus of
    // its own while the main window is the active one.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_container && m_content
            && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
            QWidget *target = m_content;
            while (target->focusProxy())
                target = target->focusProxy();
            QCoreApplication::sendEvent(target, e);
            return true;
        }
        return false;
    }

private:
    static bool embedsWindows()
    {
        const QString platform = QGuiApplication::platformName();
        return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    }

    QWidget *m_content;
    QWidget *m_container = nullptr;
};

} // namespace


PreviewController::PreviewController(QWidget *viewParent, QObject *parent) : QObject(parent)
{
    // Made with the window, before it shows (windowCloseRequested is left
    // unanswered: a page cannot close the window). Its engine starts with
    // the first preview, so the program starts without it.
    auto *content = new QWidget(nullptr, Qt::FramelessWindowHint);
    m_view = new PreviewView(content, true, PreviewView::Start::OnFirstPage);
    content->setFocusProxy(m_view);
    wbPreview = m_view;
    wbPreview->setObjectName(QStringLiteral("wbPreviewView"));
    m_pane = new PreviewPane(viewParent, content);
    content->layout()->addWidget(m_view);
    m_pane->setObjectName(QStringLiteral("wbPreview"));
    m_pane->hide();

    // Chromium keeps zoom per host; the chosen level holds for every copy.
    connect(wbPreview, &QWebEngineView::loadFinished, this, [this](bool) {
        if (m_zoomLevel >= 0)
            wbPreview->setZoomFactor(ZoomFactor(m_zoomLevel));
    });
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &PreviewController::onFocusChanged);
}

PreviewController::~PreviewController()
{
    // Deleting the pane moves the focus; the slot must not run on a half-gone controller.
    disconnect(m_focusConnection);
    delete m_pane;
}

void PreviewController::onFocusChanged(QWidget *, QWidget *now)
{
    if (now && (now == wbPreview || wbPreview->isAncestorOf(now) || now == m_pane || m_pane->isAncestorOf(now))
        && mdlCSS::StatusBar1)
        mdlCSS::StatusBar1->setPanelText(1, QString());
}

void PreviewController::ShowPreview()
{
    try {
        const QString text = mdlCSS::rtxDesign ? mdlCSS::rtxDesign->Text() : QString();
        QString path;
        if (!mdlCSS::CurrentFilePath.isEmpty()) {
            PreviewTempPath = folderOf(mdlCSS::CurrentFilePath) + QStringLiteral("kvn0temp.html");
            if (QFileInfo::exists(PreviewTempPath) && !QFile::remove(PreviewTempPath))
                throw RuntimeError(75, QStringLiteral("パス名またはファイル名が無効です. ") + PreviewTempPath);
            WritePreviewCopy(PreviewTempPath, m_svc->EncodeForPreview(text, copyCodeType(mdlCSS::CodeType)));
            path = PreviewTempPath;
        } else {
            // Without the per-user folder the copy would land in "/".
            if (mdlCSS::UserDataFolder.isEmpty())
                throw RuntimeError(76, QStringLiteral("パスが見つかりません."));
            path = mdlCSS::UserDataFolder + QStringLiteral("/temp.html");
            WritePreviewCopy(path, m_svc->EncodeForPreview(text, 0));
        }
        m_view->ShowPage(QUrl::fromLocalFile(path));
        mdlCSS::PreviewShown = -1;
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.ShowPreview"), e);
    }
}

void PreviewController::DelTempFiles()
{
    if (!PreviewTempPath.isEmpty())
        QFile::remove(PreviewTempPath);
    if (!ConvTempPath.isEmpty())
        QFile::remove(ConvTempPath);
}

double PreviewController::ZoomFactor(int level)
{
    return (level >= 0 && level <= 4) ? kZoomFactors[level] : 1.0;
}

void PreviewController::SetWBFontSize(int Size)
{
    Trapped(QStringLiteral("main.SetWBFontSize"), [this, Size] {
        if (Size < 0 || Size > 4)
            throw RuntimeError(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です."));
        m_zoomLevel = Size;
        wbPreview->setZoomFactor(ZoomFactor(Size));
    });
}

void PreviewController::attachBrowserMenu(QMenu *menu)
{
    m_menu = menu;
    m_menu->clear();
    m_items.clear();
    auto *ie = m_menu->addAction(QStringLiteral("InternetExplorer"));
    ie->setObjectName(QStringLiteral("mnuWB0"));
    connect(ie, &QAction::triggered, this, [this] { mnuWB_Click(0); });
    m_items.append(ie);
    m_separator = m_menu->addSeparator();
    m_addItem = m_menu->addAction(QStringLiteral("登録ブラウザの追加/削除(&A)..."));
    m_addItem->setObjectName(QStringLiteral("mnuAddWB"));
    connect(m_addItem, &QAction::triggered, this, &PreviewController::mnuAddWB_Click);
    SetWBMenu();
}

void PreviewController::clearWBItems()
{
    while (m_items.size() > 1)
        delete m_items.takeLast();
}

void PreviewController::SetWBMenu()
{
    try {
        if (!m_menu)
            return;
        clearWBItems();
        for (int i = 0; i < 10; ++i) {
            const QString &name = mdlCSS::BrowserNames[size_t(i)];
            if (name.isEmpty())
                break;
            auto *item = new QAction(name, m_menu);
            item->setObjectName(QStringLiteral("mnuWB"));
            const int index = i + 1;
            connect(item, &QAction::triggered, this, [this, index] { mnuWB_Click(index); });
            m_menu->insertAction(m_separator, item);
            m_items.append(item);
        }
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.SetWBMenu"), e);
    }
}

void PreviewController::mnuWB_Click(int Index)
{
    const QString title = QStringLiteral("ブラウザで確認");
    const QString &path = mdlCSS::CurrentFilePath;
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("ファイルを保存して下さい."), vbInformation, title);
        return;
    }
    if (mdlCSS::DocKind != 0) {
        MsgBox(QStringLiteral("HTMLファイルではありません."), vbInformation, title);
        return;
    }
    if (m_svc->DocModified() == -1) {
        const QString &site = mdlCSS::LocalSiteFolder;
        QString name = path;
        if (!site.isEmpty() && m_svc->SiteOpen() && path.startsWith(site))
            name = path.mid(site.size());
        MsgBox(name + QStringLiteral(" は変更されています.") + QLatin1String("\r\n")
                   + QStringLiteral("上書き保存してください."),
               vbInformation, QStringLiteral("変更保存確認"));
        return;
    }
    try {
        if (Index == 0) {
            if (!m_svc->OpenDefaultBrowser(QUrl::fromLocalFile(path))) {
                MsgBox(QStringLiteral("既定のブラウザを起動できませんでした.") + QLatin1String("\r\n")
                           + QStringLiteral("ブラウザが設定されているか確認して下さい."),
                       vbCritical, title);
                return;
            }
        } else if (Index >= 1 && Index <= 10) {
            const QString &browser = mdlCSS::BrowserNames[size_t(Index - 1)];
            const QString &program = mdlCSS::BrowserPaths[size_t(Index - 1)];
            if (browser.isEmpty())
                return;
            const QFileInfo info(program);
            if (program.isEmpty() || !info.isFile() || !info.isExecutable()) {
                MsgBox(QStringLiteral("指定されたプログラム ") + browser + QStringLiteral(" が見つかりませんでした."),
                       vbCritical, QStringLiteral("外部プログラム"));
                return;
            }
            if (!m_svc->StartProgram(program, path))
                throw RuntimeError(5, QStringLiteral("プログラムを起動できませんでした. ") + program);
        } else {
            return;
        }
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.mnuWB"), e);
        return;
    }
    m_svc->SelectSourceTab();
}

void PreviewController::mnuAddWB_Click()
{
    dlgBrowser dlg(m_pane->window());
    if (platform::RunModal(&dlg) == QDialog::Accepted)
        SetWBMenu();
}

} // namespace kv

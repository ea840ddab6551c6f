#include "wizards/previewview.h"

#include <QChildEvent>
#include <QEvent>
#include <QQuickWidget>
#include <QUrl>
#include <QWebEngineSettings>

namespace kv {

PreviewView::PreviewView(QWidget *parent, bool scripts, Start start) : QWebEngineView(parent), m_scripts(scripts)
{
    // A window that gets a render-to-texture child after it shows is made
    // again (black, placed anew, its activation lost). This hidden one gives
    // the window that surface from its first show, so the engine's render
    // widget may come later.
    auto *surface = new QQuickWidget(this);
    surface->setObjectName(QStringLiteral("renderSurface"));
    surface->hide();
    if (start == Start::AtOnce) {
        StartEngine();
        // An empty document of the file scheme: the previews are local files,
        // so they go to the renderer this starts.
        load(QUrl::fromLocalFile(QStringLiteral("/dev/null")));
    }
}

void PreviewView::StartEngine()
{
    if (m_started)
        return;
    m_started = true;
    // Makes the profile and the page, before their first load.
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, m_scripts);
}

void PreviewView::ShowPage(const QUrl &url)
{
    StartEngine();
    load(url);
}

void PreviewView::KeepFocusOut()
{
    m_focusOut = true;
    setFocusPolicy(Qt::NoFocus);
    for (QWidget *w : findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);
}

bool PreviewView::event(QEvent *e)
{
    // The render widget is made again after a renderer ends.
    if (m_focusOut && e->type() == QEvent::ChildPolished) {
        if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(e)->child()))
            w->setFocusPolicy(Qt::NoFocus);
    }
    return QWebEngineView::event(e);
}

} // namespace kv

#include "wizards/previewview.h"

#include <QChildEvent>
#include <QEvent>
#include <QUrl>
#include <QWebEngineSettings>

namespace kv {

PreviewView::PreviewView(QWidget *parent, bool scripts) : QWebEngineView(parent)
{
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts);
    // An empty document of the file scheme: the previews are local files,
    // so they go to the renderer this starts.
    load(QUrl::fromLocalFile(QStringLiteral("/dev/null")));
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

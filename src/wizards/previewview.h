#pragma once
// The web view of a preview (the main window's preview tab, the page
// wizard's sample page): a page in it may neither open nor close windows,
// and it is ready before the window it sits in is first shown.
#include <QWebEngineView>

namespace kv {

class PreviewView : public QWebEngineView
{
public:
    // Make it before its window is shown: the view then loads an empty
    // local page at once, so its render widget exists when the window is
    // created (a window that gets one later is re-created: it goes black,
    // is placed anew and loses activation), and the engine with a renderer
    // for local files is started by the time the first preview is asked for.
    // The scripts' setting is made before that load: a later change of it
    // makes the render widget again, and with it the window.
    explicit PreviewView(QWidget *parent, bool scripts = true);

    // The view takes no keyboard focus, also by a click: the keys of the
    // window it sits in (Esc, Enter) keep working while it shows a page.
    void KeepFocusOut();

protected:
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType) override { return nullptr; }
    bool event(QEvent *e) override;

private:
    bool m_focusOut = false;
};

} // namespace kv

#pragma once
// The web view of a preview (the main window's preview tab, the page
// wizard's sample page): a page in it may neither open nor close windows,
// and the window it sits in keeps its native window when the first page
// shows.
#include <QWebEngineView>

class QUrl;

namespace kv {

class PreviewView : public QWebEngineView
{
public:
    // OnFirstPage: the engine (tens of megabytes held from its start) starts
    // with the first ShowPage, not with the program. AtOnce starts it now
    // and loads an empty local page, for a caller that loads through
    // QWebEngineView::load: the scripts' setting must be made before the
    // first load (a later change makes the render widget again).
    enum class Start { AtOnce, OnFirstPage };

    // Make it before its window is shown (see the .cpp).
    explicit PreviewView(QWidget *parent, bool scripts = true, Start start = Start::AtOnce);

    // Loads url, starting the engine first when it has not started yet.
    void ShowPage(const QUrl &url);

    // The view takes no keyboard focus, also by a click: the keys of the
    // window it sits in (Esc, Enter) keep working while it shows a page.
    void KeepFocusOut();

protected:
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType) override { return nullptr; }
    bool event(QEvent *e) override;

private:
    void StartEngine();

    bool m_scripts = true;
    bool m_started = false;
    bool m_focusOut = false;
};

} // namespace kv

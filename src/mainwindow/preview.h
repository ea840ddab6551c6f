#pragma once
// The preview of the open document (the preview tab of the main window), the
// temporary files it leaves beside the document, and the browser menu.
#include "platform/services.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QAction;
class QMenu;
class QWebEngineView;
class QWidget;

namespace kv {

class PreviewView;

class PreviewController : public QObject
{
    Q_OBJECT
public:
    // Creates the preview pane as a child of viewParent; the layout places
    // it. The web view sits in a native window of its own inside the pane.
    explicit PreviewController(QWidget *viewParent, QObject *parent = nullptr);
    ~PreviewController() override;

    QWebEngineView *wbPreview = nullptr;
    // What the window places, shows, hides and gives the focus.
    QWidget *pane() const { return m_pane.data(); }

    // Path of the last preview copy beside a saved document.
    QString PreviewTempPath;
    // Path of the Shift_JIS conversion copy, set by whoever makes it.
    QString ConvTempPath;

    // The services it asks of the window: the document's state, the
    // preview copy's bytes, the browsers.
    void setServices(Services &s) { m_svc = &s; }

    void ShowPreview();
    void DelTempFiles();
    // Zoom level 0 (smallest) to 4 (largest).
    void SetWBFontSize(int Size);
    static double ZoomFactor(int level);

    // Fills mnuBrowser with mnuWB(0), the registered browsers, a separator
    // and mnuAddWB. The menu is rebuilt from BrowserNames by SetWBMenu.
    void attachBrowserMenu(QMenu *menu);
    QMenu *mnuBrowser() const { return m_menu; }
    // The items of mnuWB, index 0 being the default browser.
    const QList<QAction *> &mnuWB() const { return m_items; }
    QAction *mnuAddWB() const { return m_addItem; }
    void SetWBMenu();
    void mnuWB_Click(int Index);
    // Opens dlgBrowser; its OK rebuilds the menu.
    void mnuAddWB_Click();

private:
    QMetaObject::Connection m_focusConnection;
    void clearWBItems();
    void onFocusChanged(QWidget *old, QWidget *now);

    QPointer<QWidget> m_pane;
    PreviewView *m_view = nullptr; // wbPreview
    QMenu *m_menu = nullptr;
    QAction *m_separator = nullptr;
    QAction *m_addItem = nullptr;
    Services *m_svc = &NoServices();
    QList<QAction *> m_items;
    int m_zoomLevel = -1;
};

} // namespace kv

#pragma once
// The preview of the open document (the preview tab of the main window), the
// temporary files it leaves beside the document, and the browser menu.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QAction;
class QMenu;
class QWebEngineView;
class QWidget;

namespace kv {

class PreviewController : public QObject
{
    Q_OBJECT
public:
    // Creates wbPreview as a child of viewParent; the layout places it.
    explicit PreviewController(QWidget *viewParent, QObject *parent = nullptr);
    ~PreviewController() override;

    QWebEngineView *wbPreview = nullptr;

    // Path of the last preview copy beside a saved document.
    QString PreviewTempPath;
    // Path of the Shift_JIS conversion copy, set by whoever makes it.
    QString ConvTempPath;

    // The document's bytes in an encoding (CodeType 0 Shift_JIS, 1 EUC-JP,
    // 2 ISO-2022-JP, 3 UTF-8 without byte-order mark). Default: UTF-8.
    std::function<QByteArray(const QString &text, int codeType)> encode;
    // -1 while the document differs from its saved text.
    std::function<int()> docModified;
    // True once a site has been opened and its tree built.
    std::function<bool()> siteOpen;
    // Selects the source tab of TabDesign.
    std::function<void()> selectSourceTab;
    // Opens an address in the desktop's default browser; false on failure.
    std::function<bool(const QUrl &)> openDefaultBrowser;
    // Starts a program with one argument; false on failure.
    std::function<bool(const QString &program, const QString &argument)> startProgram;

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
    void clearWBItems();
    void onFocusChanged(QWidget *old, QWidget *now);

    QMenu *m_menu = nullptr;
    QAction *m_separator = nullptr;
    QAction *m_addItem = nullptr;
    QList<QAction *> m_items;
    int m_zoomLevel = -1;
};

} // namespace kv

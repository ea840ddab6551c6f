#pragma once
// The panes of the main window, laid out by Form_Resize.
class QComboBox;
class QLabel;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace kv {

struct MainPaneControls
{
    QWidget *picClient = nullptr;       // the client area between toolbars and status bar
    QComboBox *cmbLocalSite = nullptr;
    QWidget *picCntnrView = nullptr;
    QWidget *picTtlFile = nullptr;
    QToolButton *picTtlFileUp = nullptr;
    QLabel *Label1 = nullptr;
    QWidget *picTtlStyle = nullptr;
    QToolButton *picTtlStyleUP = nullptr;
    QLabel *Label2 = nullptr;
    QTreeWidget *tvwFile = nullptr;
    QTreeWidget *tvwCSS = nullptr;
    QWidget *picCntnrMain = nullptr;
    QTabBar *TabDesign = nullptr;       // tabs "ソース" and "プレビュー"
    QWidget *TabDesignFrame = nullptr;  // the strip's frame around the pages
    QWidget *wbPreview = nullptr;       // stands in for the preview until it is built
};

} // namespace kv

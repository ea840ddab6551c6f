#pragma once
// The main window's pane arithmetic, in twips, without widgets: the window
// feeds in its sizes and applies the rectangles that come out.

namespace kv {

struct TwipRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipRect &o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

struct MainLayoutInput
{
    bool minimized = false;
    int outerWidth = 0;     // the window with its frame
    int outerHeight = 0;
    int innerWidth = 0;     // the client area (toolbars and status bar included)
    int innerHeight = 0;
    int toolbar1Height = 360;
    int toolbar2Height = 585;
    int statusBarHeight = 300;
    int comboHeight = 300;
    int tvWidthIndex = 2;
};

struct MainLayout
{
    bool apply = false;          // false: leave everything as it is
    bool resizeWindow = false;   // the window goes to kMinFallback first
    TwipRect cmbLocalSite;       // relative to the client area
    TwipRect picCntnrView;
    TwipRect picCntnrMain;
    TwipRect TabDesign;          // relative to picCntnrMain
    TwipRect rtxDesign;          // also wbPreview
    int treeWidth = 0;           // tvwFile, tvwCSS, picTtlFile, picTtlStyle
    int titleButtonLeft = 0;     // picTtlFileUp, picTtlStyleUP
    int panel1Width = 1200;
    int panel2Width = 2000;
};

constexpr int kMinWindowWidth = 7920;
constexpr int kMinWindowHeight = 5124;
constexpr int kFallbackWidth = 11000;
constexpr int kFallbackHeight = 8652;
constexpr int kTitleBarHeight = 252;   // picTtlFile, picTtlStyle
constexpr int kTitleButtonSize = 195;
constexpr int kTvwFileTop = 240;

// Left pane and site combo widths by TVWidthIndex (index 2 for any other).
int LeftPaneWidth(int tvWidthIndex);
int SiteComboWidth(int tvWidthIndex);

MainLayout ComputeMainLayout(const MainLayoutInput &in);

// The split of the left pane between the site tree and the style tree.
struct LeftPaneSplit
{
    int paneState = 0;           // PaneState
    int ttlStyleTop = 0;         // picTtlStyle
    int tvwFileHeight = 0;
    int tvwCssTop = 0;
    int tvwCssHeight = 0;
    int fileButtonPicture = 1;   // picture of ImageList5 on picTtlFileUp
    int styleButtonPicture = 1;  // on picTtlStyleUP
};

// H is the height of picCntnrView; the title bars are kTitleBarHeight high.
LeftPaneSplit PaneResized(LeftPaneSplit s, int H);
LeftPaneSplit FileUpClicked(LeftPaneSplit s, int H);
LeftPaneSplit StyleUpClicked(LeftPaneSplit s, int H);
LeftPaneSplit PaneForSiteView(LeftPaneSplit s, int H, int showSiteView);

} // namespace kv

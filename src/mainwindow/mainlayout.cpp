/*
 * Computes the main window's rectangles and the split of its left pane from plain numbers, keeping
 * no state of its own. ComputeMainLayout handles the whole window; the split functions take the
 * previous LeftPaneSplit and return a changed copy. Fields that a step does not write keep their
 * old values, so the caller must pass the last result back in.
 */
#include "mainwindow/mainlayout.h"

namespace kv {

// Index 0 gives 2500 and index 4 gives 3500; anything outside falls back to 3000, the width of
// index 2.
int LeftPaneWidth(int tvWidthIndex)
{
    return (tvWidthIndex >= 0 && tvWidthIndex <= 4) ? 2500 + 250 * tvWidthIndex : 3000;
}

int SiteComboWidth(int tvWidthIndex) { return LeftPaneWidth(tvWidthIndex) - 40; }

MainLayout ComputeMainLayout(const MainLayoutInput &in)
{
    MainLayout out;
    if (in.minimized)
        return out;
    out.apply = true;
    out.resizeWindow = in.outerWidth < kMinWindowWidth || in.outerHeight < kMinWindowHeight;

    const int bars = in.toolbar1Height + in.toolbar2Height;
    const int viewWidth = LeftPaneWidth(in.tvWidthIndex);

    out.cmbLocalSite = {60, bars + 20, SiteComboWidth(in.tvWidthIndex), in.comboHeight};
    out.picCntnrView = {60, bars + 35 + in.comboHeight, viewWidth,
                        in.innerHeight - bars - in.statusBarHeight - 110 - in.comboHeight};
    out.treeWidth = viewWidth - 40;
    out.titleButtonLeft = out.treeWidth - kTitleButtonSize - 120;

    // With an inner width of 11000 and index 2 the left edge is 3100 and the width 7840, which
    // leaves 60 at the right.
    out.picCntnrMain = {viewWidth + 100, bars + 20, in.innerWidth - viewWidth - 160,
                        in.innerHeight - bars - in.statusBarHeight - 80};
    out.TabDesign = {0, 0, out.picCntnrMain.width - 20, out.picCntnrMain.height - 20};
    out.rtxDesign = {80, 80, out.TabDesign.width - 160, out.TabDesign.height - 460};
    return out;
}

namespace {
// For H = 5000 each tree gets (5000 - 504) / 2 = 2248, the style title starts at 2500 and its tree
// at 2752, ending at 5000.
LeftPaneSplit halves(LeftPaneSplit s, int H)
{
    const int T = kTitleBarHeight;
    s.tvwFileHeight = (H - 2 * T) / 2;
    s.tvwCssHeight = (H - 2 * T) / 2;
    s.ttlStyleTop = H / 2;
    s.tvwCssTop = H / 2 + kTitleBarHeight;
    return s;
}

// Back to both trees at half height, both title buttons as at start.
LeftPaneSplit halvesRestored(LeftPaneSplit s, int H)
{
    s = halves(s, H);
    s.fileButtonPicture = s.styleButtonPicture = 1;
    s.paneState = 0;
    return s;
}

// Leaves the style tree's height alone; FileUpClicked sets it to 0, and later resizes in state 1
// keep that 0.
LeftPaneSplit fileEnlarged(LeftPaneSplit s, int H)
{
    s.ttlStyleTop = H - kTitleBarHeight;
    s.tvwFileHeight = H - 2 * kTitleBarHeight;
    return s;
}

LeftPaneSplit styleEnlarged(LeftPaneSplit s, int H)
{
    const int T = kTitleBarHeight;
    s.ttlStyleTop = T;
    s.tvwCssTop = 2 * T;
    s.tvwCssHeight = H - 2 * T;
    return s;
}
} // namespace

LeftPaneSplit PaneResized(LeftPaneSplit s, int H)
{
    switch (s.paneState) {
    case 0:
        return halves(s, H);
    case 1:
        return fileEnlarged(s, H);
    case 2:
    case 3:
        return styleEnlarged(s, H);
    default:
        return s;
    }
}

// Enlarges the site tree from state 0 and restores the halves from state 2; in states 1 and 3 the
// click changes nothing.
LeftPaneSplit FileUpClicked(LeftPaneSplit s, int H)
{
    if (s.paneState == 0) {
        s = fileEnlarged(s, H);
        s.tvwCssHeight = 0;
        s.paneState = 1;
        s.fileButtonPicture = 2;
    } else if (s.paneState == 2) {
        s = halvesRestored(s, H);
    }
    return s;
}

LeftPaneSplit StyleUpClicked(LeftPaneSplit s, int H)
{
    if (s.paneState == 0) {
        s = styleEnlarged(s, H);
        s.tvwFileHeight = 0;
        s.styleButtonPicture = 2;
        s.paneState = 2;
    } else if (s.paneState == 1) {
        s = halvesRestored(s, H);
    }
    return s;
}

LeftPaneSplit PaneForSiteView(LeftPaneSplit s, int H, int showSiteView)
{
    // State 3 ignores both title buttons; PaneForSiteView with 1 brings the halves back.
    if (showSiteView == 0) {
        s = styleEnlarged(s, H);
        s.tvwFileHeight = 0;
        s.fileButtonPicture = s.styleButtonPicture = 2;
        s.paneState = 3;
    } else if (showSiteView == 1) {
        s = halvesRestored(s, H);
    }
    return s;
}

} // namespace kv

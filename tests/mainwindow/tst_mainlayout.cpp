/*
 * Checks the main window's geometry in two stages: first the pure functions that turn plain
 * numbers into rectangles and pane states, then a real frmMain that has to apply them. The left
 * pane's split travels as a LeftPaneSplit value, so each click, resize or setting change takes the
 * previous state and returns the next one. The window keeps its state in the mdlCSS globals
 * instead, which is why they are reset before each test. Most tests pair a _data function, holding
 * the expected numbers, with a body that fetches them by column name.
 */
#include "mainwindow/frmmain.h"
#include "mainwindow/mainlayout.h"
#include "testsupport.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QtTest>

using namespace kv;

// Lets a TwipRect travel through the QVariant-based test columns used by panes(). The macro has to
// stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(kv::TwipRect)

class tst_MainLayout : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before every data row as well as every test function, so a PaneState
    // left by one case cannot reach the next.
    void init() { kvtest::resetSharedState(); }
    void panes_data();
    void panes();
    void widthByIndex_data();
    void widthByIndex();
    void minimizedAndTooSmall_data();
    void minimizedAndTooSmall();
    void resizeKeepsSplit_data();
    void resizeKeepsSplit();
    void titleButtons_data();
    void titleButtons();
    void siteViewSetting();
    void windowAppliesSplit();
};

// Rectangles are left, top, width, height. In the first row the combo top is 360 + 585 + 20 = 965
// and the view top is 965 + 300 + 15 = 1280. The view height is 7800 - 300 - 1280 - 75 = 6145. The
// main pane starts at 60 + 3000 + 40 = 3100 and is 10880 - 3100 - 60 = 7720 wide. The design box
// is 180 narrower and 480 lower than the main pane.
void tst_MainLayout::panes_data()
{
    QTest::addColumn<int>("innerW");
    QTest::addColumn<int>("innerH");
    QTest::addColumn<int>("bar1");
    QTest::addColumn<int>("bar2");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("combo");
    QTest::addColumn<int>("index");
    QTest::addColumn<TwipRect>("combo_r");
    QTest::addColumn<TwipRect>("view");
    QTest::addColumn<TwipRect>("main");
    QTest::addColumn<TwipRect>("design");
    QTest::newRow("designed bars, middle width")
        << 10880 << 7800 << 360 << 585 << 300 << 300 << 2 << TwipRect{60, 965, 2960, 300}
        << TwipRect{60, 1280, 3000, 6145} << TwipRect{3100, 965, 7720, 6475}
        << TwipRect{80, 80, 7540, 5995};
    QTest::newRow("large window, narrow left pane")
        << 15000 << 10000 << 330 << 600 << 315 << 330 << 0 << TwipRect{60, 950, 2460, 330}
        << TwipRect{60, 1295, 2500, 8315} << TwipRect{2600, 950, 12340, 8675}
        << TwipRect{80, 80, 12160, 8195};
    QTest::newRow("widest left pane")
        << 11000 << 8000 << 360 << 585 << 300 << 300 << 4 << TwipRect{60, 965, 3460, 300}
        << TwipRect{60, 1280, 3500, 6345} << TwipRect{3600, 965, 7340, 6675}
        << TwipRect{80, 80, 7160, 6195};
}

void tst_MainLayout::panes()
{
    QFETCH(int, innerW);
    QFETCH(int, innerH);
    MainLayoutInput in;
    // The outer size is the inner size plus a fixed frame, which keeps all rows above the minimum
    // window size, so resizeWindow must stay false.
    in.outerWidth = innerW + 120;
    in.outerHeight = innerH + 600;
    in.innerWidth = innerW;
    in.innerHeight = innerH;
    QFETCH(int, bar1);
    QFETCH(int, bar2);
    QFETCH(int, status);
    QFETCH(int, combo);
    QFETCH(int, index);
    in.toolbar1Height = bar1;
    in.toolbar2Height = bar2;
    in.statusBarHeight = status;
    in.comboHeight = combo;
    in.tvWidthIndex = index;
    const MainLayout out = ComputeMainLayout(in);
    QVERIFY(out.apply);
    QVERIFY(!out.resizeWindow);
    QTEST(out.cmbLocalSite, "combo_r");
    QTEST(out.picCntnrView, "view");
    QTEST(out.picCntnrMain, "main");
    QTEST(out.rtxDesign, "design");
    // These values hang on rectangles already checked above, so they are stated as relations. With
    // a 3000 wide view the tree is 2960 wide and the title button starts at 2960 - 195 - 120 =
    // 2645.
    QCOMPARE(out.TabDesign.width, out.picCntnrMain.width - 20);
    QCOMPARE(out.TabDesign.height, out.picCntnrMain.height - 20);
    QCOMPARE(out.treeWidth, out.picCntnrView.width - 40);
    QCOMPARE(out.titleButtonLeft, out.treeWidth - 195 - 120);
    QCOMPARE(out.panel1Width, 1200);
    QCOMPARE(out.panel2Width, 2000);
}

// Indexes 0 to 4 step by 250 from 2500, so index 3 gives 2500 + 750 = 3250. Anything outside that
// range falls back to the width of index 2. The combo is 40 narrower than the pane in every row.
void tst_MainLayout::widthByIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("combo");
    QTest::newRow("0") << 0 << 2500 << 2460;
    QTest::newRow("1") << 1 << 2750 << 2710;
    QTest::newRow("2") << 2 << 3000 << 2960;
    QTest::newRow("3") << 3 << 3250 << 3210;
    QTest::newRow("4") << 4 << 3500 << 3460;
    QTest::newRow("5 is out of range") << 5 << 3000 << 2960;
    QTest::newRow("negative") << -1 << 3000 << 2960;
    QTest::newRow("byte overflow") << 255 << 3000 << 2960;
}

void tst_MainLayout::widthByIndex()
{
    QFETCH(int, index);
    QTEST(LeftPaneWidth(index), "view");
    QTEST(SiteComboWidth(index), "combo");
}

// The smallest accepted outer size is 7920 by 5124, and the limit itself is still accepted.
// Falling short in one direction is enough to ask for a resize: 7905 is 15 too narrow although
// 9000 is high enough. The layout is still applied then; a minimized window gets neither.
void tst_MainLayout::minimizedAndTooSmall_data()
{
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<int>("outerW");
    QTest::addColumn<int>("outerH");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("jump");
    QTest::newRow("minimized changes nothing") << true << 3000 << 2000 << false << false;
    QTest::newRow("too narrow") << false << 7905 << 9000 << true << true;
    QTest::newRow("too low") << false << 11000 << 5100 << true << true;
    QTest::newRow("exactly the minimum") << false << 7920 << 5124 << true << false;
}

void tst_MainLayout::minimizedAndTooSmall()
{
    MainLayoutInput in;
    QFETCH(bool, minimized);
    QFETCH(int, outerW);
    QFETCH(int, outerH);
    in.minimized = minimized;
    in.outerWidth = outerW;
    in.outerHeight = outerH;
    in.innerWidth = outerW - 120;
    in.innerHeight = outerH - 600;
    const MainLayout out = ComputeMainLayout(in);
    QTEST(out.apply, "apply");
    QTEST(out.resizeWindow, "jump");
}

// The pane is 6000 high and a title bar takes 252. Halves put the style title at 3000, leaving
// 3000 - 252 = 2748 for the site tree, and the style tree starts at 3252. With the site tree
// enlarged the style title moves to 6000 - 252 = 5748. With the style tree enlarged or alone, both
// titles stack at the top and the tree gets 6000 - 504 = 5496.
void tst_MainLayout::resizeKeepsSplit_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("styleTop");
    QTest::addColumn<int>("fileHeight");
    QTest::addColumn<int>("cssTop");
    QTest::addColumn<int>("cssHeight");
    // Start: every field 1 so untouched fields show.
    QTest::newRow("halves") << 0 << 3000 << 2748 << 3252 << 2748;
    QTest::newRow("site tree enlarged") << 1 << 5748 << 5496 << 1 << 1;
    QTest::newRow("style tree enlarged") << 2 << 252 << 1 << 504 << 5496;
    QTest::newRow("site view hidden") << 3 << 252 << 1 << 504 << 5496;
    QTest::newRow("unknown state") << 7 << 1 << 1 << 1 << 1;
}

void tst_MainLayout::resizeKeepsSplit()
{
    QFETCH(int, state);
    // The first member is the state. A 1 that survives in the result means PaneResized left that
    // field alone, as it does for the hidden tree's height.
    LeftPaneSplit s{state, 1, 1, 1, 1, 1, 1};
    s = PaneResized(s, 6000);
    QCOMPARE(s.paneState, state);
    QTEST(s.ttlStyleTop, "styleTop");
    QTEST(s.tvwFileHeight, "fileHeight");
    QTEST(s.tvwCssTop, "cssTop");
    QTEST(s.tvwCssHeight, "cssHeight");
}

// A button enlarges its own tree from halves, does nothing when that tree is already enlarged, and
// goes back to halves when the other one is. In state 3 neither button has an effect. Picture 2
// marks the enlarged tree's button, and both buttons while the site view is hidden. Unlike a
// resize, these transitions set the hidden tree's height to 0.
void tst_MainLayout::titleButtons_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("siteButton");
    QTest::addColumn<int>("newState");
    QTest::addColumn<int>("filePicture");
    QTest::addColumn<int>("stylePicture");
    QTest::addColumn<int>("fileHeight");
    QTest::addColumn<int>("cssHeight");
    QTest::newRow("halves, site button") << 0 << true << 1 << 2 << 1 << 5496 << 0;
    QTest::newRow("halves, style button") << 0 << false << 2 << 1 << 2 << 0 << 5496;
    QTest::newRow("site enlarged, site button") << 1 << true << 1 << 2 << 1 << 5496 << 0;
    QTest::newRow("site enlarged, style button") << 1 << false << 0 << 1 << 1 << 2748 << 2748;
    QTest::newRow("style enlarged, site button") << 2 << true << 0 << 1 << 1 << 2748 << 2748;
    QTest::newRow("style enlarged, style button") << 2 << false << 2 << 1 << 2 << 0 << 5496;
    QTest::newRow("hidden, site button") << 3 << true << 3 << 2 << 2 << 0 << 5496;
    QTest::newRow("hidden, style button") << 3 << false << 3 << 2 << 2 << 0 << 5496;
}

void tst_MainLayout::titleButtons()
{
    QFETCH(int, state);
    QFETCH(bool, siteButton);
    const int H = 6000;
    // Reach the state the way the window does.
    LeftPaneSplit s = PaneForSiteView({}, H, 1);
    if (state == 1)
        s = FileUpClicked(s, H);
    else if (state == 2)
        s = StyleUpClicked(s, H);
    else if (state == 3)
        s = PaneForSiteView(s, H, 0);
    // Guards the setup: a wrong starting state would make the expectations below meaningless.
    QCOMPARE(s.paneState, state);
    s = siteButton ? FileUpClicked(s, H) : StyleUpClicked(s, H);
    QTEST(s.paneState, "newState");
    QTEST(s.fileButtonPicture, "filePicture");
    QTEST(s.styleButtonPicture, "stylePicture");
    QTEST(s.tvwFileHeight, "fileHeight");
    QTEST(s.tvwCssHeight, "cssHeight");
}

// Setting 0 hides the site tree and gives the style tree all but the two title bars, 8000 - 504 =
// 7496. Setting 1 returns to halves whatever came before, so at 9000 the site tree gets 4500 - 252
// = 4248.
void tst_MainLayout::siteViewSetting()
{
    LeftPaneSplit s = PaneForSiteView({}, 8000, 0);
    QCOMPARE(s.paneState, 3);
    QCOMPARE(s.tvwFileHeight, 0);
    QCOMPARE(s.ttlStyleTop, 252);
    QCOMPARE(s.tvwCssTop, 504);
    QCOMPARE(s.tvwCssHeight, 7496);
    // A resize keeps the style tree filling the pane under the title bars.
    s = PaneResized(s, 9000);
    QCOMPARE(s.tvwCssHeight, 8496);
    QCOMPARE(s.paneState, 3);
    // Any other setting leaves the pane alone.
    const LeftPaneSplit same = PaneForSiteView(s, 9000, 2);
    QCOMPARE(same.paneState, 3);
    QCOMPARE(same.tvwCssHeight, 8496);
    s = PaneForSiteView(s, 9000, 1);
    QCOMPARE(s.paneState, 0);
    QCOMPARE(s.fileButtonPicture, 1);
    QCOMPARE(s.styleButtonPicture, 1);
    QCOMPARE(s.tvwFileHeight, 4248);
}

// Works in widget pixels on a shown window, so it compares positions and sizes with each other
// instead of with the twip numbers above.
void tst_MainLayout::windowAppliesSplit()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int viewH = w.picCntnrView->height();
    QVERIFY(viewH > 100);
    // Left pane to the left of the design pane, trees inside it.
    QVERIFY(w.picCntnrView->geometry().right() < w.picCntnrMain->geometry().left());
    QVERIFY(w.cmbLocalSite->geometry().bottom() < w.picCntnrView->geometry().top());
    QCOMPARE(w.tvwCSS->objectName(), QStringLiteral("tvwCSS"));
    const int halves = w.tvwFile->height();
    w.picTtlFileUp_Click();
    QCOMPARE(mdlCSS::PaneState, 1);
    QVERIFY(w.tvwFile->height() > halves);
    QVERIFY(!w.tvwCSS->isVisible());
    // The last pixel row is viewH - 1; one pixel of slack is left for rounding.
    QVERIFY(w.picTtlStyle->geometry().bottom() >= viewH - 2);
    w.picTtlStyleUP_Click();
    QCOMPARE(mdlCSS::PaneState, 0);
    mdlCSS::ShowSiteView = 0;
    // Changing ShowSiteView alone moves nothing; SetPaneLayout() reads it and applies the new
    // state.
    w.SetPaneLayout();
    QCOMPARE(mdlCSS::PaneState, 3);
    QVERIFY(!w.tvwFile->isVisible());
    w.resize(w.width() + 100, w.height() + 80);
    // The resize may reach the child widgets later, through the event loop, so the growth is
    // polled for before the exact bottom edge is compared.
    QTRY_VERIFY(w.picCntnrView->height() > viewH);
    QCOMPARE(w.tvwCSS->geometry().bottom(), w.picCntnrView->height() - 1);
}

QTEST_MAIN(tst_MainLayout)
#include "tst_mainlayout.moc"

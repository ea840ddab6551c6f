#pragma once
// The controls of the main window's menu bar and toolbars. frmMain holds them
// as its own members (it derives from this struct), so every window reaches
// them by the names the menus are known by.
#include <QList>
#include <QString>
#include <initializer_list>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace kv {

struct MainMenuItems
{
    // ファイル
    QMenu *mnuFile = nullptr;
    QAction *mnuSiteFolder = nullptr, *mnuNewFolder = nullptr, *mnuRegistFolder = nullptr,
            *mnuDeleteFolder = nullptr;
    QMenu *mnuNew = nullptr;
    QAction *mnuNewHtml = nullptr, *mnuNewCss = nullptr, *mnuOpen = nullptr, *mnuSave = nullptr,
            *mnuSaveAs = nullptr, *mnuEncode = nullptr, *mnuDocType = nullptr,
            *mnuSetting = nullptr, *mnuEnd = nullptr;

    // 編集
    QMenu *mnuEdit = nullptr;
    QAction *mnuCopy = nullptr, *mnuCut = nullptr, *mnuPaste = nullptr, *mnuSelectAll = nullptr,
            *mnuFind = nullptr, *mnuConv = nullptr, *mnuUndo = nullptr, *mnuRedo = nullptr;

    // スタイル
    QMenu *mnuStyle = nullptr, *mnuWizard = nullptr, *mnuIE = nullptr;
    QAction *mnuPage = nullptr, *mnuColumn = nullptr, *mnuMenu = nullptr, *mnuBlock = nullptr,
            *mnuInline = nullptr, *mnuTable = nullptr, *mnuList = nullptr, *mnuSBar = nullptr,
            *mnuCSSLink = nullptr, *mnuOrderCss = nullptr, *mnuNonRecom = nullptr,
            *mnuStyleview = nullptr, *mnuStyleProperty = nullptr, *mnuTagStyle = nullptr;

    // タグ
    QMenu *mnuHtml = nullptr, *mnuInsert = nullptr, *mnuSpecial = nullptr, *mnuLinkTug = nullptr,
          *mnuBlockHtml = nullptr, *mnuHH = nullptr, *mnuInlineHtml = nullptr,
          *mnuTableTug = nullptr, *mnuListTug = nullptr;
    QAction *mnuBr = nullptr, *mnuHR = nullptr, *mnuImage = nullptr, *mnuLink = nullptr,
            *mnuLinkKW = nullptr, *mnuComment = nullptr, *mnuEmpty = nullptr;
    QAction *mnuAmp = nullptr, *mnuStugStart = nullptr, *mnuStugEnd = nullptr,
            *mnuSblank = nullptr, *mnuSCopyright = nullptr, *mnuSreg = nullptr;
    QAction *mnuDiv = nullptr, *mnuP = nullptr, *mnuBlockquote = nullptr, *mnuAddress = nullptr,
            *mnuSpan = nullptr, *mnuEm = nullptr, *mnuStrong = nullptr, *mnuTb = nullptr,
            *mnuTR = nullptr, *mnuTD = nullptr, *mnuTh = nullptr, *mnuCaption = nullptr,
            *mnuThead = nullptr, *mnuTfoot = nullptr, *mnuTbody = nullptr, *mnuUl = nullptr,
            *mnuOL = nullptr, *mnuLi = nullptr;
    QAction *mnuH[7] = {};   // 1 to 6

    // ブラウザ: mnuWB(0) is "InternetExplorer", registered browsers follow.
    QMenu *mnuBrowser = nullptr;
    QList<QAction *> mnuWB;
    QAction *mnuAddWB = nullptr;

    // ヘルプ
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpFile = nullptr, *mnuVersion = nullptr, *mnuWebSite = nullptr,
            *mnuReadme = nullptr;

    QToolBar *Toolbar1 = nullptr;
    QToolBar *Toolbar2 = nullptr;
    // Buttons by their 1-based position (separators included); nullptr
    // outside the toolbar.
    QAction *Toolbar1Button(int index) const;
    QAction *Toolbar2Button(int index) const;
    QAction *Toolbar1ButtonByKey(const QString &key) const;
    // The first toolbar's buttons of the given keys, in that order.
    QList<QAction *> Toolbar1Buttons(std::initializer_list<const char *> keys) const;
    // The buttons from `first` to `last`, separators between them included.
    QList<QAction *> Toolbar1Range(const char *first, const char *last) const;
    // The buttons the tag commands' enabling switches (Br to STRONG).
    static constexpr std::initializer_list<const char *> kTagButtonKeys = {
        "Br", "Link", "Image", "DIV", "P", "H", "SPAN", "STRONG"};
    QAction *Toolbar2ButtonByKey(const QString &key) const;

    QList<QAction *> toolbar1Buttons;   // index 0 = position 1
    QList<QAction *> toolbar2Buttons;
};

// Key of a toolbar button or drop-down entry ("" for a separator).
QString ButtonKey(const QAction *a);
// A tooltip as the user reads it (tooltips are stored escaped, since
// several of them hold tag names).
QString PlainToolTip(const QAction *a);

} // namespace kv

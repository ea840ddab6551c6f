// The menu bar and the two toolbars of the main window and the commands that
// open the windows of the style, tag and document tools.
#include "core/common/busycursor.h"
#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/files/filetypes.h"
#include "core/text/keptview.h"
#include "core/markup/markup.h"
#include "core/common/msgbox.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/tagmenu.h"
#include "platform/windowregistry.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>
#include <optional>
#include <utility>

// The icons are compiled into the static library; make sure they are linked.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace kv {

namespace {

// One button of a toolbar table. The key decides what kind of row it is: null gives a separator,
// an empty string gives the placeholder of Toolbar2, and anything else names the icon, the stored
// key and the branch taken on a click.
struct ButtonDef
{
    const char *key;       // nullptr: separator
    const char *toolTip;
    const char *caption;   // Toolbar2 only
};

// The order of the rows is a contract. Separators count as positions too, so Toolbar1Button(1) is
// "Site", 2 is the separator and 3 is "NewHtml". A row put in the middle shifts each number after
// it.
const ButtonDef kToolbar1[] = {
    {"Site", "ローカルサイトの指定", nullptr},
    {nullptr, nullptr, nullptr},
    {"NewHtml", "新規作成(HTML)", nullptr},
    {"NewCss", "新規作成(CSS)", nullptr},
    {"Open", "開く", nullptr},
    {"Save", "上書き保存", nullptr},
    {nullptr, nullptr, nullptr},
    {"Copy", "コピー", nullptr},
    {"Cut", "切り取り", nullptr},
    {"Paste", "貼り付け", nullptr},
    {"Find", "検索", nullptr},
    {nullptr, nullptr, nullptr},
    {"Undo", "元に戻す", nullptr},
    {"Redo", "やり直し", nullptr},
    {nullptr, nullptr, nullptr},
    {"Br", "改行<br>", nullptr},
    {"Link", "リンク", nullptr},
    {"Image", "画像", nullptr},
    {"DIV", "ボックス<div>", nullptr},
    {"P", "段落<p>", nullptr},
    {"H", "見出し<h*>", nullptr},
    {"SPAN", "インライン<span>", nullptr},
    {"STRONG", "強調<strong>", nullptr},
    {nullptr, nullptr, nullptr},
    {"Help", "ヘルプ", nullptr},
};

// An empty key with a caption marks the placeholder (an empty space).
const ButtonDef kToolbar2[] = {
    {"Page", "ページ全般", "全般"},
    {nullptr, nullptr, nullptr},
    {"Column", "ページの段組構成", "段組"},
    {"Menu", "メニュー構成", "メニュー"},
    {nullptr, nullptr, nullptr},
    {"Block", "ブロック要素設定", "ブロック"},
    {"Inline", "インライン要素設定", "インライン"},
    {"Table", "テーブル要素設定", "テーブル"},
    {"List", "リスト要素設定", "リスト"},
    {"", nullptr, ""},
    {"Insert", "外部CSSへの参照を挿入", "参照"},
    {"Order", "スタイルシートの適化(アジャスト)", "適化"},
    {"NonRecom", "非推奨タグ・属性変換", "変換"},
    {"SetView", "スタイルビュー更新", "更新"},
};

// Name of the dynamic property that holds a button's key on its QAction. toolButton and
// addHeadingMenu write it and ButtonKey reads it; separators and the placeholder never get it.
const char *const kKeyProperty = "kvKey";

// The captions hold Japanese text as UTF-8, so they must not go through QLatin1String, which is
// kept for keys and object names.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The key is lower-cased to find the file, so "NewHtml" loads ":/icons/newhtml.svg". A new button
// needs an icon resource under that lower-case name.
QIcon buttonIcon(const QString &key)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(key.toLower()));
}

// Tooltips hold tag names such as "<br>": shown escaped so they read as typed.
void setPlainToolTip(QAction *a, const QString &tip)
{
    a->setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(tip.toHtmlEscaped()));
    // The status tip gets the text as it is; only the tooltip is wrapped as rich text and needs
    // the escaping.
    a->setStatusTip(tip);
}

// A toolbar that stays where the window puts it, with 16-pixel icons.
QToolBar *fixedToolBar(QMainWindow *window, const QString &name, Qt::ToolButtonStyle style)
{
    QToolBar *bar = window->addToolBar(name);
    // Qt identifies a toolbar by its object name when it saves or restores a window's state, so
    // the name has to stay unique and stable.
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(style);
    return bar;
}

// A toolbar button; its key names the command and its icon.
QAction *toolButton(QToolBar *bar, const QString &key, const QString &caption, const char *toolTip)
{
    // The bar is made the parent because adding an action to a toolbar does not hand over
    // ownership; this way the action goes when the bar goes.
    QAction *a = new QAction(buttonIcon(key), caption, bar);
    a->setProperty(kKeyProperty, key);
    setPlainToolTip(a, u8(toolTip));
    bar->addAction(a);
    return a;
}

// Adds an entry and stores it through the reference in the caller's member, so the rest of the
// window can reach it. The object name matters beyond lookup: connectClick builds the name of its
// error trap from it.
QAction *item(QMenu *menu, QAction *&slot, const char *name, const char *caption,
              const QKeySequence &shortcut = QKeySequence())
{
    slot = menu->addAction(u8(caption));
    slot->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        slot->setShortcut(shortcut);
    return slot;
}

// Adds a submenu and stores it in the given member. The name goes on the menu and on its
// menuAction, since the two are separate objects and code that walks a menu's actions meets only
// the latter.
QMenu *sub(QMenu *menu, QMenu *&slot, const char *name, const char *caption)
{
    slot = menu->addMenu(u8(caption));
    slot->setObjectName(QLatin1String(name));
    slot->menuAction()->setObjectName(QLatin1String(name));
    return slot;
}

// The same as sub, but for a menu that hangs directly from the menu bar.
QMenu *top(QMenuBar *bar, QMenu *&slot, const char *name, const char *caption)
{
    slot = bar->addMenu(u8(caption));
    slot->setObjectName(QLatin1String(name));
    slot->menuAction()->setObjectName(QLatin1String(name));
    return slot;
}

// Keeps a command from starting again while the message loop of a rebuild
// or a window it opened runs.
class CommandScope
{
public:
    // Whether the scope was entered is read from the flag before the body sets it. If the flag was
    // false, entered() is true; a second scope made while the first lives finds it true and
    // reports false, and its caller returns at once.
    explicit CommandScope(bool &flag) : m_flag(flag), m_entered(!flag) { m_flag = true; }
    ~CommandScope()
    {
        // Only the scope that set the flag clears it. If a refused inner scope cleared it too, the
        // outer command would lose its protection halfway through.
        if (m_entered)
            m_flag = false;
    }
    bool entered() const { return m_entered; }

private:
    bool &m_flag;
    bool m_entered;
};

// One row of the menu bar, in order: a menu (`menu` set; `in` null for one
// of the bar), an entry (`action` set) or a separator (neither).
struct MenuRow
{
    // Pointers to members rather than to objects, so the tables can be constants that exist before
    // any window does; addMenuRows applies them to the window it is given.
    QMenu *MainMenuItems::*in;
    QMenu *MainMenuItems::*menu;
    QAction *MainMenuItems::*action;
    const char *name;
    const char *caption;
    void (frmMain::*click)(); // null: connected where the command lives
    QKeyCombination key;
};

// Builds a menu row. A null first argument puts the menu on the bar. Key_unknown stands for no
// shortcut in the rows made here and below.
constexpr MenuRow Menu(QMenu *MainMenuItems::*in, QMenu *MainMenuItems::*menu, const char *name,
                       const char *caption)
{
    return {in, menu, nullptr, name, caption, nullptr, Qt::Key_unknown};
}

// Builds an entry row. Leaving out the click handler is allowed and means that addMenuRows makes
// the item but connects nothing to it.
constexpr MenuRow Entry(QMenu *MainMenuItems::*in, QAction *MainMenuItems::*action, const char *name,
                        const char *caption, void (frmMain::*click)() = nullptr,
                        QKeyCombination key = Qt::Key_unknown)
{
    return {in, nullptr, action, name, caption, click, key};
}

// Leaves both the menu and the action null, which is how addMenuRows tells a separator from the
// other two kinds.
constexpr MenuRow Separator(QMenu *MainMenuItems::*in)
{
    return {in, nullptr, nullptr, nullptr, nullptr, nullptr, Qt::Key_unknown};
}

using M = MainMenuItems;
using F = frmMain;

// A menu's row must come before the rows placed in it, because addMenuRows reads the parent from
// the window as it goes: mnuNew has to exist before mnuNewHtml is added. The last row makes the
// tag menu empty, ready for addTagMenu to fill.
const MenuRow kMenusBeforeTags[] = {
    Menu(nullptr, &M::mnuFile, "mnuFile", "ファイル(&F)"),
    Entry(&M::mnuFile, &M::mnuSiteFolder, "mnuSiteFolder", "ローカルサイトを開く(&L)..."),
    Entry(&M::mnuFile, &M::mnuNewFolder, "mnuNewFolder", "新規ローカルサイト作成(&M)..."),
    Separator(&M::mnuFile),
    Entry(&M::mnuFile, &M::mnuRegistFolder, "mnuRegistFolder", "現在のローカルサイトを登録(&R)..."),
    Entry(&M::mnuFile, &M::mnuDeleteFolder, "mnuDeleteFolder", "現在のサイトの登録を削除(&D)..."),
    Separator(&M::mnuFile),
    Menu(&M::mnuFile, &M::mnuNew, "mnuNew", "新規作成(&N)"),
    Entry(&M::mnuNew, &M::mnuNewHtml, "mnuNewHtml", "HTMLファイル(&H)"),
    Entry(&M::mnuNew, &M::mnuNewCss, "mnuNewCss", "外部CSSファイル(&C)"),
    Entry(&M::mnuFile, &M::mnuOpen, "mnuOpen", "ファイルを開く(&O)...", nullptr, Qt::CTRL | Qt::Key_O),
    Entry(&M::mnuFile, &M::mnuSave, "mnuSave", "上書き保存(&S)", nullptr, Qt::CTRL | Qt::Key_S),
    Entry(&M::mnuFile, &M::mnuSaveAs, "mnuSaveAs", "名前を付けて保存(&A)..."),
    Entry(&M::mnuFile, &M::mnuEncode, "mnuEncode", "文字コードを指定して保存(&E)..."),
    Separator(&M::mnuFile),
    Entry(&M::mnuFile, &M::mnuDocType, "mnuDocType", "文書型宣言の設定(&T)...", &F::mnuDocType_Click),
    Separator(&M::mnuFile),
    Entry(&M::mnuFile, &M::mnuSetting, "mnuSetting", "環境設定(&P)..."),
    Separator(&M::mnuFile),
    Entry(&M::mnuFile, &M::mnuEnd, "mnuEnd", "終了(&X)", &F::mnuEnd_Click),

    Menu(nullptr, &M::mnuEdit, "mnuEdit", "編集(&E)"),
    Entry(&M::mnuEdit, &M::mnuCopy, "mnuCopy", "コピー(&C)", &F::mnuCopy_Click, Qt::CTRL | Qt::Key_C),
    Entry(&M::mnuEdit, &M::mnuCut, "mnuCut", "切り取り(&T)", &F::mnuCut_Click, Qt::CTRL | Qt::Key_X),
    Entry(&M::mnuEdit, &M::mnuPaste, "mnuPaste", "貼り付け(&P)", &F::mnuPaste_Click, Qt::CTRL | Qt::Key_P),
    Entry(&M::mnuEdit, &M::mnuSelectAll, "mnuSelectAll", "すべて選択(&A)", &F::mnuSelectAll_Click),
    Separator(&M::mnuEdit),
    Entry(&M::mnuEdit, &M::mnuFind, "mnuFind", "検索(&F)", &F::mnuFind_Click, Qt::CTRL | Qt::Key_F),
    Entry(&M::mnuEdit, &M::mnuConv, "mnuConv", "置換(&E)", &F::mnuConv_Click),
    Separator(&M::mnuEdit),
    Entry(&M::mnuEdit, &M::mnuUndo, "mnuUndo", "元に戻す(&U)", &F::mnuUndo_Click, Qt::CTRL | Qt::Key_U),
    Entry(&M::mnuEdit, &M::mnuRedo, "mnuRedo", "やり直し(&R)", &F::mnuRedo_Click, Qt::CTRL | Qt::Key_R),

    Menu(nullptr, &M::mnuStyle, "mnuStyle", "スタイル(&S)"),
    Menu(&M::mnuStyle, &M::mnuWizard, "mnuWizard", "ウィザード(&W)"),
    Entry(&M::mnuWizard, &M::mnuPage, "mnuPage", "全般(&P)...", &F::mnuPage_Click),
    Separator(&M::mnuWizard),
    Entry(&M::mnuWizard, &M::mnuColumn, "mnuColumn", "段組(&C)...", &F::mnuColumn_Click),
    Entry(&M::mnuWizard, &M::mnuMenu, "mnuMenu", "メニュー(&M)...", &F::mnuMenu_Click),
    Separator(&M::mnuWizard),
    Entry(&M::mnuWizard, &M::mnuBlock, "mnuBlock", "ブロック(&B)...", &F::mnuBlock_Click),
    Entry(&M::mnuWizard, &M::mnuInline, "mnuInline", "インライン(&I)...", &F::mnuInline_Click),
    Entry(&M::mnuWizard, &M::mnuTable, "mnuTable", "テーブル(&T)...", &F::mnuTable_Click),
    Entry(&M::mnuWizard, &M::mnuList, "mnuList", "リスト(&L)...", &F::mnuList_Click),
    Separator(&M::mnuWizard),
    Menu(&M::mnuWizard, &M::mnuIE, "mnuIE", "IE拡張(&E)"),
    Entry(&M::mnuIE, &M::mnuSBar, "mnuSBar", "スクロールバー(&S)...", &F::mnuSBar_Click),
    Separator(&M::mnuStyle),
    Entry(&M::mnuStyle, &M::mnuCSSLink, "mnuCSSLink", "外部CSSへの参照を挿入(&L)..."),
    Entry(&M::mnuStyle, &M::mnuOrderCss, "mnuOrderCss", "スタイルシートの適化(&O)..."),
    Entry(&M::mnuStyle, &M::mnuNonRecom, "mnuNonRecom", "非推奨タグ・属性変換(&C)..."),
    Entry(&M::mnuStyle, &M::mnuStyleview, "mnuStyleview", "スタイルビュー更新(&R)"),
    Separator(&M::mnuStyle),
    Entry(&M::mnuStyle, &M::mnuStyleProperty, "mnuStyleProperty", "プロパティの挿入(&P)..."),
    Entry(&M::mnuStyle, &M::mnuTagStyle, "mnuTagStyle", "タグのスタイル属性(&S)...", &F::mnuTagStyle_Click),

    Menu(nullptr, &M::mnuHtml, "mnuHtml", "タ　グ(&T)"),
};

// After the entries the tag menu builds for itself.
const MenuRow kTagMenuEnd[] = {
    Separator(&M::mnuHtml),
    Entry(&M::mnuHtml, &M::mnuEmpty, "mnuEmpty", "空要素のタグ書式変換(&E)...", &F::mnuEmpty_Click),
};

// Kept apart from the first table because the tag and browser menus have to be built in between
// for help to end up last on the bar.
const MenuRow kHelpMenu[] = {
    Menu(nullptr, &M::mnuHelp, "mnuHelp", "ヘルプ(&H)"),
    Entry(&M::mnuHelp, &M::mnuHelpFile, "mnuHelpFile", "ヘルプ(&H)", nullptr, Qt::Key_F1),
    Entry(&M::mnuHelp, &M::mnuVersion, "mnuVersion", "バージョン情報(&A)..."),
    Entry(&M::mnuHelp, &M::mnuWebSite, "mnuWebSite", "ウェブサイト(&S)"),
    Entry(&M::mnuHelp, &M::mnuReadme, "mnuReadme", "readmeを開く(&M)"),
};

// The tag menu's submenus and entries the window reaches by name.
const std::pair<QMenu *MainMenuItems::*, const char *> kTagSubmenus[] = {
    {&M::mnuInsert, "mnuInsert"},     {&M::mnuSpecial, "mnuSpecial"},       {&M::mnuLinkTug, "mnuLinkTug"},
    {&M::mnuBlockHtml, "mnuBlockHtml"}, {&M::mnuHH, "mnuHH"},             {&M::mnuInlineHtml, "mnuInlineHtml"},
    {&M::mnuTableTug, "mnuTableTug"}, {&M::mnuListTug, "mnuListTug"}};
// Each string has to equal the object name that BuildTagMenu gives the entry. A name without a
// match leaves its member null, with no message at this point. The heading entries are not listed;
// addTagMenu fetches them by number.
const std::pair<QAction *MainMenuItems::*, const char *> kTagEntries[] = {
    {&M::mnuBr, "mnuBr"}, {&M::mnuHR, "mnuHR"}, {&M::mnuImage, "mnuImage"}, {&M::mnuLink, "mnuLink"},
    {&M::mnuLinkKW, "mnuLinkKW"}, {&M::mnuComment, "mnuComment"}, {&M::mnuAmp, "mnuAmp"},
    {&M::mnuStugStart, "mnuStugStart"}, {&M::mnuStugEnd, "mnuStugEnd"}, {&M::mnuSblank, "mnuSblank"},
    {&M::mnuSCopyright, "mnuSCopyright"}, {&M::mnuSreg, "mnuSreg"}, {&M::mnuDiv, "mnuDiv"},
    {&M::mnuP, "mnuP"}, {&M::mnuBlockquote, "mnuBlockquote"}, {&M::mnuAddress, "mnuAddress"},
    {&M::mnuSpan, "mnuSpan"}, {&M::mnuEm, "mnuEm"}, {&M::mnuStrong, "mnuStrong"}, {&M::mnuTb, "mnuTb"},
    {&M::mnuTR, "mnuTR"}, {&M::mnuTD, "mnuTD"}, {&M::mnuTh, "mnuTh"}, {&M::mnuCaption, "mnuCaption"},
    {&M::mnuThead, "mnuThead"}, {&M::mnuTfoot, "mnuTfoot"}, {&M::mnuTbody, "mnuTbody"},
    {&M::mnuUl, "mnuUl"}, {&M::mnuOL, "mnuOL"}, {&M::mnuLi, "mnuLi"}};

// A menu command never lets an error reach the event loop.
void connectClick(frmMain &w, QAction *a, void (frmMain::*click)())
{
    // The window is the context object, so the connection ends with it and the captured reference
    // cannot outlive it. The trap's name comes from the entry, for example "Main.mnuCopy".
    QObject::connect(a, &QAction::triggered, &w, [&w, a, click] {
        Trapped(QStringLiteral("Main.") + a->objectName(), [&w, click] { (w.*click)(); });
    });
}

// Builds the rows of one table from top to bottom. Taking the array by reference lets the compiler
// supply its length, so rows can be added without keeping a count.
template <size_t N>
void addMenuRows(frmMain &w, const MenuRow (&rows)[N])
{
    for (const MenuRow &r : rows) {
        if (r.menu) {
            // Without a parent the menu goes on the menu bar.
            if (r.in)
                sub(w.*r.in, w.*r.menu, r.name, r.caption);
            else
                top(w.menuBar(), w.*r.menu, r.name, r.caption);
        } else if (r.action) {
            // The test looks at the key without its modifiers: Ctrl+O yields Key_O and becomes a
            // shortcut, while Key_unknown becomes an empty sequence, for which item sets nothing.
            item(w.*r.in, w.*r.action, r.name, r.caption,
                 r.key.key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(r.key));
            if (r.click)
                connectClick(w, w.*r.action, r.click);
        } else {
            (w.*r.in)->addSeparator();
        }
    }
}

// The tag menu: direct inserts replace the selection, element entries
// hand the element name to the element dialog.
void addTagMenu(frmMain &w)
{
    // The callbacks look at the window only when an entry is used, so the selection they read is
    // the one at that moment. The menu mnuHtml must already exist here, made by the last row of
    // kMenusBeforeTags.
    TagMenuCommands tags;
    tags.write = [&w](const QString &t) { w.ReplaceSelection(t); };
    tags.open = [&w](const QString &window) { w.OpenCommandWindow(window); };
    tags.selection = [&w] { return w.rtxDesign->SelText(); };
    BuildTagMenu(w.mnuHtml, TagMenuFlavour::Main, tags);
    // The lookups work only after BuildTagMenu has run. findChild searches nested menus as well,
    // so submenus of submenus are found from the top.
    for (const auto &m : kTagSubmenus)
        w.*m.first = w.mnuHtml->findChild<QMenu *>(QLatin1String(m.second));
    for (const auto &i : kTagEntries)
        w.*i.first = w.mnuHtml->findChild<QAction *>(QLatin1String(i.second));
    // The index is the heading level, so slots 1 to 6 are filled here and slot 0 is not. This
    // relies on mnuHH having been set by the submenu loop above.
    for (int i = 1; i <= 6; ++i)
        w.mnuH[i] = w.mnuHH->findChild<QAction *>(QStringLiteral("mnuH%1").arg(i));
}

// "InternetExplorer" (mnuWB(0)) comes first; registered browsers follow it.
void addBrowserMenu(frmMain &w)
{
    top(w.menuBar(), w.mnuBrowser, "mnuBrowser", "ブラウザ(&B)");
    QAction *ie = w.mnuBrowser->addAction(QStringLiteral("InternetExplorer"));
    ie->setObjectName(QStringLiteral("mnuWB0"));
    // Assigning a fresh list, rather than appending, makes sure this entry has index 0.
    w.mnuWB = {ie};
    w.mnuBrowser->addSeparator();
    item(w.mnuBrowser, w.mnuAddWB, "mnuAddWB", "登録ブラウザの追加/削除(&A)...");
}

// The drop-down belongs to the button, not to its action: a menu set on the
// action would enable the action whenever the window is enabled again,
// whatever the document kind.
void addHeadingMenu(frmMain &w, QAction *a)
{
    // Finds the button the toolbar made for the action. That works only once the action has been
    // added to Toolbar1 and Toolbar1 itself is set, which addToolbar1 sees to before calling.
    auto *button = qobject_cast<QToolButton *>(w.Toolbar1->widgetForAction(a));
    auto *menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("Toolbar1_H"));
    for (int i = 1; i <= 6; ++i) {
        QAction *e = menu->addAction(QStringLiteral("見出し<h%1>...").arg(i));
        e->setProperty(kKeyProperty, QStringLiteral("H%1").arg(i));
        // The level is captured by value, so each entry keeps its own: the third one sends "H3" to
        // Toolbar1_ButtonMenuClick.
        QObject::connect(e, &QAction::triggered, &w,
                         [&w, i] { w.Toolbar1_ButtonMenuClick(QStringLiteral("H%1").arg(i)); });
    }
    if (button) {
        button->setMenu(menu);
        // This mode splits the button: the arrow opens the list of levels while the rest of the
        // button still triggers the action.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Toolbar1: icons only.
void addToolbar1(frmMain &w)
{
    // The member is set before the loop because addHeadingMenu reads it while the buttons are
    // still being added.
    w.Toolbar1 = fixedToolBar(&w, QStringLiteral("Toolbar1"), Qt::ToolButtonIconOnly);
    for (const ButtonDef &d : kToolbar1) {
        if (!d.key) {
            // Separators go into the list as well, so that positions in it match the rows of the
            // table.
            w.toolbar1Buttons << w.Toolbar1->addSeparator();
            continue;
        }
        const QString key = QLatin1String(d.key);
        // The key doubles as the action's text, which the icon-only style does not show on the
        // button.
        QAction *a = toolButton(w.Toolbar1, key, key, d.toolTip);
        if (key == QLatin1String("H"))
            addHeadingMenu(w, a);
        QObject::connect(a, &QAction::triggered, &w, [&w, key] { w.Toolbar1_ButtonClick(key); });
        w.toolbar1Buttons << a;
    }
}

// Toolbar2: buttons with captions.
void addToolbar2(frmMain &w)
{
    w.Toolbar2 = fixedToolBar(&w, QStringLiteral("Toolbar2"), Qt::ToolButtonTextUnderIcon);
    for (const ButtonDef &d : kToolbar2) {
        if (!d.key) {
            w.toolbar2Buttons << w.Toolbar2->addSeparator();
            continue;
        }
        const QString key = QLatin1String(d.key);
        // This test has to follow the one for a null key. A null key would also turn into an empty
        // string, and separators would then be built as placeholders.
        if (key.isEmpty()) {
            auto *space = new QWidget(w.Toolbar2);
            space->setFixedWidth(24);
            // addWidget returns the action that stands for the widget; storing it keeps the
            // numbering of the buttons behind the gap in step with the table.
            w.toolbar2Buttons << w.Toolbar2->addWidget(space);
            continue;
        }
        QAction *a = toolButton(w.Toolbar2, key, u8(d.caption), d.toolTip);
        QObject::connect(a, &QAction::triggered, &w, [&w, key] { w.Toolbar2_ButtonClick(key); });
        w.toolbar2Buttons << a;
    }
}

} // namespace

// Positions count from 1 and include separators. With the 25 rows of kToolbar1, 25 is "Help",
// while 0 and 26 give null.
QAction *MainMenuItems::Toolbar1Button(int index) const
{
    return (index >= 1 && index <= toolbar1Buttons.size()) ? toolbar1Buttons.at(index - 1) : nullptr;
}

// Counts like Toolbar1Button, with the placeholder as a position too: "List" is 9, the gap is 10
// and "Insert" is 11.
QAction *MainMenuItems::Toolbar2Button(int index) const
{
    return (index >= 1 && index <= toolbar2Buttons.size()) ? toolbar2Buttons.at(index - 1) : nullptr;
}

// Returns null for an unknown key. An empty key is refused because separators carry no key and
// read as empty, so the first separator would otherwise match.
QAction *MainMenuItems::Toolbar1ButtonByKey(const QString &key) const
{
    for (QAction *a : toolbar1Buttons)
        if (!key.isEmpty() && ButtonKey(a) == key)
            return a;
    return nullptr;
}

// The result follows the order of the keys asked for, not that of the toolbar. Unknown keys are
// left out, so the list can be shorter than the request and never holds null.
QList<QAction *> MainMenuItems::Toolbar1Buttons(std::initializer_list<const char *> keys) const
{
    QList<QAction *> list;
    for (const char *key : keys)
        if (QAction *a = Toolbar1ButtonByKey(QLatin1String(key)))
            list << a;
    return list;
}

// Gives the buttons from first to last, both included, along with any separators between them.
// "Br" to "STRONG" is index 15 to 22, so mid(15, 8). An unknown key has index -1 and, like a
// reversed pair, gives an empty list.
QList<QAction *> MainMenuItems::Toolbar1Range(const char *first, const char *last) const
{
    const qsizetype from = toolbar1Buttons.indexOf(Toolbar1ButtonByKey(QLatin1String(first)));
    const qsizetype to = toolbar1Buttons.indexOf(Toolbar1ButtonByKey(QLatin1String(last)));
    return (from < 0 || to < from) ? QList<QAction *>() : toolbar1Buttons.mid(from, to - from + 1);
}

// As for Toolbar1, an empty key finds nothing; here it would otherwise match a separator or the
// placeholder.
QAction *MainMenuItems::Toolbar2ButtonByKey(const QString &key) const
{
    for (QAction *a : toolbar2Buttons)
        if (!key.isEmpty() && ButtonKey(a) == key)
            return a;
    return nullptr;
}

// Accepts null and returns an empty string for it, the same answer as for an action that has no
// key.
QString ButtonKey(const QAction *a)
{
    return a ? a->property(kKeyProperty).toString() : QString();
}

// Undoes setPlainToolTip: parsing the rich text drops the paragraph tag and turns the escaped
// "&lt;br&gt;" back into the typed form.
QString PlainToolTip(const QAction *a)
{
    return a ? QTextDocumentFragment::fromHtml(a->toolTip()).toPlainText() : QString();
}

// Builds the menus in the order they stand on the bar, then the toolbars. The order is also a
// dependency: addTagMenu needs mnuHtml from the first table, and the closing entries of the tag
// menu must come after the ones it builds.
void frmMain::BuildCommands()
{
    // Has to run before the first icon is loaded. The helper stands outside the namespace because
    // Q_INIT_RESOURCE cannot be used inside one.
    initIconResources();
    addMenuRows(*this, kMenusBeforeTags);
    addTagMenu(*this);
    addMenuRows(*this, kTagMenuEnd);
    addBrowserMenu(*this);
    addMenuRows(*this, kHelpMenu);
    addToolbar1(*this);
    // Puts Toolbar2 on a row of its own below Toolbar1.
    addToolBarBreak();
    addToolbar2(*this);
    // Called for its effect only: the pop-up window is created now, so it exists as soon as the
    // commands do.
    PopupMenu();
}

// The window keeps ownership. A pointer obtained here is dead after UnloadPopupMenu, and the next
// call then makes a new pop-up, so ask again rather than store it.
frmPopupMenu *frmMain::PopupMenu()
{
    if (!m_popup)
        m_popup = std::make_unique<frmPopupMenu>(this);
    return m_popup.get();
}

void frmMain::UnloadPopupMenu()
{
    m_popup.reset();
}

// The common way to open a window by name. The flags choose the steps before it, which run in a
// fixed order: source tab, temporary files, hourglass, window. All of it runs inside one trap
// named after the window, such as "Main.dlgPage".
void frmMain::ShowWindow(const QString &window, bool sourceTab, bool tempFiles, bool busy)
{
    Trapped(QStringLiteral("Main.") + window, [&] {
        if (sourceTab)
            SelectSourceTab();
        if (tempFiles)
            Svc().DelTempFiles();
        // A window that failed to load never leaves the hourglass behind.
        std::optional<BusyCursor> hourglass;
        // The cursor object is created only when asked for and is destroyed when the lambda is
        // left, by an error as well as normally.
        if (busy)
            hourglass.emplace();
        openWindow(window, this);
    });
}

// Runs a Toolbar1 command by its key. A click that arrives while another toolbar command is still
// running is dropped, not queued. The source tab is selected and the temporary files are deleted
// before the key is even looked at, so this happens for each button.
void frmMain::Toolbar1_ButtonClick(const QString &key)
{
    CommandScope scope(m_inCommand);
    if (!scope.entered())
        return;
    Trapped(QStringLiteral("Main.ToolBar1"), [&] {
        SelectSourceTab();
        Svc().DelTempFiles();
        if (key == QLatin1String("Site")) {
            Svc().GetNewSiteFolder();
        } else if (key == QLatin1String("NewHtml") || key == QLatin1String("NewCss")) {
            SelectSourceTab();
            Svc().DelTempFiles();
            // Answers 1 and 2 stop here and leave the document alone; with any other answer the
            // new document is made.
            const int answer = Svc().ConfirmSaveChanges();
            if (answer != 1 && answer != 2)
                key == QLatin1String("NewHtml") ? Svc().SetDefaultHtml() : Svc().NewCssDocument();
        } else if (key == QLatin1String("Open")) {
            Svc().OpenFile();
        } else if (key == QLatin1String("Save")) {
            Svc().DelTempFiles();
            // The code type is copied before either way of saving runs. A document without a path
            // goes to SaveFileAs, one with a path to WriteFile.
            mdlCSS::SaveCodeType = mdlCSS::CodeType;
            mdlCSS::CurrentFilePath.isEmpty() ? Svc().SaveFileAs() : Svc().WriteFile();
        } else if (key == QLatin1String("Copy")) {
            CopySel();
        } else if (key == QLatin1String("Cut")) {
            CutSel();
        } else if (key == QLatin1String("Paste")) {
            PasteSel();
        } else if (key == QLatin1String("Find")) {
            Svc().ShowFind();
        } else if (key == QLatin1String("Undo")) {
            if (mdlCSS::TextHistory)
                mdlCSS::TextHistory->Undo();
            // Once a step has been undone there is something to redo, so the redo commands are
            // switched on here.
            SetRedoCommands(true);
        } else if (key == QLatin1String("Redo")) {
            if (mdlCSS::TextHistory)
                mdlCSS::TextHistory->Redo();
        } else if (key == QLatin1String("Br")) {
            ReplaceSelection(BreakTag() + QStringLiteral("\r\n"));
            mdlCSS::ShowLineNumber();
        } else if (key == QLatin1String("Image")) {
            // The flags are false because the source tab and the temporary files were already
            // dealt with at the top of this method.
            ShowWindow(QStringLiteral("dlgInsertImage"), false, false, false);
        } else if (key == QLatin1String("Link")) {
            ShowWindow(QStringLiteral("dlgInsertLink"), false, false, false);
        } else if (key == QLatin1String("DIV") || key == QLatin1String("P")
                   || key == QLatin1String("SPAN") || key == QLatin1String("STRONG")) {
            // The element name must be set before the window opens, since it is passed through
            // this shared variable and not as an argument: "DIV" becomes "div".
            mdlCSS::ElementName = key.toLower();
            ShowWindow(QStringLiteral("dlgSelectClass"), false, false, false);
        } else if (key == QLatin1String("Help")) {
            Svc().ShowHelpFile();
        }
    }, [&] { Svc().DelTempFiles(); });
}

// Handles the drop-down of the heading button. Only H1 to H6 are accepted and other keys are
// ignored. "H3" is stored as "h3" in the shared element name before the class dialog opens.
void frmMain::Toolbar1_ButtonMenuClick(const QString &key)
{
    static const QStringList headings = {QStringLiteral("H1"), QStringLiteral("H2"),
                                         QStringLiteral("H3"), QStringLiteral("H4"),
                                         QStringLiteral("H5"), QStringLiteral("H6")};
    if (!headings.contains(key))
        return;
    mdlCSS::ElementName = key.toLower();
    ShowWindow(QStringLiteral("dlgSelectClass"), false, false, false);
}

// Runs a Toolbar2 command by its key. It shares its guard flag with Toolbar1, so a command of one
// bar also blocks the other. The style sheet work area is refreshed first, then either a wizard
// opens or one of the four tools runs.
void frmMain::Toolbar2_ButtonClick(const QString &key)
{
    CommandScope scope(m_inCommand);
    if (!scope.entered())
        return;
    Trapped(QStringLiteral("Main.ToolBar2"), [&] {
        SelectSourceTab();
        Svc().DelTempFiles();
        // The rebuild below puts the caret at the start: a wizard and the
        // tools that rewrite the style sheet begin there, the link and the
        // refresh leave it to the author.
        KeptView kept(mdlCSS::rtxDesign);
        const QString &path = mdlCSS::CurrentFilePath;
        // The rebuild runs for a document that has no file yet, or whose file exists and is a text
        // file. A path that has vanished or is of another kind skips it, but the command itself
        // still goes on.
        if (path.isEmpty() || (QFileInfo::exists(path) && IsTextFile(path))) {
            // The rebuild lets messages run; user input waits until it is done.
            BusyScope busy;
            Svc().GetCssWorkArea();
        }
        // Button keys and window names do not always correspond: "Block" opens dlgBox.
        const std::pair<const char *, const char *> wizards[] = {
            {"Page", "dlgPage"},   {"Column", "dlgColumn"}, {"Menu", "dlgMenu"},
            {"Table", "dlgTable"}, {"Block", "dlgBox"},     {"List", "dlgList"},
            {"Inline", "dlgInline"}};
        for (const auto &w : wizards) {
            if (key == QLatin1String(w.first)) {
                // A wizard gives up the kept view and then leaves the lambda, so the restore and
                // the line number update at the end are not reached.
                kept.release();
                ShowWindow(QString::fromLatin1(w.second), false, false, true);
                return;
            }
        }
        if (key == QLatin1String("Insert")) {
            Svc().InsCssLink();
        } else if (key == QLatin1String("Order")) {
            kept.release();
            const QString text = QStringList{QStringLiteral("ご注意: 「スタイルの適化(アジャスト)」"),
                                             QStringLiteral("○スタイル内の既存のコメント(/*  */)はすべて(!)削除されます."),
                                             QStringLiteral("○クラス/ID 名の大文字・小文字は区別しません."),
                                             QStringLiteral("○プロパティの無い、空のセレクタブロックは削除されます.")}
                                     .join(QStringLiteral("\r\n"));
            // The message warns that all comments in the styles are deleted, so the adjustment
            // runs only on OK.
            if (MsgBox(text, vbOKCancel | vbInformation, QStringLiteral("スタイルの適化(アジャスト)")) == vbOK)
                Svc().OrderCss();
        } else if (key == QLatin1String("SetView")) {
            // Input waits during this rebuild too; the earlier scope ended with its own block.
            BusyScope busy;
            Svc().SetCssView();
        } else if (key == QLatin1String("NonRecom")) {
            kept.release();
            Svc().ExecDeprecated();
        }
        kept.restore();
        // Comes after the restore so that the display is updated once the view has been settled.
        mdlCSS::ShowLineNumber();
    }, [this] { setEnabled(true); });
}

namespace {
// What a menu command does before its window opens.
struct WindowPreparation
{
    const char *window;
    bool sourceTab;
    bool tempFiles;
    bool busy;
};

// The window names here must match those passed to OpenCommandWindow exactly. The windows with the
// last flag set open under an hourglass; dlgEmpty asks for the source tab but leaves the temporary
// files alone.
const WindowPreparation kWindowPreparation[] = {
    {"dlgPage", true, true, true},      {"dlgColumn", true, true, true},
    {"dlgMenu", true, true, true},      {"dlgBox", true, true, true},
    {"dlgInline", true, true, true},    {"dlgTable", true, true, true},
    {"dlgList", true, true, true},      {"dlgScrollBar", true, true, true},
    {"dlgDocType", true, true, false},  {"dlgInsertLink", true, true, false},
    {"dlgInsertLinkKW", true, true, false}, {"dlgEmpty", true, false, false},
};
} // namespace

// Looks up the preparation for a window and opens it. Both the menu handlers below and the element
// entries of the tag menu come through here, so a new row in the table affects both.
void frmMain::OpenCommandWindow(const QString &window)
{
    for (const WindowPreparation &p : kWindowPreparation) {
        if (window == QLatin1String(p.window)) {
            ShowWindow(window, p.sourceTab, p.tempFiles, p.busy);
            return;
        }
    }
    // A window without a row is not an error; it simply opens with no preparation, as dlgTagStyle
    // does.
    ShowWindow(window, false, false, false);
}

// These handlers take no arguments so that they fit the click column of the menu tables. They go
// straight to the window and do not pass through Toolbar2_ButtonClick, so its guard flag and its
// work area refresh play no part here.
void frmMain::mnuPage_Click() { OpenCommandWindow(QStringLiteral("dlgPage")); }
void frmMain::mnuColumn_Click() { OpenCommandWindow(QStringLiteral("dlgColumn")); }
void frmMain::mnuMenu_Click() { OpenCommandWindow(QStringLiteral("dlgMenu")); }
void frmMain::mnuBlock_Click() { OpenCommandWindow(QStringLiteral("dlgBox")); }
void frmMain::mnuInline_Click() { OpenCommandWindow(QStringLiteral("dlgInline")); }
void frmMain::mnuTable_Click() { OpenCommandWindow(QStringLiteral("dlgTable")); }
void frmMain::mnuList_Click() { OpenCommandWindow(QStringLiteral("dlgList")); }
void frmMain::mnuSBar_Click() { OpenCommandWindow(QStringLiteral("dlgScrollBar")); }
void frmMain::mnuDocType_Click() { OpenCommandWindow(QStringLiteral("dlgDocType")); }
void frmMain::mnuEmpty_Click() { OpenCommandWindow(QStringLiteral("dlgEmpty")); }
void frmMain::mnuTagStyle_Click() { OpenCommandWindow(QStringLiteral("dlgTagStyle")); }

} // namespace kv

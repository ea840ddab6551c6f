// The menu bar and the two toolbars of the main window and the commands that
// open the windows of the style, tag and document tools.
#include "core/busycursor.h"
#include "core/doevents.h"
#include "core/errortrap.h"
#include "core/filetypes.h"
#include "core/keptview.h"
#include "core/markup.h"
#include "core/msgbox.h"
#include "core/texthistory.h"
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

// The icons are compiled into the static library; make sure they are linked.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace kv {

namespace {

struct ButtonDef
{
    const char *key;       // nullptr: separator
    const char *toolTip;
    const char *caption;   // Toolbar2 only
};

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

const char *const kKeyProperty = "kvKey";

QString u8(const char *s) { return QString::fromUtf8(s); }

QIcon buttonIcon(const QString &key)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(key.toLower()));
}

// Tooltips hold tag names such as "<br>": shown escaped so they read as typed.
void setPlainToolTip(QAction *a, const QString &tip)
{
    a->setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(tip.toHtmlEscaped()));
    a->setStatusTip(tip);
}

// A toolbar that stays where the window puts it, with 16-pixel icons.
QToolBar *fixedToolBar(QMainWindow *window, const QString &name, Qt::ToolButtonStyle style)
{
    QToolBar *bar = window->addToolBar(name);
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
    QAction *a = new QAction(buttonIcon(key), caption, bar);
    a->setProperty(kKeyProperty, key);
    setPlainToolTip(a, u8(toolTip));
    bar->addAction(a);
    return a;
}

QAction *item(QMenu *menu, QAction *&slot, const char *name, const char *caption,
              const QKeySequence &shortcut = QKeySequence())
{
    slot = menu->addAction(u8(caption));
    slot->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        slot->setShortcut(shortcut);
    return slot;
}

QMenu *sub(QMenu *menu, QMenu *&slot, const char *name, const char *caption)
{
    slot = menu->addMenu(u8(caption));
    slot->setObjectName(QLatin1String(name));
    slot->menuAction()->setObjectName(QLatin1String(name));
    return slot;
}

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
    explicit CommandScope(bool &flag) : m_flag(flag), m_entered(!flag) { m_flag = true; }
    ~CommandScope()
    {
        if (m_entered)
            m_flag = false;
    }
    bool entered() const { return m_entered; }

private:
    bool &m_flag;
    bool m_entered;
};

} // namespace

QAction *MainMenuItems::Toolbar1Button(int index) const
{
    return (index >= 1 && index <= toolbar1Buttons.size()) ? toolbar1Buttons.at(index - 1) : nullptr;
}

QAction *MainMenuItems::Toolbar2Button(int index) const
{
    return (index >= 1 && index <= toolbar2Buttons.size()) ? toolbar2Buttons.at(index - 1) : nullptr;
}

QAction *MainMenuItems::Toolbar1ButtonByKey(const QString &key) const
{
    for (QAction *a : toolbar1Buttons)
        if (!key.isEmpty() && ButtonKey(a) == key)
            return a;
    return nullptr;
}

QList<QAction *> MainMenuItems::Toolbar1Buttons(std::initializer_list<const char *> keys) const
{
    QList<QAction *> list;
    for (const char *key : keys)
        if (QAction *a = Toolbar1ButtonByKey(QLatin1String(key)))
            list << a;
    return list;
}

QList<QAction *> MainMenuItems::Toolbar1Range(const char *first, const char *last) const
{
    const qsizetype from = toolbar1Buttons.indexOf(Toolbar1ButtonByKey(QLatin1String(first)));
    const qsizetype to = toolbar1Buttons.indexOf(Toolbar1ButtonByKey(QLatin1String(last)));
    return (from < 0 || to < from) ? QList<QAction *>() : toolbar1Buttons.mid(from, to - from + 1);
}

QAction *MainMenuItems::Toolbar2ButtonByKey(const QString &key) const
{
    for (QAction *a : toolbar2Buttons)
        if (!key.isEmpty() && ButtonKey(a) == key)
            return a;
    return nullptr;
}

QString ButtonKey(const QAction *a)
{
    return a ? a->property(kKeyProperty).toString() : QString();
}

QString PlainToolTip(const QAction *a)
{
    return a ? QTextDocumentFragment::fromHtml(a->toolTip()).toPlainText() : QString();
}

void frmMain::BuildCommands()
{
    initIconResources();
    QMenuBar *bar = menuBar();
    // A menu command never lets an error reach the event loop.
    auto on = [this](QAction *a, void (frmMain::*f)()) {
        connect(a, &QAction::triggered, this,
                [this, a, f] { Trapped(QStringLiteral("Main.") + a->objectName(), [this, f] { (this->*f)(); }); });
    };

    top(bar, mnuFile, "mnuFile", "ファイル(&F)");
    item(mnuFile, mnuSiteFolder, "mnuSiteFolder", "ローカルサイトを開く(&L)...");
    item(mnuFile, mnuNewFolder, "mnuNewFolder", "新規ローカルサイト作成(&M)...");
    mnuFile->addSeparator();
    item(mnuFile, mnuRegistFolder, "mnuRegistFolder", "現在のローカルサイトを登録(&R)...");
    item(mnuFile, mnuDeleteFolder, "mnuDeleteFolder", "現在のサイトの登録を削除(&D)...");
    mnuFile->addSeparator();
    sub(mnuFile, mnuNew, "mnuNew", "新規作成(&N)");
    item(mnuNew, mnuNewHtml, "mnuNewHtml", "HTMLファイル(&H)");
    item(mnuNew, mnuNewCss, "mnuNewCss", "外部CSSファイル(&C)");
    item(mnuFile, mnuOpen, "mnuOpen", "ファイルを開く(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O));
    item(mnuFile, mnuSave, "mnuSave", "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S));
    item(mnuFile, mnuSaveAs, "mnuSaveAs", "名前を付けて保存(&A)...");
    item(mnuFile, mnuEncode, "mnuEncode", "文字コードを指定して保存(&E)...");
    mnuFile->addSeparator();
    on(item(mnuFile, mnuDocType, "mnuDocType", "文書型宣言の設定(&T)..."), &frmMain::mnuDocType_Click);
    mnuFile->addSeparator();
    item(mnuFile, mnuSetting, "mnuSetting", "環境設定(&P)...");
    mnuFile->addSeparator();
    on(item(mnuFile, mnuEnd, "mnuEnd", "終了(&X)"), &frmMain::mnuEnd_Click);

    top(bar, mnuEdit, "mnuEdit", "編集(&E)");
    on(item(mnuEdit, mnuCopy, "mnuCopy", "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)), &frmMain::mnuCopy_Click);
    on(item(mnuEdit, mnuCut, "mnuCut", "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X)), &frmMain::mnuCut_Click);
    on(item(mnuEdit, mnuPaste, "mnuPaste", "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_P)), &frmMain::mnuPaste_Click);
    on(item(mnuEdit, mnuSelectAll, "mnuSelectAll", "すべて選択(&A)"), &frmMain::mnuSelectAll_Click);
    mnuEdit->addSeparator();
    on(item(mnuEdit, mnuFind, "mnuFind", "検索(&F)", QKeySequence(Qt::CTRL | Qt::Key_F)), &frmMain::mnuFind_Click);
    on(item(mnuEdit, mnuConv, "mnuConv", "置換(&E)"), &frmMain::mnuConv_Click);
    mnuEdit->addSeparator();
    on(item(mnuEdit, mnuUndo, "mnuUndo", "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_U)), &frmMain::mnuUndo_Click);
    on(item(mnuEdit, mnuRedo, "mnuRedo", "やり直し(&R)", QKeySequence(Qt::CTRL | Qt::Key_R)), &frmMain::mnuRedo_Click);

    top(bar, mnuStyle, "mnuStyle", "スタイル(&S)");
    sub(mnuStyle, mnuWizard, "mnuWizard", "ウィザード(&W)");
    on(item(mnuWizard, mnuPage, "mnuPage", "全般(&P)..."), &frmMain::mnuPage_Click);
    mnuWizard->addSeparator();
    on(item(mnuWizard, mnuColumn, "mnuColumn", "段組(&C)..."), &frmMain::mnuColumn_Click);
    on(item(mnuWizard, mnuMenu, "mnuMenu", "メニュー(&M)..."), &frmMain::mnuMenu_Click);
    mnuWizard->addSeparator();
    on(item(mnuWizard, mnuBlock, "mnuBlock", "ブロック(&B)..."), &frmMain::mnuBlock_Click);
    on(item(mnuWizard, mnuInline, "mnuInline", "インライン(&I)..."), &frmMain::mnuInline_Click);
    on(item(mnuWizard, mnuTable, "mnuTable", "テーブル(&T)..."), &frmMain::mnuTable_Click);
    on(item(mnuWizard, mnuList, "mnuList", "リスト(&L)..."), &frmMain::mnuList_Click);
    mnuWizard->addSeparator();
    sub(mnuWizard, mnuIE, "mnuIE", "IE拡張(&E)");
    on(item(mnuIE, mnuSBar, "mnuSBar", "スクロールバー(&S)..."), &frmMain::mnuSBar_Click);
    mnuStyle->addSeparator();
    item(mnuStyle, mnuCSSLink, "mnuCSSLink", "外部CSSへの参照を挿入(&L)...");
    item(mnuStyle, mnuOrderCss, "mnuOrderCss", "スタイルシートの適化(&O)...");
    item(mnuStyle, mnuNonRecom, "mnuNonRecom", "非推奨タグ・属性変換(&C)...");
    item(mnuStyle, mnuStyleview, "mnuStyleview", "スタイルビュー更新(&R)");
    mnuStyle->addSeparator();
    item(mnuStyle, mnuStyleProperty, "mnuStyleProperty", "プロパティの挿入(&P)...");
    on(item(mnuStyle, mnuTagStyle, "mnuTagStyle", "タグのスタイル属性(&S)..."), &frmMain::mnuTagStyle_Click);

    // The tag menu: direct inserts replace the selection, element entries
    // hand the element name to the element dialog.
    top(bar, mnuHtml, "mnuHtml", "タ　グ(&T)");
    TagMenuCommands tags;
    tags.write = [this](const QString &t) { ReplaceSelection(t); };
    tags.open = [this](const QString &window) { OpenCommandWindow(window); };
    tags.selection = [this] { return rtxDesign->SelText(); };
    BuildTagMenu(mnuHtml, TagMenuFlavour::Main, tags);
    auto menuNamed = [this](QMenu *&slot, const char *name) {
        slot = mnuHtml->findChild<QMenu *>(QLatin1String(name));
    };
    auto itemNamed = [this](QAction *&slot, const char *name) {
        slot = mnuHtml->findChild<QAction *>(QLatin1String(name));
    };
    menuNamed(mnuInsert, "mnuInsert");
    menuNamed(mnuSpecial, "mnuSpecial");
    menuNamed(mnuLinkTug, "mnuLinkTug");
    menuNamed(mnuBlockHtml, "mnuBlockHtml");
    menuNamed(mnuHH, "mnuHH");
    menuNamed(mnuInlineHtml, "mnuInlineHtml");
    menuNamed(mnuTableTug, "mnuTableTug");
    menuNamed(mnuListTug, "mnuListTug");
    const std::pair<QAction **, const char *> items[] = {
        {&mnuBr, "mnuBr"}, {&mnuHR, "mnuHR"}, {&mnuImage, "mnuImage"}, {&mnuLink, "mnuLink"},
        {&mnuLinkKW, "mnuLinkKW"}, {&mnuComment, "mnuComment"}, {&mnuAmp, "mnuAmp"},
        {&mnuStugStart, "mnuStugStart"}, {&mnuStugEnd, "mnuStugEnd"}, {&mnuSblank, "mnuSblank"},
        {&mnuSCopyright, "mnuSCopyright"}, {&mnuSreg, "mnuSreg"}, {&mnuDiv, "mnuDiv"},
        {&mnuP, "mnuP"}, {&mnuBlockquote, "mnuBlockquote"}, {&mnuAddress, "mnuAddress"},
        {&mnuSpan, "mnuSpan"}, {&mnuEm, "mnuEm"}, {&mnuStrong, "mnuStrong"}, {&mnuTb, "mnuTb"},
        {&mnuTR, "mnuTR"}, {&mnuTD, "mnuTD"}, {&mnuTh, "mnuTh"}, {&mnuCaption, "mnuCaption"},
        {&mnuThead, "mnuThead"}, {&mnuTfoot, "mnuTfoot"}, {&mnuTbody, "mnuTbody"},
        {&mnuUl, "mnuUl"}, {&mnuOL, "mnuOL"}, {&mnuLi, "mnuLi"}};
    for (const auto &i : items)
        itemNamed(*i.first, i.second);
    for (int i = 1; i <= 6; ++i)
        mnuH[i] = mnuHH->findChild<QAction *>(QStringLiteral("mnuH%1").arg(i));
    mnuHtml->addSeparator();
    on(item(mnuHtml, mnuEmpty, "mnuEmpty", "空要素のタグ書式変換(&E)..."), &frmMain::mnuEmpty_Click);

    top(bar, mnuBrowser, "mnuBrowser", "ブラウザ(&B)");
    QAction *ie = mnuBrowser->addAction(QStringLiteral("InternetExplorer"));
    ie->setObjectName(QStringLiteral("mnuWB0"));
    mnuWB = {ie};
    mnuBrowser->addSeparator();
    item(mnuBrowser, mnuAddWB, "mnuAddWB", "登録ブラウザの追加/削除(&A)...");

    top(bar, mnuHelp, "mnuHelp", "ヘルプ(&H)");
    item(mnuHelp, mnuHelpFile, "mnuHelpFile", "ヘルプ(&H)", QKeySequence(Qt::Key_F1));
    item(mnuHelp, mnuVersion, "mnuVersion", "バージョン情報(&A)...");
    item(mnuHelp, mnuWebSite, "mnuWebSite", "ウェブサイト(&S)");
    item(mnuHelp, mnuReadme, "mnuReadme", "readmeを開く(&M)");

    // Toolbar1: icons only.
    Toolbar1 = fixedToolBar(this, QStringLiteral("Toolbar1"), Qt::ToolButtonIconOnly);
    for (const ButtonDef &d : kToolbar1) {
        if (!d.key) {
            toolbar1Buttons << Toolbar1->addSeparator();
            continue;
        }
        const QString key = QLatin1String(d.key);
        QAction *a = toolButton(Toolbar1, key, key, d.toolTip);
        if (key == QLatin1String("H")) {
            // The drop-down belongs to the button, not to its action: a menu
            // set on the action would enable the action whenever the window
            // is enabled again, whatever the document kind.
            auto *button = qobject_cast<QToolButton *>(Toolbar1->widgetForAction(a));
            auto *menu = new QMenu(button);
            menu->setObjectName(QStringLiteral("Toolbar1_H"));
            for (int i = 1; i <= 6; ++i) {
                QAction *e = menu->addAction(QStringLiteral("見出し<h%1>...").arg(i));
                e->setProperty(kKeyProperty, QStringLiteral("H%1").arg(i));
                connect(e, &QAction::triggered, this,
                        [this, i] { Toolbar1_ButtonMenuClick(QStringLiteral("H%1").arg(i)); });
            }
            if (button) {
                button->setMenu(menu);
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
        }
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        toolbar1Buttons << a;
    }
    addToolBarBreak();

    // Toolbar2: buttons with captions.
    Toolbar2 = fixedToolBar(this, QStringLiteral("Toolbar2"), Qt::ToolButtonTextUnderIcon);
    for (const ButtonDef &d : kToolbar2) {
        if (!d.key) {
            toolbar2Buttons << Toolbar2->addSeparator();
            continue;
        }
        const QString key = QLatin1String(d.key);
        if (key.isEmpty()) {
            auto *space = new QWidget(Toolbar2);
            space->setFixedWidth(24);
            toolbar2Buttons << Toolbar2->addWidget(space);
            continue;
        }
        QAction *a = toolButton(Toolbar2, key, u8(d.caption), d.toolTip);
        connect(a, &QAction::triggered, this, [this, key] { Toolbar2_ButtonClick(key); });
        toolbar2Buttons << a;
    }

    PopupMenu();
}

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

void frmMain::ShowWindow(const QString &window, bool sourceTab, bool tempFiles, bool busy)
{
    Trapped(QStringLiteral("Main.") + window, [&] {
        if (sourceTab)
            SelectSourceTab();
        if (tempFiles)
            Svc().DelTempFiles();
        // A window that failed to load never leaves the hourglass behind.
        std::optional<BusyCursor> hourglass;
        if (busy)
            hourglass.emplace();
        openWindow(window, this);
    });
}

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
            const int answer = Svc().ConfirmSaveChanges();
            if (answer != 1 && answer != 2)
                key == QLatin1String("NewHtml") ? Svc().SetDefaultHtml() : Svc().NewCssDocument();
        } else if (key == QLatin1String("Open")) {
            Svc().OpenFile();
        } else if (key == QLatin1String("Save")) {
            Svc().DelTempFiles();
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
            SetRedoCommands(true);
        } else if (key == QLatin1String("Redo")) {
            if (mdlCSS::TextHistory)
                mdlCSS::TextHistory->Redo();
        } else if (key == QLatin1String("Br")) {
            ReplaceSelection(BreakTag() + QStringLiteral("\r\n"));
            mdlCSS::ShowLineNumber();
        } else if (key == QLatin1String("Image")) {
            ShowWindow(QStringLiteral("dlgInsertImage"), false, false, false);
        } else if (key == QLatin1String("Link")) {
            ShowWindow(QStringLiteral("dlgInsertLink"), false, false, false);
        } else if (key == QLatin1String("DIV") || key == QLatin1String("P")
                   || key == QLatin1String("SPAN") || key == QLatin1String("STRONG")) {
            mdlCSS::ElementName = key.toLower();
            ShowWindow(QStringLiteral("dlgSelectClass"), false, false, false);
        } else if (key == QLatin1String("Help")) {
            Svc().ShowHelpFile();
        }
    }, [&] { Svc().DelTempFiles(); });
}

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
        if (path.isEmpty() || (QFileInfo::exists(path) && IsTextFile(path))) {
            // The rebuild lets messages run; user input waits until it is done.
            BusyScope busy;
            Svc().GetCssWorkArea();
        }
        const std::pair<const char *, const char *> wizards[] = {
            {"Page", "dlgPage"},   {"Column", "dlgColumn"}, {"Menu", "dlgMenu"},
            {"Table", "dlgTable"}, {"Block", "dlgBox"},     {"List", "dlgList"},
            {"Inline", "dlgInline"}};
        for (const auto &w : wizards) {
            if (key == QLatin1String(w.first)) {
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
            if (MsgBox(text, vbOKCancel | vbInformation, QStringLiteral("スタイルの適化(アジャスト)")) == vbOK)
                Svc().OrderCss();
        } else if (key == QLatin1String("SetView")) {
            BusyScope busy;
            Svc().SetCssView();
        } else if (key == QLatin1String("NonRecom")) {
            kept.release();
            Svc().ExecDeprecated();
        }
        kept.restore();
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

const WindowPreparation kWindowPreparation[] = {
    {"dlgPage", true, true, true},      {"dlgColumn", true, true, true},
    {"dlgMenu", true, true, true},      {"dlgBox", true, true, true},
    {"dlgInline", true, true, true},    {"dlgTable", true, true, true},
    {"dlgList", true, true, true},      {"dlgScrollBar", true, true, true},
    {"dlgDocType", true, true, false},  {"dlgInsertLink", true, true, false},
    {"dlgInsertLinkKW", true, true, false}, {"dlgEmpty", true, false, false},
};
} // namespace

void frmMain::OpenCommandWindow(const QString &window)
{
    for (const WindowPreparation &p : kWindowPreparation) {
        if (window == QLatin1String(p.window)) {
            ShowWindow(window, p.sourceTab, p.tempFiles, p.busy);
            return;
        }
    }
    ShowWindow(window, false, false, false);
}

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

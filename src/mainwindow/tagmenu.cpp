/*
 * Builds the tag menu, for the main window or as a pop-up, from one static table. The table is a
 * tree written out flat, and BuildTagMenu reads it from top to bottom with a stack of open menus.
 * Each remaining row becomes an action whose handler is chosen by the row's kind. The handlers
 * know nothing of the editor and act only through the owner's TagMenuCommands, apart from the
 * element name they leave in mdlCSS::ElementName.
 */
#include "mainwindow/tagmenu.h"

#include "core/markup/markup.h"
#include "core/common/mdlcss.h"

#include <QAction>
#include <QMenu>
#include <vector>

namespace kv {

namespace {

// Sub and End open and close a level, and Sep draws a line. Text writes its arg as it stands,
// Empty writes the tag EmptyElementTag makes of it, Window opens it, and Element offers the class
// selection for it. Headings and Comment need no arg.
enum Kind { Sub, End, Sep, Text, Empty, Window, Element, Headings, Comment };

// The strings are UTF-8 literals and are converted when the menu is built. A null popup field
// falls back to the main menu's field beside it, so only differences need filling in.
struct Row
{
    Kind kind;
    const char *name;          // main menu's item name
    const char *caption;       // main menu's caption
    const char *arg;           // text, tag, window or element
    const char *popupName;     // nullptr: as the main menu
    const char *popupCaption;  // nullptr: as the main menu
};

// Row order is menu order, and each Sub needs its own End. The two End rows after mnuSreg close
// the special characters and then the insert menu; dropping one would put the link menu inside the
// insert menu, while an extra one would take the top menu off the stack.
const Row kTagMenu[] = {
    {Sub, "mnuInsert", "挿入(&I)", nullptr, nullptr, nullptr},
    {Empty, "mnuBr", "改行<br>(&B)", "br", nullptr, "改行<br> (&B)"},
    {Empty, "mnuHR", "罫線<hr>(&H)", "hr", nullptr, "罫線<hr> (&H)"},
    {Window, "mnuImage", "画像<img>(&P)...", "dlgInsertImage", nullptr, "画像<img> (&P)..."},
    {Sep, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Sub, "mnuSpecial", "特殊文字(&S)", nullptr, nullptr, nullptr},
    {Text, "mnuAmp", "アンパサダ", "&amp;", "mnuSamp", nullptr},
    {Text, "mnuStugStart", "「<」", "&lt;", "mnuStagstart", nullptr},
    {Text, "mnuStugEnd", "「>」", "&gt;", "mnuStagend", nullptr},
    {Text, "mnuSblank", "「 」", "&nbsp;", "mnuSnull", "空白"},
    {Text, "mnuSCopyright", "(C)", "&copy;", nullptr, nullptr},
    {Text, "mnuSreg", "(R)", "&reg;", nullptr, nullptr},
    {End, nullptr, nullptr, nullptr, nullptr, nullptr},
    {End, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Sub, "mnuLinkTug", "リンク(&R)", nullptr, nullptr, nullptr},
    {Window, "mnuLink", "リンク参照(&R)...", "dlgInsertLink", nullptr, "リンク参照(&L)..."},
    {Window, "mnuLinkKW", "リンク先キーワード(&K)...", "dlgInsertLinkKW", nullptr, nullptr},
    {End, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Sep, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Sub, "mnuBlockHtml", "ブロック(&B)", nullptr, "mnuBlock", nullptr},
    {Element, "mnuDiv", "ボックス<div> (&D)...", "div", nullptr, nullptr},
    {Element, "mnuP", "段落<p> (&P)...", "p", nullptr, nullptr},
    {Headings, "mnuHH", "見出し(&H)", nullptr, nullptr, nullptr},
    {Element, "mnuBlockquote", "引用<blockquote> (&Q)...", "blockquote", nullptr, nullptr},
    {Element, "mnuAddress", "問合せ先<address> (&A)...", "address", nullptr, nullptr},
    {End, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Sub, "mnuInlineHtml", "インライン(&L)", nullptr, "mnuInline", nullptr},
    {Element, "mnuSpan", "汎用<span> (&S)...", "span", nullptr, nullptr},
    {Element, "mnuEm", "強調<em> (&E)...", "em", nullptr, nullptr},
    {Element, "mnuStrong", "より強い強調<strong> (&T)...", "strong", nullptr, nullptr},
    {End, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Sub, "mnuTableTug", "テーブル(&T)", nullptr, nullptr, nullptr},
    {Element, "mnuTb", "テーブル<table> (&T)...", "table", "mnuTable", nullptr},
    {Element, "mnuTR", "一行<tr> (&R)...", "tr", nullptr, nullptr},
    {Element, "mnuTD", "一般のセル<td> (&D)...", "td", nullptr, nullptr},
    {Element, "mnuTh", "見出しのセル<th> (&H)...", "th", nullptr, nullptr},
    {Element, "mnuCaption", "キャプション<caption> (&C)...", "caption", nullptr, nullptr},
    {Element, "mnuThead", "ヘッダ部<thead> (&E)...", "thead", nullptr, nullptr},
    {Element, "mnuTfoot", "フッタ部<tfoot> (&F)...", "tfoot", nullptr, nullptr},
    {Element, "mnuTbody", "ボディ部<tbody> (&B)...", "tbody", nullptr, nullptr},
    {End, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Sub, "mnuListTug", "リスト(&L)", nullptr, nullptr, nullptr},
    {Element, "mnuUl", "通常マークリスト<ul> (&U)...", "ul", nullptr, "通常マークリスト<ul> (&U)"},
    {Element, "mnuOL", "文字付きリスト<ol> (&O)...", "ol", nullptr, nullptr},
    {Element, "mnuLi", "リスト項目<li> (&I)", "li", nullptr, nullptr},
    {End, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Sep, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Comment, "mnuComment", "コメント(&C)", nullptr, nullptr, nullptr},
};

// The name goes on both the menu and its action, so the owner can look up either: the menu for its
// contents, the action to enable or hide the entry.
QMenu *submenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *m = parent->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

} // namespace

// The handlers hold copies of the commands, so the caller's struct may go out of scope. The
// functions in it must be set, since calling an empty std::function throws. Connections use the
// menu as context and end with it.
void BuildTagMenu(QMenu *menu, TagMenuFlavour flavour, const TagMenuCommands &commands)
{
    const bool popup = flavour == TagMenuFlavour::Popup;
    // The bottom entry is the caller's menu; the top one receives the next row.
    std::vector<QMenu *> stack{menu};
    auto element = [commands](const QString &el) {
        return [commands, el] {
            // open takes only a window name, so the element travels through this shared value and
            // has to be set first.
            mdlCSS::ElementName = el;
            commands.open(QStringLiteral("dlgSelectClass"));
        };
    };
    for (const Row &r : kTagMenu) {
        QMenu *m = stack.back();
        // For example, the mnuAmp row is named mnuSamp in the pop-up, while mnuSreg has no pop-up
        // name and is mnuSreg in both.
        const QString name = QString::fromUtf8(popup && r.popupName ? r.popupName : r.name);
        const QString caption = QString::fromUtf8(popup && r.popupCaption ? r.popupCaption : r.caption);
        const QString arg = QString::fromUtf8(r.arg);
        if (r.kind == Sub) {
            stack.push_back(submenu(m, name, caption));
            continue;
        }
        if (r.kind == End) {
            stack.pop_back();
            continue;
        }
        if (r.kind == Sep) {
            m->addSeparator();
            continue;
        }
        // One row yields a whole submenu and needs no End, because it is never pushed on the
        // stack. For i = 3 the item reads <h3>..., is named mnuH3 and passes h3 on.
        if (r.kind == Headings) {
            QMenu *hh = submenu(m, name, caption);
            for (int i = 1; i <= 6; ++i) {
                QAction *h = hh->addAction(QStringLiteral("<h%1>...").arg(i));
                h->setObjectName(QStringLiteral("mnuH%1").arg(i));
                QObject::connect(h, &QAction::triggered, menu, element(QStringLiteral("h%1").arg(i)));
            }
            continue;
        }
        QAction *a = m->addAction(caption);
        a->setObjectName(name);
        std::function<void()> run;
        switch (r.kind) {
        case Text: run = [commands, arg] { commands.write(arg); }; break;
        // The tag is made at each click, not when the menu is built.
        case Empty: run = [commands, arg] { commands.write(EmptyElementTag(arg)); }; break;
        case Window: run = [commands, arg] { commands.open(arg); }; break;
        case Element: run = element(arg); break;
        case Comment:
            // The selection is read at the click. Selected text abc becomes <!--abc-->, and with
            // nothing selected an empty comment is written.
            run = [commands] {
                commands.write(QStringLiteral("<!--") + commands.selection() + QStringLiteral("-->"));
            };
            break;
        // The other kinds have already continued above, so run is set for every kind that gets
        // here.
        default: break;
        }
        QObject::connect(a, &QAction::triggered, menu, run);
    }
}

} // namespace kv

/*
 * Builds the editor's pop-up menu and routes its entries. Plain insertions and clipboard entries
 * call the main window directly, while entries that need more input open a window through
 * showWindow. Element entries share one path: the tag name goes into mdlCSS::ElementName, then
 * dlgSelectClass opens. Undo, redo and the property list work through state shared in mdlCSS.
 */
#include "editor/frmpopupmenu.h"

#include "core/kverror.h"
#include "core/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"
#include "core/errortrap.h"
#include "platform/windowregistry.h"

#include <QAction>
#include <QMenu>
#include <exception>

namespace kv {

namespace {
// Creates the action, stores it in the member passed as slot and returns it, so a caller can
// connect it in the same expression. The name becomes the Qt object name, under which the action
// can be looked up.
QAction *entry(QMenu *menu, QAction *&slot, const char *name, const QString &caption)
{
    slot = menu->addAction(caption);
    slot->setObjectName(QLatin1String(name));
    return slot;
}

// Works like entry for a submenu. The object name goes on both the menu and the action that
// represents it in its parent, so a search for either type finds it.
QMenu *submenu(QMenu *menu, QMenu *&slot, const char *name, const QString &caption)
{
    slot = menu->addMenu(caption);
    slot->setObjectName(QLatin1String(name));
    slot->menuAction()->setObjectName(QLatin1String(name));
    return slot;
}

} // namespace

// The widget gets no Qt parent although it takes an owner, so Qt does not delete it along with the
// main window. The owner must be valid here and as long as the handlers can run, since they go
// through its pointer.
frmPopupMenu::frmPopupMenu(frmMain *owner) : QWidget(nullptr), m_owner(owner)
{
    setObjectName(QStringLiteral("frmPopupMenu"));
    // The menu is a child of this widget, and the submenus and actions hang below it, so deleting
    // the widget deletes them all.
    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    QMenu *p = mnuPopup;
    frmMain *w = m_owner;

    // The main window is the context object of this connection, so Qt drops the connection when
    // that window is destroyed.
    connect(entry(p, mnuPopupCopy, "mnuPopupCopy", QStringLiteral("コピー(&C)")),
            &QAction::triggered, w, [w] { w->CopySel(); });
    connect(entry(p, mnuPopupCut, "mnuPopupCut", QStringLiteral("切り取り(&T)")),
            &QAction::triggered, w, [w] { w->CutSel(); });
    connect(entry(p, mnuPopupPaste, "mnuPopupPaste", QStringLiteral("貼り付け(&P)")),
            &QAction::triggered, w, [w] { w->PasteSel(); });
    connect(entry(p, mnuSelectAll, "mnuSelectAll", QStringLiteral("すべて選択(&A)")),
            &QAction::triggered, w, [w] { w->mnuSelectAll_Click(); });
    p->addSeparator();
    connect(entry(p, mnuPopupUndo, "mnuPopupUndo", QStringLiteral("元に戻す(&U)")),
            &QAction::triggered, this, &frmPopupMenu::mnuPopupUndo_Click);
    connect(entry(p, mnuPopupRedo, "mnuPopupRedo", QStringLiteral("やり直し(&R)")),
            &QAction::triggered, this, &frmPopupMenu::mnuPopupRedo_Click);
    p->addSeparator();

    submenu(p, mnuTag, "mnuTag", QStringLiteral("タ\u3000グ(&T)"));
    // Called inside the click handlers rather than here, so a change of XhtmlMode takes effect on
    // the next click without rebuilding the menu.
    auto xhtml = [] { return mdlCSS::XhtmlMode == -1; };
    // Returns a handler that holds its own copy of the text. It suits entries whose text is fixed
    // when the menu is built; <br> and <hr> depend on the mode and need handlers of their own.
    auto write = [w](const QString &t) { return [w, t] { w->ReplaceSelection(t); }; };

    submenu(mnuTag, mnuInsert, "mnuInsert", QStringLiteral("挿入(&I)"));
    connect(entry(mnuInsert, mnuBr, "mnuBr", QStringLiteral("改行<br> (&B)")), &QAction::triggered,
            w, [w, xhtml] { w->ReplaceSelection(xhtml() ? QStringLiteral("<br />") : QStringLiteral("<br>")); });
    connect(entry(mnuInsert, mnuHR, "mnuHR", QStringLiteral("罫線<hr> (&H)")), &QAction::triggered,
            w, [w, xhtml] { w->ReplaceSelection(xhtml() ? QStringLiteral("<hr />") : QStringLiteral("<hr>")); });
    connect(entry(mnuInsert, mnuImage, "mnuImage", QStringLiteral("画像<img> (&P)...")),
            &QAction::triggered, this, [this] { showWindow(QStringLiteral("dlgInsertImage")); });
    mnuInsert->addSeparator();
    submenu(mnuInsert, mnuSpecial, "mnuSpecial", QStringLiteral("特殊文字(&S)"));
    // These entries write the HTML entity and not the character, so a chosen "<" arrives in the
    // document as &lt; and is not read as the start of a tag.
    connect(entry(mnuSpecial, mnuSamp, "mnuSamp", QStringLiteral("アンパサダ")), &QAction::triggered,
            w, write(QStringLiteral("&amp;")));
    connect(entry(mnuSpecial, mnuStagstart, "mnuStagstart", QStringLiteral("「<」")),
            &QAction::triggered, w, write(QStringLiteral("&lt;")));
    connect(entry(mnuSpecial, mnuStagend, "mnuStagend", QStringLiteral("「>」")),
            &QAction::triggered, w, write(QStringLiteral("&gt;")));
    connect(entry(mnuSpecial, mnuSnull, "mnuSnull", QStringLiteral("空白")), &QAction::triggered,
            w, write(QStringLiteral("&nbsp;")));
    connect(entry(mnuSpecial, mnuSCopyright, "mnuSCopyright", QStringLiteral("(C)")),
            &QAction::triggered, w, write(QStringLiteral("&copy;")));
    connect(entry(mnuSpecial, mnuSreg, "mnuSreg", QStringLiteral("(R)")), &QAction::triggered, w,
            write(QStringLiteral("&reg;")));

    submenu(mnuTag, mnuLinkTug, "mnuLinkTug", QStringLiteral("リンク(&R)"));
    connect(entry(mnuLinkTug, mnuLink, "mnuLink", QStringLiteral("リンク参照(&L)...")),
            &QAction::triggered, this, [this] { showWindow(QStringLiteral("dlgInsertLink")); });
    connect(entry(mnuLinkTug, mnuLinkKW, "mnuLinkKW", QStringLiteral("リンク先キーワード(&K)...")),
            &QAction::triggered, this, [this] { showWindow(QStringLiteral("dlgInsertLinkKW")); });
    mnuTag->addSeparator();

    // The handler keeps the tag pointer and not a copy of the text, so the argument must live as
    // long as the menu; string literals do. The slot reference is used only while the entry is
    // being made.
    auto element = [this](QMenu *m, QAction *&slot, const char *name, const QString &caption,
                          const char *tag) {
        connect(entry(m, slot, name, caption), &QAction::triggered, this,
                [this, tag] { ElementEntry_Click(QLatin1String(tag)); });
    };
    submenu(mnuTag, mnuBlock, "mnuBlock", QStringLiteral("ブロック(&B)"));
    element(mnuBlock, mnuDiv, "mnuDiv", QStringLiteral("ボックス<div> (&D)..."), "div");
    element(mnuBlock, mnuP, "mnuP", QStringLiteral("段落<p> (&P)..."), "p");
    submenu(mnuBlock, mnuHH, "mnuHH", QStringLiteral("見出し(&H)"));
    // The headings are built in a loop and bypass entry because caption and name carry the number.
    // Each handler captures its own i, so the third entry calls mnuH_Click(3), which turns it into
    // "h3".
    for (int i = 1; i <= 6; ++i) {
        mnuH[i] = mnuHH->addAction(QStringLiteral("<h%1>...").arg(i));
        mnuH[i]->setObjectName(QStringLiteral("mnuH%1").arg(i));
        connect(mnuH[i], &QAction::triggered, this, [this, i] { mnuH_Click(i); });
    }
    element(mnuBlock, mnuBlockquote, "mnuBlockquote", QStringLiteral("引用<blockquote> (&Q)..."), "blockquote");
    element(mnuBlock, mnuAddress, "mnuAddress", QStringLiteral("問合せ先<address> (&A)..."), "address");
    submenu(mnuTag, mnuInline, "mnuInline", QStringLiteral("インライン(&L)"));
    element(mnuInline, mnuSpan, "mnuSpan", QStringLiteral("汎用<span> (&S)..."), "span");
    element(mnuInline, mnuEm, "mnuEm", QStringLiteral("強調<em> (&E)..."), "em");
    element(mnuInline, mnuStrong, "mnuStrong", QStringLiteral("より強い強調<strong> (&T)..."), "strong");
    submenu(mnuTag, mnuTableTug, "mnuTableTug", QStringLiteral("テーブル(&T)"));
    element(mnuTableTug, mnuTable, "mnuTable", QStringLiteral("テーブル<table> (&T)..."), "table");
    element(mnuTableTug, mnuTR, "mnuTR", QStringLiteral("一行<tr> (&R)..."), "tr");
    element(mnuTableTug, mnuTD, "mnuTD", QStringLiteral("一般のセル<td> (&D)..."), "td");
    element(mnuTableTug, mnuTh, "mnuTh", QStringLiteral("見出しのセル<th> (&H)..."), "th");
    element(mnuTableTug, mnuCaption, "mnuCaption", QStringLiteral("キャプション<caption> (&C)..."), "caption");
    element(mnuTableTug, mnuThead, "mnuThead", QStringLiteral("ヘッダ部<thead> (&E)..."), "thead");
    element(mnuTableTug, mnuTfoot, "mnuTfoot", QStringLiteral("フッタ部<tfoot> (&F)..."), "tfoot");
    element(mnuTableTug, mnuTbody, "mnuTbody", QStringLiteral("ボディ部<tbody> (&B)..."), "tbody");
    submenu(mnuTag, mnuListTug, "mnuListTug", QStringLiteral("リスト(&L)"));
    element(mnuListTug, mnuUl, "mnuUl", QStringLiteral("通常マークリスト<ul> (&U)"), "ul");
    element(mnuListTug, mnuOL, "mnuOL", QStringLiteral("文字付きリスト<ol> (&O)..."), "ol");
    element(mnuListTug, mnuLi, "mnuLi", QStringLiteral("リスト項目<li> (&I)"), "li");
    mnuTag->addSeparator();
    // Reads the selection at the time of the click and writes it back wrapped: a selected abc
    // becomes <!--abc-->, and with nothing selected <!----> is inserted.
    connect(entry(mnuTag, mnuComment, "mnuComment", QStringLiteral("コメント(&C)")),
            &QAction::triggered, w, [w] {
                w->ReplaceSelection(QStringLiteral("<!--") + w->rtxDesign->SelText() + QStringLiteral("-->"));
            });
    p->addSeparator();

    submenu(p, mnuStyle, "mnuStyle", QStringLiteral("スタイル(&S)"));
    connect(entry(mnuStyle, mnuStyleProperty, "mnuStyleProperty", QStringLiteral("プロパティの挿入(&P)...")),
            &QAction::triggered, this, &frmPopupMenu::mnuStyleProperty_Click);
    connect(entry(mnuStyle, mnuTagStyle, "mnuTagStyle", QStringLiteral("タグのスタイル属性(&S)...")),
            &QAction::triggered, this, &frmPopupMenu::mnuTagStyle_Click);

    // Must come last, because it uses the undo and redo actions created above.
    Form_Load();
}

// Undo and redo start disabled, as there is nothing to take back yet. Both actions must exist when
// this is called.
void frmPopupMenu::Form_Load()
{
    mnuPopupUndo->setEnabled(false);
    mnuPopupRedo->setEnabled(false);
}

// Steps the shared history back, tells the main window that redo is now possible, then refreshes
// the line number, since the step can move the caret. Without a history the step is skipped, but
// the commands and the line number are still updated.
void frmPopupMenu::mnuPopupUndo_Click()
{
    Trapped(QStringLiteral("frmPop.Undo"), [this] {
        if (mdlCSS::TextHistory)
            mdlCSS::TextHistory->Undo();
        m_owner->SetRedoCommands(true);
        mdlCSS::ShowLineNumber();
    });
}

void frmPopupMenu::mnuPopupRedo_Click()
{
    Trapped(QStringLiteral("frmPop.Redo"), [this] {
        if (mdlCSS::TextHistory)
            mdlCSS::TextHistory->Redo();
        // After a redo there is a step to undo again, so both undo entries are enabled, the main
        // window's and this menu's.
        m_owner->mnuUndo->setEnabled(true);
        mnuPopupUndo->setEnabled(true);
        mdlCSS::ShowLineNumber();
    });
}

// Opens the property list through a hook, so this class needs no knowledge of the lists
// themselves. It does nothing when StyleKeyType is 1 or when no hook is set.
void frmPopupMenu::mnuStyleProperty_Click()
{
    Trapped(QStringLiteral("PopupMenu.mnuStyleProperty"), [] {
        if (mdlCSS::StyleKeyType == 1)
            return;
        // Cleared before the list opens, so that letters from an earlier search do not become the
        // start of the next one.
        mdlCSS::ListSearchText.clear();
        // The caret point is the one the right click took.
        if (mainHooks().ShowPropertyList)
            mainHooks().ShowPropertyList();
    });
}

void frmPopupMenu::mnuTagStyle_Click()
{
    showWindow(QStringLiteral("dlgTagStyle"));
}

// Common way to a window: it opens with the main window as owner, and the window's name is part of
// the Trapped label, for example frmPop.dlgTagStyle, so the labels tell the windows apart.
void frmPopupMenu::showWindow(const QString &window)
{
    Trapped(QStringLiteral("frmPop.") + window, [&] { openWindow(window, m_owner); });
}

void frmPopupMenu::mnuH_Click(int index)
{
    ElementEntry_Click(QStringLiteral("h%1").arg(index));
}

// ElementName has to be set before the window opens, because the same dialog serves all elements
// and the name is not passed to it as an argument.
void frmPopupMenu::ElementEntry_Click(const QString &element)
{
    mdlCSS::ElementName = element;
    showWindow(QStringLiteral("dlgSelectClass"));
}

} // namespace kv

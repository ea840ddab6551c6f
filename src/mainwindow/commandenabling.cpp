// The enabling of the main window's commands, their pop-up twins and the
// buttons of the first toolbar.
#include "mainwindow/commandenabling.h"

#include "core/text/editbuffer.h"
#include "core/common/kverror.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/frmpopupmenu.h"
#include "mainwindow/frmmain.h"
#include "core/common/errortrap.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <exception>
#include <iterator>

namespace kv {

namespace {
const QString kBodyTag = QStringLiteral("<body");

void setOn(QAction *a, bool on)
{
    if (a)
        a->setEnabled(on);
}

void setOn(QMenu *m, bool on)
{
    SetMenuEnabled(m, on);
}

// The places of each command, in the order of `Command`. A null entry: the
// command has no twin there.
struct CommandTwins
{
    QAction *MainMenuItems::*menu;
    QAction *frmPopupMenu::*popup;
    const char *button;
};

const CommandTwins kCommandTwins[] = {
    {&MainMenuItems::mnuSave, nullptr, "Save"},
    {&MainMenuItems::mnuCopy, &frmPopupMenu::mnuPopupCopy, "Copy"},
    {&MainMenuItems::mnuCut, &frmPopupMenu::mnuPopupCut, "Cut"},
    {&MainMenuItems::mnuPaste, &frmPopupMenu::mnuPopupPaste, "Paste"},
    {&MainMenuItems::mnuSelectAll, &frmPopupMenu::mnuSelectAll, nullptr},
    {&MainMenuItems::mnuFind, nullptr, "Find"},
    {&MainMenuItems::mnuUndo, &frmPopupMenu::mnuPopupUndo, "Undo"},
    {&MainMenuItems::mnuRedo, &frmPopupMenu::mnuPopupRedo, "Redo"},
    {&MainMenuItems::mnuTagStyle, &frmPopupMenu::mnuTagStyle, nullptr},
    {&MainMenuItems::mnuStyleProperty, &frmPopupMenu::mnuStyleProperty, nullptr},
};
static_assert(std::size(kCommandTwins) == std::size_t(Command::StyleProperty) + 1);

bool clipboardHasText()
{
    const QClipboard *cb = QGuiApplication::clipboard();
    return cb && !cb->text().isEmpty();
}

// "<body" in any letter case. Looks for "<" first (a fast scan) and compares
// the four letters after it; a case-insensitive search of the whole text
// costs several milliseconds in a large document without a body.
qsizetype findBodyTag(const QString &text)
{
    const QStringView v(text);
    const qsizetype last = v.size() - 5;
    for (qsizetype i = v.indexOf(QLatin1Char('<')); i >= 0 && i <= last;
         i = v.indexOf(QLatin1Char('<'), i + 1)) {
        const QChar *p = v.data() + i + 1;
        if ((p[0].unicode() | 0x20) == 'b' && (p[1].unicode() | 0x20) == 'o'
            && (p[2].unicode() | 0x20) == 'd' && (p[3].unicode() | 0x20) == 'y')
            return i;
    }
    return -1;
}
} // namespace

void SetMenuEnabled(QMenu *menu, bool on)
{
    if (!menu)
        return;
    menu->setEnabled(on);
    menu->menuAction()->setEnabled(on);
}

int BodyTagFinder::find(const QString &text)
{
    if (m_pos > 0 && text.size() >= m_prefix.size()
        && QStringView(text).left(m_prefix.size()) == m_prefix)
        return m_pos;
    const qsizetype i = findBodyTag(text);
    if (i < 0) {
        clear();
        return 0;
    }
    m_pos = int(i) + 1;
    m_prefix = text.left(i + kBodyTag.size());
    return m_pos;
}

void BodyTagFinder::clear()
{
    m_pos = 0;
    m_prefix.clear();
    m_synced = false;
}

int BodyTagFinder::find(const EditBuffer &buffer)
{
    const quint64 revision = buffer.Revision();
    if (m_synced && revision != m_revision) {
        // Steps after the first would be read against the final text.
        const TextChanges &changes = buffer.LastChanges();
        m_synced = revision == m_revision + 1 && changes.size() == 1
                   && follow(buffer, changes.front());
    }
    if (!m_synced) {
        m_tag = int(findBodyTag(buffer.Text()));
        m_synced = true;
    }
    m_revision = revision;
    return m_tag + 1;
}

bool BodyTagFinder::follow(const EditBuffer &buffer, const TextChange &change)
{
    const int tagLength = int(kBodyTag.size());
    const int removed = int(change.removed.size());
    const int inserted = int(change.inserted.size());
    if (m_tag >= 0 && change.pos >= m_tag + tagLength)
        return true; // behind the first tag
    if (m_tag >= 0 && change.pos + removed > m_tag)
        return false; // the tag itself was edited
    // A new first tag can only reach into the changed stretch: look there
    // and a tag's length to either side.
    if (inserted > 64 * 1024)
        return false;
    const int from = std::max(0, change.pos - (tagLength - 1));
    const QString around = buffer.TextMid(from, change.pos + inserted + tagLength - 1 - from);
    const qsizetype i = findBodyTag(around);
    if (i >= 0)
        m_tag = from + int(i);
    else if (m_tag >= 0)
        m_tag += inserted - removed;
    return true;
}

bool CaretInBody(int selStart, int bodyPos) { return bodyPos != 0 && selStart >= bodyPos; }

QList<QAction *> frmMain::CommandActions(Command c, int places)
{
    const CommandTwins &t = kCommandTwins[std::size_t(c)];
    QList<QAction *> list;
    if ((places & InMenu) && t.menu)
        list << this->*t.menu;
    if ((places & InPopup) && t.popup)
        list << PopupMenu()->*t.popup;
    if ((places & OnButton) && t.button)
        if (QAction *b = Toolbar1ButtonByKey(QLatin1String(t.button)))
            list << b;
    return list;
}

void frmMain::SetCommand(Command c, bool on, int places)
{
    for (QAction *a : CommandActions(c, places))
        setOn(a, on);
}

QList<QMenu *> frmMain::TagSubmenus() const
{
    return {mnuInsert, mnuLinkTug, mnuBlockHtml, mnuInlineHtml, mnuTableTug, mnuListTug};
}

void frmMain::CheckPosition()
{
    Trapped(QStringLiteral("Main.CheckPosition"), [this] {
        const bool inBody = CaretInBody(rtxDesign->SelStart(), m_body->find(*rtxDesign));
        CaretInHead = inBody ? 0 : -1;
        SetCommand(Command::TagStyle, inBody);
        SetCommand(Command::StyleProperty, !inBody);
        setTagCommands(inBody, false);
    });
}

void frmMain::setTagCommands(bool on, bool withButtons)
{
    if (withButtons)
        for (QAction *b : Toolbar1Buttons(kTagButtonKeys))
            setOn(b, on);
    for (QMenu *m : TagSubmenus())
        setOn(m, on);
    setOn(mnuComment, on);
    if (withButtons)
        setOn(mnuEmpty, on);
    setOn(PopupMenu()->mnuTag, on);
}

void frmMain::SetTugMenuTrue()
{
    Trapped(QStringLiteral("SetTugMenuTrue"), [this] { setTagCommands(true, true); });
}

void frmMain::SetTugMenuFalse()
{
    Trapped(QStringLiteral("SetTugMenuFalse"), [this] { setTagCommands(false, true); });
}

void frmMain::ResetEditCommands()
{
    try {
        for (Command c : {Command::Copy, Command::Cut, Command::Save})
            SetCommand(c, false, InMenu | OnButton);
        if (!clipboardHasText())
            SetCommand(Command::Paste, false, InMenu | OnButton);
        SetCommand(Command::Undo, false);
        SetCommand(Command::Redo, false);
    } catch (...) {
        if (mdlCSS::CloseSplash)
            mdlCSS::CloseSplash();
    }
}

void frmMain::CloseSearchDialogs()
{
    // Each window on its own; a failure of one never stops the other.
    for (void (Services::*unload)() : {&Services::UnloadFind, &Services::UnloadConv}) {
        try {
            (Svc().*unload)();
        } catch (...) {
        }
    }
}

void frmMain::UpdateClipboardCommands()
{
    // The preview keeps these off until the source tab is back.
    if (TabDesign && TabDesign->currentIndex() == 1)
        return;
    const bool selected = rtxDesign->SelLength() != 0;
    SetCommand(Command::Copy, selected);
    SetCommand(Command::Cut, selected);
    const bool text = clipboardHasText();
    SetCommand(Command::Paste, text, InMenu | InPopup);
    // The paste button follows the design pane's focus as well.
    SetCommand(Command::Paste, text && rtxDesign->holdsFocus(), OnButton);
}

void frmMain::SetUndoCommands(bool on)
{
    SetCommand(Command::Undo, on);
}

void frmMain::SetRedoCommands(bool on, bool withButton)
{
    SetCommand(Command::Redo, on, withButton ? Everywhere : InMenu | InPopup);
}

void frmMain::rtxDesign_Click()
{
    Svc().SelectStyleRoot();
    StatusBar1->setPanelText(2, QString());
    CheckPosition();
    mdlCSS::ShowLineNumber();
}

void frmMain::rtxDesign_GotFocus()
{
    if (clipboardHasText())
        SetCommand(Command::Paste, true, OnButton);
    SetCommand(Command::Find, true, InMenu | OnButton);
    setOn(mnuConv, true);
    SetCommand(Command::SelectAll, true, InMenu);
    StatusBar1->setPanelText(2, QString());
    mdlCSS::ShowLineNumber();
}

void frmMain::rtxDesign_LostFocus()
{
    SetCommand(Command::Paste, false, OnButton);
    SetCommand(Command::Find, false, InMenu | OnButton);
    setOn(mnuConv, false);
}

void frmMain::rtxDesign_KeyDown(int keyCode, int)
{
    if (keyCode >= 37 && keyCode <= 40)
        UpdateClipboardCommands();
}

void frmMain::rtxDesign_MouseDown(int button, const QPoint &globalPos)
{
    const QPoint caret = rtxDesign->caretTwips();
    mdlCSS::CaretX = caret.x();
    mdlCSS::CaretY = caret.y();
    if (button == 2)
        PopupMenu()->mnuPopup->popup(globalPos);
}

void frmMain::rtxDesign_MouseUp(int button)
{
    if (button == 1)
        UpdateClipboardCommands();
}

void frmMain::ConnectCommandEnabling()
{
    m_body = std::make_unique<BodyTagFinder>();
    connect(rtxDesign, &DesignPane::KeyDown, this, &frmMain::rtxDesign_KeyDown);
    connect(rtxDesign, &DesignPane::KeyUp, this, &frmMain::rtxDesign_KeyUp);
    connect(rtxDesign, &DesignPane::MouseDown, this, &frmMain::rtxDesign_MouseDown);
    connect(rtxDesign, &DesignPane::MouseUp, this, &frmMain::rtxDesign_MouseUp);
    connect(rtxDesign, &DesignPane::Clicked, this, &frmMain::rtxDesign_Click);
    connect(rtxDesign, &DesignPane::GotFocus, this, &frmMain::rtxDesign_GotFocus);
    connect(rtxDesign, &DesignPane::LostFocus, this, &frmMain::rtxDesign_LostFocus);
    // The selection and the clipboard drive copy, cut and paste at once,
    // whatever changed them (keyboard, mouse, another program).
    connect(rtxDesign, &QPlainTextEdit::selectionChanged, this, &frmMain::UpdateClipboardCommands);
    // The caret decides the tag and style commands wherever it was moved
    // from: a click, a key, the find window, a dialog's write.
    connect(rtxDesign, &DesignPane::SelChange, this, &frmMain::CheckPosition);
    // The pane's habitual edit keys run the menu's commands. Unlike the
    // greyed menu item, Ctrl+Z still steps back past a save: the history
    // keeps those steps, and the change then marks the text modified. A key
    // with nothing to undo or redo leaves the enabling as it is.
    connect(rtxDesign, &DesignPane::EditKeyPressed, this, [this](DesignPane::EditKey key) {
        const clsTextHistoryMng *history = mdlCSS::TextHistory;
        switch (key) {
        case DesignPane::EditKey::Paste: mnuPaste_Click(); break;
        case DesignPane::EditKey::Undo:
            if (history && history->CanUndo())
                mnuUndo_Click();
            break;
        case DesignPane::EditKey::Redo:
            if (history && history->CanRedo())
                mnuRedo_Click();
            break;
        }
    });
    if (QClipboard *cb = QGuiApplication::clipboard())
        connect(cb, &QClipboard::dataChanged, this, &frmMain::UpdateClipboardCommands);

    // The first enabling: nothing selected, nothing to undo, tag commands
    // for the new HTML document.
    SetTugMenuTrue();
    ResetEditCommands();
    UpdateClipboardCommands();
}

} // namespace kv

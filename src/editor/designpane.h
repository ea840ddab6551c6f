#pragma once
// The design pane rtxDesign: a plain-text editor that holds the document.
// The text is kept by QTextDocument with one block per line; the edit
// buffer interface shows it with CRLF line ends and maps positions, where a
// line break counts as two characters. A copy with CRLF line ends follows
// every change of the document, so a change is reported with the text it
// removed and Text() costs nothing until it is asked for.
#include "core/text/editbuffer.h"
#include "core/text/gaptext.h"
#include "core/text/keptview.h"

#include <QPlainTextEdit>
#include <optional>

namespace kv {

class DesignPane : public QPlainTextEdit, public EditBuffer
{
    Q_OBJECT
public:
    explicit DesignPane(QWidget *parent = nullptr);
    ~DesignPane() override;

    QString Text() const override;
    void setText(const QString &text) override;
    // The same, taking the caller's text: it is released as soon as the
    // pane has its own.
    void setText(QString &&text);
    int SelStart() const override;
    void setSelStart(int pos) override;
    int SelLength() const override;
    void setSelLength(int len) override;
    QString SelText() const override;
    void setSelText(const QString &text) override;
    void ReplaceText(int pos, int len, const QString &text, int selStart = -1, int selLength = 0) override;
    int LineFromChar(int pos = -1) const override;
    int TextLength() const override { return m_text.size(); }
    QString TextMid(int pos, int len) const override { return m_text.mid(pos, len); }

    // Position mapping between the CRLF text and the document.
    int toCrlfPos(int docPos) const;
    int toDocPos(int crlfPos) const;

    // The selection with its direction and the scrolled view (what
    // KeptView keeps across a command).
    PaneView View() const;
    void setView(const PaneView &view);

    // The pane has the focus, or lent it to a menu or another window only.
    bool holdsFocus() const { return hasFocus() || m_focusHeld; }

    // Font size in points (RTFontSize).
    void setFontSize(int points);

    // The caret's top-left corner inside the pane, in twips.
    QPoint caretTwips() const;

    // Virtual-key code of a Qt key (Enter 13, arrows 37 to 40, F11 122 ...),
    // 0 for keys the handlers do not look at.
    static int virtualKey(int qtKey);
    // Shift state as bits: 1 Shift, 2 Ctrl, 4 Alt.
    static int shiftState(Qt::KeyboardModifiers m);

    // The edit keys an author presses by habit, beside the menu's own keys.
    enum class EditKey { Paste, Undo, Redo };

signals:
    void Change();
    // The caret or the selection moved, by the author or by the program;
    // raised once a write of the text has been reported, never inside it.
    void SelChange();
    // Ctrl+V, Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z: the window runs its command.
    void EditKeyPressed(kv::DesignPane::EditKey key);
    void KeyDown(int keyCode, int shift);
    void KeyPress(int charCode);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, const QPoint &globalPos);
    void MouseUp(int button);
    void Clicked();
    void GotFocus();
    void LostFocus();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;

private:
    void replaceAll(const QString &crlf);
    void onContentsChange(int pos, int removed, int added);
    void onFocusChanged(QWidget *old, QWidget *now);
    void writeText(const std::function<void()> &write);
    void report(TextChanges changes);
    void selectionMoved();
    static std::optional<EditKey> editKeyOf(const QKeyEvent &e);

    QMetaObject::Connection m_focusConnection;
    GapText m_text;             // the document with CRLF line ends
    int m_docLength = 0;        // the document's length before the next change
    mutable QString m_cache;    // Text() since the last change
    mutable bool m_cacheValid = false;
    bool m_writing = false;
    // The focus went to a menu, the menu bar or another window: the pane
    // still counts as having it until a widget of its own window takes it.
    bool m_focusHeld = false;
    bool m_replacing = false;   // setText: the whole text is known already
    TextChanges m_pending;      // changes made during one write of ours
    bool m_selMoved = false;    // the selection moved during that write
};

} // namespace kv

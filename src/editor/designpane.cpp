#include "editor/designpane.h"

#include "core/markup/markup.h"
#include "core/common/twips.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace kv {

namespace {
const QChar kParagraph(QChar::ParagraphSeparator);
const QChar kLineSeparator(QChar::LineSeparator);

// Text given with any line ends, with CRLF line ends; the document reads
// CR LF, CR and LF as one break each, but not the Unicode separators.
// Taken by value: a text moved in has its separators replaced in place.
QString toPaneText(QString text)
{
    if (text.contains(kParagraph) || text.contains(kLineSeparator)) {
        text.replace(kParagraph, QLatin1Char('\n'));
        text.replace(kLineSeparator, QLatin1Char('\n'));
    }
    return toCrlf(text);
}

// Document text (paragraph separators for breaks) with CRLF line ends.
QString docToCrlf(const QString &raw)
{
    if (!raw.contains(kParagraph))
        return raw;
    QString out;
    out.reserve(raw.size() + raw.size() / 16);
    const QChar *p = raw.constData();
    const QChar *end = p + raw.size();
    const QChar *run = p;
    for (; p != end; ++p) {
        if (*p == kParagraph) {
            out.append(run, p - run);
            out.append(QLatin1String("\r\n"));
            run = p + 1;
        }
    }
    out.append(run, end - run);
    return out;
}
} // namespace

namespace {
bool getPaneView(const EditBuffer &buffer, PaneView &view)
{
    const auto *pane = dynamic_cast<const DesignPane *>(&buffer);
    if (pane)
        view = pane->View();
    return pane != nullptr;
}

bool setPaneView(EditBuffer &buffer, const PaneView &view)
{
    auto *pane = dynamic_cast<DesignPane *>(&buffer);
    if (pane)
        pane->setView(view);
    return pane != nullptr;
}
} // namespace

DesignPane::DesignPane(QWidget *parent) : QPlainTextEdit(parent)
{
    SetPaneViewAccess(&getPaneView, &setPaneView);
    setObjectName(QStringLiteral("rtxDesign"));
    // Undo is the program's own history.
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(9);
    setFont(f);
    m_docLength = document()->characterCount() - 1;
    connect(document(), &QTextDocument::contentsChange, this, &DesignPane::onContentsChange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &DesignPane::selectionMoved);
    connect(this, &QPlainTextEdit::selectionChanged, this, &DesignPane::selectionMoved);
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &DesignPane::onFocusChanged);
}

DesignPane::~DesignPane()
{
    // ~QWidget clears the focus and so emits focusChanged after this part of
    // the pane is gone; the connection itself is only dropped after that.
    disconnect(m_focusConnection);
}

void DesignPane::selectionMoved()
{
    // Inside a write the text is not reported yet: whoever looks at the
    // caret then would read it against the text before the change.
    if (m_writing || m_replacing) {
        m_selMoved = true;
        return;
    }
    emit SelChange();
}

void DesignPane::onContentsChange(int pos, int removed, int added)
{
    const QTextDocument *doc = document();
    const int oldLength = m_docLength;
    const int newLength = doc->characterCount() - 1;
    m_docLength = newLength;
    m_cacheValid = false;
    m_cache.clear();
    if (m_replacing)
        return;

    // The document's closing paragraph mark, which the text does not have,
    // may be counted on both sides.
    if (pos + removed > oldLength) {
        const int excess = pos + removed - oldLength;
        removed -= excess;
        added -= excess;
    }
    TextChange c;
    if (pos < 0 || removed < 0 || added < 0 || oldLength - removed + added != newLength) {
        // Not a change this copy can follow: take the document afresh.
        c.removed = m_text.toString();
        c.inserted = docToCrlf(doc->toRawText());
        m_text.assign(c.inserted);
    } else {
        const QTextBlock block = doc->findBlock(pos);
        c.pos = pos + (block.isValid() ? block.blockNumber() : doc->blockCount() - 1);
        if (added > 0) {
            QTextCursor cur(const_cast<QTextDocument *>(doc));
            cur.setPosition(pos);
            cur.setPosition(pos + added, QTextCursor::KeepAnchor);
            c.inserted = docToCrlf(cur.selectedText());
        }
        // A break of the document is CR LF here.
        int end = c.pos;
        const int size = m_text.size();
        for (int i = 0; i < removed && end < size; ++i)
            end += (m_text.at(end) == QLatin1Char('\r') && end + 1 < size
                    && m_text.at(end + 1) == QLatin1Char('\n')) ? 2 : 1;
        c.removed = m_text.mid(c.pos, end - c.pos);
        m_text.replace(c.pos, end - c.pos, c.inserted);
    }
    if (m_writing) {
        m_pending.push_back(std::move(c));
        return;
    }
    report({std::move(c)});
}

void DesignPane::report(TextChanges changes)
{
    notifyChanged(std::move(changes));
    emit Change();
    if (m_selMoved && !m_writing && !m_replacing) {
        m_selMoved = false;
        emit SelChange();
    }
}

void DesignPane::writeText(const std::function<void()> &write)
{
    // One write of ours is one change, however many signals the document
    // raises on the way.
    m_writing = true;
    m_pending.clear();
    write();
    m_writing = false;
    if (!m_pending.empty()) {
        TextChanges changes;
        changes.swap(m_pending);
        report(std::move(changes));
    } else if (m_selMoved) {
        m_selMoved = false;
        emit SelChange();
    }
}

QString DesignPane::Text() const
{
    if (!m_cacheValid) {
        m_cache = m_text.toString();
        m_cacheValid = true;
    }
    return m_cache;
}

void DesignPane::setText(const QString &text)
{
    replaceAll(toPaneText(text));
}

void DesignPane::setText(QString &&text)
{
    // A text with other line ends is let go once its CRLF copy exists, so
    // a large file is not held a third time while the document fills.
    const QString crlf = toPaneText(std::move(text));
    replaceAll(crlf);
}

void DesignPane::replaceAll(const QString &crlf)
{
    if (crlf.size() == m_text.size() && crlf == Text()) {
        setSelStart(0);
        return;
    }
    // The old text goes to the change as it is: after an edit, Text()
    // would copy it, and a large page would be held twice until the new
    // one is in.
    TextChange c{0, m_text.take(), crlf};
    m_cacheValid = false;
    m_cache.clear();
    // A text longer than the pane shows the vertical scroll bar. Shown
    // before the text goes in, the bar leaves the viewport's width as it is
    // afterwards: a narrower viewport would lay out every line again, and
    // each line would keep a layout object of its own.
    const bool barFirst = isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                          && !verticalScrollBar()->isVisible()
                          && crlf.count(QLatin1Char('\n')) >= viewport()->height() / fontMetrics().lineSpacing();
    if (barFirst)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The document takes CR LF as one break, so the text needs no copy.
    m_replacing = true;
    setPlainText(crlf);
    m_replacing = false;
    if (barFirst)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text.assign(crlf);
    report({std::move(c)});
    setSelStart(0);
}

int DesignPane::toCrlfPos(int docPos) const
{
    const QTextBlock b = document()->findBlock(docPos);
    return docPos + (b.isValid() ? b.blockNumber() : document()->blockCount() - 1);
}

int DesignPane::toDocPos(int crlfPos) const
{
    if (crlfPos <= 0)
        return 0;
    const QTextDocument *doc = document();
    // The last block whose start, counted in the CRLF text, is at or
    // before the position.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= crlfPos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int offset = crlfPos - (b.position() + lo);
    // Between CR and LF (or past the end): the end of the line.
    return b.position() + std::min(offset, b.length() - 1);
}

int DesignPane::SelStart() const
{
    return toCrlfPos(textCursor().selectionStart());
}

void DesignPane::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    c.setPosition(toDocPos(std::max(0, pos)));
    setTextCursor(c);
}

int DesignPane::SelLength() const
{
    const QTextCursor c = textCursor();
    return toCrlfPos(c.selectionEnd()) - toCrlfPos(c.selectionStart());
}

void DesignPane::setSelLength(int len)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = toDocPos(toCrlfPos(start) + std::max(0, len));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString DesignPane::SelText() const
{
    return m_text.mid(SelStart(), SelLength());
}

void DesignPane::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    if (!c.hasSelection() && text.isEmpty())
        return;
    writeText([&] {
        c.beginEditBlock();
        c.insertText(toPaneText(text));
        c.endEditBlock();
    });
    c.clearSelection();
    setTextCursor(c);
}

void DesignPane::ReplaceText(int pos, int len, const QString &text, int selStart, int selLength)
{
    // The edit goes through a cursor of its own and the pane's cursor is
    // set once at the end, so the view is moved and laid out once.
    QTextCursor c(document());
    const int start = toDocPos(std::max(0, pos));
    c.setPosition(start);
    c.setPosition(toDocPos(toCrlfPos(start) + std::max(0, len)), QTextCursor::KeepAnchor);
    if (c.hasSelection() || !text.isEmpty()) {
        writeText([&] {
            c.beginEditBlock();
            c.insertText(toPaneText(text));
            c.endEditBlock();
        });
    }
    c.clearSelection();
    if (selStart >= 0) {
        const int from = toDocPos(selStart);
        c.setPosition(from);
        c.setPosition(toDocPos(toCrlfPos(from) + std::max(0, selLength)), QTextCursor::KeepAnchor);
    }
    setTextCursor(c);
}

int DesignPane::LineFromChar(int pos) const
{
    const int docPos = pos < 0 ? textCursor().selectionStart() : toDocPos(pos);
    return document()->findBlock(docPos).blockNumber();
}

PaneView DesignPane::View() const
{
    const QTextCursor c = textCursor();
    PaneView v;
    v.anchor = toCrlfPos(c.anchor());
    v.caret = toCrlfPos(c.position());
    v.top = toCrlfPos(firstVisibleBlock().position());
    v.left = horizontalScrollBar()->value();
    return v;
}

void DesignPane::setView(const PaneView &v)
{
    QTextCursor c = textCursor();
    c.setPosition(toDocPos(v.anchor));
    c.setPosition(toDocPos(v.caret), QTextCursor::KeepAnchor);
    setTextCursor(c);
    // Without wrapping, a line of the view is a block of the document.
    if (v.top >= 0)
        verticalScrollBar()->setValue(document()->findBlock(toDocPos(v.top)).blockNumber());
    horizontalScrollBar()->setValue(v.left);
}

void DesignPane::setFontSize(int points)
{
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

QPoint DesignPane::caretTwips() const
{
    const QRect r = cursorRect();
    return QPoint(PixelsToTwips(r.left()), PixelsToTwips(r.top()));
}

int DesignPane::virtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_F1: return 112;
    case Qt::Key_F11: return 122;
    case Qt::Key_F12: return 123;
    default: return 0;
    }
}

int DesignPane::shiftState(Qt::KeyboardModifiers m)
{
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0)
           | (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

void DesignPane::keyPressEvent(QKeyEvent *e)
{
    const int vk = virtualKey(e->key());
    const int shift = shiftState(e->modifiers());
    emit KeyDown(vk, shift);

    if (const std::optional<EditKey> key = editKeyOf(*e)) {
        // The window's commands, so the history and the enabling follow.
        emit EditKeyPressed(*key);
        return;
    }
    if (vk == 13 && (shift & 1)) {
        // Shift+Enter writes a break tag, then an ordinary line break
        // (never the editor's own line separator), in one write: one undo
        // step takes both away.
        setSelText(BreakTag() + QStringLiteral("\r\n"));
        ensureCursorVisible();
        emit KeyPress(13);
        return;
    }
    if (vk == 13) {
        setSelText(QStringLiteral("\r\n"));
        ensureCursorVisible();
        emit KeyPress(13);
        return;
    }

    QPlainTextEdit::keyPressEvent(e);

    const QString t = e->text();
    if (e->key() == Qt::Key_Backspace)
        emit KeyPress(8);
    else if (!t.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
             && t.at(0).isPrint())
        emit KeyPress(t.at(0).unicode());
}

bool DesignPane::event(QEvent *e)
{
    // No shortcut of the window takes the pane's own edit keys.
    if (e->type() == QEvent::ShortcutOverride && editKeyOf(*static_cast<QKeyEvent *>(e))) {
        e->accept();
        return true;
    }
    return QPlainTextEdit::event(e);
}

std::optional<DesignPane::EditKey> DesignPane::editKeyOf(const QKeyEvent &e)
{
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    if ((ctrl && e.key() == Qt::Key_V) || e.matches(QKeySequence::Paste))
        return EditKey::Paste;
    if ((ctrl && e.key() == Qt::Key_Z) || e.matches(QKeySequence::Undo))
        return EditKey::Undo;
    if ((ctrl && e.key() == Qt::Key_Y) || (ctrlShift && e.key() == Qt::Key_Z) || e.matches(QKeySequence::Redo))
        return EditKey::Redo;
    return std::nullopt;
}

void DesignPane::keyReleaseEvent(QKeyEvent *e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    if (e->isAutoRepeat())
        return;
    emit KeyUp(virtualKey(e->key()), shiftState(e->modifiers()));
}

void DesignPane::mousePressEvent(QMouseEvent *e)
{
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    QPlainTextEdit::mousePressEvent(e);
    emit MouseDown(button, e->globalPosition().toPoint());
}

void DesignPane::mouseReleaseEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseReleaseEvent(e);
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    emit MouseUp(button);
    if (button == 1)
        emit Clicked();
}

void DesignPane::contextMenuEvent(QContextMenuEvent *e)
{
    // The main window shows its own pop-up menu on MouseDown.
    e->accept();
}

void DesignPane::focusInEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusInEvent(e);
    m_focusHeld = false;
    emit GotFocus();
}

void DesignPane::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    // Opening a menu (by mouse, Alt+key or Alt alone) or switching windows
    // is not a lost focus: the commands that follow the focus stay as they
    // were for the pane the author was in.
    switch (e->reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::ActiveWindowFocusReason:
        m_focusHeld = true;
        return;
    default:
        m_focusHeld = false;
        emit LostFocus();
    }
}

void DesignPane::onFocusChanged(QWidget *, QWidget *now)
{
    // Another part of this window took the focus from the menu bar (the
    // author left the menus by a click elsewhere): now it is lost.
    if (!m_focusHeld || !now || now == this || now->window() != window() || qobject_cast<QMenuBar *>(now))
        return;
    m_focusHeld = false;
    emit LostFocus();
}

bool DesignPane::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void DesignPane::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        setSelText(source->text());
}

} // namespace kv

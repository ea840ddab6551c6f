/*
 * Implements the small controls and helpers that the value editors and wizards share. Values set
 * by the program go through helpers that block the control's own signals and then call the handler
 * directly, so the handler's runs can be counted on. Keyboard limits are event filters owned by
 * the widget they watch, so they need no clean-up by the dialog. KeyPressFilter picks out the key
 * presses, and its two subclasses decide which of them are dropped.
 */
#include "pickers/controls.h"

#include "core/values/wizardvalues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv {

QString ControlArrayName(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

ValueLabel::ValueLabel(QWidget *parent) : QLabel(parent)
{
    // Without this QLabel would guess the format, and a value that looks like markup would be
    // rendered instead of shown as typed.
    setTextFormat(Qt::PlainText);
}

void ValueLabel::setCaption(const QString &text)
{
    // This also ends loops: a Change handler that sets the same caption again stops here. Change
    // is emitted after setText, so handlers already read the new text.
    if (text == QLabel::text())
        return;
    setText(text);
    emit Change();
}

// Red is in the lowest byte: 0x336699 gives red 0x99, green 0x66 and blue 0x33. Any value with a
// bit set in the top byte is not a plain colour and also falls back to the button face.
QColor ColorOf(ColorValue value, const QPalette &palette)
{
    if (value == NoColorValue || (value & 0xFF000000u))
        return palette.color(QPalette::Button);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The reverse packing: red 255, green 128, blue 0 gives 0x0080FF. Alpha is dropped, so the top
// byte is always zero.
ColorValue ColorValueOf(const QColor &color)
{
    return ColorValue(color.red()) | (ColorValue(color.green()) << 8) | (ColorValue(color.blue()) << 16);
}

ColorSwatch::ColorSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setMinimumSize(12, 12);
}

void ColorSwatch::setColor(ColorValue value)
{
    if (value == m_color)
        return;
    m_color = value;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *e)
{
    {
        // The inner block ends this painter before QFrame opens its own, as a widget can have only
        // one active painter. The fill stays inside contentsRect, clear of the frame.
        QPainter p(this);
        p.fillRect(contentsRect(), ColorOf(m_color, palette()));
    }
    QFrame::paintEvent(e);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *e)
{
    QFrame::mouseReleaseEvent(e);
    // Letting go outside the swatch cancels the click, as with a button.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

// Row -1 is accepted and clears the choice. A row out of range returns before the handler.
void SetListIndex(QComboBox *list, int row, const std::function<void()> &handler)
{
    if (!list || row < -1 || row >= list->count())
        return;
    {
        // Blocked so that a slot connected to the list's signals does not run in addition to the
        // handler.
        const QSignalBlocker block(list);
        list->setCurrentIndex(row);
    }
    if (handler)
        handler();
}

bool SetListText(QComboBox *list, const QString &text, const std::function<void()> &handler)
{
    if (!list)
        return false;
    // With duplicate texts the first matching row is taken.
    const int row = list->findText(text, Qt::MatchExactly);
    if (row < 0)
        return false;
    SetListIndex(list, row, handler);
    return true;
}

bool SetTick(QAbstractButton *button, bool on, const std::function<void()> &handler)
{
    if (!button || button->isChecked() == on)
        return false;
    {
        // Only this button is silenced. Selecting an option clears its neighbour in the group, and
        // that neighbour still emits its own signals.
        const QSignalBlocker block(button);
        button->setChecked(on);
    }
    if (button->isChecked() != on)
        return false; // an option cannot be cleared by itself
    if (handler)
        handler();
    return true;
}

// Unlike SetTick, this does not look at the resulting state, so the handler runs even when an
// option refuses to be cleared.
void SetCheck(QAbstractButton *button, bool on, const std::function<void()> &handler)
{
    if (!button)
        return;
    {
        const QSignalBlocker block(button);
        button->setChecked(on);
    }
    if (handler)
        handler();
}

// The line edit is not owned and has to outlive this widget, or at least its last step.
SpinBuddy::SpinBuddy(QLineEdit *buddy, int max, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_max(max)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        // Clicking an arrow leaves the focus where it was, so the number box does not lose it;
        // auto-repeat keeps stepping while the arrow is held.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        v->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void SpinBuddy::stepBy(int steps)
{
    if (!m_buddy)
        return;
    const QString t = m_buddy->text();
    const double n = IsNumericText(t) ? t.toDouble() : 0.0;
    // Rounds to a whole number, halves to the even one: 1.5 becomes 2, and a step up gives 3. The
    // bound of 1e9 keeps a huge typed number within int before the conversion.
    const double whole = std::clamp(std::rint(n), -1e9, 1e9);
    // The limits apply to the result, so with a minimum of 0 a box holding -2 goes to 0 on a step
    // up, not to -1. The minimum must not exceed the maximum.
    const int next = std::clamp(int(whole) + steps, m_min, m_max);
    // setText emits textChanged but not textEdited, so only listeners to the former notice a step.
    m_buddy->setText(QString::number(next));
}

bool IsHexDigitKey(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

bool IsDecimalKey(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

bool IsDigitKey(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// These tests see one character and not its place, so 1-2 or two points can still be typed; the
// finished text needs its own check.
bool IsSignedDecimalKey(QChar c)
{
    return IsDecimalKey(c) || c == QLatin1Char('-');
}

bool IsNameKey(QChar c)
{
    return IsDigitKey(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsAnchorKey(QChar c)
{
    return IsNameKey(c) || c == QLatin1Char('-') || c == QLatin1Char('_');
}

namespace {
// Filters key presses only; keyPress says whether one is dropped.
class KeyPressFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // True drops the press, because eventFilter returns this result as it is.
    virtual bool keyPress(const QKeyEvent *k) = 0;

    static bool withShortcutModifier(const QKeyEvent *k)
    {
        return bool(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, e);
        return keyPress(static_cast<QKeyEvent *>(e));
    }
};

class KeyFilter : public KeyPressFilter
{
public:
    KeyFilter(std::function<bool(QChar)> allowed, QObject *parent)
        : KeyPressFilter(parent), m_allowed(std::move(allowed)) {}

protected:
    bool keyPress(const QKeyEvent *k) override
    {
        // Shortcuts (paste among them) and control keys pass.
        if (withShortcutModifier(k))
            return false;
        const QString t = k->text();
        if (t.isEmpty())
            return false;
        // One refused printable character drops the whole press. Enter, Tab and Backspace carry
        // control characters, which are not printable and so pass.
        for (const QChar c : t)
            if (c.isPrint() && !m_allowed(c))
                return true;
        return false;
    }

private:
    std::function<bool(QChar)> m_allowed;
};

class TypedKeyDropper : public KeyPressFilter
{
public:
    using KeyPressFilter::KeyPressFilter;

protected:
    bool keyPress(const QKeyEvent *k) override
    {
        if (withShortcutModifier(k))
            return k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut)
                || k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo);
        // Delete becomes Backspace, which as a typed character is dropped.
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace)
            return true;
        const QString t = k->text();
        // Arrow keys have no printable text and pass, so rows can still be chosen from the
        // keyboard.
        return !t.isEmpty() && std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isPrint(); });
    }
};

class FocusSelector : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            if (auto *le = qobject_cast<QLineEdit *>(watched)) {
                le->setSelection(0, int(le->text().size()));
                // A click gives the focus before its press is handled, and
                // the press puts the caret: select again once it is through.
                if (static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason)
                    QTimer::singleShot(0, le, [le] { le->setSelection(0, int(le->text().size())); });
            }
        }
        return QObject::eventFilter(watched, e);
    }
};
} // namespace

// Each call adds a filter, and a character must then be allowed by all of them. To replace a rule,
// call RemoveKeyFilters first.
void InstallKeyFilter(QWidget *edit, std::function<bool(QChar)> allowed)
{
    if (auto *combo = qobject_cast<QComboBox *>(edit); combo && combo->lineEdit())
        edit = combo->lineEdit();
    if (!edit)
        return;
    // Composed text arrives in input method events rather than key presses, so the filter would
    // not see it.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->installEventFilter(new KeyFilter(std::move(allowed), edit));
}

void RemoveKeyFilters(QWidget *edit)
{
    // An editable combo's filter sits on its inner line edit, so the search has to go there as
    // well.
    if (auto *combo = qobject_cast<QComboBox *>(edit); combo && combo->lineEdit())
        edit = combo->lineEdit();
    if (!edit)
        return;
    for (QObject *child : edit->children())
        if (dynamic_cast<KeyFilter *>(child))
            delete child;
}

void DropTypedKeys(QComboBox *combo)
{
    if (!combo)
        return;
    // The combo hands its keys straight to its line edit, so both filter.
    for (QWidget *w : {static_cast<QWidget *>(combo), static_cast<QWidget *>(combo->lineEdit())}) {
        // A combo that is not editable has no line edit, and then only the combo itself is
        // treated.
        if (!w)
            continue;
        w->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Nor pasted or dropped text.
        w->setContextMenuPolicy(Qt::NoContextMenu);
        w->setAcceptDrops(false);
        w->installEventFilter(new TypedKeyDropper(w));
    }
}

void SelectAllOnFocus(QLineEdit *edit)
{
    if (edit)
        edit->installEventFilter(new FocusSelector(edit));
}

// The button is given no action here; the dialog connects it, while Cancel comes already
// connected.
QPushButton *MakeOkButton(QDialog *dialog)
{
    auto *b = new QPushButton(QStringLiteral("O K"), dialog);
    b->setObjectName(QStringLiteral("OKButton"));
    b->setDefault(true);
    b->setAutoDefault(true);
    return b;
}

QPushButton *MakeCancelButton(QDialog *dialog)
{
    auto *b = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog);
    b->setObjectName(QStringLiteral("CancelButton"));
    // An auto-default button becomes the default when focused. With that off, Enter still goes to
    // OK while Cancel has the focus.
    b->setAutoDefault(false);
    // QDialog's Escape runs reject(), which is what Cancel does.
    QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

} // namespace kv

#pragma once
// Controls shared by the value editors and wizards: the value label, the
// colour swatch, the list helper, the number box with its spin buddy, the
// key filters, and the pieces every dialog of the kind needs (OK and
// Cancel, control-array names, a guard against re-entry).
#include "core/values/cssvalues.h"

#include <QFrame>
#include <QLabel>
#include <functional>

class QAbstractButton;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv {

// Name of item i of a control array: "picColor(3)".
QString ControlArrayName(const QString &name, int index);

// A label that holds a value text. Setting a different text, by the author's
// action or the program's, runs its change handling (Change); setting the
// same text runs nothing.
class ValueLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ValueLabel(QWidget *parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString &text);

signals:
    void Change();
};

// COLORREF to QColor and back; NoColorValue is the button face.
QColor ColorOf(ColorValue value, const QPalette &palette);
ColorValue ColorValueOf(const QColor &color);

// A colour swatch holding a COLORREF; NoColorValue shows the button face.
// A click on it runs Click.
class ColorSwatch : public QFrame
{
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget *parent = nullptr);
    ColorValue color() const { return m_color; }
    void setColor(ColorValue value);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    ColorValue m_color = NoColorValue;
};

// Sets a drop-down list's row as the program's own step and runs the list's
// handler exactly once, as the author's choice would (also when the row
// was already chosen). A text that is no row changes nothing and runs nothing.
void SetListIndex(QComboBox *list, int row, const std::function<void()> &handler);
bool SetListText(QComboBox *list, const QString &text, const std::function<void()> &handler);

// Ticks or clears a box, or selects an option (on = true), as the program's
// own step: the control's click handler runs as for the author's click,
// once, and only when the state really changed. True when it changed.
bool SetTick(QAbstractButton *button, bool on, const std::function<void()> &handler = {});
// Ticks or clears a box as the program's own step and runs its handler
// exactly once, also when the box already stood so.
void SetCheck(QAbstractButton *button, bool on, const std::function<void()> &handler);

// The spin buddy of a number box: steps the box's number by 1 between the
// minimum (0 unless set) and max. The box is a plain line edit, so it keeps "", "1.5" or "-2" as typed;
// a text that is no number steps from 0.
class SpinBuddy : public QWidget
{
    Q_OBJECT
public:
    SpinBuddy(QLineEdit *buddy, int max, QWidget *parent = nullptr);
    void stepBy(int steps);
    int maximum() const { return m_max; }
    int minimum() const { return m_min; }
    void setMinimum(int min) { m_min = min; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

private:
    QLineEdit *m_buddy;
    int m_max;
    int m_min = 0;
    QToolButton *m_up;
    QToolButton *m_down;
};

// Keeps typed characters the predicate refuses out of a line edit (or a
// combo box's editor). Only key presses are filtered: Backspace, Enter,
// Escape, Tab and shortcuts pass, and pasted text is not filtered. The
// input method is switched off.
void InstallKeyFilter(QWidget *edit, std::function<bool(QChar)> allowed);
// Takes the key filters InstallKeyFilter set on a widget off again.
void RemoveKeyFilters(QWidget *edit);
bool IsHexDigitKey(QChar c);       // 0-9, A-F, a-f
bool IsDecimalKey(QChar c);        // 0-9 and "."
bool IsDigitKey(QChar c);          // 0-9
bool IsSignedDecimalKey(QChar c);  // 0-9, "." and "-"
bool IsNameKey(QChar c);           // 0-9, A-Z and a-z
bool IsAnchorKey(QChar c);         // 0-9, A-Z, a-z, "-" and "_"

// A combo box whose text the program may set to any string while the
// author can only choose rows: every typed character (Backspace included)
// is dropped and Delete is turned into Backspace, so keys never edit it.
void DropTypedKeys(QComboBox *combo);

// When the line edit gets the focus, its whole text is selected.
void SelectAllOnFocus(QLineEdit *edit);

// "O K" (default, Enter) and "ｷｬﾝｾﾙ" (Escape) of an editor.
QPushButton *MakeOkButton(QDialog *dialog);
QPushButton *MakeCancelButton(QDialog *dialog);

// Runs an action unless it is already running: a second press that arrives
// while the first is still at work (events pumped during a write) does nothing.
class OncePerPress
{
public:
    template <typename F>
    void run(F &&f)
    {
        if (m_busy)
            return;
        m_busy = true;
        struct Reset { bool &b; ~Reset() { b = false; } } reset{m_busy};
        f();
    }
    bool busy() const { return m_busy; }

private:
    bool m_busy = false;
};

} // namespace kv

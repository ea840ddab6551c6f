#pragma once
// The value controls the wizards (and the dialogs built like them) repeat:
// colour, image or position, length, keyword list and font family. Each
// field shows a read value, gives its value back, and keeps a value it
// cannot show: what it read goes back unchanged until the author changes
// one of the field's controls. A bare number stays bare.
#include "core/wizardvalues.h"

#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv {

class ColorSwatch;
class SpinBuddy;
class ValueLabel;

// A drop-down list the author can only choose from: typed characters are
// dropped (Delete, which would act as Backspace, has nothing to delete).
void ChooseOnlyKeys(QComboBox *list);

// The keys a wizard's number box passes (Backspace always): digits and
// "."; digits only (counts); digits, "." and "-" (signed lengths).
enum class NumberKeys { Decimal, Digits, SignedDecimal };
void FilterNumberKeys(QLineEdit *box, NumberKeys keys);

// How a picker button shows its editor: owned by the wizard, or without an
// owner (above the topmost window) where a wizard's own rules say so.
enum class PickerOwner { Wizard, None };

// Colour: label, swatch, "..." (the colour picker for one code) and "C".
// Controls are made as children of `parent`, named as given.
class ColorField : public QObject
{
    Q_OBJECT
public:
    struct Names
    {
        QString label, swatch, pick, clear;
    };
    ColorField(QWidget *parent, const Names &names, int colorCode,
               PickerOwner owner = PickerOwner::Wizard);

    // A read value: the caption and the swatch of CssColorToLong (the
    // button face for an empty value).
    void Show(const QString &value);
    QString Value() const;
    void Clear();

    ValueLabel *label = nullptr;
    ColorSwatch *swatch = nullptr;
    QPushButton *cmdPick = nullptr;
    QPushButton *cmdClear = nullptr;

private:
    QWidget *m_dialog;
    int m_code;
    PickerOwner m_owner;
};

// Image, position or four sides: label, "..." and "C". The button opens the
// URL chooser (ImgUrlTarget), the two-value editor (TwoValueTarget and the
// mode the given function returns; a negative mode opens nothing) or the
// four-side length editor (FourValueTarget).
class TextPickField : public QObject
{
    Q_OBJECT
public:
    enum class Picker { ImageUrl, Position, FourValues };
    struct Names
    {
        QString label, pick, clear;
    };
    TextPickField(QWidget *parent, const Names &names, Picker picker, int code,
                  std::function<int()> positionMode = {}, PickerOwner owner = PickerOwner::Wizard);

    void Show(const QString &value);
    QString Value() const;
    void Clear();

    ValueLabel *label = nullptr;
    QPushButton *cmdPick = nullptr;
    QPushButton *cmdClear = nullptr;

private:
    QWidget *m_dialog;
    Picker m_picker;
    int m_code;
    std::function<int()> m_mode;
    PickerOwner m_owner;
};

// Length: an optional "指定" box, a number box (default "0") with its spin
// button and a unit list. The rule says what the number box gives.
class LengthField : public QObject
{
    Q_OBJECT
public:
    struct Names
    {
        QString number, spin, unit, check; // check "" for no box
    };
    struct Policy
    {
        int min = 0;
        int max = 999;
        QString defaultUnit = QStringLiteral("ピクセル");
        NumberRule rule = NumberRule::NonZero;
        QString fallback = QStringLiteral("0"); // Ticked: a bad number becomes this
        NumberKeys keys = NumberKeys::Decimal;
        // With a "指定" box: only a value with a number part shows ticked;
        // any other ("normal", "inherit") shows unticked and is kept.
        bool tickNumbersOnly = false;
    };
    LengthField(QWidget *parent, const Names &names, const Policy &policy);

    // A read value. A number with a known unit (or none) is shown; any
    // other value ("auto", "inherit", "2rem") is kept as read and the box
    // shows "0" with the default unit. "" shows "0" and the default unit.
    void Show(const QString &value);
    // The kept value while the author changed nothing; else by the rule
    // ("" when the "指定" box is there and the author cleared it).
    QString Value() const;
    bool Keeping() const { return !m_kept.isEmpty(); }
    // Number box, spin button and unit list together.
    void SetEnabled(bool on);

    QLineEdit *txtNumber = nullptr;
    SpinBuddy *spin = nullptr;
    QComboBox *cmbUnit = nullptr;
    QCheckBox *check = nullptr;

signals:
    // The author changed a control (not the program's Show).
    void Edited();

private:
    void edited();
    Policy m_policy;
    QString m_kept;
    bool m_showing = false;
};

// Keyword list: "(指定なし)", "[数値]" when a length field goes with it,
// then the table's rows. "[数値]" enables the length field.
class KeywordField : public QObject
{
    Q_OBJECT
public:
    KeywordField(QWidget *parent, const QString &name, const KeywordTable &table,
                 LengthField *number = nullptr);

    // A read value: a number goes to the length field with "[数値]"; a
    // keyword of the table shows its row; anything else is kept as read
    // and the list shows "(指定なし)".
    void Show(const QString &value);
    QString Value() const;
    // Sets a row as the program's step and runs the list's handler.
    void SetRow(const QString &row);

    QComboBox *combo = nullptr;

signals:
    // The list's handler ran (the author's choice or the program's).
    void Click();

private:
    void click();
    KeywordTable m_table;
    LengthField *m_number;
    QString m_kept;
};

// Font family: an editable combo with "(指定なし)" and the font rows. A read
// value shows exactly as read; "" shows "(指定なし)".
class FontFamilyField : public QObject
{
    Q_OBJECT
public:
    FontFamilyField(QWidget *parent, const QString &name);
    void Show(const QString &value);
    QString Value() const;

    QComboBox *combo = nullptr;
};

} // namespace kv

#pragma once
// The value controls the wizards (and the dialogs built like them) repeat:
// colour, image or position, length, keyword list and font family. Each
// field shows a read value, gives its value back, and keeps a value it
// cannot show: what it read goes back unchanged until the author changes
// one of the field's controls (ComposesAsRead decides, for every field).
// A bare number stays bare.
#include "core/values/wizardvalues.h"

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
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

// A value label with "..." and "C": "..." arms an editor's target and opens
// the editor, which writes into the label (and its swatches) while the field
// lives; "C" runs Clear. The kinds below say which editor and target.
class PickField : public QObject
{
    Q_OBJECT
public:
    struct Names
    {
        QString label, pick, clear;
    };

    virtual void Show(const QString &value);
    QString Value() const;
    virtual void Clear();

    ValueLabel *label = nullptr;
    QPushButton *cmdPick = nullptr;
    QPushButton *cmdClear = nullptr;

protected:
    PickField(QWidget *parent, const Names &names);
    // `arm` sets the target before "..." opens `editor`; false opens nothing.
    void connectEditor(const QString &editor, int code, ColorSwatch *swatch, std::vector<ColorSwatch *> sides,
                       std::function<bool()> arm, PickerOwner owner);
};

// Colour: label, swatch, "..." (the colour picker for one code) and "C".
// Controls are made as children of `parent`, named as given.
class ColorField : public PickField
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
    void Show(const QString &value) override;
    void Clear() override;

    ColorSwatch *swatch = nullptr;
};

// Image, position or four sides: label, "..." and "C". The button opens the
// URL chooser (ImgUrlTarget), the two-value editor (TwoValueTarget and the
// mode the given function returns; a negative mode opens nothing) or the
// four-side length editor (FourValueTarget).
class TextPickField : public PickField
{
    Q_OBJECT
public:
    enum class Picker { ImageUrl, Position, FourValues };
    TextPickField(QWidget *parent, const Names &names, Picker picker, int code,
                  std::function<int()> positionMode = {}, PickerOwner owner = PickerOwner::Wizard);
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
    };
    LengthField(QWidget *parent, const Names &names, const Policy &policy);

    // A read value. A number with a unit (or none) is shown; a unit the
    // list lacks ("2rem") gets a row of its own, as written, for this
    // value. Any other value ("auto", "inherit") is kept as read and the box
    // shows "0" with the default unit. "" shows "0" and the default unit.
    // The "指定" box is ticked only for a value with a number part.
    void Show(const QString &value);
    // The kept value while the author changed nothing, ticked or not;
    // else by the rule, or "" when the "指定" box is there and unticked.
    QString Value() const;
    bool Keeping() const { return !m_kept.isEmpty(); }
    // A ticked box that holds no number shows the policy's fallback (a
    // value kept as read stays untouched).
    void SettleNumber();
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
    void showUnit(const QString &label);
    Policy m_policy;
    QString m_kept;
    bool m_showing = false;
    bool m_extraUnit = false; // the unit list's last row is the read value's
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

// A caption in column 0 and the controls (null ones skipped) side by side
// in column 1, spanning `span` columns: the first control takes the spare
// room, or a stretch ends the row.
// The narrow "..." and "C" buttons beside a value, alike in every window.
QPushButton *PickButton(QWidget *parent, const QString &caption, const QString &name);

void AddFieldRow(QGridLayout *grid, int row, const QString &caption, std::initializer_list<QWidget *> controls,
                 bool firstStretches = false, int span = 1);
// A caption in column 0, the field's label from column 1 over `labelSpan`
// columns, the swatch in column 2, "..." in 3 and "C" in 4.
void AddPickColumns(QGridLayout *grid, int row, const QString &caption, PickField *f, QWidget *swatch = nullptr,
                    int labelSpan = 1);
// A length field's row: the lead control (a keyword list), "指定" box,
// number box, spin button and unit list.
void AddLengthRow(QGridLayout *grid, int row, const QString &caption, LengthField *f, int span = 1,
                  QWidget *lead = nullptr);

} // namespace kv

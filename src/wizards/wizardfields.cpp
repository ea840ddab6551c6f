/*
 * Provides the input fields wizard pages are built from, each wrapping a few controls that take a
 * CSS value through Show and give it back through Value. Pick fields store their code in a target
 * variable shared by fields of that kind, then open the editor, with a LabelSlot tying the label
 * to that editor and code. Length and keyword fields hold a value their controls cannot reproduce
 * and return it unchanged until the author edits. The Add functions place the controls in a page's
 * grid.
 */
#include "wizards/wizardfields.h"

#include "core/values/cssvalues.h"
#include "core/common/mdlcss.h"
#include "core/values/unittable.h"
#include "pickers/controls.h"
#include "pickers/targets.h"
#include "platform/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kv {

QPushButton *PickButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Leaves Enter to the dialog's default button.
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

namespace {

QPushButton *makeButton(QWidget *parent, const QString &caption, const QString &name)
{
    return PickButton(parent, caption, name);
}

ValueLabel *makeLabel(QWidget *parent, const QString &name)
{
    auto *l = new ValueLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

// Called at click time, so the window is the one the control sits in by then, whatever its parent
// was at construction.
QWidget *ownerOf(QWidget *control, PickerOwner owner)
{
    return owner == PickerOwner::Wizard ? control->window() : nullptr;
}

// A unit a row can carry as written: letters only ("rem", "vw", "ch").
bool IsUnitName(const QString &unit)
{
    // all_of is true for an empty string, hence the separate test. A unit such as "%" fails.
    return !unit.isEmpty() && std::all_of(unit.cbegin(), unit.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

} // namespace

// The filter refuses every character, so typing cannot change the row.
void ChooseOnlyKeys(QComboBox *list)
{
    InstallKeyFilter(list, [](QChar) { return false; });
}

// Only keys are filtered. The text can still end up empty or a lone sign, which is why LengthField
// tests it with IsNumericText.
void FilterNumberKeys(QLineEdit *box, NumberKeys keys)
{
    switch (keys) {
    case NumberKeys::Decimal:
        InstallKeyFilter(box, IsDecimalKey);
        break;
    case NumberKeys::Digits:
        InstallKeyFilter(box, IsDigitKey);
        break;
    case NumberKeys::SignedDecimal:
        InstallKeyFilter(box, IsSignedDecimalKey);
        break;
    }
}

// The controls belong to the parent widget, not to this object, which is itself a child of that
// parent. Clear is called virtually at click time, so a derived field also resets its swatches.
PickField::PickField(QWidget *parent, const Names &names) : QObject(parent)
{
    label = makeLabel(parent, names.label);
    cmdPick = makeButton(parent, QStringLiteral("..."), names.pick);
    cmdClear = makeButton(parent, QStringLiteral("C"), names.clear);
    connect(cmdClear, &QPushButton::clicked, this, [this] { Clear(); });
}

// arm stores the field's code and says whether the editor may open; on false the click does
// nothing more.
void PickField::connectEditor(const QString &editor, int code, ColorSwatch *swatch,
                              std::vector<ColorSwatch *> sides, std::function<bool()> arm, PickerOwner owner)
{
    new LabelSlot(editor, code, label, swatch, this, std::move(sides));
    connect(cmdPick, &QPushButton::clicked, this, [this, editor, arm = std::move(arm), owner] {
        // The target must be set before the window opens, as the variable may still hold the code
        // of the field used last.
        if (arm())
            openWindow(editor, ownerOf(cmdPick, owner));
    });
}

void PickField::Show(const QString &value)
{
    label->setCaption(value);
}

QString PickField::Value() const
{
    return label->Caption();
}

void PickField::Clear()
{
    label->setCaption(QString());
}

ColorField::ColorField(QWidget *parent, const Names &names, int colorCode, PickerOwner owner)
    : PickField(parent, {names.label, names.pick, names.clear})
{
    swatch = new ColorSwatch(parent);
    swatch->setObjectName(names.swatch);
    swatch->setFixedSize(22, 18);
    connectEditor(QStringLiteral("dlg216Color"), colorCode, swatch, {}, [colorCode] {
        mdlCSS::ColorTarget = colorCode;
        return true;
    }, owner);
}

void ColorField::Show(const QString &value)
{
    PickField::Show(value);
    // An empty value is no colour and is not handed to the conversion.
    swatch->setColor(value.isEmpty() ? NoColorValue : CssColorToLong(value));
}

void ColorField::Clear()
{
    PickField::Clear();
    swatch->setColor(NoColorValue);
}

TextPickField::TextPickField(QWidget *parent, const Names &names, Picker picker, int code,
                             std::function<int()> positionMode, PickerOwner owner)
    : PickField(parent, names)
{
    // The picker chooses the editor here and the target variable in the lambda below, so a new
    // kind needs a branch in both places.
    const QString editor = picker == Picker::ImageUrl  ? QStringLiteral("dlgImgUrl")
                           : picker == Picker::Position ? QStringLiteral("dlg2Values")
                                                        : QStringLiteral("dlg4Values");
    connectEditor(editor, code, nullptr, {}, [picker, code, mode = std::move(positionMode)] {
        if (picker == Picker::ImageUrl) {
            mdlCSS::ImgUrlTarget = code;
        } else if (picker == Picker::FourValues) {
            mdlCSS::FourValueTarget = code;
        } else {
            // Asked at each click, so the answer can follow other controls. Without a callback the
            // mode is 2. A negative answer returns before either variable is touched.
            const int m = mode ? mode() : 2;
            // A repeat the position does not apply to opens nothing.
            if (m < 0)
                return false;
            mdlCSS::TwoValueTarget = code;
            mdlCSS::TwoValueMode = m;
        }
        return true;
    }, owner);
}

LengthField::LengthField(QWidget *parent, const Names &names, const Policy &policy)
    : QObject(parent), m_policy(policy)
{
    // The box first: Tab goes from it to its number and unit, as the row
    // reads, before the next row.
    if (!names.check.isEmpty())
        check = new QCheckBox(QStringLiteral("指定"), parent);
    txtNumber = new QLineEdit(QStringLiteral("0"), parent);
    txtNumber->setObjectName(names.number);
    txtNumber->setMaximumWidth(60);
    FilterNumberKeys(txtNumber, policy.keys);
    SelectAllOnFocus(txtNumber);
    spin = new SpinBuddy(txtNumber, policy.max, parent);
    spin->setMinimum(policy.min);
    spin->setObjectName(names.spin);
    cmbUnit = new QComboBox(parent);
    cmbUnit->setObjectName(names.unit);
    cmbUnit->addItems(UnitListRows());
    cmbUnit->setCurrentText(policy.defaultUnit);
    ChooseOnlyKeys(cmbUnit);
    if (check) {
        check->setObjectName(names.check);
        connect(check, &QCheckBox::toggled, this, [this](bool on) {
            SetEnabled(on);
            edited();
        });
        // The box starts unticked, so the number and unit start disabled to match.
        SetEnabled(false);
    }
    // Connected after the controls got their first contents, so filling them does not count as an
    // edit.
    connect(txtNumber, &QLineEdit::textChanged, this, [this] { edited(); });
    connect(cmbUnit, &QComboBox::currentIndexChanged, this, [this] { edited(); });
}

// Show changes the same controls, and m_showing keeps those changes from counting as edits. A real
// edit drops the kept value, so Value composes from the controls again.
void LengthField::edited()
{
    if (m_showing)
        return;
    m_kept.clear();
    emit Edited();
}

// A unit missing from the list gets a row at the end. Show removes the last row by that position,
// so nothing else may be appended after it.
void LengthField::showUnit(const QString &label)
{
    if (cmbUnit->findText(label) < 0) {
        cmbUnit->addItem(label);
        m_extraUnit = true;
    }
    cmbUnit->setCurrentText(label);
}

// Tries the listed units first, then a plain number with a letters-only unit: if rem is not
// listed, "5rem" shows 5 and gains a rem row. Anything else is kept whole in m_kept, while the
// controls show its number, or 0 in the default unit.
void LengthField::Show(const QString &value)
{
    m_showing = true;
    // The extra row of the previous value goes first, so at most one exists. m_showing is already
    // set, because removing the current row changes the index.
    if (m_extraUnit) {
        cmbUnit->removeItem(cmbUnit->count() - 1);
        m_extraUnit = false;
    }
    m_kept.clear();
    const LengthParts parts = SplitLength(value);
    const QString unlisted = UnlistedUnit(value);
    if (value.isEmpty()) {
        txtNumber->setText(QStringLiteral("0"));
        cmbUnit->setCurrentText(m_policy.defaultUnit);
    } else if (parts.shown) {
        txtNumber->setText(parts.number);
        showUnit(parts.unitLabel);
    } else if (IsNumericText(parts.number) && IsUnitName(unlisted)) {
        txtNumber->setText(parts.number);
        showUnit(unlisted);
    } else {
        m_kept = value;
        txtNumber->setText(IsNumericText(parts.number) ? parts.number : QStringLiteral("0"));
        cmbUnit->setCurrentText(IsNumericText(parts.number) ? parts.unitLabel : m_policy.defaultUnit);
    }
    if (check) {
        // A value without a number part unticks the box; Value then returns what was kept.
        // SetEnabled is called as well because toggled is silent when the state does not change.
        check->setChecked(!GetNumPart(value).isEmpty());
        SetEnabled(check->isChecked());
    }
    // A value the controls would not give back ("0" where only other
    // numbers are written) is kept as read.
    if (!value.isEmpty() && m_kept.isEmpty() && !ComposesAsRead(value, Value()))
        m_kept = value;
    m_showing = false;
}

QString LengthField::Value() const
{
    // Unticking by hand clears m_kept through edited, so the field then gives an empty value.
    // After Show, an unticked box can still return a kept value.
    if (check && !check->isChecked())
        return m_kept;
    if (!m_kept.isEmpty())
        return m_kept;
    return LengthValue(txtNumber->text(), cmbUnit->currentText(), m_policy.rule, m_policy.fallback);
}

// Puts the fallback in place of text that is no number. A kept value is skipped, because setting
// the text would count as an edit and lose it.
void LengthField::SettleNumber()
{
    if ((check && !check->isChecked()) || Keeping())
        return;
    if (!IsNumericText(txtNumber->text()))
        txtNumber->setText(m_policy.fallback);
}

// The check box is left out, since it must stay usable to switch the others back on.
void LengthField::SetEnabled(bool on)
{
    txtNumber->setEnabled(on);
    spin->setEnabled(on);
    cmbUnit->setEnabled(on);
}

KeywordField::KeywordField(QWidget *parent, const QString &name, const KeywordTable &table,
                           LengthField *number)
    : QObject(parent), m_table(table), m_number(number)
{
    combo = new QComboBox(parent);
    combo->setObjectName(name);
    // The row for a number is offered only when there is a number field to go with it.
    combo->addItems(KeywordListRows(m_table, m_number != nullptr));
    ChooseOnlyKeys(combo);
    connect(combo, &QComboBox::activated, this, [this] {
        m_kept.clear();
        click();
    });
    // Editing the number replaces the value as read, so the keyword's kept copy goes too.
    if (m_number)
        connect(m_number, &LengthField::Edited, this, [this] { m_kept.clear(); });
}

void KeywordField::click()
{
    // The number controls are on only while the number row is chosen and the list itself is
    // enabled.
    if (m_number)
        m_number->SetEnabled(combo->isEnabled() && combo->currentText() == kNumberRow);
    emit Click();
}

void KeywordField::SetRow(const QString &row)
{
    // activated is not raised by changes from code, so click is passed along as the callback.
    SetListText(combo, row, [this] { click(); });
}

void KeywordField::Show(const QString &value)
{
    m_kept.clear();
    // "12px" goes to the number field and selects the number row, and any keeping is left to that
    // field. A keyword such as "bold" selects its own row and resets the number field.
    if (m_number && !GetNumPart(value).isEmpty()) {
        m_number->Show(value);
        SetRow(kNumberRow);
        return;
    }
    const QString row = KeywordLabel(m_table, value);
    if (m_number)
        m_number->Show(QString());
    SetRow(row);
    // Compared once the row is set, since Value reads it. m_kept is still empty here, so Value
    // cannot just return the old copy.
    if (!value.isEmpty() && !ComposesAsRead(value, Value()))
        m_kept = value;
}

QString KeywordField::Value() const
{
    if (!m_kept.isEmpty())
        return m_kept;
    if (m_number && combo->currentText() == kNumberRow)
        return m_number->Value();
    return KeywordOf(m_table, combo->currentText());
}

FontFamilyField::FontFamilyField(QWidget *parent, const QString &name) : QObject(parent)
{
    combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItem(kNotSpecifiedRow);
    combo->addItems(FontFamilyRows(false));
    combo->setCurrentText(kNotSpecifiedRow);
}

void FontFamilyField::Show(const QString &value)
{
    // In an editable box this sets the text, so a family missing from the list still shows as
    // read.
    combo->setCurrentText(value.isEmpty() ? kNotSpecifiedRow : value);
}

QString FontFamilyField::Value() const
{
    return WizardFontFamily(combo->currentText());
}

// Null controls are skipped, so a field without its optional box can pass it as it is. With
// firstStretches the first control present takes the spare width; otherwise a stretch at the end
// keeps them all to the left.
void AddFieldRow(QGridLayout *grid, int row, const QString &caption, std::initializer_list<QWidget *> controls,
                 bool firstStretches, int span)
{
    grid->addWidget(new QLabel(caption), row, 0);
    auto *h = new QHBoxLayout;
    bool first = true;
    for (QWidget *w : controls) {
        if (!w)
            continue;
        h->addWidget(w, first && firstStretches ? 1 : 0);
        first = false;
    }
    if (!firstStretches)
        h->addStretch(1);
    grid->addLayout(h, row, 1, 1, span);
}

// The columns are caption, label, swatch, "..." and "C". A labelSpan of 2 also covers the swatch
// column, so it suits rows without a swatch.
void AddPickColumns(QGridLayout *grid, int row, const QString &caption, PickField *f, QWidget *swatch,
                    int labelSpan)
{
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(f->label, row, 1, 1, labelSpan);
    if (swatch)
        grid->addWidget(swatch, row, 2);
    grid->addWidget(f->cmdPick, row, 3);
    grid->addWidget(f->cmdClear, row, 4);
}

// lead and the check box may both be null; AddFieldRow leaves them out.
void AddLengthRow(QGridLayout *grid, int row, const QString &caption, LengthField *f, int span, QWidget *lead)
{
    AddFieldRow(grid, row, caption, {lead, f->check, f->txtNumber, f->spin, f->cmbUnit}, false, span);
}

} // namespace kv

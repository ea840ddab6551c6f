#include "wizards/wizardfields.h"

#include "core/cssvalues.h"
#include "core/mdlcss.h"
#include "core/unittable.h"
#include "pickers/controls.h"
#include "pickers/targets.h"
#include "platform/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

namespace {

QPushButton *makeButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

ValueLabel *makeLabel(QWidget *parent, const QString &name)
{
    auto *l = new ValueLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

QWidget *ownerOf(QWidget *control, PickerOwner owner)
{
    return owner == PickerOwner::Wizard ? control->window() : nullptr;
}

} // namespace

void ChooseOnlyKeys(QComboBox *list)
{
    InstallKeyFilter(list, [](QChar) { return false; });
}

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

ColorField::ColorField(QWidget *parent, const Names &names, int colorCode, PickerOwner owner)
    : QObject(parent), m_dialog(parent), m_code(colorCode), m_owner(owner)
{
    label = makeLabel(parent, names.label);
    swatch = new ColorSwatch(parent);
    swatch->setObjectName(names.swatch);
    swatch->setFixedSize(22, 18);
    cmdPick = makeButton(parent, QStringLiteral("..."), names.pick);
    cmdClear = makeButton(parent, QStringLiteral("C"), names.clear);
    // The picker reads and writes this label and swatch while the field lives.
    new LabelSlot(QStringLiteral("dlg216Color"), m_code, label, swatch, this);
    connect(cmdPick, &QPushButton::clicked, this, [this] {
        mdlCSS::ColorTarget = m_code;
        openWindow(QStringLiteral("dlg216Color"), ownerOf(cmdPick, m_owner));
    });
    connect(cmdClear, &QPushButton::clicked, this, [this] { Clear(); });
}

void ColorField::Show(const QString &value)
{
    label->setCaption(value);
    swatch->setColor(value.isEmpty() ? NoColorValue : CssColorToLong(value));
}

QString ColorField::Value() const
{
    return label->Caption();
}

void ColorField::Clear()
{
    label->setCaption(QString());
    swatch->setColor(NoColorValue);
}

TextPickField::TextPickField(QWidget *parent, const Names &names, Picker picker, int code,
                             std::function<int()> positionMode, PickerOwner owner)
    : QObject(parent), m_dialog(parent), m_picker(picker), m_code(code), m_mode(std::move(positionMode)),
      m_owner(owner)
{
    label = makeLabel(parent, names.label);
    cmdPick = makeButton(parent, QStringLiteral("..."), names.pick);
    cmdClear = makeButton(parent, QStringLiteral("C"), names.clear);
    const QString editor = picker == Picker::ImageUrl  ? QStringLiteral("dlgImgUrl")
                           : picker == Picker::Position ? QStringLiteral("dlg2Values")
                                                        : QStringLiteral("dlg4Values");
    new LabelSlot(editor, m_code, label, nullptr, this);
    connect(cmdPick, &QPushButton::clicked, this, [this, editor] {
        if (m_picker == Picker::ImageUrl) {
            mdlCSS::ImgUrlTarget = m_code;
        } else if (m_picker == Picker::FourValues) {
            mdlCSS::FourValueTarget = m_code;
        } else {
            const int mode = m_mode ? m_mode() : 2;
            // A repeat the position does not apply to opens nothing.
            if (mode < 0)
                return;
            mdlCSS::TwoValueTarget = m_code;
            mdlCSS::TwoValueMode = mode;
        }
        openWindow(editor, ownerOf(cmdPick, m_owner));
    });
    connect(cmdClear, &QPushButton::clicked, this, [this] { Clear(); });
}

void TextPickField::Show(const QString &value)
{
    label->setCaption(value);
}

QString TextPickField::Value() const
{
    return label->Caption();
}

void TextPickField::Clear()
{
    label->setCaption(QString());
}

LengthField::LengthField(QWidget *parent, const Names &names, const Policy &policy)
    : QObject(parent), m_policy(policy)
{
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
    if (!names.check.isEmpty()) {
        check = new QCheckBox(QStringLiteral("指定"), parent);
        check->setObjectName(names.check);
        connect(check, &QCheckBox::toggled, this, [this](bool on) {
            SetEnabled(on);
            edited();
        });
        SetEnabled(false);
    }
    connect(txtNumber, &QLineEdit::textChanged, this, [this] { edited(); });
    connect(cmbUnit, &QComboBox::currentIndexChanged, this, [this] { edited(); });
}

void LengthField::edited()
{
    if (m_showing)
        return;
    m_kept.clear();
    emit Edited();
}

void LengthField::Show(const QString &value)
{
    m_showing = true;
    const LengthParts parts = SplitLength(value);
    m_kept.clear();
    if (value.isEmpty()) {
        txtNumber->setText(QStringLiteral("0"));
        cmbUnit->setCurrentText(m_policy.defaultUnit);
    } else if (parts.shown) {
        txtNumber->setText(parts.number);
        cmbUnit->setCurrentText(parts.unitLabel);
    } else {
        m_kept = value;
        txtNumber->setText(IsNumericText(parts.number) ? parts.number : QStringLiteral("0"));
        cmbUnit->setCurrentText(IsNumericText(parts.number) ? parts.unitLabel : m_policy.defaultUnit);
    }
    if (check) {
        check->setChecked(!value.isEmpty() && (!m_policy.tickNumbersOnly || !GetNumPart(value).isEmpty()));
        SetEnabled(check->isChecked());
    }
    m_showing = false;
}

QString LengthField::Value() const
{
    if (check && !check->isChecked())
        return m_kept;
    if (!m_kept.isEmpty())
        return m_kept;
    return LengthValue(txtNumber->text(), cmbUnit->currentText(), m_policy.rule, m_policy.fallback);
}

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
    combo->addItems(KeywordListRows(m_table, m_number != nullptr));
    ChooseOnlyKeys(combo);
    connect(combo, &QComboBox::activated, this, [this] {
        m_kept.clear();
        click();
    });
    if (m_number)
        connect(m_number, &LengthField::Edited, this, [this] { m_kept.clear(); });
}

void KeywordField::click()
{
    if (m_number)
        m_number->SetEnabled(combo->isEnabled() && combo->currentText() == kNumberRow);
    emit Click();
}

void KeywordField::SetRow(const QString &row)
{
    SetListText(combo, row, [this] { click(); });
}

void KeywordField::Show(const QString &value)
{
    m_kept.clear();
    if (m_number && !GetNumPart(value).isEmpty()) {
        m_number->Show(value);
        SetRow(kNumberRow);
        return;
    }
    bool found = false;
    const QString row = KeywordLabel(m_table, value, &found);
    if (m_number)
        m_number->Show(QString());
    SetRow(row);
    if (!found && !value.isEmpty())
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
    combo->setCurrentText(value.isEmpty() ? kNotSpecifiedRow : value);
}

QString FontFamilyField::Value() const
{
    return WizardFontFamily(combo->currentText());
}

} // namespace kv

/*
 * Edits one property value either as a number with a unit or as a keyword, then hands the composed
 * text to the target. Form_Load picks the target from mdlCSS::ValueTarget, reads the value, fills
 * the controls and shows one of two panels. The base then calls loaded(), which records what the
 * untouched controls compose, and OK composes again so that the two results can be compared. The
 * mdlCSS variables for target, property code and unit mode must therefore be set before the dialog
 * opens.
 */
#include "pickers/dlgvalue.h"

#include "core/values/captions.h"
#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/common/msgbox.h"
#include "core/values/unittable.h"
#include "core/values/valuekeywords.h"
#include "core/values/wizardvalues.h"
#include "core/common/busycursor.h"
#include "platform/services.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlgValue");

// These labels double as lookup keys: setUnit searches for them by exact text, so a label spelled
// differently from what GetUnitName returns would get a second row instead of selecting this one.
const char16_t *const kUnits[] = {u"ピクセル", u"ポイント", u"%", u"em", u"ex", u"mm", u"cm", u"インチ", u"pc"};
} // namespace

// Codes 0 and 100 start from a blank number without reading a value. Codes 1 to 3 read a
// declaration: 1 allows number or keyword, 2 only a keyword, 3 only a number.
const TargetTable &dlgValue::Codes()
{
    using K = TargetKind;
    static const TargetTable t{{0, K::L}, {1, K::P}, {2, K::P}, {3, K::P}, {100, K::T}};
    return t;
}

dlgValue::dlgValue(QWidget *parent) : EditorDialog(parent, kName, QStringLiteral("値の設定"))
{
    Label1 = new QLabel(QStringLiteral("プロパティ:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblPropertyName = new QLabel(this);
    lblPropertyName->setObjectName(QStringLiteral("lblPropertyName"));
    lblPropertyName->setMinimumWidth(160);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *modes = new QButtonGroup(this);
    const char16_t *captions[2] = {u"数値", u"キーワード"};
    auto *modeRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Option1[size_t(i)] = new QRadioButton(QString::fromUtf16(captions[i]), Frame1);
        Option1[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("Option1"), i));
        modes->addButton(Option1[size_t(i)], i);
        modeRow->addWidget(Option1[size_t(i)]);
    }
    modeRow->addStretch(1);
    Option1[0]->setChecked(true);

    // The two panels share one place; exactly one is shown.
    picValue = new QWidget(Frame1);
    picValue->setObjectName(QStringLiteral("picValue"));
    txtValue = new QLineEdit(QStringLiteral("0"), picValue);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    txtValue->setAlignment(Qt::AlignRight);
    txtValue->setFixedWidth(70);
    txtValue->setCursorPosition(0);
    UpDown1 = new SpinBuddy(txtValue, 9999, picValue);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    cmbTani = new QComboBox(picValue);
    cmbTani->setObjectName(QStringLiteral("cmbTani"));
    for (const char16_t *u : kUnits)
        cmbTani->addItem(QString::fromUtf16(u));
    cmbTani->setCurrentIndex(-1);
    cmbTani->setMinimumWidth(90);
    auto *valueRow = new QHBoxLayout(picValue);
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->setSpacing(2);
    valueRow->addWidget(txtValue);
    valueRow->addWidget(UpDown1);
    valueRow->addSpacing(6);
    valueRow->addWidget(cmbTani);
    valueRow->addStretch(1);

    picKW = new QWidget(Frame1);
    picKW->setObjectName(QStringLiteral("picKW"));
    cmbKW = new QComboBox(picKW);
    cmbKW->setObjectName(QStringLiteral("cmbKW"));
    // Editable only so a read keyword outside the list can be shown.
    cmbKW->setEditable(true);
    cmbKW->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box completes typed text by default; that is switched off here.
    cmbKW->setCompleter(nullptr);
    cmbKW->setMinimumWidth(220);
    DropTypedKeys(cmbKW);
    auto *kwRow = new QHBoxLayout(picKW);
    kwRow->setContentsMargins(0, 0, 0, 0);
    kwRow->addWidget(cmbKW);
    kwRow->addStretch(1);
    picKW->hide();

    // Both panels go into the same grid cell, so switching between them does not move the rest of
    // the frame.
    auto *panels = new QGridLayout;
    panels->addWidget(picValue, 0, 0);
    panels->addWidget(picKW, 0, 0);
    auto *frameBox = new QVBoxLayout(Frame1);
    frameBox->addLayout(modeRow);
    frameBox->addLayout(panels);

    makeOkCancel();

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Label1);
    nameRow->addWidget(lblPropertyName, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addWidget(Frame1);
    ContentBesideButtons(this, left, okCancelColumn(), 6);

    InstallKeyFilter(txtValue, IsDecimalKey);
    SelectAllOnFocus(txtValue);
    // clicked is not emitted by setChecked, so choosing a mode from code has to go through
    // chooseMode.
    for (int i = 0; i < 2; ++i)
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
}

// Only an accepted dialog lets the base class finish the target. After Cancel the focus goes back
// to the main window, except for code 100, where it is left alone.
void dlgValue::closed(int result)
{
    if (result == QDialog::Accepted)
        EditorDialog::closed(result);
    else if (mdlCSS::ValueTarget != 100)
        FocusMainWindow();
}

void dlgValue::Form_Load()
{
    // The members are static, so a flag from the previous opening would still be set; codes 0, 3
    // and 100 never reach SetCmbList, which also resets it.
    members().NoPercent = false;
    Trapped("dlgValue.Load", [&] {
        const int code = mdlCSS::ValueTarget;
        setTarget(Codes(), code, members().sel);
        // Nothing is read for these codes. m_read stays empty, so loaded() reports nothing to the
        // target and OK sends no list of changes.
        if (code == 0 || code == 100) {
            QString property;
            if (code == 100) {
                if (TagValueBox *box = tagValueBox())
                    property = box->property();
            } else {
                property = services().PropertyListText();
            }
            lblPropertyName->setText(GetPropertyCaption(property));
            setUnit(QStringLiteral("ピクセル"));
            chooseMode(0);
            Option1[1]->setEnabled(false);
            picValue->show();
            picKW->hide();
            return;
        }
        if (code < 1 || code > 3)
            return;
        // The list comes first because it also selects the default keyword and perhaps a unit; the
        // value read below then replaces them where it applies. For a number, the default keyword
        // stays ready in the hidden panel.
        if (code != 3)
            SetCmbList();
        lblPropertyName->setText(GetPropertyCaption(PropertyNodeText));
        TargetValue read;
        m_target->read(read);
        // The text is kept exactly as read for comparison at OK, while the controls are filled
        // from the extracted value.
        m_read = read.text;
        const QString value = ValueWithinComments(read.text);
        const QString lower = value.toLower();
        // Code 3 counts as a number even without a number part, code 2 never does, and code 1
        // depends on the text: one with a number part opens the number panel, any other the
        // keyword panel.
        const bool number = code == 3 || (code == 1 && !GetNumPart(lower).isEmpty());
        if (number) {
            txtValue->setText(GetNumPart(lower));
            txtValue->setCursorPosition(0);
            chooseMode(0);
            // In unit mode 2 the unit list is locked and keeps what SetCmbList left there. With no
            // row chosen, composed() gives the bare number.
            if (code == 1 && mdlCSS::ValueUnitMode == 2)
                cmbTani->setEnabled(false);
            else
                readNumber(value);
            if (code == 3)
                Option1[1]->setEnabled(false);
            return;
        }
        // A keyword outside the table is shown and written back as read.
        bool found = false;
        const QString label = GetKWLabel(mdlCSS::ValuePropCode, lower, &found);
        setKeyword(found ? label : value);
        chooseMode(1);
        if (code == 2) {
            Option1[0]->setEnabled(false);
            return;
        }
        // A keyword is showing, so this only prepares the hidden number panel for an author who
        // switches to it.
        switch (mdlCSS::ValueUnitMode) {
        case 0:
            setUnit(QStringLiteral("ピクセル"));
            break;
        case 1:
            setUnit(QStringLiteral("ポイント"));
            break;
        case 2:
            cmbTani->setEnabled(false);
            break;
        default:
            break;
        }
    });
}

// A unit already in kUnits selects its row. For "2rem" the nine listed units occupy rows 0 to 8,
// so "rem" is added as row 9 and selected.
void dlgValue::readNumber(const QString &value)
{
    // A unit no row offers ("rem", "vw") gets a row of its own, so it is
    // written back as read.
    const QString unlisted = UnlistedUnit(value);
    setUnit(unlisted.isEmpty() ? GetUnitName(value.toLower()) : unlisted);
}

// Without a table for the property code the list stays empty and "%" stays allowed. NoPercent is
// only recorded here; OKButton_Click enforces it.
void dlgValue::SetCmbList()
{
    members().NoPercent = false;
    Trapped("dlgValue.SetCmbList", [&] {
        const ValueKeywordTable *table = ValueKeywords(mdlCSS::ValuePropCode);
        if (!table)
            return;
        cmbKW->addItems(ValueKeywordLabels(mdlCSS::ValuePropCode));
        if (!table->defaultLabel.isEmpty())
            setKeyword(table->defaultLabel);
        members().NoPercent = table->noPercent;
        if (table->pixels)
            setUnit(QStringLiteral("ピクセル"));
    });
}

void dlgValue::setUnit(const QString &label)
{
    // A bare number has no unit: nothing is chosen and nothing appended.
    int row = label.isEmpty() ? -1 : cmbTani->findText(label, Qt::MatchExactly);
    if (row < 0 && !label.isEmpty()) {
        cmbTani->addItem(label);
        row = cmbTani->count() - 1;
    }
    cmbTani->setCurrentIndex(row);
}

void dlgValue::setKeyword(const QString &label)
{
    // The index must be set before the text: on an editable box, setting it to -1 clears the edit
    // field, which would wipe a keyword already placed there.
    const int row = cmbKW->findText(label, Qt::MatchExactly);
    cmbKW->setCurrentIndex(row);
    if (row < 0)
        cmbKW->setEditText(label);
}

void dlgValue::chooseMode(int index)
{
    Option1[size_t(index)]->setChecked(true);
    Option1_Click(index);
}

// Hiding a panel leaves its contents alone, so the author can switch back and forth without losing
// either entry.
void dlgValue::Option1_Click(int index)
{
    picValue->setVisible(index == 0);
    picKW->setVisible(index == 1);
}

// Keyword mode turns the label back into its keyword through GetKeyword. In number mode "12" with
// no unit row gives "12", and with a row chosen its unit text is appended.
QString dlgValue::composed() const
{
    if (!Option1[0]->isChecked())
        return GetKeyword(mdlCSS::ValuePropCode, cmbKW->currentText());
    const QString number = txtValue->text();
    if (!IsNumericText(number))
        return QString();
    return number + (cmbTani->currentIndex() < 0 ? QString() : UnitText(cmbTani->currentText()));
}

// The target hears of the loaded text only when a value was really read.
void dlgValue::loaded()
{
    m_loaded = composed();
    if (m_target && !m_read.isEmpty())
        m_target->setLoaded({m_loaded});
}

void dlgValue::OKButton_Click()
{
    m_press.run([&] {
        Trapped("dlgValue.OK", [&] {
            if (Option1[0]->isChecked()) {
                // Text that is no number leaves the dialog open with nothing written. The return
                // leaves only the inner lambda, which skips accept().
                if (!IsNumericText(txtValue->text()))
                    return;
                if (cmbTani->currentText() == QLatin1String("%") && members().NoPercent) {
                    MsgBox(QStringLiteral("このプロパティに対しては「%」は使用できません."), vbInformation,
                           QStringLiteral("値の設定"));
                    return;
                }
            }
            const QString value = composed();
            {
                // Events pumped while writing take no input: nothing re-enters.
                BusyScope busy;
                // The text read, the text composed at load and the new text go together, so the
                // target can tell what changed. With nothing read the list is empty.
                if (m_target)
                    m_target->write({value, false, NoColorValue, {},
                                     m_read.isEmpty() ? std::vector<ValuePart>()
                                                      : WholeValueChanges(m_read, m_loaded, value)});
            }
            accept();
        });
    });
}

} // namespace kv

// The block wizard's values: first texts, enabling, reading, showing,
// collecting and the rule and tags it writes.
#include "wizards/dlgbox.h"

#include "core/values/foursides.h"
#include "pickers/controls.h"
#include "wizards/editorpickfield.h"
#include "wizards/wizardfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

namespace {
// Must equal the row's text in the repeat list, since SetVal recognises the choice by comparing
// the two strings.
const QString kRepeatAll = QStringLiteral("全体に繰り返す");
} // namespace

// Puts the controls into their starting state, before any values are shown.
void dlgBox::LoadPages()
{
    // "(未指定)" alone until an element is chosen.
    {
        const QSignalBlocker block(cmbClassName);
        // findText gives -1 when the row is absent, so the removal is skipped if it has already
        // been done.
        const int row = cmbClassName->findText(kNoClassRow);
        if (row >= 0)
            cmbClassName->removeItem(row);
    }
    for (LengthField *f : {width, height, offsets[0], offsets[1], offsets[2], offsets[3]})
        SetListText(f->cmbUnit, QStringLiteral("ピクセル"), {});
    for (KeywordField *f : {backRepeat, position, clearFloat, floatList, fontSize, fontWeight, textAlign})
        f->SetRow(kNotSpecifiedRow);
    for (LengthField *f : {fontSizeNumber, lineHeight})
        SetListText(f->cmbUnit, QStringLiteral("ポイント"), {});
    // An unticked box that stays unticked sends no toggled signal, so the handler is called
    // directly to disable the number and its spin control and to set the text to 0.
    zIndexChecked();
    LabelHint->setText(QStringLiteral("適用する「ブロックレベル要素」を選択後、クラス・ID を指定して下さい. \r\n"
                                      "(クラス/IDなし)を指定すると、選択されたブロック要素すべてにスタイルが適用されます."));
}

// Width or height ticked or unticked.
void dlgBox::sizeChecked(bool ticked)
{
    if (ticked) {
        // One ticked size is enough to make overflow available, whatever the other box says.
        overflow->combo->setEnabled(true);
    } else if (!width->check->isChecked() && !height->check->isChecked()) {
        // Reached only when neither size is ticked. With width unticked but height still ticked,
        // nothing changes and the chosen overflow stays. The list is emptied as well as disabled,
        // because SetVal reads it without asking whether it is enabled.
        overflow->Show(QString());
        overflow->combo->setEnabled(false);
    }
}

// Runs on each toggle and is also called directly by LoadPages and GetProperty, so it must give
// the same result when repeated.
void dlgBox::zIndexChecked()
{
    const bool on = CheckZIndex->isChecked();
    txtZIndex->setEnabled(on);
    UpZIndex->setEnabled(on);
    if (!on)
        txtZIndex->setText(QStringLiteral("0"));
    // Setting "0" on a box that already shows "0" sends no textChanged, and a kept value is
    // displayed as just that. The explicit clearing covers this case; GetProperty suppresses it
    // through the flag.
    if (!m_showingZIndex)
        m_keptZIndex.clear();
}

// Changing from one position to another leaves ticks and numbers alone; only an empty position
// resets them. Setting a position again makes the check boxes available but does not tick them.
void dlgBox::positionChosen()
{
    // A position the list cannot show still counts as set.
    const bool set = !position->Value().isEmpty();
    for (LengthField *f : offsets) {
        if (!set) {
            f->check->setChecked(false);
            f->SetEnabled(false);
        }
        f->check->setEnabled(set);
    }
    if (!set)
        CheckZIndex->setChecked(false);
    CheckZIndex->setEnabled(set);
}

// Matches the visible text, so these strings must equal the rows of the list. Horizontal only
// gives 0, vertical only 1, no repeat 2; repeating everywhere, no choice or any other text gives
// -1.
int dlgBox::positionMode() const
{
    const QStringList rows{"横方向のみ繰り返す", "縦方向のみ繰り返す", "繰り返しなし"};
    return int(rows.indexOf(backRepeat->combo->currentText()));
}

// Changes only the two buttons. A position already in the field stays there, and SetVal decides
// from the same row whether it is used.
void dlgBox::backRepeatChosen()
{
    const bool on = positionMode() >= 0;
    backPos->cmdPick->setEnabled(on);
    backPos->cmdClear->setEnabled(on);
}

// Without an image the three dependent values are emptied first and their controls disabled last,
// so the final state does not depend on what emptying them sets off.
void dlgBox::backImageChanged()
{
    const bool image = !backImage->Value().isEmpty();
    if (!image) {
        backRepeat->Show(QString());
        backScroll->Show(QString());
        backPos->Clear();
    }
    for (QWidget *w : {static_cast<QWidget *>(backRepeat->combo), static_cast<QWidget *>(backPos->cmdPick),
                       static_cast<QWidget *>(backPos->cmdClear), static_cast<QWidget *>(backScroll->combo)})
        w->setEnabled(image);
}

// Fills value and priority by index. The names must stand in the same order as the bp constants,
// because the other methods fetch the same entries through those constants.
void dlgBox::GetVal()
{
    Members &m = members();
    const QStringList &names = BlockPropertyNames();
    for (int i = 0; i < BlockPropertyCount; ++i) {
        const ValuePriority vp = ReadValue(m.sel.Selector, names[i]);
        m.value[size_t(i)] = vp.value;
        m.priority[size_t(i)] = vp.priority;
    }
}

void dlgBox::GetProperty()
{
    const BlockValues &v = members().value;
    width->Show(v[bpWidth]);
    height->Show(v[bpHeight]);
    // If both boxes were unticked already, no toggled signal reaches sizeChecked, so the list is
    // disabled here.
    if (v[bpWidth].isEmpty() && v[bpHeight].isEmpty())
        overflow->combo->setEnabled(false);

    margin->Show(v[bpMargin]);
    padding->Show(v[bpPadding]);
    borderStyle->Show(v[bpBorderStyle]);
    borderWidth->Show(v[bpBorderWidth]);

    borderColor->Show(v[bpBorderColor]);
    // One border colour text may name several colours, so it is split into four, index by index in
    // the order of the swatches: top, right, bottom, left.
    const std::array<ColorValue, 4> sides = FourSideColors(v[bpBorderColor]);
    for (int i = 0; i < 4; ++i)
        picBorderColor[size_t(i)]->setColor(sides[size_t(i)]);

    backColor->Show(v[bpBackColor]);
    fontColor->Show(v[bpColor]);

    backImage->Show(v[bpBackImage]);
    // The handler goes first in the image case, and repeat, scrolling and position are shown after
    // it. Without an image it empties them, and the stored values are not shown.
    if (!v[bpBackImage].isEmpty()) {
        backImageChanged();
        backRepeat->Show(v[bpBackRepeat]);
        backScroll->Show(v[bpBackAttachment]);
        backPos->Show(v[bpBackPosition]);
    } else {
        backImageChanged();
    }

    position->Show(v[bpPosition]);
    positionChosen();
    const int offsetProps[4] = {bpTop, bpBottom, bpLeft, bpRight};
    // Asks the field rather than the stored value, after it has been shown, so this test agrees
    // with the one in positionChosen. Unplaced offsets are shown as empty even if the rule holds
    // them.
    const bool placed = !position->Value().isEmpty();
    for (int i = 0; i < 4; ++i) {
        LengthField *f = offsets[size_t(i)];
        f->Show(placed ? v[size_t(offsetProps[i])] : QString());
        if (!placed)
            f->SetEnabled(false);
    }

    floatList->Show(v[bpFloat]);
    clearFloat->Show(v[bpClear]);
    fontFamily->Show(v[bpFontFamily]);
    fontSize->Show(v[bpFontSize]);
    fontWeight->Show(v[bpFontWeight]);
    fontStyle->Show(v[bpFontStyle]);
    textAlign->Show(v[bpTextAlign]);
    // Comes after width and height on purpose: if showing those unticks both boxes, sizeChecked
    // empties this list, and an overflow shown earlier would be lost.
    overflow->Show(v[bpOverflow]);
    lineHeight->Show(v[bpLineHeight]);

    // Any integer is shown; another value is kept until the author
    // changes the box. The check box may stay disabled (no position).
    m_showingZIndex = true;
    const QString z = v[bpZIndex];
    CheckZIndex->setChecked(!z.isEmpty());
    zIndexChecked();
    txtZIndex->setText(IsZIndexText(z) ? z : QStringLiteral("0"));
    // Set last, after the text. For "auto" the box is ticked and shows 0 while "auto" is kept, and
    // SetVal writes "auto" back unless the text or tick has changed since.
    m_keptZIndex = IsZIndexText(z) ? QString() : z;
    m_showingZIndex = false;
}

// Collects the fields into the shared values and leaves the priorities as GetVal read them, so
// each property is written with the priority it came with.
void dlgBox::SetVal()
{
    BlockValues &v = members().value;
    v[bpWidth] = width->Value();
    v[bpHeight] = height->Value();
    v[bpMargin] = margin->Value();
    v[bpPadding] = padding->Value();
    v[bpBorderStyle] = borderStyle->Value();
    v[bpBorderWidth] = borderWidth->Value();
    v[bpBorderColor] = borderColor->Value();
    v[bpBackColor] = backColor->Value();
    v[bpColor] = fontColor->Value();
    v[bpBackImage] = backImage->Value();
    if (!v[bpBackImage].isEmpty()) {
        const QString row = backRepeat->combo->currentText();
        if (row == kRepeatAll) {
            v[bpBackRepeat] = QStringLiteral("repeat");
            // A background repeated in both directions is written without a position, even if the
            // field still holds one from an earlier choice.
            v[bpBackPosition].clear();
        } else if (positionMode() >= 0) {
            v[bpBackRepeat] = backRepeat->Value();
            v[bpBackPosition] = backPos->Value();
        } else {
            // No repeat chosen: the position goes back as it was read.
            v[bpBackRepeat] = backRepeat->Value();
        }
        v[bpBackAttachment] = backScroll->Value();
    } else {
        v[bpBackPosition].clear();
        v[bpBackAttachment].clear();
    }
    v[bpPosition] = position->Value();
    const int offsetProps[4] = {bpTop, bpBottom, bpLeft, bpRight};
    // Without a position the offsets are written as empty, whatever their fields hold.
    for (int i = 0; i < 4; ++i)
        v[size_t(offsetProps[i])] = v[bpPosition].isEmpty() ? QString() : offsets[size_t(i)]->Value();
    v[bpFloat] = floatList->Value();
    v[bpClear] = clearFloat->Value();
    v[bpFontFamily] = fontFamily->Value();
    v[bpFontSize] = fontSize->Value();
    v[bpFontWeight] = fontWeight->Value();
    v[bpFontStyle] = fontStyle->Value();
    v[bpTextAlign] = textAlign->Value();
    v[bpLineHeight] = lineHeight->Value();
    v[bpOverflow] = overflow->Value();
    // An unticked box removes the value, a kept value wins over the displayed 0, and otherwise the
    // text counts if it is numeric. Text that is not a number is stored as empty.
    if (!CheckZIndex->isChecked())
        v[bpZIndex].clear();
    else if (!m_keptZIndex.isEmpty())
        v[bpZIndex] = m_keptZIndex;
    else
        v[bpZIndex] = IsNumericText(txtZIndex->text()) ? txtZIndex->text() : QString();
}

void dlgBox::WriteRules(RuleWriteSession &session)
{
    // The function captures nothing and reads the shared members when it is called, so SetVal must
    // have stored the current choices by then.
    WriteRule(session, QStringLiteral("MakeBlockString"), [] {
        const Members &m = members();
        return BlockRuleSpec(m.sel.Selector, m.value, m.priority);
    });
}

QString dlgBox::TugText()
{
    // Takes the element and the class or ID entry separately, not the combined selector, since a
    // tag needs them apart.
    return BlockTagText(members().sel.Element, members().sel.Entry);
}

} // namespace kv

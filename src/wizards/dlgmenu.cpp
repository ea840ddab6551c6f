/*
 * Edits a menu of links through three CSS rules that share one set of values: the div, its links
 * and the link under the mouse. GetVal fills members() from the CSS work area, GetProperty shows
 * the values, SetVal takes them back and Rule picks one of the three rules by row. In paired
 * arrays index 0 is the normal state and index 1 the mouse-over state. The click handlers keep the
 * enabled state of dependent controls in step with their tick box or list, and the pages they act
 * on are built in dlgmenu_pages.cpp.
 */
#include "wizards/dlgmenu.h"

#include "core/values/cssvalues.h"
#include "core/common/errortrap.h"
#include "pickers/controls.h"
#include "pickers/targets.h"
#include "core/common/mdlcss.h"
#include "platform/windowregistry.h"
#include "wizards/wizardfields.h"
#include "wizards/wizardpolicies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kv {

namespace {

QString linkName()
{
    return dlgMenu::members().sel.Selector;
}

} // namespace

dlgMenu::dlgMenu(QWidget *parent) : WizardWith(MenuWizardPolicy(), parent)
{
    buildFirstPage();
    buildLinkPage();
    buildColorPage();
    buildTextPage();
}

void dlgMenu::OptionStyle1_Click()
{
    members().Horizontal = OptionStyle1[0]->isChecked() ? 0 : 1;
}

// The disabled buttons keep their choice, so ticking the box again brings back the former side.
void dlgMenu::CheckFloat_Click()
{
    for (QRadioButton *o : OptionFloat)
        o->setEnabled(CheckFloat->isChecked());
}

// The buttons are addressed one by one because element 0 of OptionStyle2 stays null.
void dlgMenu::CheckSample_Click()
{
    OptionStyle2[1]->setEnabled(CheckSample->isChecked());
    OptionStyle2[2]->setEnabled(CheckSample->isChecked());
}

void dlgMenu::cmbBorderStyle_Click()
{
    const bool on = cmbBorderStyle->currentText() != kNoBorderRow;
    borderWidth->combo->setEnabled(on);
    // The number box needs both a border style and the number row of the width list. With a style
    // and a width keyword, the list is enabled but the box is not.
    borderWidthNumber->SetEnabled(on && borderWidth->combo->currentText() == kNumberRow);
    for (int i = 0; i < 2; ++i) {
        cmdBorderColor[size_t(i)]->setEnabled(on);
        cmdBorderColorClear[size_t(i)]->setEnabled(on);
    }
}

void dlgMenu::cmdBorderColorClear_Click(int index)
{
    lblBorderColor[size_t(index)]->setCaption(QString());
    // Each state owns four neighbouring swatches: index 0 clears 0 to 3, index 1 clears 4 to 7.
    for (int k = 0; k < 4; ++k)
        picBorderColor[size_t(index * 4 + k)]->setColor(NoColorValue);
}

// Splits the label's colour text into its four sides and paints them. For index 1 and side 2 the
// swatch is 1 * 4 + 2 = 6.
void dlgMenu::paintBorderSwatches(int index)
{
    const auto sides = MenuBorderSwatches(lblBorderColor[size_t(index)]->Caption());
    for (int k = 0; k < 4; ++k)
        picBorderColor[size_t(index * 4 + k)]->setColor(sides[size_t(k)]);
}

void dlgMenu::GetVal()
{
    members().values = ReadMenuValues(mdlCSS::CssWorkArea, linkName());
}

void dlgMenu::GetProperty()
{
    const MenuValues &v = members().values;
    divHeight->Show(v.divHeight.value);
    divWidth->Show(v.divWidth.value);
    height->Show(v.height.value);
    width->Show(v.width.value);

    SetTick(CheckFloat, !v.divFloat.value.isEmpty(), [this] { CheckFloat_Click(); });
    // "right" selects button 1 and another non-empty value button 0. With no float the buttons
    // keep their earlier choice.
    if (!v.divFloat.value.isEmpty())
        SetTick(OptionFloat[v.divFloat.value == QLatin1String("right") ? 1 : 0], true);

    margin->Show(v.margin.value);
    padding[0]->Show(v.padding[0].value);
    padding[1]->Show(v.padding[1].value);

    bool found = false;
    const QString style = KeywordLabel(MenuBorderStyleKeywords(), v.borderStyle.value, &found);
    SetListText(cmbBorderStyle, found ? style : kNoBorderRow, [] {});
    // Remembered so that SetVal can tell a "no border" row that was merely shown from one the user
    // chose.
    members().borderStyleShown = cmbBorderStyle->currentText();
    borderWidth->Show(v.borderWidth.value);
    // Comes after both the style and the width are shown, because the enabled state depends on the
    // two rows together.
    cmbBorderStyle_Click();

    for (int i = 0; i < 2; ++i) {
        backColor[size_t(i)]->Show(v.backgroundColor[size_t(i)].value);
        fontColor[size_t(i)]->Show(v.color[size_t(i)].value);
    }
    for (ColorSwatch *s : picBorderColor)
        s->setColor(NoColorValue);
    // The direct paint refills the swatches just blanked, whether or not the label reports a
    // change.
    for (int i = 0; i < 2; ++i) {
        lblBorderColor[size_t(i)]->setCaption(v.borderColor[size_t(i)].value);
        paintBorderSwatches(i);
    }

    fontFamily->Show(v.fontFamily.value);
    fontSize->Show(v.fontSize.value);
    fontWeight->Show(v.fontWeight.value);
    textAlign->Show(v.textAlign.value);

    SetTick(OptionStyle1[v.linkFloat.value.toLower() == QLatin1String("left") ? 1 : 0], true,
            [this] { OptionStyle1_Click(); });
}

void dlgMenu::SetVal()
{
    MenuValues &v = members().values;
    v.divHeight.value = divHeight->Value();
    v.divWidth.value = divWidth->Value();
    v.height.value = height->Value();
    v.width.value = width->Value();
    v.divFloat.value = !CheckFloat->isChecked() ? QString()
                       : OptionFloat[0]->isChecked() ? QStringLiteral("left")
                                                     : QStringLiteral("right");
    v.margin.value = margin->Value();
    v.padding[0].value = padding[0]->Value();
    v.padding[1].value = padding[1]->Value();
    // Three cases. "No border" shown and still selected leaves all four border values alone; a
    // style changed to "no border" clears them; a chosen style writes style, width and both
    // colours from the controls.
    if (cmbBorderStyle->currentText() == kNoBorderRow && members().borderStyleShown == kNoBorderRow) {
        // "(なし)" left as shown stands for what the list cannot show: the
        // border lines stay as read (their controls are disabled).
    } else if (cmbBorderStyle->currentText() == kNoBorderRow) {
        v.borderStyle.value.clear();
        v.borderWidth.value.clear();
        v.borderColor[0].value.clear();
        v.borderColor[1].value.clear();
    } else {
        v.borderStyle.value = KeywordOf(MenuBorderStyleKeywords(), cmbBorderStyle->currentText());
        v.borderWidth.value = borderWidth->Value();
        v.borderColor[0].value = lblBorderColor[0]->Caption();
        v.borderColor[1].value = lblBorderColor[1]->Caption();
    }
    for (int i = 0; i < 2; ++i) {
        v.backgroundColor[size_t(i)].value = backColor[size_t(i)]->Value();
        v.color[size_t(i)].value = fontColor[size_t(i)]->Value();
    }
    v.fontFamily.value = fontFamily->Value();
    v.fontSize.value = fontSize->Value();
    v.fontWeight.value = fontWeight->Value();
    v.textAlign.value = textAlign->Value();
    // The direction comes from members(), not from the buttons, so OptionStyle1_Click or
    // Set1stPageVal must have stored it first. Horizontal is written as a left float on the links,
    // and GetProperty reads it back the same way.
    v.linkFloat.value = members().Horizontal == 1 ? QStringLiteral("left") : QString();
}

// The direction and design are stored before the base class continues, so its step already sees
// them. Button is 0 for the panel design, even while the sample box is unticked.
void dlgMenu::Set1stPageVal()
{
    members().Horizontal = OptionStyle1[1]->isChecked() ? 1 : 0;
    members().Button = OptionStyle2[2]->isChecked() ? 1 : 0;
    CssWizardBase::Set1stPageVal();
}

// Overwrites the stored values with the preset design; the controls do not change until
// GetProperty shows them.
void dlgMenu::Sample()
{
    Trapped(ProcTag(QStringLiteral("Sample")), [] {
        Members &m = members();
        ApplyMenuSample(m.values, m.Horizontal != 0, m.Button == 1);
    });
}

// Row 0 is the div, row 1 the links, and any other row the link under the mouse. Each is built
// from the stored selector, then given the caller's lookup text.
RuleSpec dlgMenu::Rule(int row, const QString &lookup)
{
    const Members &m = members();
    RuleSpec r = row == 0 ? MenuDivRule(m.values, linkName())
                 : row == 1 ? MenuLinkRule(m.values, linkName(), m.Horizontal == 1)
                            : MenuHoverRule(m.values, linkName());
    r.lookup = lookup;
    return r;
}

QString dlgMenu::TugText()
{
    return MenuSkeleton(linkName());
}

} // namespace kv

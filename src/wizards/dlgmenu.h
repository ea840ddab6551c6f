#pragma once
// The menu wizard: a menu of links shown as panels or buttons, written as
// the rules of its div, its links and the link under the mouse, with two
// preset designs and an HTML skeleton for the clipboard.
#include "core/rules/menudesign.h"
#include "wizards/csswizardbase.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kv {

class ColorField;
class ColorSwatch;
class FontFamilyField;
class KeywordField;
class LengthField;
class TextPickField;
class ValueLabel;

// The menu wizard's variables, kept from one opening to the next.
struct MenuMembers
{
    SelectorMembers sel;
    int Horizontal = 0; // 1 for "横型"
    int Button = 0;     // 1 for "ボタン型(立体)"
    MenuValues values;
    QString borderStyleShown; // the border style row GetProperty showed
};

class dlgMenu : public WizardWith<dlgMenu, MenuMembers>
{
    Q_OBJECT
public:
    explicit dlgMenu(QWidget *parent = nullptr);

    void OptionStyle1_Click();
    void CheckFloat_Click();
    void CheckSample_Click();
    void cmbBorderStyle_Click();
    void cmdBorderColorClear_Click(int index);

    // First page.
    std::array<QRadioButton *, 2> OptionStyle1{};
    std::array<QRadioButton *, 3> OptionStyle2{}; // items 1 and 2
    QLabel *lblHint = nullptr;
    // Second page.
    LengthField *height = nullptr;  // CheckPHeight ...
    LengthField *width = nullptr;   // CheckPWidth ...
    LengthField *divHeight = nullptr;
    LengthField *divWidth = nullptr;
    TextPickField *margin = nullptr;
    QCheckBox *CheckFloat = nullptr;
    std::array<QRadioButton *, 2> OptionFloat{};
    QComboBox *cmbBorderStyle = nullptr;
    LengthField *borderWidthNumber = nullptr;
    KeywordField *borderWidth = nullptr; // cmbKWBorderWidth
    // Third page, index 0 normal and 1 under the mouse.
    std::array<ColorField *, 2> backColor{};
    std::array<ColorField *, 2> fontColor{};
    std::array<ValueLabel *, 2> lblBorderColor{};
    std::array<QPushButton *, 2> cmdBorderColor{};
    std::array<QPushButton *, 2> cmdBorderColorClear{};
    std::array<ColorSwatch *, 8> picBorderColor{};
    // Fourth page.
    std::array<TextPickField *, 2> padding{};
    FontFamilyField *fontFamily = nullptr;
    LengthField *fontSizeNumber = nullptr;
    KeywordField *fontSize = nullptr; // cmbFontSizeKW
    KeywordField *fontWeight = nullptr;
    KeywordField *textAlign = nullptr;

protected:
    void GetVal() override;
    void GetProperty() override;
    void SetVal() override;
    void Set1stPageVal() override;
    void Sample() override;
    RuleSpec Rule(int row, const QString &lookup) override;
    QString TugText() override;

private:
    void buildFirstPage();
    void buildLinkPage();
    void buildColorPage();
    void buildTextPage();
    void paintBorderSwatches(int index);
};

} // namespace kv

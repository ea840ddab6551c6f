#pragma once
// "[ブロック] ウィザード": the rule of one block element (div, p, h1-h6,
// blockquote, address) with an optional class or ID, 28 properties over
// four pages, and on request the element's tags on the clipboard.
#include "core/rules/blockrule.h"
#include "wizards/csswizardbase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kv {

class ColorField;
class ColorSwatch;
class EditorPickField;
class FontFamilyField;
class KeywordField;
class LengthField;
class SpinBuddy;
class TextPickField;

// The block wizard's variables, kept from one opening to the next.
struct BoxMembers
{
    SelectorMembers sel;
    BlockValues value;
    BlockValues priority;
};

class dlgBox : public WizardWith<dlgBox, BoxMembers>
{
    Q_OBJECT
public:
    static WizardPolicy Policy();

    explicit dlgBox(QWidget *parent = nullptr);

    // Page 1.
    QLabel *LabelHint = nullptr;
    // Page 2: box.
    LengthField *width = nullptr;
    LengthField *height = nullptr;
    KeywordField *overflow = nullptr;
    EditorPickField *margin = nullptr;
    EditorPickField *padding = nullptr;
    // Page 2: text.
    FontFamilyField *fontFamily = nullptr;
    LengthField *fontSizeNumber = nullptr;
    KeywordField *fontSize = nullptr;
    KeywordField *fontWeight = nullptr;
    KeywordField *fontStyle = nullptr;
    KeywordField *textAlign = nullptr;
    LengthField *lineHeight = nullptr;
    ColorField *fontColor = nullptr;
    // Page 3.
    EditorPickField *borderWidth = nullptr;
    EditorPickField *borderStyle = nullptr;
    EditorPickField *borderColor = nullptr;
    std::array<ColorSwatch *, 4> picBorderColor{};
    ColorField *backColor = nullptr;
    TextPickField *backImage = nullptr;
    KeywordField *backRepeat = nullptr;
    TextPickField *backPos = nullptr;
    KeywordField *backScroll = nullptr;
    // Page 4.
    KeywordField *position = nullptr;
    std::array<LengthField *, 4> offsets{}; // top, bottom, left, right
    KeywordField *floatList = nullptr;
    KeywordField *clearFloat = nullptr;
    QCheckBox *CheckZIndex = nullptr;
    QLineEdit *txtZIndex = nullptr;
    SpinBuddy *UpZIndex = nullptr;

protected:
    void LoadPages() override;
    void GetVal() override;
    void GetProperty() override;
    void SetVal() override;
    void WriteRules(RuleWriteSession &session) override;
    QString TugText() override;

private:
    QWidget *buildPage1();
    QWidget *buildPage2();
    QWidget *buildPage3();
    QWidget *buildPage4();
    // Enabling handlers.
    void sizeChecked(bool ticked);
    void zIndexChecked();
    void positionChosen();
    void backRepeatChosen();
    void backImageChanged();
    // TwoValueMode of the repeat row; -1 opens nothing.
    int positionMode() const;

    QString m_keptZIndex; // a z-index the box cannot show, until changed
    bool m_showingZIndex = false;
};

} // namespace kv

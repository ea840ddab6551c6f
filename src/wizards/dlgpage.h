#pragma once
// The page wizard "[全般] ウィザード": text, background and the link rules
// (body, a, a:link, a:visited, a:hover, a:active) in four pages, the last
// showing a sample page. Every close rebuilds the style tree.
#include "core/rules/pagevalues.h"
#include "wizards/csswizardbase.h"

#include <QString>
#include <array>

class QGroupBox;
class QWebEngineView;

namespace kv {

class ColorField;
class FontFamilyField;
class KeywordField;
class LengthField;
class TextPickField;

class dlgPage : public WizardWith<dlgPage, WizardMembers<PageValues>>
{
    Q_OBJECT
public:
    explicit dlgPage(QWidget *parent = nullptr);

    ColorField *fontColor = nullptr;          // lblBODYFontColor
    FontFamilyField *fontFamily = nullptr;    // cmbBODYFontFamily
    LengthField *fontSizeNumber = nullptr;    // txtBODYFontSize, cmbBDFontSize
    KeywordField *fontSize = nullptr;         // cmbBDFontSizeKeyWord
    LengthField *lineHeight = nullptr;        // CheckLineHeight, txtBODYLineHeight
    ColorField *backColor = nullptr;          // lblBODYBackColor
    TextPickField *backPicture = nullptr;     // lblBGPicture
    KeywordField *backRepeat = nullptr;       // cmbBODYBGRepeat
    KeywordField *backScroll = nullptr;       // cmbBODYBGScrool
    TextPickField *backPosition = nullptr;    // lblBackImagePos
    std::array<ColorField *, 6> link{};       // lblBODYLink(0..5)
    std::array<KeywordField *, 5> linkDeco{}; // cmbBODYLincDeco(0..4)
    QGroupBox *FramePage4 = nullptr;
    QWebEngineView *WebBrowser1 = nullptr;    // made with the wizard, shown on page 4

    // The two-value editor's mode for the repeat row; -1 opens nothing.
    int PositionMode() const;

protected:
    void LoadPages() override;
    void GetVal() override;
    void GetProperty() override;
    void SetVal() override;
    void WriteRules(RuleWriteSession &session) override;
    void MakeString() override;
    void EnteredPage(int state) override;
    // Form_QueryUnload: OK, Cancel and the close box all end here.
    void done(int result) override;

private:
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void cmbBODYBGRepeat_Click();
    void lblBGPicture_Change();
    void SetPreview();
};

} // namespace kv

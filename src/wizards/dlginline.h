#pragma once
// The inline wizard: one rule for span, em or strong, bare or with a class
// or ID, from nine text properties, and the element's start and end tags
// on the clipboard.
#include "core/rules/inlinerules.h"
#include "wizards/csswizardbase.h"

class QLabel;

namespace kv {

class ColorField;
class FontFamilyField;
class KeywordField;
class LengthField;

class dlgInline : public WizardWith<dlgInline, WizardMembers<InlineValues>>
{
    Q_OBJECT
public:
    explicit dlgInline(QWidget *parent = nullptr);

    // Page 1.
    QLabel *LabelHint = nullptr;
    // Page 2. Each field enables its own number box, spin button and unit
    // list ("指定" ticked, "[数値]" chosen).
    ColorField *fontColor = nullptr;       // lblFontColor, picFontColor, cmdFontColor(Clear)
    FontFamilyField *fontFamily = nullptr; // cmbFontFamily
    LengthField *fontSizeNumber = nullptr; // txtFontSize, UpFontSize, cmbFontSize
    KeywordField *fontSize = nullptr;      // cmbFontSizeKeyWord
    KeywordField *fontWeight = nullptr;    // cmbFontWeight
    KeywordField *fontStyle = nullptr;     // cmbFontStyle
    LengthField *lineHeight = nullptr;     // CheckLineHeight, txtLineHeight, UpLineHeight, cmbLineHeight
    ColorField *backColor = nullptr;       // lblBackColor, picBackColor, cmdBackColor(Clear)
    KeywordField *textDeco = nullptr;      // cmbTextDeco
    LengthField *valignNumber = nullptr;   // txtVAlign, UpVAlign, cmbVAlign
    KeywordField *valign = nullptr;        // cmbValignKW

protected:
    void GetVal() override;
    void GetProperty() override;
    void SetVal() override;
    RuleSpec Rule(int row, const QString &lookup) override;
    QString TugText() override;

private:
    void buildFirstPage();
    void buildValuePage();
};

} // namespace kv

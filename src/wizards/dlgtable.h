#pragma once
// The table wizard: the table, th, td and caption rules of one class or ID,
// and a table skeleton on the clipboard.
#include "core/rules/tablerules.h"
#include "wizards/csswizardbase.h"

#include <array>

class QLineEdit;

namespace kv {

class ColorField;
class ColorSwatch;
class KeywordField;
class LengthField;
class SpinBuddy;
class TextPickField;
class ValueLabel;

// The table wizard's variables, kept from one opening to the next.
struct TableMembers
{
    SelectorMembers sel;
    TableValues values;
    TableValues read; // as GetVal read them
    bool collapseShown = false; // the collapse box as GetProperty set it
    int Rows = 0;
    int Cols = 0;
};

class dlgTable : public WizardWith<dlgTable, TableMembers>
{
    Q_OBJECT
public:
    explicit dlgTable(QWidget *parent = nullptr);

    void OptionTag_Click(int index) override;
    void CheckSample_Click();
    // The row and column boxes hold at least 2 once the author leaves them.
    void txtRows_Change();
    void txtCols_Change();
    void cmbFontSizeKW_Click(int cell);

    // Page 1.
    QLineEdit *txtRows = nullptr;
    QLineEdit *txtCols = nullptr;
    SpinBuddy *UpRows = nullptr;
    SpinBuddy *UpCols = nullptr;
    std::array<QRadioButton *, 4> OptionTH{};
    // Page 2.
    LengthField *width = nullptr;
    LengthField *height = nullptr;
    ValueLabel *lblBorderWidth = nullptr;
    ValueLabel *lblBorderStyle = nullptr;
    ValueLabel *lblBorderColor = nullptr;
    std::array<ColorSwatch *, 4> picBorderColor{};
    QCheckBox *CheckCollapse = nullptr;
    // Pages 3 to 5 by cell index (background and padding for 0 and 1).
    std::array<LengthField *, 3> fontSizeNumber{};
    std::array<KeywordField *, 3> fontSize{};
    std::array<ColorField *, 3> fontColor{};
    std::array<KeywordField *, 3> fontWeight{};
    std::array<KeywordField *, 3> textAlign{};
    std::array<ColorField *, 2> backColor{};
    std::array<TextPickField *, 2> padding{};

protected:
    void GetVal() override;
    void GetProperty() override;
    void SetVal() override;
    void Set1stPageVal() override;
    void Sample() override;
    void WriteRules(RuleWriteSession &session) override;
    QString TugText() override;

private:
    void buildFirstPage();
    void buildTablePage();
    void buildCellPage(int cell);
    void showBorderColor(const QString &value);
    void clearBorderColor();
    int headingLayout() const;
};

} // namespace kv

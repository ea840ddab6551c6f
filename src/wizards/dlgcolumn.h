#pragma once
// The layout wizard: picks one of the fixed page layouts, pages through the
// blocks it uses (header, left column, main column, then the container),
// writes their rules, removes those of the blocks it does not use, and
// can add the matching div skeleton to the body or the clipboard.
#include "core/rules/columnlayout.h"
#include "wizards/csswizardbase.h"
#include "wizards/wizardfields.h"

#include <array>

class QFrame;
class QGroupBox;
class QLabel;

namespace kv {

class ColorField;
class KeywordField;
class LengthField;
class TextPickField;

// The column wizard's variables, kept from one opening to the next.
struct ColumnMembers
{
    SelectorMembers sel;
    int ColumnLayout = HeaderMain;
    int TagOption = 2;   // 0 into the body, 1 on the clipboard, 2 none
    int SampleFlag = 0;  // -1 when the sample is applied
    ColumnValues values;
};

class dlgColumn : public WizardWith<dlgColumn, ColumnMembers>
{
    Q_OBJECT
public:
    static WizardPolicy Policy();

    explicit dlgColumn(QWidget *parent = nullptr);

    // Page states.
    static constexpr int kLayoutPage = 0;
    static constexpr int kContainerPage = 9;

    void ChangePanel(int index);
    void cmdNext_Click() override;
    void cmdBack_Click() override;

    // Layout page.
    QGroupBox *FramePage1 = nullptr;
    std::array<QFrame *, 5> picColumn{};   // items 0, 1, 2 and 4
    std::array<QLabel *, 3> pic1st{};
    std::array<QLabel *, 5> lblColumn{};   // items 0, 1, 2 and 4
    QGroupBox *FrameTag = nullptr;
    // Part page.
    QGroupBox *FramePage2 = nullptr;
    LengthField *height = nullptr;
    LengthField *width = nullptr;
    TextPickField *margin = nullptr;
    TextPickField *padding = nullptr;
    KeywordField *position = nullptr;
    LengthField *left = nullptr;
    KeywordField *floatList = nullptr;
    TextPickField *image = nullptr;
    ColorField *backColor = nullptr;
    KeywordField *repeat = nullptr;
    TextPickField *imagePos = nullptr;
    LengthField *fontSizeNumber = nullptr;
    KeywordField *fontSize = nullptr;
    ColorField *fontColor = nullptr;
    // Container page.
    QGroupBox *FramePage3 = nullptr;
    LengthField *wholeWidth = nullptr;
    LengthField *wholeHeight = nullptr;
    TextPickField *wholeMargin = nullptr;
    TextPickField *wholePadding = nullptr;
    TextPickField *wholeImage = nullptr;
    ColorField *wholeColor = nullptr;
    KeywordField *wholeRepeat = nullptr;
    TextPickField *wholePos = nullptr;
    QFrame *Shape1 = nullptr;
    QFrame *ShapeHeader = nullptr;
    QFrame *ShapeLeft = nullptr;
    QFrame *ShapeMain = nullptr;
    QLabel *LabelWhole = nullptr;
    QLabel *LabelHeader = nullptr;
    QLabel *LabelLeft = nullptr;
    QLabel *LabelMain = nullptr;

protected:
    void LoadPages() override;
    void GetVal() override;
    void GetProperty() override {}
    void SetVal() override {}
    void WriteRules(RuleWriteSession &session) override;
    void Finish() override;

private:
    void buildLayoutPage();
    void buildPartPage();
    void buildContainerPage();
    // The background group of the part and container pages: image, colour,
    // repeat and position with the enabling between them.
    struct BackgroundNames
    {
        PickField::Names image;
        int imageCode;
        ColorField::Names color;
        int colorCode;
        QString repeat;
        PickField::Names position;
        int positionCode;
    };
    QGroupBox *buildBackground(QWidget *page, const BackgroundNames &names, TextPickField *&image,
                               ColorField *&color, KeywordField *&repeat, TextPickField *&position);

    void GetColPattern();
    void Set1stPageVal();
    void GetStatusVal(int part);
    void SetStatusVal();
    void Get3Val();
    void Set3Val();
    void Set3Image();
    // Writes the rules (and the skeleton into the body) as one change; true
    // when the skeleton went on the clipboard.
    bool writeDocument(bool withSkeleton);

    void showState(int state);
    void paintPanels(int chosen);
    bool newHtmlDocument() const;
    // The enabling rules of an image label and of a repeat list.
    static void imageRule(TextPickField *image, KeywordField *repeat, TextPickField *pos);
    static void repeatRule(KeywordField *repeat, TextPickField *pos);

    OncePerPress m_press;
    bool m_finishing = false;
};

} // namespace kv

#include "wizards/wizardpolicies.h"

namespace kv {

namespace {

using P = WizardPolicy;

// Common to the four: drop-down class lists read from the style sheet; a
// style sheet's entries are trimmed as the work area trims selectors, so
// every entry finds its rule.
WizardPolicy common()
{
    WizardPolicy p;
    p.classChoice = true;
    p.scan.normaliseEntries = true;
    return p;
}

} // namespace

WizardPolicy MenuWizardPolicy()
{
    WizardPolicy p = common();
    p.name = QStringLiteral("dlgMenu");
    p.tagPrefix = QStringLiteral("dlgMenu");
    p.caption = QStringLiteral("[メニュー] ウィザード");
    p.firstPage = 0;
    p.pageNames = {QStringLiteral("FramePage0"), QStringLiteral("picPage1"), QStringLiteral("picPage2"),
                   QStringLiteral("picPage3")};
    p.pageLabel = QStringLiteral("lblPage");
    p.cursorFirst = true;
    p.clipboardLine = QStringLiteral("クリップボードにメニュータグを格納しました.");
    p.layoutNoClassRow = false;
    p.noClassRow = false;
    p.classListChooseOnly = true;
    p.classFill = P::ClassFill::AtLoad;
    p.menuScan = true;
    p.selectorForm = P::SelectorForm::Prefixed;
    p.selectorPrefix = QStringLiteral("menu");
    p.noClassStates = {Turn::Leave, Turn::Off, Turn::On, true};
    p.classStates = {Turn::Leave, Turn::Leave, Turn::Off, false};
    p.newClassCode = 0;
    p.newClassCaption = QStringLiteral("新規クラス名...");
    p.sampleBox = true;
    p.set1stPageVal = true;
    p.classMissingText = QStringLiteral("クラス名を選択して下さい.");
    p.classMissingTitle = QStringLiteral("クラス名チェック");
    p.sampleAt = P::SampleAt::BeforeMove;
    p.rules = {{QStringLiteral("DIV."), QString(), QStringLiteral("DivString")},
               {QStringLiteral("A."), QString(), QStringLiteral("AString")},
               {QStringLiteral("A."), QStringLiteral(":hover"), QStringLiteral("HoverString")}};
    return p;
}

WizardPolicy TableWizardPolicy()
{
    WizardPolicy p = common();
    p.name = QStringLiteral("dlgTable");
    p.tagPrefix = QStringLiteral("dlgTable");
    p.caption = QStringLiteral("[テーブル] ウィザード");
    p.firstPage = 0;
    p.pageNames = {QStringLiteral("FramePage0"), QStringLiteral("FramePage1"), QStringLiteral("FramePage2"),
                   QStringLiteral("FramePage3(0)"), QStringLiteral("FramePage4")};
    p.cursorFirst = true;
    p.clipboardLine = QStringLiteral("クリップボードにテーブルタグを格納しました.");
    p.layoutNoClassRow = true;
    p.classListChooseOnly = true;
    p.classFill = P::ClassFill::AtLoad;
    p.scanElement = QStringLiteral("table");
    p.selectorForm = P::SelectorForm::Entry;
    p.noClassStates = {Turn::Off, Turn::Off, Turn::On, false};
    p.classStates = {Turn::On, Turn::On, Turn::Off, false};
    p.newClassCode = 1;
    p.newClassCaption = QStringLiteral("新規クラス...");
    p.sampleBox = true;
    p.set1stPageVal = true;
    p.sampleAt = P::SampleAt::AfterMove;
    p.rules = {{QStringLiteral("table"), QString(), QStringLiteral("TableString")},
               {QStringLiteral("th"), QString(), QStringLiteral("THString")},
               {QStringLiteral("td"), QString(), QStringLiteral("TDString")},
               {QStringLiteral("caption"), QString(), QStringLiteral("CaptionString")}};
    return p;
}

WizardPolicy ListWizardPolicy()
{
    WizardPolicy p = common();
    p.name = QStringLiteral("dlgList");
    p.tagPrefix = QStringLiteral("dlgList");
    p.caption = QStringLiteral("[リスト] ウィザード");
    p.firstPage = 1;
    p.pageNames = {QStringLiteral("FramePage1"), QStringLiteral("FramePage2")};
    p.cursorFirst = true;
    p.clipboardLine = QStringLiteral("クリップボードにリストタグを格納しました.");
    p.selectorChoice = true;
    p.layoutNoClassRow = false;
    p.noClassRow = true;
    p.classFill = P::ClassFill::AtElementChoice;
    p.newClassCode = 4;
    p.rules = {{QString(), QString(), QStringLiteral("ListString")}};
    return p;
}

WizardPolicy InlineWizardPolicy()
{
    WizardPolicy p = ListWizardPolicy();
    p.name = QStringLiteral("dlgInline");
    p.tagPrefix = QStringLiteral("dlgInline");
    p.caption = QStringLiteral("[インライン] ウィザード");
    p.frameTopTwips = 90;
    // The inline wizard hides itself before the busy cursor shows.
    p.cursorFirst = false;
    p.clipboardLine = QStringLiteral("クリップボードにインラインタグを格納しました.");
    p.classClickTag = QStringLiteral("cmbClass");
    // Its class list is chosen from, never typed into.
    p.classListChooseOnly = true;
    p.newClassCode = 5;
    p.rules = {{QString(), QString(), QStringLiteral("InlineString")}};
    return p;
}

std::vector<SelectorRow> ListElementRows()
{
    return {{QStringLiteral("通常マーク ul"), QStringLiteral("ul")},
            {QStringLiteral("文字付き ol"), QStringLiteral("ol")}};
}

std::vector<SelectorRow> InlineElementRows()
{
    return {{QStringLiteral("汎用 span"), QStringLiteral("span")},
            {QStringLiteral("強調 em"), QStringLiteral("em")},
            {QStringLiteral("強調 strong"), QStringLiteral("strong")}};
}

} // namespace kv

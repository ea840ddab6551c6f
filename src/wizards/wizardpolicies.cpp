/*
 * Builds one WizardPolicy value for each of four wizards, so that their differences are data. The
 * menu, table and list builders start from common(), and the first two also pass through
 * withSample() before they set their own fields. The inline builder takes the finished list policy
 * and overwrites parts of it. Later assignments win, so the order of these layers matters. The
 * element rows at the end pair a label with an element name.
 */
#include "wizards/wizardpolicies.h"

#include <array>
#include <initializer_list>

namespace kv {

namespace {

using P = WizardPolicy;

// Common to the four: the window's name is its error prefix; drop-down
// class lists chosen from, never typed into, read from the style sheet
// (entries trimmed as the work area trims selectors, so every entry finds
// its rule); the busy cursor shows before the wizard hides.
WizardPolicy common(const QString &name, const QString &caption, const QString &clipboardLine)
{
    WizardPolicy p = NamedWizardPolicy(name, name, caption, clipboardLine);
    p.cursorFirst = true;
    p.classChoice = true;
    p.classListChooseOnly = true;
    p.scan.normaliseEntries = true;
    return p;
}

// The menu and table wizards: a first page of state 0 with the sample
// box, whose Next runs Set1stPageVal; class rows added once, at load.
WizardPolicy withSample(WizardPolicy p, const QStringList &pageNames, P::SampleAt sampleAt)
{
    // The state number and the first page name belong together: 0 goes with "FramePage0" in both
    // callers, while the list wizard starts at 1 with "FramePage1".
    p.firstPage = 0;
    p.pageNames = pageNames;
    p.classFill = P::ClassFill::AtLoad;
    p.sampleBox = true;
    p.set1stPageVal = true;
    p.sampleAt = sampleAt;
    return p;
}

// Rule rows: lookup prefix, lookup suffix and writer.
std::vector<RuleRow> ruleRows(std::initializer_list<std::array<const char16_t *, 3>> rows)
{
    // fromUtf16 copies each text up to its terminating null, so the rows do not depend on the
    // initializer list after the call. A u"" becomes an empty string.
    std::vector<RuleRow> out;
    for (const auto &r : rows)
        out.push_back({QString::fromUtf16(r[0]), QString::fromUtf16(r[1]), QString::fromUtf16(r[2])});
    return out;
}

} // namespace

WizardPolicy MenuWizardPolicy()
{
    WizardPolicy p = withSample(common(QStringLiteral("dlgMenu"), QStringLiteral("[メニュー] ウィザード"),
                                       QStringLiteral("クリップボードにメニュータグを格納しました.")),
                                {QStringLiteral("FramePage0"), QStringLiteral("picPage1"),
                                 QStringLiteral("picPage2"), QStringLiteral("picPage3")},
                                P::SampleAt::BeforeMove);
    p.pageLabel = QStringLiteral("lblPage");
    p.layoutNoClassRow = false;
    p.noClassRow = false;
    p.menuScan = true;
    p.selectorForm = P::SelectorForm::Prefixed;
    p.selectorPrefix = QStringLiteral("menu");
    // Both state sets are filled by position, and the Turn values share one type, so swapping two
    // of them still compiles.
    p.noClassStates = {Turn::Leave, Turn::Off, Turn::On, true};
    p.classStates = {Turn::Leave, Turn::Leave, Turn::Off, false};
    p.newClassCode = 0;
    p.newClassCaption = QStringLiteral("新規クラス名...");
    p.classMissingText = QStringLiteral("クラス名を選択して下さい.");
    p.classMissingTitle = QStringLiteral("クラス名チェック");
    // The two "A." rows differ only in the suffix, empty or ":hover", which keeps the plain rule
    // and the hover rule apart and gives each its own writer.
    p.rules = ruleRows({{u"DIV.", u"", u"DivString"}, {u"A.", u"", u"AString"}, {u"A.", u":hover", u"HoverString"}});
    return p;
}

WizardPolicy TableWizardPolicy()
{
    WizardPolicy p = withSample(common(QStringLiteral("dlgTable"), QStringLiteral("[テーブル] ウィザード"),
                                       QStringLiteral("クリップボードにテーブルタグを格納しました.")),
                                {QStringLiteral("FramePage0"), QStringLiteral("FramePage1"),
                                 QStringLiteral("FramePage2"), QStringLiteral("FramePage3(0)"),
                                 QStringLiteral("FramePage4")},
                                P::SampleAt::AfterMove);
    p.layoutNoClassRow = true;
    p.scanElement = QStringLiteral("table");
    p.selectorForm = P::SelectorForm::Entry;
    p.noClassStates = {Turn::Off, Turn::Off, Turn::On, false};
    p.classStates = {Turn::On, Turn::On, Turn::Off, false};
    p.newClassCode = 1;
    p.newClassCaption = QStringLiteral("新規クラス...");
    p.rules = ruleRows({{u"table", u"", u"TableString"},
                        {u"th", u"", u"THString"},
                        {u"td", u"", u"TDString"},
                        {u"caption", u"", u"CaptionString"}});
    return p;
}

WizardPolicy ListWizardPolicy()
{
    WizardPolicy p = common(QStringLiteral("dlgList"), QStringLiteral("[リスト] ウィザード"),
                            QStringLiteral("クリップボードにリストタグを格納しました."));
    p.firstPage = 1;
    p.pageNames = {QStringLiteral("FramePage1"), QStringLiteral("FramePage2")};
    p.selectorChoice = true;
    p.layoutNoClassRow = false;
    p.noClassRow = true;
    // Filling goes with the element choice that selectorChoice turns on; the wizards built by
    // withSample() fill at load instead.
    p.classFill = P::ClassFill::AtElementChoice;
    p.newClassCode = 4;
    // The prefix is empty because the element, ul or ol, is chosen in the wizard and cannot be
    // fixed here.
    p.rules = ruleRows({{u"", u"", u"ListString"}});
    return p;
}

WizardPolicy InlineWizardPolicy()
{
    // Pages, element choice and class filling are inherited, so a change to the list policy
    // reaches this wizard too unless it is overwritten below.
    WizardPolicy p = ListWizardPolicy();
    p.name = QStringLiteral("dlgInline");
    // Must follow the new name: one line earlier it would copy the list wizard's.
    p.tagPrefix = p.name;
    p.caption = QStringLiteral("[インライン] ウィザード");
    p.clipboardLine = QStringLiteral("クリップボードにインラインタグを格納しました.");
    p.frameTopTwips = 90;
    // The inline wizard hides itself before the busy cursor shows.
    p.cursorFirst = false;
    p.classClickTag = QStringLiteral("cmbClass");
    p.newClassCode = 5;
    // Replaces the inherited row rather than adding to it, so ListString does not remain beside
    // InlineString.
    p.rules = ruleRows({{u"", u"", u"InlineString"}});
    return p;
}

std::vector<SelectorRow> ListElementRows()
{
    return {{QStringLiteral("通常マーク ul"), QStringLiteral("ul")},
            {QStringLiteral("文字付き ol"), QStringLiteral("ol")}};
}

std::vector<SelectorRow> InlineElementRows()
{
    // Two labels begin with the same word, so the element name in the label is what tells em from
    // strong.
    return {{QStringLiteral("汎用 span"), QStringLiteral("span")},
            {QStringLiteral("強調 em"), QStringLiteral("em")},
            {QStringLiteral("強調 strong"), QStringLiteral("strong")}};
}

} // namespace kv

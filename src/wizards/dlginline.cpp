/*
 * Lets the user pick an inline element with its class or ID on one page and edit its text
 * properties on a second. GetVal reads the values of the selected rule from the CSS work area into
 * members(), GetProperty puts them into the fields, and SetVal copies the fields back. Rule and
 * TugText then build the CSS rule and the HTML tags from members() alone, so edits reach the rule
 * only after SetVal. GetProperty has to run before SetVal, or the untouched state of the fields
 * would replace the values read.
 */
#include "wizards/dlginline.h"

#include "core/common/mdlcss.h"
#include "wizards/wizardfields.h"
#include "wizards/wizardpolicies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Builds a number field whose part names come from one stem: "FontSize" gives txtFontSize,
// UpFontSize and cmbFontSize. The tick box name is passed whole and is empty for a field that a
// keyword list controls instead. The upper limit is 99 for each field made here; the lower limit
// is the caller's.
LengthField *length(QWidget *page, const QString &stem, const QString &check, int min, NumberRule rule,
                    NumberKeys keys)
{
    LengthField::Policy p;
    p.min = min;
    p.max = 99;
    p.rule = rule;
    p.keys = keys;
    p.defaultUnit = QStringLiteral("ポイント");
    auto *f = new LengthField(page,
                              {QStringLiteral("txt") + stem, QStringLiteral("Up") + stem,
                               QStringLiteral("cmb") + stem, check},
                              p);
    // Starts disabled, because neither a tick nor the number row of a keyword list has been chosen
    // yet.
    f->SetEnabled(false);
    return f;
}

} // namespace

dlgInline::dlgInline(QWidget *parent) : WizardWith(InlineWizardPolicy(), parent)
{
    SetSelectorRows(InlineElementRows());
    buildFirstPage();
    buildValuePage();
}

void dlgInline::buildFirstPage()
{
    QWidget *page = AddPage();
    auto *v = new QVBoxLayout(page);
    auto *g = new QGridLayout;
    AddChoiceRows(g, page, QStringLiteral("要素:"));
    // The spare width goes to column 3, so the choice rows keep to the left.
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    // The first line keeps its trailing blank.
    LabelHint = new QLabel(QStringLiteral("適用する「インライン要素」を選択後、クラス/ID を指定して下さい. \n"
                                          "(クラス/IDなし)を指定すると、選択されたインライン要素すべてにスタイルが適用されます."),
                           page);
    LabelHint->setObjectName(QStringLiteral("LabelHint"));
    v->addWidget(LabelHint);
    v->addWidget(TagFrame(page, QStringLiteral("FrameHTML")));
    v->addStretch(1);
}

void dlgInline::buildValuePage()
{
    QWidget *page = AddPage();
    auto *g = new QGridLayout(page);

    fontColor = new ColorField(page, {QStringLiteral("lblFontColor"), QStringLiteral("picFontColor"),
                                      QStringLiteral("cmdFontColor"), QStringLiteral("cmdFontColorClear")},
                               36);
    AddFieldRow(g, 0, QStringLiteral("文字色:"), {fontColor->label, fontColor->swatch, fontColor->cmdPick, fontColor->cmdClear});

    fontFamily = new FontFamilyField(page, QStringLiteral("cmbFontFamily"));
    fontFamily->combo->setMinimumWidth(220);
    AddFieldRow(g, 1, QStringLiteral("文字種:"), {fontFamily->combo});

    // The number field comes first because the keyword field takes it in its constructor. From
    // then on GetProperty and SetVal talk to fontSize alone, which stands for both the keyword and
    // the number.
    fontSizeNumber = length(page, QStringLiteral("FontSize"), QString(), 0, NumberRule::NonZero, NumberKeys::Decimal);
    fontSize = new KeywordField(page, QStringLiteral("cmbFontSizeKeyWord"), FontSizeKeywords(), fontSizeNumber);
    AddLengthRow(g, 2, QStringLiteral("サイズ:"), fontSizeNumber, 1, fontSize->combo);

    fontWeight = new KeywordField(page, QStringLiteral("cmbFontWeight"), FontWeightKeywords());
    AddFieldRow(g, 3, QStringLiteral("太 さ:"), {fontWeight->combo});
    fontStyle = new KeywordField(page, QStringLiteral("cmbFontStyle"), FontStyleKeywords());
    AddFieldRow(g, 4, QStringLiteral("スタイル:"), {fontStyle->combo});

    // A ticked line height of 0 is written; an unticked one is not.
    lineHeight = length(page, QStringLiteral("LineHeight"), QStringLiteral("CheckLineHeight"), 0,
                        NumberRule::AnyNumber, NumberKeys::Decimal);
    AddLengthRow(g, 5, QStringLiteral("行の高さ:"), lineHeight);

    backColor = new ColorField(page, {QStringLiteral("lblBackColor"), QStringLiteral("picBackColor"),
                                      QStringLiteral("cmdBackColor"), QStringLiteral("cmdBackColorClear")},
                               37);
    AddFieldRow(g, 6, QStringLiteral("背景色:"), {backColor->label, backColor->swatch, backColor->cmdPick, backColor->cmdClear});

    textDeco = new KeywordField(page, QStringLiteral("cmbTextDeco"), TextDecorationKeywords());
    AddFieldRow(g, 7, QStringLiteral("装飾:"), {textDeco->combo});

    // A vertical position may be negative, so the lower limit and the key filter change together:
    // the range is -99 to 99, and SignedDecimal goes with it.
    valignNumber = length(page, QStringLiteral("VAlign"), QString(), -99, NumberRule::NonZero,
                          NumberKeys::SignedDecimal);
    valign = new KeywordField(page, QStringLiteral("cmbValignKW"), VerticalAlignKeywords(), valignNumber);
    AddLengthRow(g, 8, QStringLiteral("垂直位置:"), valignNumber, 1, valign->combo);
    // Row 9 lies below the last field row, 8, and takes up the spare height.
    g->setRowStretch(9, 1);
    g->setColumnStretch(1, 1);
}

// Replaces the whole set of values, so edits held in members() but not yet written out are lost.
// The selector must be set beforehand.
void dlgInline::GetVal()
{
    members().values = ReadInlineValues(mdlCSS::CssWorkArea, members().sel.Selector);
}

void dlgInline::GetProperty()
{
    const InlineValues &v = members().values;
    fontColor->Show(v[InlineColor].value);
    fontFamily->Show(v[InlineFontFamily].value);
    fontSize->Show(v[InlineFontSize].value);
    fontWeight->Show(v[InlineFontWeight].value);
    fontStyle->Show(v[InlineFontStyle].value);
    lineHeight->Show(v[InlineLineHeight].value);
    backColor->Show(v[InlineBackgroundColor].value);
    // The decoration is normalized for display only; the stored text stays as read until SetVal
    // overwrites it.
    textDeco->Show(NormalizeTextDecoration(v[InlineTextDecoration].value));
    valign->Show(v[InlineVerticalAlign].value);
}

// The mirror of GetProperty: a property added to one needs its line in the other, or it is shown
// but not stored, or overwritten with a field that was not filled.
void dlgInline::SetVal()
{
    // The priorities stay as read.
    InlineValues &v = members().values;
    v[InlineColor].value = fontColor->Value();
    v[InlineFontFamily].value = fontFamily->Value();
    v[InlineFontSize].value = fontSize->Value();
    v[InlineFontWeight].value = fontWeight->Value();
    v[InlineFontStyle].value = fontStyle->Value();
    v[InlineLineHeight].value = lineHeight->Value();
    v[InlineBackgroundColor].value = backColor->Value();
    v[InlineTextDecoration].value = textDeco->Value();
    v[InlineVerticalAlign].value = valign->Value();
}

// There is one rule and it belongs to the selected selector, so neither the row nor the lookup
// text matters.
RuleSpec dlgInline::Rule(int /*row*/, const QString & /*lookup*/)
{
    return InlineRule(members().values, members().sel.Selector);
}

QString dlgInline::TugText()
{
    return InlineSkeleton(members().sel.Element, members().sel.Entry);
}

} // namespace kv

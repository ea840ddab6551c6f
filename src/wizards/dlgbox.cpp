/*
 * Builds the block wizard's four pages and wires the controls that depend on one another. The
 * constructor hands the policy to the base class, supplies the element rows and adds the pages in
 * order. Each page builder stores its fields in the dialog's members, through which the loading,
 * showing and collecting methods later reach them. Signals are connected at the end of a group or
 * page, once the controls they concern have been made, and lead to handlers that enable or empty
 * dependent fields. No property value is read or written here; the builders only fix names,
 * limits, units and layout.
 */
#include "wizards/dlgbox.h"

#include "core/common/mdlcss.h"
#include "core/values/unittable.h"
#include "pickers/controls.h"
#include "wizards/editorpickfield.h"
#include "wizards/wizardfields.h"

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

// The order matters: lengthField takes the first entry as the default unit and setUnitRows selects
// it. Lengths therefore start in pixels, while the font list below starts in points.
const QStringList kLengthUnits{"ピクセル", "%", "em", "ex", "mm", "cm", "インチ", "ポイント", "pc"};
const QStringList kFontUnits{"ポイント", "ピクセル", "%", "em", "ex", "mm", "cm", "インチ", "pc"};

// The wizard's own unit rows, then the empty row of a bare number.
void setUnitRows(QComboBox *list, const QStringList &rows)
{
    // Clearing, filling and selecting would each announce a change of row; blocking the signals
    // keeps a refill from looking like a choice by the user.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(rows);
    list->addItem(QString());
    list->setCurrentIndex(0);
}

// The unit and keyword lists are plain drop-down lists.
void plainList(QComboBox *list)
{
    RemoveKeyFilters(list);
}

// Builds the control names from one stem: "Width" gives txtWidth, UpWidth, cmbWidth and, with
// check set, CheckWidth. Without check the fourth name is empty, as for the font size. The units
// list must not be empty, because its first entry is read as the default.
LengthField *lengthField(QWidget *page, const QString &name, bool check, int max, const QStringList &units,
                         NumberRule rule)
{
    LengthField::Policy p;
    p.max = max;
    p.defaultUnit = units.first();
    p.rule = rule;
    auto *f = new LengthField(page,
                              {"txt" + name, "Up" + name, "cmb" + name, check ? "Check" + name : QString()}, p);
    // The rows can be replaced only now, since the constructor is what creates the unit list. Row
    // 0 becomes current, which agrees with the defaultUnit given in the policy.
    setUnitRows(f->cmbUnit, units);
    plainList(f->cmbUnit);
    return f;
}

// The optional number field ties a keyword list to a length, as the font size does. It must
// already exist at the call, because the pointer is passed on by value.
KeywordField *keywordField(QWidget *page, const QString &name, const KeywordTable &table,
                           LengthField *number = nullptr)
{
    auto *f = new KeywordField(page, name, table, number);
    plainList(f->combo);
    return f;
}

// Created without a parent: the layout it is put in hands it to the widget that layout belongs to,
// which then owns and deletes it. A caption never added to a layout would leak.
QLabel *caption(const QString &text)
{
    return new QLabel(text);
}

// The caption takes column 0 and the list spans columns 1 to 4, so the grids on pages 2 to 4 are
// five columns wide.
void addList(QGridLayout *g, int row, const QString &text, QComboBox *list)
{
    g->addWidget(caption(text), row, 0);
    g->addWidget(list, row, 1, 1, 4);
}

} // namespace

// Static, because the constructor calls it for the base class argument, before any member of the
// dialog exists. It must not depend on the state of an instance.
WizardPolicy dlgBox::Policy()
{
    WizardPolicy p = NamedWizardPolicy(QStringLiteral("dlgBox"), QStringLiteral("dlgBlock"),
                                       QStringLiteral("[ブロック] ウィザード"),
                                       QStringLiteral("クリップボードにブロックタグを格納しました."));
    p.tugName = QStringLiteral("MakeTug");
    p.selectorChoice = true;
    p.classChoice = true;
    p.classListChooseOnly = true;
    p.newClassCode = 3;
    // IDs are searched in the text with its url(...) spans; entries of a
    // style sheet are trimmed as the work area trims its selectors.
    p.scan.ids = ClassScanOptions::IdPass::OnUncutText;
    p.scan.normaliseEntries = true;
    return p;
}

dlgBox::dlgBox(QWidget *parent) : WizardWith(Policy(), parent)
{
    // Each row pairs the text the user sees with the name of the HTML element, so the caption can
    // be changed without touching the element name.
    SetSelectorRows({{"ボックス div", "div"},
                     {"段落 p", "p"},
                     {"見出し h1", "h1"},
                     {"見出し h2", "h2"},
                     {"見出し h3", "h3"},
                     {"見出し h4", "h4"},
                     {"見出し h5", "h5"},
                     {"見出し h6", "h6"},
                     {"引用 blockquote", "blockquote"},
                     {"問合せ先 address", "address"}});
    AddPage(buildPage1());
    AddPage(buildPage2());
    AddPage(buildPage3());
    AddPage(buildPage4());
}

// The hint label is left empty here and gets its text in LoadPages.
QWidget *dlgBox::buildPage1()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("FramePage1"));
    auto *g = new QGridLayout(page);
    AddChoiceRows(g, page, QStringLiteral("要素:"));
    LabelHint = new QLabel(page);
    LabelHint->setObjectName(QStringLiteral("LabelHint"));
    LabelHint->setWordWrap(false); // two lines as written; wrapping broke the last word off
    g->addWidget(LabelHint, 2, 0, 1, 3);
    g->addWidget(TagFrame(page, QString()), 3, 0, 1, 3);
    // The empty row 4 takes all spare height, which keeps the rows above it together at the top
    // when the dialog is taller than its content.
    g->setRowStretch(4, 1);
    return page;
}

// Holds two groups: the box with its sizes, overflow and margins, and the text properties. The
// outer margins are zero because the group boxes bring their own frames.
QWidget *dlgBox::buildPage2()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("picPage2"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);

    auto *box = new QGroupBox(page);
    auto *g = new QGridLayout(box);
    width = lengthField(box, QStringLiteral("Width"), true, 999, kLengthUnits, NumberRule::Ticked);
    height = lengthField(box, QStringLiteral("Height"), true, 999, kLengthUnits, NumberRule::Ticked);
    AddLengthRow(g, 0, QStringLiteral("横幅:"), width, 4);
    AddLengthRow(g, 1, QStringLiteral("高さ:"), height, 4);
    overflow = keywordField(box, QStringLiteral("cmbOverflow"), OverflowKeywords());
    addList(g, 2, QStringLiteral("内容があふれた場合の処理:"), overflow->combo);
    margin = new EditorPickField(box, {"lblMargin", "cmdMargin", "cmdMarginClear"}, QStringLiteral("dlg4Values"),
                                 mdlCSS::FourValueTarget, 7);
    padding = new EditorPickField(box, {"lblPadding", "cmdPadding", "cmdPaddingClear"},
                                  QStringLiteral("dlg4Values"), mdlCSS::FourValueTarget, 8);
    AddPickColumns(g, 3, QStringLiteral("余白(外側):"), margin);
    AddPickColumns(g, 4, QStringLiteral("余白(内側):"), padding);
    // Both check boxes share one handler, since overflow depends on the two together. The handler
    // gets only the new state, not which box sent it, and looks at both boxes itself when one is
    // unticked.
    for (LengthField *f : {width, height})
        connect(f->check, &QCheckBox::toggled, this, [this](bool on) { sizeChecked(on); });
    v->addWidget(box);

    auto *font = new QGroupBox(QStringLiteral("文 字"), page);
    font->setObjectName(QStringLiteral("FrameFont"));
    auto *f = new QGridLayout(font);
    fontFamily = new FontFamilyField(font, QStringLiteral("cmbFontFamily"));
    addList(f, 0, QStringLiteral("文字種:"), fontFamily->combo);
    // Made before the keyword list, which takes this pointer in its constructor. The two controls
    // then describe a single property and share row 1; GetProperty and SetVal go through fontSize
    // alone.
    fontSizeNumber = lengthField(font, QStringLiteral("FontSize"), false, 99, kFontUnits, NumberRule::NonZero);
    fontSize = keywordField(font, QStringLiteral("cmbFontSizeKeyWord"), FontSizeKeywords(), fontSizeNumber);
    AddLengthRow(f, 1, QStringLiteral("サイズ:"), fontSizeNumber, 4, fontSize->combo);
    fontWeight = keywordField(font, ControlArrayName(QStringLiteral("cmbFontWeight"), 1), FontWeightKeywords());
    addList(f, 2, QStringLiteral("太 さ:"), fontWeight->combo);
    fontStyle = keywordField(font, QStringLiteral("cmbFontStyle"), FontStyleKeywords());
    addList(f, 3, QStringLiteral("スタイル:"), fontStyle->combo);
    textAlign = keywordField(font, ControlArrayName(QStringLiteral("cmbTextAlign"), 1), TextAlignKeywords());
    addList(f, 4, QStringLiteral("行揃え:"), textAlign->combo);
    lineHeight = lengthField(font, QStringLiteral("LineHeight"), true, 99, kFontUnits, NumberRule::AnyNumber);
    AddLengthRow(f, 5, QStringLiteral("行の高さ:"), lineHeight, 4);
    fontColor = new ColorField(font, {"lblFontColor", "picFontColor", "cmdFontColor", "cmdFontColorClear"}, 35);
    AddPickColumns(f, 6, QStringLiteral("色:"), fontColor, fontColor->swatch);
    v->addWidget(font);
    v->addStretch(1);
    return page;
}

QWidget *dlgBox::buildPage3()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("picPage3"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);

    auto *border = new QGroupBox(QStringLiteral("枠　線"), page);
    auto *g = new QGridLayout(border);
    borderWidth = new EditorPickField(border, {"lblBorderWidth", "cmdBorderWidth", "cmdBorderWidthClear"},
                                      QStringLiteral("dlg4Border"), mdlCSS::FourBorderTarget, 0);
    borderStyle = new EditorPickField(border, {"lblBorderStyle", "cmdBorderStyle", "cmdBorderStyleClear"},
                                      QStringLiteral("dlg4Styles"), mdlCSS::FourStyleTarget, 0);
    // The swatches must be made before borderColor, which receives copies of these pointers. Built
    // the other way round, it would be given four null pointers.
    for (int i = 0; i < 4; ++i) {
        picBorderColor[size_t(i)] = new ColorSwatch(border);
        picBorderColor[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("picBorderColor"), i));
        picBorderColor[size_t(i)]->setFixedSize(22, 18);
    }
    borderColor = new EditorPickField(border, {"lblBorderColor", "cmdBorderColor", "cmdBorderColorClear"},
                                      QStringLiteral("dlg4Color"), mdlCSS::FourColorTarget, 2,
                                      {picBorderColor.begin(), picBorderColor.end()});
    AddPickColumns(g, 0, QStringLiteral("太さ:"), borderWidth);
    AddPickColumns(g, 1, QStringLiteral("スタイル:"), borderStyle);
    AddPickColumns(g, 2, QStringLiteral("色:"), borderColor);
    auto *sides = new QHBoxLayout;
    // Top, right, bottom, left, the order in which CSS lists four sides. The offsets on page 4 use
    // top, bottom, left, right instead, so index 1 means right here but bottom there.
    const QStringList sideNames{"上:", "右:", "下:", "左:"};
    for (int i = 0; i < 4; ++i) {
        sides->addWidget(caption(sideNames[i]));
        sides->addWidget(picBorderColor[size_t(i)]);
    }
    sides->addStretch(1);
    // The row of swatches has no parent until this call; joining the grid also gives its labels
    // their parent widget.
    g->addLayout(sides, 3, 1, 1, 4);
    g->addWidget(caption(QStringLiteral("※枠線を表示する場合はスタイルの設定が必須です")), 4, 0, 1, 5);
    v->addWidget(border);

    auto *back = new QGroupBox(QStringLiteral("背　景"), page);
    auto *b = new QGridLayout(back);
    backColor = new ColorField(back, {"lblBackColor", "picBackColor", "cmdBackColor", "cmdBackColorClear"}, 34);
    AddPickColumns(b, 0, QStringLiteral("色:"), backColor, backColor->swatch);
    backImage = new TextPickField(back, {"lblBackImage", "cmdBackImage", "cmdBackImageClear"},
                                  TextPickField::Picker::ImageUrl, 4);
    AddPickColumns(b, 1, QStringLiteral("画像:"), backImage);
    backRepeat = keywordField(back, QStringLiteral("cmbBackRepeat"), BackRepeatKeywords());
    addList(b, 2, QStringLiteral("繰り返し:"), backRepeat->combo);
    // The mode is passed as a function rather than a number, so it can follow the repeat row
    // chosen later; at this moment the user has chosen nothing yet.
    backPos = new TextPickField(back, {"lblBackPos", "cmdBackPos", "cmdBackPosClear"},
                                TextPickField::Picker::Position, 3, [this] { return positionMode(); });
    AddPickColumns(b, 3, QStringLiteral("位置(左右/上下):"), backPos);
    backScroll = keywordField(back, QStringLiteral("cmbBackScroll"), BackAttachmentKeywords());
    addList(b, 4, QStringLiteral("スクロール:"), backScroll->combo);
    // Two dependencies meet on the position buttons: the repeat row decides whether a position can
    // be picked, and the image decides whether repeat, position and scrolling are available at
    // all.
    connect(backRepeat, &KeywordField::Click, this, [this] { backRepeatChosen(); });
    connect(backImage->label, &ValueLabel::Change, this, [this] { backImageChanged(); });
    v->addWidget(back);
    v->addStretch(1);
    return page;
}

// Position governs the rest of its group's lengths and the stacking order below: positionChosen
// unticks and locks the four offsets and the z-index check box when no position is set. Float and
// clear stay independent of it.
QWidget *dlgBox::buildPage4()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PicPage4"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);

    auto *place = new QGroupBox(QStringLiteral("配　置"), page);
    auto *g = new QGridLayout(place);
    position = keywordField(place, QStringLiteral("cmbPosition"), PositionKeywords());
    addList(g, 0, QStringLiteral("配置方法:"), position->combo);
    // This order fixes the meaning of the indexes in offsets. GetProperty and SetVal pair them
    // with top, bottom, left and right through their own offsetProps tables, so a change here must
    // be made in both.
    const QStringList names{"Top", "Bottom", "Left", "Right"};
    const QStringList captions{"上端から:", "下端から:", "左端から:", "右端から:"};
    for (int i = 0; i < 4; ++i) {
        offsets[size_t(i)] = lengthField(place, names[i], true, 9999, kLengthUnits, NumberRule::Ticked);
        // Row 0 holds the position list, so index 0 to 3 lands on rows 1 to 4, and float and clear
        // follow on 5 and 6.
        AddLengthRow(g, i + 1, captions[i], offsets[size_t(i)], 4);
    }
    floatList = keywordField(place, QStringLiteral("cmbFloat"), FloatKeywords());
    addList(g, 5, QStringLiteral("回り込み:"), floatList->combo);
    clearFloat = keywordField(place, QStringLiteral("cmbClearFloat"), ClearKeywords());
    addList(g, 6, QStringLiteral("解除:"), clearFloat->combo);
    connect(position, &KeywordField::Click, this, [this] { positionChosen(); });
    v->addWidget(place);

    auto *stack = new QGroupBox(page);
    auto *s = new QGridLayout(stack);
    CheckZIndex = new QCheckBox(QStringLiteral("指定"), stack);
    CheckZIndex->setObjectName(QStringLiteral("CheckZIndex"));
    txtZIndex = new QLineEdit(QStringLiteral("0"), stack);
    txtZIndex->setObjectName(QStringLiteral("txtZIndex"));
    txtZIndex->setMaximumWidth(60);
    // Only the digits 0 to 9 pass, so a minus sign cannot be typed. A negative z-index can still
    // appear, because GetProperty puts any integer it reads into the box.
    InstallKeyFilter(txtZIndex, [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    SelectAllOnFocus(txtZIndex);
    UpZIndex = new SpinBuddy(txtZIndex, 99, stack);
    UpZIndex->setObjectName(QStringLiteral("UpZIndex"));
    s->addWidget(caption(QStringLiteral("重ね合わせの順序:")), 0, 0);
    auto *z = new QHBoxLayout;
    z->addWidget(CheckZIndex);
    z->addWidget(txtZIndex);
    z->addWidget(UpZIndex);
    z->addStretch(1);
    s->addLayout(z, 0, 1);
    s->addWidget(caption(QStringLiteral("※　数値が大きいほど前面になります")), 1, 0, 1, 2);
    connect(CheckZIndex, &QCheckBox::toggled, this, [this] { zIndexChecked(); });
    // A new text means the user has replaced the value, so the one kept aside is dropped. While
    // GetProperty fills the box the flag is set, and its own change of text does not count.
    connect(txtZIndex, &QLineEdit::textChanged, this, [this] {
        if (!m_showingZIndex)
            m_keptZIndex.clear();
    });
    v->addWidget(stack);
    v->addStretch(1);
    return page;
}

} // namespace kv

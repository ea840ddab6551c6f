// The four pages of the menu wizard.
#include "pickers/controls.h"
#include "pickers/targets.h"
#include "core/common/mdlcss.h"
#include "platform/windowregistry.h"
#include "wizards/dlgmenu.h"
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

// The parent matters beyond ownership: radio buttons with the same parent exclude one another, so
// each independent choice needs its own parent widget.
QRadioButton *option(QWidget *parent, const QString &caption, const QString &name)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

// The unit list in the menu's own order; the empty row keeps a bare number bare.
void unitRows(LengthField *f, const QStringList &rows)
{
    // Clears the list first, so that only the menu's rows remain. With rows A and B the list
    // becomes A, B and an empty row, with A selected.
    f->cmbUnit->clear();
    f->cmbUnit->addItems(rows);
    f->cmbUnit->addItem(QString());
    f->cmbUnit->setCurrentIndex(0);
}

// Builds a number field for this wizard. The spin button's name is passed separately because it
// does not always follow the stem: "FontSize" goes with "UpDownFontSize". When check is true the
// tick box is named from the stem, as in CheckPHeight; otherwise its name is empty and a keyword
// list takes over its part. The lower limit and key filter keep the defaults of the policy.
LengthField *length(QWidget *page, const QString &stem, const QString &spin, int max, bool check,
                    NumberRule rule, const QString &defaultUnit, const QStringList &rows)
{
    LengthField::Policy p;
    p.max = max;
    p.rule = rule;
    p.defaultUnit = defaultUnit;
    auto *f = new LengthField(page,
                              {QStringLiteral("txt") + stem, spin, QStringLiteral("cmb") + stem,
                               check ? QStringLiteral("Check") + stem : QString()},
                              p);
    // Has to follow the construction, since it refills the unit list that the field owns.
    unitRows(f, rows);
    return f;
}

} // namespace

// Lays out the class name, the direction and the optional preset design. Handlers are connected
// only after the starting choices are set, so building the page does not run them.
void dlgMenu::buildFirstPage()
{
    QWidget *page = AddPage();
    auto *v = new QVBoxLayout(page);
    auto *cls = new QHBoxLayout;
    // The labels have no parent yet; they become children of the page when their row is added to
    // its layout.
    cls->addWidget(new QLabel(QStringLiteral("クラス:")));
    cls->addWidget(new QLabel(QStringLiteral("menu")));
    cls->addWidget(new QLabel(QStringLiteral("＋")));
    // The class list and its button are not created here, only placed, so they must exist before
    // this page is built.
    cls->addWidget(cmbClassName, 1);
    cls->addWidget(cmdNewClass);
    v->addLayout(cls);
    lblHint = new QLabel(QStringLiteral("クラス名は「menu」＋「任意の文字列(英数字)」となります."), page);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    v->addWidget(lblHint);

    auto *style = new QGroupBox(QStringLiteral("スタイル"), page);
    auto *sv = new QGridLayout(style);
    OptionStyle1[0] = option(style, QStringLiteral("縦型"), QStringLiteral("OptionStyle1(0)"));
    OptionStyle1[1] = option(style, QStringLiteral("横型"), QStringLiteral("OptionStyle1(1)"));
    // Sets only the button. Horizontal in members() keeps the value of an earlier opening until a
    // click, GetProperty or Set1stPageVal changes it.
    OptionStyle1[0]->setChecked(true);
    sv->addWidget(OptionStyle1[0], 0, 0);
    sv->addWidget(OptionStyle1[1], 0, 1);
    // clicked is raised by the user and not by setChecked, so code that selects a button has to
    // call OptionStyle1_Click itself if members() is to follow.
    for (QRadioButton *o : OptionStyle1)
        connect(o, &QRadioButton::clicked, this, [this] { OptionStyle1_Click(); });
    // The sample choice is an option group of its own.
    auto *sample = new QWidget(style);
    auto *sh = new QHBoxLayout(sample);
    CheckSample->setParent(sample);
    // Starts disabled, and its two design buttons below do too, matching an unticked box.
    CheckSample->setEnabled(false);
    // The array index names the design, not the position: item 2, the button design, is placed to
    // the left of item 1, the panel design.
    OptionStyle2[2] = option(sample, QStringLiteral("ボタン型(立体)"), QStringLiteral("OptionStyle2(2)"));
    OptionStyle2[1] = option(sample, QStringLiteral("パネル型(平面)"), QStringLiteral("OptionStyle2(1)"));
    OptionStyle2[1]->setChecked(true);
    OptionStyle2[1]->setEnabled(false);
    OptionStyle2[2]->setEnabled(false);
    sh->addWidget(CheckSample);
    sh->addWidget(OptionStyle2[2]);
    sh->addWidget(OptionStyle2[1]);
    sv->addWidget(sample, 1, 0, 1, 2);
    // toggled also fires when code changes the tick, so the design buttons follow either way.
    connect(CheckSample, &QCheckBox::toggled, this, [this] { CheckSample_Click(); });
    v->addWidget(style);

    v->addWidget(TagFrame(page, QString(), true));
    v->addStretch(1);
}

// Lays out three groups: the size and margin of each link, the size and float of the whole menu,
// and the border. The first and last feed the link side of the values, the middle one the div.
void dlgMenu::buildLinkPage()
{
    QWidget *page = AddPage();
    auto *v = new QVBoxLayout(page);

    auto *each = new QGroupBox(QStringLiteral("各 パネル/ボタン "), page);
    auto *eg = new QGridLayout(each);
    // The stems PHeight and PWidth keep the names of the link sizes apart from Height and Width of
    // the whole menu below. The limits differ as well: 900 for a link, 999 for the menu.
    height = length(each, QStringLiteral("PHeight"), QStringLiteral("UpPHeight"), 900, true, NumberRule::Ticked,
                    QStringLiteral("ピクセル"), MenuLengthUnitRows());
    width = length(each, QStringLiteral("PWidth"), QStringLiteral("UpPWidth"), 900, true, NumberRule::Ticked,
                   QStringLiteral("ピクセル"), MenuLengthUnitRows());
    AddLengthRow(eg, 0, QStringLiteral("高さ:"), height);
    AddLengthRow(eg, 1, QStringLiteral("横幅:"), width);
    // The margin passes 4, and the two paddings on the text page pass 5 and 6, so no two of these
    // four-value fields share a number.
    margin = new TextPickField(each, {QStringLiteral("lblMargin"), QStringLiteral("cmdMargin"), QStringLiteral("cmdMarginClear")},
                               TextPickField::Picker::FourValues, 4);
    AddFieldRow(eg, 2, QStringLiteral("余白 (外側):"), {margin->label, margin->cmdPick, margin->cmdClear});
    margin->label->setMinimumWidth(140);
    v->addWidget(each);

    auto *whole = new QGroupBox(QStringLiteral("メニュー全体"), page);
    auto *wg = new QGridLayout(whole);
    divHeight = length(whole, QStringLiteral("Height"), QStringLiteral("UpHeight"), 999, true, NumberRule::Ticked,
                       QStringLiteral("ピクセル"), MenuLengthUnitRows());
    divWidth = length(whole, QStringLiteral("Width"), QStringLiteral("UpWidth"), 999, true, NumberRule::Ticked,
                      QStringLiteral("ピクセル"), MenuLengthUnitRows());
    AddLengthRow(wg, 0, QStringLiteral("高さ:"), divHeight);
    AddLengthRow(wg, 1, QStringLiteral("横幅:"), divWidth);
    // A widget of its own puts the tick box and both sides into one grid cell, and makes the two
    // buttons a separate exclusive pair.
    auto *floats = new QWidget(whole);
    auto *fh = new QHBoxLayout(floats);
    fh->setContentsMargins(0, 0, 0, 0);
    CheckFloat = new QCheckBox(QStringLiteral("指定"), floats);
    CheckFloat->setObjectName(QStringLiteral("CheckFloat"));
    OptionFloat[0] = option(floats, QStringLiteral("左側"), QStringLiteral("OptionFloat(0)"));
    OptionFloat[1] = option(floats, QStringLiteral("右側"), QStringLiteral("OptionFloat(1)"));
    // One side is preselected, so ticking the box gives a definite float at once.
    OptionFloat[0]->setChecked(true);
    fh->addWidget(CheckFloat);
    fh->addWidget(OptionFloat[0]);
    fh->addWidget(OptionFloat[1]);
    connect(CheckFloat, &QCheckBox::toggled, this, [this] { CheckFloat_Click(); });
    // No toggle has happened yet, so the handler is called once by hand to disable the two side
    // buttons.
    CheckFloat_Click();
    AddFieldRow(wg, 2, QStringLiteral("位置(回り込み):"), {floats});
    v->addWidget(whole);

    auto *border = new QGroupBox(QStringLiteral("枠　線"), page);
    auto *bg = new QGridLayout(border);
    cmbBorderStyle = new QComboBox(border);
    cmbBorderStyle->setObjectName(QStringLiteral("cmbBorderStyle"));
    cmbBorderStyle->addItems(MenuBorderStyleRows());
    ChooseOnlyKeys(cmbBorderStyle);
    // activated is raised by a user's choice and not by a row set in code, which is why
    // GetProperty calls the handler itself.
    connect(cmbBorderStyle, &QComboBox::activated, this, [this] { cmbBorderStyle_Click(); });
    AddFieldRow(bg, 0, QStringLiteral("スタイル:"), {cmbBorderStyle});
    // Has no tick box: the width list decides whether the number applies. It is created before
    // that list, whose constructor takes it.
    borderWidthNumber = length(border, QStringLiteral("BorderWidth"), QStringLiteral("UpBorderWidth"), 300, false,
                               NumberRule::Ticked, QStringLiteral("ピクセル"), MenuBorderUnitRows());
    borderWidth = new KeywordField(border, QStringLiteral("cmbKWBorderWidth"), MenuBorderWidthKeywords(), borderWidthNumber);
    AddLengthRow(bg, 1, QStringLiteral("太さ:"), borderWidthNumber, 1, borderWidth->combo);
    v->addWidget(border);
    v->addStretch(1);
}

// Builds the same frame twice, for the normal and the mouse-over state. The loop index runs
// through the control names, the array positions and the numbers handed to the colour pickers, so
// the three must stay in step.
void dlgMenu::buildColorPage()
{
    QWidget *page = AddPage();
    auto *v = new QVBoxLayout(page);
    for (int i = 0; i < 2; ++i) {
        const size_t n = size_t(i);
        auto *frame = new QGroupBox(i == 0 ? QStringLiteral("通　常") : QStringLiteral("オンマウス"), page);
        auto *g = new QGridLayout(frame);
        // Adds the state to a name: the stem "lblBackColor" with i = 1 gives "lblBackColor(1)".
        auto names = [i](const char *stem) { return QStringLiteral("%1(%2)").arg(QLatin1String(stem)).arg(i); };
        // The numbers run in pairs: backgrounds get 20 and 21, text colours 22 and 23. A different
        // offset here would make two fields share a number.
        backColor[n] = new ColorField(frame, {names("lblBackColor"), names("picBackColor"), names("cmdBackColor"),
                                              names("cmdBackColorClear")},
                                      20 + i);
        fontColor[n] = new ColorField(frame, {names("lblFontColor"), names("picFontColor"), names("cmdFontColor"),
                                              names("cmdFontColorClear")},
                                      22 + i);
        for (int r = 0; r < 2; ++r) {
            ColorField *f = r == 0 ? backColor[n] : fontColor[n];
            f->label->setMinimumWidth(140);
            AddFieldRow(g, r, r == 0 ? QStringLiteral("背景色:") : QStringLiteral("文字色:"),
                   {f->swatch, f->label, f->cmdPick, f->cmdClear});
        }
        // The border colour is a plain label rather than a ColorField, because its text can hold
        // separate colours for the four sides. That caption is what SetVal stores.
        lblBorderColor[n] = new ValueLabel(frame);
        lblBorderColor[n]->setObjectName(names("lblBorderColor"));
        lblBorderColor[n]->setMinimumWidth(140);
        lblBorderColor[n]->setFrameShape(QFrame::Panel);
        lblBorderColor[n]->setFrameShadow(QFrame::Sunken);
        cmdBorderColor[n] = PickButton(frame, QStringLiteral("..."), names("cmdBorderColor"));
        cmdBorderColorClear[n] = PickButton(frame, QStringLiteral("C"), names("cmdBorderColorClear"));
        AddFieldRow(g, 2, QStringLiteral("枠線色:"), {lblBorderColor[n], cmdBorderColor[n], cmdBorderColorClear[n]});
        auto *sides = new QHBoxLayout;
        // Collects this frame's four swatches for the colour editor, in the CSS order of top,
        // right, bottom, left that sideNames also follows.
        std::vector<ColorSwatch *> own;
        const QString sideNames[] = {QStringLiteral("上:"), QStringLiteral("右:"), QStringLiteral("下:"),
                                     QStringLiteral("左:")};
        for (int k = 0; k < 4; ++k) {
            auto *s = new ColorSwatch(frame);
            s->setObjectName(QStringLiteral("picBorderColor(%1)").arg(i * 4 + k));
            s->setFixedSize(22, 18);
            // All eight swatches share one array: the bottom side, k = 2, of the mouse-over frame
            // is item 1 * 4 + 2 = 6. paintBorderSwatches and cmdBorderColorClear_Click use the
            // same sum.
            picBorderColor[size_t(i * 4 + k)] = s;
            own.push_back(s);
            sides->addWidget(new QLabel(sideNames[k]));
            sides->addWidget(s);
        }
        sides->addStretch(1);
        g->addLayout(sides, 3, 1);
        // The four-side colour editor reads the label and paints the side swatches.
        new LabelSlot(QStringLiteral("dlg4Color"), i, lblBorderColor[n], nullptr, this, own);
        // The target is set before the window opens, so the editor can tell which frame it was
        // called for; it is the same i that the slot above was registered with. The lambda copies
        // i, since the loop variable is gone by the time of a click.
        connect(cmdBorderColor[n], &QPushButton::clicked, this, [this, i] {
            mdlCSS::FourColorTarget = i;
            openWindow(QStringLiteral("dlg4Color"), this);
        });
        // Any new colour text repaints the four sides.
        connect(lblBorderColor[n], &ValueLabel::Change, this, [this, i] { paintBorderSwatches(i); });
        connect(cmdBorderColorClear[n], &QPushButton::clicked, this, [this, i] { cmdBorderColorClear_Click(i); });
        v->addWidget(frame);
    }
    v->addStretch(1);
}

// Lays out the inner margins of both states and the text settings. It must run after
// buildLinkPage, because its last step uses the border width field made there.
void dlgMenu::buildTextPage()
{
    QWidget *page = AddPage();
    auto *v = new QVBoxLayout(page);
    auto *pad = new QGroupBox(QStringLiteral("余白 (内側)"), page);
    auto *pg = new QGridLayout(pad);
    for (int i = 0; i < 2; ++i) {
        // The numbers are 5 for the normal padding and 6 for the one under the mouse, following
        // the margin's 4.
        padding[size_t(i)] = new TextPickField(
            pad, {QStringLiteral("lblPadding(%1)").arg(i), QStringLiteral("cmdPadding(%1)").arg(i),
                  QStringLiteral("cmdPaddingClear(%1)").arg(i)},
            TextPickField::Picker::FourValues, 5 + i);
        padding[size_t(i)]->label->setMinimumWidth(140);
        AddFieldRow(pg, i, i == 0 ? QStringLiteral("通常:") : QStringLiteral("オンマウス:"),
               {padding[size_t(i)]->label, padding[size_t(i)]->cmdPick, padding[size_t(i)]->cmdClear});
    }
    v->addWidget(pad);

    auto *text = new QGroupBox(QStringLiteral("文　字"), page);
    auto *tg = new QGridLayout(text);
    fontFamily = new FontFamilyField(text, QStringLiteral("cmbFontFamily"));
    AddFieldRow(tg, 0, QStringLiteral("文字種:"), {fontFamily->combo});
    // Font sizes go up to 99 and start in points, unlike the pixel fields of the link page, and
    // use the NonZero rule because there is no tick box to show that a number is meant.
    fontSizeNumber = length(text, QStringLiteral("FontSize"), QStringLiteral("UpDownFontSize"), 99, false,
                            NumberRule::NonZero, QStringLiteral("ポイント"), MenuFontUnitRows());
    // Disabled until the number row is chosen in the size list created next, which takes this
    // field in its constructor.
    fontSizeNumber->SetEnabled(false);
    fontSize = new KeywordField(text, QStringLiteral("cmbFontSizeKW"), FontSizeKeywords(), fontSizeNumber);
    AddLengthRow(tg, 1, QStringLiteral("サイズ:"), fontSizeNumber, 1, fontSize->combo);
    fontWeight = new KeywordField(text, QStringLiteral("cmbFontWeight"), MenuFontWeightKeywords());
    AddFieldRow(tg, 2, QStringLiteral("太さ:"), {fontWeight->combo});
    textAlign = new KeywordField(text, QStringLiteral("cmbTextAlign"), TextAlignKeywords());
    AddFieldRow(tg, 3, QStringLiteral("行揃え:"), {textAlign->combo});
    v->addWidget(text);
    v->addStretch(1);
    // No border style or width has been shown yet, so the box starts disabled;
    // cmbBorderStyle_Click sets its state from then on.
    borderWidthNumber->SetEnabled(false);
}

} // namespace kv

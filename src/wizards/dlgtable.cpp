/*
 * Builds a table wizard with a page for creating the tag, one for the table as a whole and one
 * each for normal cells, heading cells and the caption. GetVal reads the rule values for the
 * chosen selector, GetProperty shows them, and SetVal collects the controls into the same
 * structure, which Sample and WriteRules then use. A second copy taken at load lets WriteRules
 * tell whether the borders changed. Row count, column count and heading layout take a separate
 * path, through Set1stPageVal into the markup returned by TugText. The controls of the cell pages
 * sit in arrays indexed by the cell constant, and the caption has no background or padding field.
 */
#include "wizards/dlgtable.h"

#include "core/values/cssvalues.h"
#include "core/values/foursides.h"
#include "core/common/mdlcss.h"
#include "pickers/controls.h"
#include "pickers/targets.h"
#include "wizards/wizardfields.h"
#include "wizards/wizardpolicies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

QString arrayName(const char *name, int index)
{
    return ControlArrayName(QString::fromLatin1(name), index);
}

ValueLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *l = new ValueLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(140);
    return l;
}

// At least 2 in a row or column box; anything else becomes "2".
void atLeastTwo(QLineEdit *box)
{
    // An empty box, "abc" and "1" all become "2", while "15" stays. There is no upper limit here;
    // the count boxes get theirs from their two-character length.
    if (!IsNumericText(box->text()) || box->text().toDouble() < 2)
        box->setText(QStringLiteral("2"));
}

// A count box's number, 0 for a text that is no number.
int countOf(QLineEdit *box)
{
    // The conversion to int cuts off a fraction. Set1stPageVal calls this after atLeastTwo, so the
    // 0 does not reach the counts by that path.
    return IsNumericText(box->text()) ? int(box->text().toDouble()) : 0;
}

// Runs a handler when the box loses the focus.
class FocusOutFilter : public QObject
{
public:
    FocusOutFilter(QObject *parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The handler runs before the box itself gets the event. The base eventFilter returns
        // false, so the event then goes on to the box as usual.
        if (e->type() == QEvent::FocusOut)
            m_f();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_f;
};

} // namespace

dlgTable::dlgTable(QWidget *parent) : WizardWith(TableWizardPolicy(), parent)
{
    buildFirstPage();
    buildTablePage();
    // The order of this list is the order of the pages: normal cells, heading cells, caption.
    for (int cell : {TdCell, ThCell, CaptionCell})
        buildCellPage(cell);
}

void dlgTable::buildFirstPage()
{
    QWidget *page = AddPage();
    auto *g = new QGridLayout(page);
    AddChoiceRows(g, page, QString(), QStringLiteral("クラス:"));

    auto *frame = new QGroupBox(QStringLiteral("タグの作成"), page);
    frame->setObjectName(QStringLiteral("FrameHTML"));
    auto *fv = new QGridLayout(frame);
    OptionTag[2]->setChecked(true);
    fv->addWidget(OptionTag[1], 0, 0, 1, 4);
    fv->addWidget(OptionTag[2], 1, 0, 1, 4);
    // box and spin are references to the member pointers, so each call fills txtRows and UpRows,
    // or txtCols and UpCols. The click handler copies the pointer and so does not depend on the
    // parameter.
    auto countBox = [&](const char *name, const char *spinName, QLineEdit *&box, SpinBuddy *&spin) {
        box = new QLineEdit(QStringLiteral("4"), frame);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(2);
        box->setMaximumWidth(40);
        FilterNumberKeys(box, NumberKeys::Digits);
        SelectAllOnFocus(box);
        // Only the upper limit of 99 is passed to the spin. The lower one is kept by the handler
        // on the down button, which turns a step from 2 to 1 back into 2.
        spin = new SpinBuddy(box, 99, frame);
        spin->setObjectName(QString::fromLatin1(spinName));
        // The spin steps from 2 to 99.
        connect(spin->downButton(), &QToolButton::clicked, this, [box] { atLeastTwo(box); });
        box->setEnabled(false);
        spin->setEnabled(false);
    };
    countBox("txtRows", "UpRows", txtRows, UpRows);
    countBox("txtCols", "UpCols", txtCols, UpCols);
    // The minimum is applied when the focus leaves, not at each key: on the way to "12" the box
    // holds "1" for a moment, which would be replaced by "2" while the user is still typing.
    txtRows->installEventFilter(new FocusOutFilter(this, [this] { txtRows_Change(); }));
    txtCols->installEventFilter(new FocusOutFilter(this, [this] { txtCols_Change(); }));
    fv->addWidget(new QLabel(QStringLiteral("行数:"), frame), 2, 0);
    fv->addWidget(txtRows, 2, 1);
    fv->addWidget(UpRows, 2, 2);
    fv->addWidget(new QLabel(QStringLiteral("列数:"), frame), 3, 0);
    fv->addWidget(txtCols, 3, 1);
    fv->addWidget(UpCols, 3, 2);
    // Qt makes radio buttons with the same parent exclude one another. A group box of their own
    // keeps the heading choice apart from the tag options in the outer frame.
    auto *heads = new QGroupBox(QStringLiteral("見出し"), frame);
    auto *hv = new QVBoxLayout(heads);
    // The order is fixed by headingLayout, which returns the index of the checked button: 0 for
    // the top row, 1 for the left column, 2 for both. The last caption stands for no headings.
    const char *const captions[] = {"最上行", "最左列", "両方", "「見出し」なし"};
    for (int i = 0; i < 4; ++i) {
        OptionTH[size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), heads);
        OptionTH[size_t(i)]->setObjectName(arrayName("OptionTH", i));
        OptionTH[size_t(i)]->setEnabled(false);
        hv->addWidget(OptionTH[size_t(i)]);
    }
    OptionTH[0]->setChecked(true);
    fv->addWidget(heads, 0, 4, 4, 1);
    // All controls for making a tag start disabled. OptionTag_Click opens the count boxes and the
    // heading choice once option 1 is selected.
    OptionTag[1]->setEnabled(false);
    OptionTag[2]->setEnabled(false);
    g->addWidget(frame, 1, 0, 1, 3);
    CheckSample->setEnabled(false);
    connect(CheckSample, &QCheckBox::clicked, this, [this] { CheckSample_Click(); });
    g->addWidget(CheckSample, 2, 0, 1, 3);
    g->setRowStretch(3, 1);
}

void dlgTable::buildTablePage()
{
    QWidget *page = AddPage();
    auto *outer = new QVBoxLayout(page);
    auto *frame = new QGroupBox(QStringLiteral("テーブル全般"), page);
    outer->addWidget(frame);
    auto *g = new QGridLayout(frame);
    // Shared by width and height. The limit of 999 goes with the three characters the number box
    // accepts.
    LengthField::Policy lp;
    lp.max = 999;
    lp.rule = NumberRule::Ticked;
    // The object names are put together from one stem: "Width" gives txtWidth, UpWidth, cmbWidth
    // and CheckWidth.
    auto lengthRow = [&](int row, const QString &caption, const char *n, LengthField *&field) {
        const QString s = QString::fromLatin1(n);
        field = new LengthField(frame, {"txt" + s, "Up" + s, "cmb" + s, "Check" + s}, lp);
        field->txtNumber->setMaxLength(3);
        // The field's own unit list is replaced by the one for tables. clear() also drops the
        // selection, so the default unit has to be selected again afterwards and must be among the
        // new rows.
        field->cmbUnit->clear();
        field->cmbUnit->addItems(TableLengthUnitRows());
        field->cmbUnit->setCurrentText(lp.defaultUnit);
        g->addWidget(new QLabel(caption, frame), row, 0);
        g->addWidget(field->check, row, 1);
        g->addWidget(field->txtNumber, row, 2);
        g->addWidget(field->spin, row, 3);
        g->addWidget(field->cmbUnit, row, 4);
    };
    lengthRow(0, QStringLiteral("横幅:"), "Width", width);
    lengthRow(1, QStringLiteral("高さ:"), "Height", height);

    auto *border = new QGroupBox(QStringLiteral("枠　線"), frame);
    auto *b = new QGridLayout(border);
    // Makes one caption row and stores the label in the member passed in. "BorderWidth" gives
    // lblBorderWidth, cmdBorderWidth and cmdBorderWidthClear. The two buttons are returned because
    // their click handling differs from row to row.
    auto labelRow = [&](int row, const QString &caption, const char *n, ValueLabel *&label) {
        const QString s = QString::fromLatin1(n);
        label = valueLabel(border, "lbl" + s);
        b->addWidget(new QLabel(caption, border), row, 0);
        b->addWidget(label, row, 1, 1, 4);
        QPushButton *pick = PickButton(border, QStringLiteral("..."), "cmd" + s);
        QPushButton *clear = PickButton(border, QStringLiteral("C"), "cmd" + s + "Clear");
        b->addWidget(pick, row, 5);
        b->addWidget(clear, row, 6);
        return std::make_pair(pick, clear);
    };
    auto w = labelRow(0, QStringLiteral("太 さ:"), "BorderWidth", lblBorderWidth);
    // The slot is made with the number 3, and the click handler sets FourBorderTarget to 3 before
    // it opens the same window. The two numbers belong together and have to change together; style
    // uses 3 in the same way and colour uses 4.
    new LabelSlot(QStringLiteral("dlg4Border"), 3, lblBorderWidth, nullptr, this);
    connect(w.first, &QPushButton::clicked, this, [this] {
        mdlCSS::FourBorderTarget = 3;
        openWindow(QStringLiteral("dlg4Border"), this);
    });
    connect(w.second, &QPushButton::clicked, this, [this] { lblBorderWidth->setCaption(QString()); });
    auto s = labelRow(1, QStringLiteral("スタイル:"), "BorderStyle", lblBorderStyle);
    new LabelSlot(QStringLiteral("dlg4Styles"), 3, lblBorderStyle, nullptr, this);
    connect(s.first, &QPushButton::clicked, this, [this] {
        mdlCSS::FourStyleTarget = 3;
        openWindow(QStringLiteral("dlg4Styles"), this);
    });
    connect(s.second, &QPushButton::clicked, this, [this] { lblBorderStyle->setCaption(QString()); });
    auto c = labelRow(2, QStringLiteral("色:"), "BorderColor", lblBorderColor);
    const char *const sides[] = {"上:", "右:", "下:", "左:"};
    std::vector<ColorSwatch *> swatches;
    // The swatches are made in the order top, right, bottom, left. showBorderColor assigns the
    // colours from FourSideColors by the same index, so picBorderColor[1] has to stay the right
    // side.
    for (int i = 0; i < 4; ++i) {
        auto *side = new QHBoxLayout;
        side->addWidget(new QLabel(QString::fromUtf8(sides[i]), border));
        picBorderColor[size_t(i)] = new ColorSwatch(border);
        picBorderColor[size_t(i)]->setObjectName(arrayName("picBorderColor", i));
        picBorderColor[size_t(i)]->setFixedSize(22, 18);
        side->addWidget(picBorderColor[size_t(i)]);
        b->addLayout(side, 3, 1 + i);
        swatches.push_back(picBorderColor[size_t(i)]);
    }
    new LabelSlot(QStringLiteral("dlg4Color"), 4, lblBorderColor, nullptr, this, swatches);
    connect(c.first, &QPushButton::clicked, this, [this] {
        mdlCSS::FourColorTarget = 4;
        openWindow(QStringLiteral("dlg4Color"), this);
    });
    // Uses a method of its own where width and style just empty the caption, because the four
    // swatches have to be reset too.
    connect(c.second, &QPushButton::clicked, this, [this] { clearBorderColor(); });
    CheckCollapse = new QCheckBox(QStringLiteral("隣り合うセルの枠線を重ねる"), border);
    CheckCollapse->setObjectName(QStringLiteral("CheckCollapse"));
    b->addWidget(CheckCollapse, 4, 0, 1, 7);
    b->addWidget(new QLabel(QStringLiteral("※枠線を表示する場合はスタイルの設定が必須です"), border), 5, 0, 1, 7);
    g->addWidget(border, 2, 0, 1, 5);
    outer->addStretch(1);
}

void dlgTable::buildCellPage(int cell)
{
    // The cell constant is used directly as an index into the titles and all control arrays, so
    // the constants must stay within 0 to 2 and in the order of the titles.
    const size_t i = size_t(cell);
    QWidget *page = AddPage();
    auto *outer = new QVBoxLayout(page);
    const char *const titles[] = {"一般のセル", "見出しのセル", "キャプション"};
    auto *frame = new QGroupBox(QString::fromUtf8(titles[cell]), page);
    outer->addWidget(frame);
    auto *fv = new QVBoxLayout(frame);
    QWidget *textBox = frame;
    QGridLayout *g = nullptr;
    // Normal and heading cells put their text fields into an inner group, since background and
    // padding follow below it. The caption has only text fields, so they go straight into the
    // outer frame.
    if (cell != CaptionCell) {
        auto *text = new QGroupBox(QStringLiteral("文　字"), frame);
        fv->addWidget(text);
        textBox = text;
    }
    g = new QGridLayout;
    // A widget can have only one layout, and frame already has fv. For the caption the grid is
    // therefore nested in fv; for the other pages it becomes the layout of the inner group.
    if (textBox == frame)
        fv->addLayout(g);
    else
        textBox->setLayout(g);

    LengthField::Policy lp;
    lp.max = 99;
    lp.defaultUnit = QStringLiteral("ポイント");
    lp.rule = NumberRule::NonZero;
    fontSizeNumber[i] = new LengthField(textBox, {arrayName("txtFontSize", cell), arrayName("UpDownFontSize", cell),
                                                  arrayName("cmbFontSize", cell), QString()},
                                        lp);
    fontSizeNumber[i]->txtNumber->setMaxLength(4);
    // As on the table page, the units are exchanged for this wizard's own list and the default is
    // then selected again.
    fontSizeNumber[i]->cmbUnit->clear();
    fontSizeNumber[i]->cmbUnit->addItems(TableFontUnitRows());
    fontSizeNumber[i]->cmbUnit->setCurrentText(lp.defaultUnit);
    fontSize[i] = new KeywordField(textBox, arrayName("cmbFontSizeKW", cell), FontSizeKeywords(), fontSizeNumber[i]);
    // Set before Click is connected, so this first selection does not run cmbFontSizeKW_Click.
    fontSize[i]->SetRow(kNotSpecifiedRow);
    connect(fontSize[i], &KeywordField::Click, this, [this, cell] { cmbFontSizeKW_Click(cell); });
    g->addWidget(new QLabel(QStringLiteral("サイズ:"), textBox), 0, 0);
    g->addWidget(fontSize[i]->combo, 0, 1);
    g->addWidget(fontSizeNumber[i]->txtNumber, 0, 2);
    g->addWidget(fontSizeNumber[i]->spin, 0, 3);
    g->addWidget(fontSizeNumber[i]->cmbUnit, 0, 4);

    // The number differs for each field: text colours use 25 to 27, background colours 28 and 29,
    // and paddings 30 and 31. Another cell kind would make these ranges overlap.
    fontColor[i] = new ColorField(textBox, {arrayName("lblFontColor", cell), arrayName("picFontColor", cell),
                                            arrayName("cmdFontColor", cell), arrayName("cmdFontColorClear", cell)},
                                  25 + cell);
    g->addWidget(new QLabel(QStringLiteral("色:"), textBox), 1, 0);
    g->addWidget(fontColor[i]->label, 1, 1);
    g->addWidget(fontColor[i]->swatch, 1, 2);
    g->addWidget(fontColor[i]->cmdPick, 1, 3);
    g->addWidget(fontColor[i]->cmdClear, 1, 4);

    fontWeight[i] = new KeywordField(textBox, arrayName("cmbFontWeight", cell), FontWeightKeywords());
    g->addWidget(new QLabel(QStringLiteral("太 さ:"), textBox), 2, 0);
    g->addWidget(fontWeight[i]->combo, 2, 1);
    textAlign[i] = new KeywordField(textBox, arrayName("cmbTextAlign", cell), TextAlignKeywords());
    g->addWidget(new QLabel(QStringLiteral("行揃え:"), textBox), 3, 0);
    g->addWidget(textAlign[i]->combo, 3, 1);

    // backColor and padding are not made for the caption. GetProperty and SetVal repeat this test
    // before using them, and new code that loops over the cells needs it as well.
    if (cell != CaptionCell) {
        auto *h = new QGridLayout;
        fv->addLayout(h);
        backColor[i] = new ColorField(frame, {arrayName("lblBackColor", cell), arrayName("picBackColor", cell),
                                              arrayName("cmdBackColor", cell), arrayName("cmdBackColorClear", cell)},
                                      28 + cell);
        h->addWidget(new QLabel(QStringLiteral("背景色:"), frame), 0, 0);
        h->addWidget(backColor[i]->label, 0, 1);
        h->addWidget(backColor[i]->swatch, 0, 2);
        h->addWidget(backColor[i]->cmdPick, 0, 3);
        h->addWidget(backColor[i]->cmdClear, 0, 4);
        padding[i] = new TextPickField(frame, {arrayName("lblPadding", cell), arrayName("cmdPadding", cell),
                                               arrayName("cmdPaddingClear", cell)},
                                       TextPickField::Picker::FourValues, 30 + cell);
        h->addWidget(new QLabel(QStringLiteral("余白(内側):"), frame), 1, 0);
        // Column 2 stays empty because padding has no swatch; the buttons thus line up with those
        // of the colour row above.
        h->addWidget(padding[i]->label, 1, 1);
        h->addWidget(padding[i]->cmdPick, 1, 3);
        h->addWidget(padding[i]->cmdClear, 1, 4);
    }
    outer->addStretch(1);
}

// Only option 1 opens the boxes and the heading choice. The other option closes them but leaves
// their contents, so they are still there when the user switches back.
void dlgTable::OptionTag_Click(int index)
{
    const bool on = index == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{txtRows, txtCols, UpRows, UpCols})
        w->setEnabled(on);
    for (QRadioButton *o : OptionTH)
        o->setEnabled(on);
}

void dlgTable::CheckSample_Click()
{
    ChooseTagOption(1);
}

void dlgTable::txtRows_Change()
{
    atLeastTwo(txtRows);
}

void dlgTable::txtCols_Change()
{
    atLeastTwo(txtCols);
}

void dlgTable::cmbFontSizeKW_Click(int cell)
{
    // The number, its spin and its unit can be used only while the list stands on the row for a
    // number; a keyword or the unspecified row closes them.
    fontSizeNumber[size_t(cell)]->SetEnabled(fontSize[size_t(cell)]->combo->currentText() == kNumberRow);
}

void dlgTable::Set1stPageVal()
{
    CssWizardBase::Set1stPageVal();
    if (OptionTag[1]->isChecked()) {
        // Applies the minimum once more, so the counts do not depend on a box having lost the
        // focus first. A box still holding "1" becomes "2", and Rows is 2. Without option 1 the
        // stored counts are not touched.
        txtRows_Change();
        txtCols_Change();
        members().Rows = countOf(txtRows);
        members().Cols = countOf(txtCols);
    }
}

void dlgTable::GetVal()
{
    members().values = ReadTableValues(members().sel.Selector);
    // Keeps the values as they were read. SetVal changes only members().values, so WriteRules can
    // compare the two; this copy must be taken before any control is collected.
    members().read = members().values;
}

void dlgTable::showBorderColor(const QString &value)
{
    lblBorderColor->setCaption(value);
    const std::array<ColorValue, 4> sides = FourSideColors(value);
    // Caption and swatches are set together from one value, so they cannot show different colours
    // after a load.
    for (size_t i = 0; i < 4; ++i)
        picBorderColor[i]->setColor(sides[i]);
}

void dlgTable::clearBorderColor()
{
    lblBorderColor->setCaption(QString());
    for (ColorSwatch *s : picBorderColor)
        s->setColor(NoColorValue);
}

void dlgTable::GetProperty()
{
    const TableValues &v = members().values;
    width->Show(v.width.value);
    height->Show(v.height.value);
    lblBorderStyle->setCaption(v.borderStyle.value);
    showBorderColor(v.borderColor.value);
    lblBorderWidth->setCaption(v.borderWidth.value);
    for (int cell : {TdCell, ThCell, CaptionCell}) {
        const size_t i = size_t(cell);
        const TableCellValues &c = v.cell[i];
        fontSize[i]->Show(c.fontSize.value);
        fontColor[i]->Show(c.color.value);
        fontWeight[i]->Show(c.fontWeight.value);
        textAlign[i]->Show(c.textAlign.value);
        if (cell != CaptionCell) {
            backColor[i]->Show(c.backgroundColor.value);
            padding[i]->Show(c.padding.value);
        }
    }
    // Only "collapse" ticks the box. What was shown is remembered because the box has two states
    // and the value can have more.
    members().collapseShown = v.collapse.value == QLatin1String("collapse");
    CheckCollapse->setChecked(members().collapseShown);
}

void dlgTable::SetVal()
{
    TableValues &v = members().values;
    // Both numbers are settled before either Value() is read below, so the order of these two
    // steps has to stay.
    for (LengthField *f : {width, height})
        f->SettleNumber();
    v.width.value = width->Value();
    v.height.value = height->Value();
    v.borderStyle.value = lblBorderStyle->Caption();
    v.borderWidth.value = lblBorderWidth->Caption();
    v.borderColor.value = lblBorderColor->Caption();
    for (int cell : {TdCell, ThCell, CaptionCell}) {
        const size_t i = size_t(cell);
        TableCellValues &c = v.cell[i];
        c.fontSize.value = fontSize[i]->Value();
        c.fontWeight.value = fontWeight[i]->Value();
        c.textAlign.value = textAlign[i]->Value();
        // There is no background field for the caption; its stored value is left as it was read.
        // The same holds for the padding below.
        if (cell != CaptionCell)
            c.backgroundColor.value = backColor[i]->Value();
        c.color.value = fontColor[i]->Value();
        if (cell != CaptionCell)
            c.padding.value = padding[i]->Value();
    }
    // The box cannot show "separate" and the like: an untouched box keeps
    // the value read.
    if (CheckCollapse->isChecked() != members().collapseShown)
        v.collapse.value = CheckCollapse->isChecked() ? QStringLiteral("collapse") : QString();
}

void dlgTable::Sample()
{
    // Works from the collected values and not from the controls, so it shows only what SetVal has
    // already stored.
    ApplyTableSample(members().values);
}

void dlgTable::WriteRules(RuleWriteSession &session)
{
    // The last argument compares the values kept at load with the current ones, so the writer is
    // told whether the borders differ from what was read.
    WriteTableRules(session, members().values, members().sel.Selector,
                    TableBordersChanged(members().read, members().values));
}

int dlgTable::headingLayout() const
{
    // Only the first three buttons are tested. With the left column checked the result is 1; with
    // the fourth button checked, or none, the loop ends and HeadNone is returned.
    for (int i = 0; i < 3; ++i)
        if (OptionTH[size_t(i)]->isChecked())
            return i;
    return HeadNone;
}

QString dlgTable::TugText()
{
    // The counts come from members(), where Set1stPageVal stored them after applying the minimum,
    // while the heading layout is read from the buttons at this moment.
    return TableSkeleton(members().sel.Selector, members().Rows, members().Cols, headingLayout());
}

} // namespace kv

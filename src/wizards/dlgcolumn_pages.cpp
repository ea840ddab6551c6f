// The three pages of the layout wizard and their enabling rules.
#include "core/common/errortrap.h"
#include "core/common/twips.h"
#include "pickers/controls.h"
#include "wizards/dlgcolumn.h"
#include "wizards/wizardfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// A click on a panel, its picture or its caption.
class ClickFilter : public QObject
{
public:
    // The filter is given the watched widget as its parent, so Qt deletes the two together.
    ClickFilter(QObject *parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Acts on the release of any mouse button. Returning false afterwards lets the widget
        // handle the event as usual.
        if (e->type() == QEvent::MouseButtonRelease)
            m_f();
        return false;
    }

private:
    std::function<void()> m_f;
};

// The schematic of a layout choice: the frame, the header strip and the
// columns.
QPixmap layoutPicture(int layout)
{
    // A new pixmap has undefined contents, so it is filled before anything is drawn on it.
    QPixmap pm(96, 72);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    // drawRect with a one-pixel pen covers one pixel more than the given width and height, so 95
    // by 71 reaches the edges of the 96 by 72 picture.
    p.drawRect(0, 0, 95, 71);
    const QColor header(0x66, 0x33, 0x00), leftCol(0xFF, 0x99, 0x33), mainCol(0xFF, 0xFF, 0x99);
    // The columns start below the header strip, which spans 4 to 16, with a gap of 4. Without a
    // header they begin at 4 and take over its space.
    const int top = layout == LeftMain ? 4 : 20;
    if (layout != LeftMain) {
        p.setBrush(header);
        p.drawRect(4, 4, 87, 12);
    }
    // The main column fills what the left one leaves. With a left column, which spans 4 to 28, it
    // starts at 32 and is 91 - 32 = 59 wide; alone it starts at 4 and is 87 wide. Both end at 91.
    int mainLeft = 4;
    if (layout != HeaderMain) {
        p.setBrush(leftCol);
        p.drawRect(4, top, 24, 67 - top);
        mainLeft = 32;
    }
    p.setBrush(mainCol);
    p.drawRect(mainLeft, top, 91 - mainLeft, 67 - top);
    return pm;
}

void addPick(QGridLayout *g, int row, const QString &label, PickField *f, ColorSwatch *swatch = nullptr)
{
    // The swatch is passed for colour fields and stays null for the other picks.
    AddFieldRow(g, row, label, {f->label, swatch, f->cmdPick, f->cmdClear}, true);
}

// The height, width and left lists start with the pixel.
void pixelFirst(LengthField *f)
{
    // Clearing and refilling a combo box changes its current row several times; blocking its
    // signals keeps listeners from reacting to those passing states.
    const QSignalBlocker block(f->cmbUnit);
    f->cmbUnit->clear();
    f->cmbUnit->addItems(ColumnLengthUnitRows());
    f->cmbUnit->setCurrentText(QStringLiteral("ピクセル"));
}

LengthField *lengthField(QWidget *page, const LengthField::Names &names, const QString &fallback)
{
    // Gives the height, width and left fields one shared policy; callers choose just the fallback,
    // "0" on the part page and "700" on the container page.
    LengthField::Policy p;
    p.max = 9999;
    p.rule = NumberRule::Ticked;
    p.fallback = fallback;
    auto *f = new LengthField(page, names, p);
    pixelFirst(f);
    return f;
}

QFrame *shape(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    return f;
}

QLabel *shapeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // The label is placed by hand and not by a layout, so it has to take its text's size here.
    // Set3Image later uses that width to centre the main caption.
    l->adjustSize();
    return l;
}

void place(QWidget *w, int left, int top)
{
    // Moves the widget and leaves its size alone, as captions need; the overload below sets the
    // size as well.
    w->move(TwipsToPixels(left), TwipsToPixels(top));
}

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace

void dlgColumn::buildLayoutPage()
{
    FramePage1 = new QGroupBox(QStringLiteral("段組の選択"), this);
    FramePage1->setObjectName(QStringLiteral("FramePage1"));
    auto *v = new QVBoxLayout(FramePage1);
    auto *panels = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("ヘッダ ＋ メイン"), QStringLiteral("左カラム ＋ メイン"),
                                QStringLiteral("ヘッダ ＋ ２カラム")};
    // The index is the array slot, the picture's layout and the number handed to ChangePanel,
    // which stores it as the layout. Changing it in one place would break the other two.
    for (int i : {0, 1, 2, 4}) {
        auto *panel = new QFrame(FramePage1);
        panel->setObjectName(ControlArrayName(QStringLiteral("picColumn"), i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAutoFillBackground(true);
        // 130 square, wider where its caption needs it in the font in use:
        // the width is the layout's least, so that it follows the caption
        // set at load.
        panel->setFixedHeight(130);
        // With a fixed policy the width is the layout's size hint, so the panel neither stretches
        // nor shrinks with the window.
        panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        panel->setCursor(Qt::PointingHandCursor);
        auto *pv = new QVBoxLayout(panel);
        pv->setContentsMargins(6, 6, 6, 6);
        // In a vertical layout a strut sets a least width. It is 130 less the margins and the
        // frame: with a frame 1 wide, 130 - 12 - 2 = 116, which brings the whole panel to 130.
        pv->addStrut(130 - 2 * 6 - 2 * panel->frameWidth());
        if (i < 3) {
            auto *pic = new QLabel(panel);
            pic->setObjectName(ControlArrayName(QStringLiteral("pic1st"), i));
            pic->setPixmap(layoutPicture(i));
            pic->setFixedSize(pic->pixmap().size());
            pic->setAutoFillBackground(true);
            pv->addWidget(pic, 0, Qt::AlignHCenter);
            pic1st[size_t(i)] = pic;
            // The caption sits 60 twips below the picture.
            pv->addSpacing(TwipsToPixels(60));
        }
        // Panel 4 has no picture, so stretches above and below centre its caption; in the others
        // the single stretch at the end keeps picture and caption at the top.
        if (i == 4)
            pv->addStretch(1);
        auto *cap = new QLabel(i < 3 ? captions[i] : QString(), panel);
        cap->setObjectName(ControlArrayName(QStringLiteral("lblColumn"), i));
        cap->setAlignment(Qt::AlignCenter);
        pv->addWidget(cap, 0, Qt::AlignHCenter);
        pv->addStretch(1);
        lblColumn[size_t(i)] = cap;
        picColumn[size_t(i)] = panel;
        // The panel and its children each get a filter of their own, so a click counts wherever it
        // lands. The picture entry is null for panel 4, hence the check.
        for (QWidget *w : std::initializer_list<QWidget *>{panel, i < 3 ? pic1st[size_t(i)] : nullptr, cap})
            if (w)
                w->installEventFilter(new ClickFilter(w, [this, i] { ChangePanel(i); }));
        panels->addWidget(panel);
    }
    v->addLayout(panels);

    FrameTag = new QGroupBox(QStringLiteral("タグの作成"), FramePage1);
    FrameTag->setObjectName(QStringLiteral("FrameTag"));
    auto *tv = new QVBoxLayout(FrameTag);
    const QString tags[] = {QStringLiteral("HTML本文(<BODY>部)に段組のタグを作成する"),
                            QStringLiteral("段組のタグをクリップボードに格納する"),
                            QStringLiteral("段組のタグを作成しない")};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with the same parent exclude one another in Qt, so checking one clears the
        // others without further code.
        OptionTag[size_t(i)] = new QRadioButton(tags[i], FrameTag);
        OptionTag[size_t(i)]->setObjectName(ControlArrayName(QStringLiteral("OptionTag"), i));
        tv->addWidget(OptionTag[size_t(i)]);
    }
    OptionTag[2]->setChecked(true);
    v->addWidget(FrameTag);

    auto *sample = new QHBoxLayout;
    CheckSample = new QCheckBox(QStringLiteral("サンプルを作成"), FramePage1);
    CheckSample->setObjectName(QStringLiteral("CheckSample"));
    sample->addWidget(CheckSample);
    sample->addWidget(new QLabel(QStringLiteral("サンプルは新規作成時のみ"), FramePage1));
    sample->addStretch(1);
    v->addLayout(sample);
    v->addStretch(1);
    // A sample needs its skeleton in the body, so ticking the box selects that option and locks
    // the other two; unticking unlocks them but leaves the selection as it is. The handler uses
    // the options and is therefore connected after they are made.
    connect(CheckSample, &QCheckBox::toggled, this, [this](bool on) {
        OptionTag[1]->setEnabled(!on);
        OptionTag[2]->setEnabled(!on);
        if (on)
            OptionTag[0]->setChecked(true);
    });
    AddPage(FramePage1);
}

void dlgColumn::buildPartPage()
{
    // Titled from the start (each part sets its own): a title added later
    // would make the page, and the window, taller.
    FramePage2 = new QGroupBox(QStringLiteral(" "), this);
    FramePage2->setObjectName(QStringLiteral("FramePage2"));
    // One set of fields serves the header, left and main parts. Nothing here is tied to a part:
    // GetStatusVal fills the fields and SetStatusVal reads them back for the current page state.
    QWidget *p = FramePage2;
    auto *g = new QGridLayout(FramePage2);
    height = lengthField(p, {"HtxtHeight", "HupHeight", "HcmbHeight", "HCheckHeight"}, QStringLiteral("0"));
    width = lengthField(p, {"HtxtWidth", "HupWidth", "HcmbWidth", "HCheckWidth"}, QStringLiteral("0"));
    AddLengthRow(g, 0, QStringLiteral("高さ:"), height);
    AddLengthRow(g, 1, QStringLiteral("横幅:"), width);
    using TP = TextPickField;
    margin = new TP(p, {"lblHMargin", "cmdHMarginGo", "cmdHMarginClear"}, TP::Picker::FourValues, 0, {},
                    PickerOwner::None);
    padding = new TP(p, {"lblHPadding", "cmdHPaddingGo", "cmdHPaddingClear"}, TP::Picker::FourValues, 1, {},
                     PickerOwner::None);
    addPick(g, 2, QStringLiteral("余白(外側):"), margin);
    addPick(g, 3, QStringLiteral("余白(内側):"), padding);
    position = new KeywordField(p, QStringLiteral("cmbPosition"), ColumnPositionKeywords());
    AddFieldRow(g, 4, QStringLiteral("配置:"), {position->combo});
    left = lengthField(p, {"txtMainAbsolute", "UpMainAbsolute", "cmbMainAbsolute", ""}, QStringLiteral("0"));
    AddLengthRow(g, 5, QStringLiteral("位置(左から):"), left);
    auto *picMainFloat = new QWidget(p);
    picMainFloat->setObjectName(QStringLiteral("picMainFloat"));
    auto *fh = new QHBoxLayout(picMainFloat);
    // The holder has no margins of its own, so the list inside lines up with the rows above.
    fh->setContentsMargins(0, 0, 0, 0);
    floatList = new KeywordField(picMainFloat, QStringLiteral("cmbFloat"), ColumnFloatKeywords());
    fh->addWidget(floatList->combo);
    AddFieldRow(g, 6, QStringLiteral("回り込み:"), {picMainFloat});
    // An offset from the left has a meaning only with a position, so the field is open only while
    // a position is chosen. SetStatusVal follows the same rule and drops the offset when the
    // position is empty.
    connect(position, &KeywordField::Click, this,
            [this] { left->SetEnabled(position->combo->currentText() != kNotSpecifiedRow); });

    const BackgroundNames back{{"lblBGPicture", "cmdBODYBackPicture", "cmdBackPicClear"}, 3,
                               {"lblBackColor", "picBackColor", "cmdBackColor", "cmdBackColorClear"}, 11,
                               QStringLiteral("cmbBackImageRepeat"),
                               {"lblBackImagePos", "cmdBackImagePos", "cmdBackImagePosClear"}, 1};
    // The call hands back the finished group and, through its reference parameters, sets the
    // image, backColor, repeat and imagePos members that the value methods use.
    g->addWidget(buildBackground(p, back, image, backColor, repeat, imagePos), 7, 0, 1, 2);

    auto *text = new QGroupBox(QStringLiteral("文　字"), p);
    auto *tg = new QGridLayout(text);
    LengthField::Policy pt;
    pt.max = 99;
    pt.defaultUnit = QStringLiteral("ポイント");
    fontSizeNumber = new LengthField(text, {"txtFontSize", "UpFontSize", "cmbFontSize", ""}, pt);
    // The keyword list is tied to the number field made just before it, so the order matters.
    // Values are shown and read through fontSize, not through the number field.
    fontSize = new KeywordField(text, QStringLiteral("cmbKWFontSize"), FontSizeKeywords(), fontSizeNumber);
    AddLengthRow(tg, 0, QStringLiteral("サイズ:"), fontSizeNumber, 1, fontSize->combo);
    fontColor = new ColorField(text, {"lblFontColor", "picFontColor", "cmdFontColor", "cmdFontColorClear"}, 12,
                               PickerOwner::None);
    addPick(tg, 1, QStringLiteral("色:"), fontColor, fontColor->swatch);
    g->addWidget(text, 8, 0, 1, 2);
    // The empty last row takes all spare height, which keeps the fields together at the top.
    g->setRowStretch(9, 1);
    AddPage(FramePage2);
}

QGroupBox *dlgColumn::buildBackground(QWidget *page, const BackgroundNames &names, TextPickField *&image,
                                      ColorField *&color, KeywordField *&repeat, TextPickField *&position)
{
    using TP = TextPickField;
    auto *back = new QGroupBox(QStringLiteral("背　景"), page);
    auto *bg = new QGridLayout(back);
    // The assignment sets both the caller's member, through the reference, and a local pointer.
    // The handlers below copy the local pointers, as they run long after this call has returned.
    TP *img = image = new TP(back, names.image, TP::Picker::ImageUrl, names.imageCode);
    addPick(bg, 0, QStringLiteral("画像:"), img);
    color = new ColorField(back, names.color, names.colorCode, PickerOwner::None);
    addPick(bg, 1, QStringLiteral("色:"), color, color->swatch);
    KeywordField *rep = repeat = new KeywordField(back, names.repeat, BackRepeatKeywords());
    AddFieldRow(bg, 2, QStringLiteral("繰り返し:"), {rep->combo});
    // The mode is asked for through a function and not fixed here, because it depends on the row
    // chosen in the repeat list at that moment.
    TP *pos = position = new TP(back, names.position, TP::Picker::Position, names.positionCode,
                                [rep] { return RepeatPositionMode(rep->combo->currentText()); });
    addPick(bg, 3, QStringLiteral("位置(左右/上下):"), pos);
    // The two rules form a chain: the image decides whether the repeat list is open, and the
    // repeat row decides whether a position may be picked.
    connect(img->label, &ValueLabel::Change, this, [img, rep, pos] { imageRule(img, rep, pos); });
    connect(rep, &KeywordField::Click, this, [rep, pos] { repeatRule(rep, pos); });
    return back;
}

void dlgColumn::buildContainerPage()
{
    FramePage3 = new QGroupBox(QStringLiteral("全体枠の設定 [ID: #ccontainer]"), this);
    FramePage3->setObjectName(QStringLiteral("FramePage3"));
    QWidget *p = FramePage3;
    auto *outer = new QHBoxLayout(FramePage3);
    // The controls keep left of the schematic, which is placed in twips.
    auto *controls = new QWidget(p);
    // The schematic begins at 4560 twips and is not managed by the layout, so a wider column of
    // controls would run underneath it.
    controls->setFixedWidth(TwipsToPixels(4380));
    auto *g = new QGridLayout(controls);
    g->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(controls);
    outer->addStretch(1);
    wholeWidth = lengthField(p, {"txtWholeWidth", "UpWholeWidth", "cmbWholeWidth", "CheckWholeWidth"},
                             QStringLiteral("700"));
    wholeHeight = lengthField(p, {"txtWholeHeight", "UpWholeHeight", "cmbWholeHeight", "CheckWholeHeight"},
                              QStringLiteral("700"));
    // Both numbers start at 700, the same as their fallback, until Get3Val shows the values that
    // were read.
    wholeWidth->txtNumber->setText(QStringLiteral("700"));
    wholeHeight->txtNumber->setText(QStringLiteral("700"));
    AddLengthRow(g, 0, QStringLiteral("横幅:"), wholeWidth);
    AddLengthRow(g, 1, QStringLiteral("高さ:"), wholeHeight);
    using TP = TextPickField;
    wholeMargin = new TP(p, {"lblWholeMargin", "cmdWholeMargin", "cmdWholeMarginClear"}, TP::Picker::FourValues, 2,
                         {}, PickerOwner::None);
    wholePadding = new TP(p, {"lblWholePadding", "cmdWholePadding", "cmdWholePaddingClear"},
                          TP::Picker::FourValues, 3, {}, PickerOwner::None);
    addPick(g, 2, QStringLiteral("余白(外側):"), wholeMargin);
    addPick(g, 3, QStringLiteral("余白(内側):"), wholePadding);
    const BackgroundNames back{{"lblWholeBIPic", "cmdWholeBIPic", "cmdWholeBIPicClear"}, 6,
                               {"lblWholeBColor", "picWholeBColor", "cmdWholeBColor", "cmdWholeBColorClear"}, 14,
                               QStringLiteral("cmbWholeBIRepeat"),
                               {"lblWholeBIPos", "cmdWholeBIPos", "cmdWholeBIPosClear"}, 2};
    g->addWidget(buildBackground(p, back, wholeImage, wholeColor, wholeRepeat, wholePos), 4, 0, 1, 2);
    g->setRowStretch(5, 1);

    // The schematic; Set3Image arranges the columns for the layout.
    Shape1 = shape(p, "Shape1");
    // The outer frame ends at 6732 across and 1812 down. The blocks inside keep 120 from it on
    // every side: they start at 4680 and 480 and end at 6612 and 1692.
    place(Shape1, 4560, 360, 2172, 1452);
    LabelWhole = shapeLabel(p, "LabelWhole", QStringLiteral("全体枠"));
    place(LabelWhole, 4560, 120);
    // Each block: its shape and caption, its colour, and their places in twips.
    struct Block
    {
        // References to the dialog's own pointer members, so the loop below sets ShapeHeader,
        // LabelHeader and the rest as it creates the widgets.
        QFrame *&shape;
        QLabel *&label;
        const char *shapeName, *labelName, *colour;
        QString caption;
        QRect box;
        QPoint captionAt;
    };
    // These are the places for two columns under a header: a left column of 660, a gap of 60 and a
    // main column of 1212 add up to the header's 1932. Set3Image repeats some of these numbers, so
    // the two must change together.
    const Block blocks[] = {
        {ShapeHeader, LabelHeader, "ShapeHeader", "LabelHeader", "#663300", QStringLiteral("ヘッダ"),
         {4680, 480, 1932, 420}, {5400, 600}},
        {ShapeLeft, LabelLeft, "ShapeLeft", "LabelLeft", "#FF9933", QStringLiteral("左"), {4680, 960, 660, 732},
         {4860, 1200}},
        {ShapeMain, LabelMain, "ShapeMain", "LabelMain", "#FFFF99", QStringLiteral("メイン"),
         {5400, 960, 1212, 732}, {5640, 1200}},
    };
    for (const Block &b : blocks) {
        b.shape = shape(p, b.shapeName);
        b.shape->setStyleSheet(QStringLiteral("background: ") + QLatin1String(b.colour));
        place(b.shape, b.box.x(), b.box.y(), b.box.width(), b.box.height());
        b.label = shapeLabel(p, b.labelName, b.caption);
        place(b.label, b.captionAt.x(), b.captionAt.y());
    }
    // The header block is dark brown, and the default text colour would be hard to read on it.
    LabelHeader->setStyleSheet(QStringLiteral("color: white"));
    // The last widget raised ends on top, so the shapes come first in the list and the captions
    // after them; in the reverse order the shapes would cover their own captions.
    for (QWidget *w : std::initializer_list<QWidget *>{ShapeHeader, ShapeLeft, ShapeMain, LabelHeader, LabelLeft,
                                                       LabelMain})
        w->raise();
    AddPage(FramePage3);
}

void dlgColumn::Set3Image()
{
    Trapped(ProcTag(QStringLiteral("Set3Image")), [&] {
        // The arrangement of two columns under a header first.
        auto setTop = [](QWidget *w, int top) { w->move(w->x(), TwipsToPixels(top)); };
        auto setLeft = [](QWidget *w, int left) { w->move(TwipsToPixels(left), w->y()); };
        // Everything a layout may alter is put back first. The author can go back, choose another
        // layout and return, and the leftovers of the earlier arrangement would otherwise remain.
        for (QFrame *s : {ShapeLeft, ShapeMain}) {
            s->setGeometry(s->x(), TwipsToPixels(960), s->width(), TwipsToPixels(732));
        }
        ShapeMain->setGeometry(TwipsToPixels(5400), ShapeMain->y(), TwipsToPixels(1212), ShapeMain->height());
        setLeft(LabelMain, 5640);
        setTop(LabelLeft, 1200);
        setTop(LabelMain, 1200);
        for (QWidget *w : std::initializer_list<QWidget *>{ShapeLeft, LabelLeft, ShapeHeader, LabelHeader})
            w->setVisible(true);
        const int layout = members().ColumnLayout;
        if (layout == HeaderMain) {
            // With no left column the main one starts at 4680 and takes the full 1932, ending at
            // 6612 like the header above it.
            ShapeMain->setGeometry(TwipsToPixels(4680), ShapeMain->y(), TwipsToPixels(1932), ShapeMain->height());
            ShapeLeft->setVisible(false);
            LabelLeft->setVisible(false);
            // The caption is centred from the widths in pixels: a block 128 wide with a caption 40
            // wide puts it 44 from the block's left edge.
            LabelMain->move(ShapeMain->x() + (ShapeMain->width() - LabelMain->width()) / 2, LabelMain->y());
        } else if (layout == LeftMain) {
            // Without a header the columns move up to its top and grow to match: 480 + 1212 =
            // 1692, the same bottom edge as 960 + 732. The two captions rise by 240.
            for (QFrame *s : {ShapeLeft, ShapeMain})
                s->setGeometry(s->x(), TwipsToPixels(480), s->width(), TwipsToPixels(1212));
            ShapeHeader->setVisible(false);
            LabelHeader->setVisible(false);
            setTop(LabelLeft, 960);
            setTop(LabelMain, 960);
        }
    });
}

void dlgColumn::imageRule(TextPickField *image, KeywordField *repeat, TextPickField *pos)
{
    // An image opens the repeat list but does not touch the position buttons; those depend on the
    // row chosen and are left to repeatRule.
    if (!image->Value().isEmpty()) {
        repeat->combo->setEnabled(true);
        return;
    }
    // Without an image the dependent fields are emptied as well as disabled, so that no unseen
    // value is read back when the page is stored.
    repeat->SetRow(kNotSpecifiedRow);
    repeat->combo->setEnabled(false);
    pos->Clear();
    pos->cmdPick->setEnabled(false);
    pos->cmdClear->setEnabled(false);
}

void dlgColumn::repeatRule(KeywordField *repeat, TextPickField *pos)
{
    // A negative mode means that the chosen repeat row takes no position; the old one is then
    // cleared, not just locked.
    const bool on = RepeatPositionMode(repeat->combo->currentText()) >= 0;
    if (!on)
        pos->Clear();
    pos->cmdPick->setEnabled(on);
    pos->cmdClear->setEnabled(on);
}

} // namespace kv

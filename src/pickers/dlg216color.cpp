/*
 * Offers a fixed set of colours, keeps the chosen one as a text and a swatch, and writes both to a
 * target. The constructor only builds and connects the widgets; Form_Load then colours the
 * swatches and reads the target's value, and loaded() notes what was shown so that OK can relate
 * the new text to the old. Swatches, the transparent button and the colour dialog set lblColorHex
 * and picSelectedColor together, and OKButton_Click takes its result from those two. The colour
 * tables hold 0xRRGGBB, so their entries pass through fromRgb before a swatch gets them.
 */
#include "pickers/dlg216color.h"

#include "core/common/errortrap.h"
#include "core/common/doevents.h"
#include "pickers/targets.h"
#include "platform/commondialogs.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlg216Color");

// Swaps the red and blue bytes and leaves green in place, because a ColorValue has red in its
// lowest byte. 0xFF9933 becomes 0x0000FF | 0x009900 | 0x330000 = 0x3399FF. The masks drop anything
// above 24 bits, and a grey such as 0xCCCCCC comes out unchanged.
ColorValue fromRgb(quint32 rgb)
{
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// The four tabs' cells in grid order (9 columns). The red tab's row 6,
// column 4 holds #9933CC and the blue tab's row 5, column 5 #9966FF, so
// every web-safe colour is on exactly one cell or grey swatch.
const std::array<std::vector<quint32>, 4> &palettes()
{
    // Built on the first call and kept until the program ends, so references handed out stay
    // valid. The tabs hold 63, 63, 54 and 30 colours, 210 in all; six web-safe entries of kGrey
    // bring that to 216. A list must not outgrow the 63 cells of picColor, as fillPalette would
    // leave the surplus unshown.
    static const std::array<std::vector<quint32>, 4> p{{
        {0xFF0000, 0xFF0033, 0xFF0066, 0xFF0099, 0xFF00CC, 0xFF00FF, 0xFF3300, 0xFF3333, 0xFF3366,
         0xFF3399, 0xFF33CC, 0xFF33FF, 0xFF6666, 0xFF6699, 0xFF66CC, 0xFF66FF, 0xFF9999, 0xFF99CC,
         0xFF99FF, 0xFFCCCC, 0xFFCCFF, 0xCC0000, 0xCC0033, 0xCC0066, 0xCC0099, 0xCC00CC, 0xCC00FF,
         0xCC3333, 0xCC3366, 0xCC3399, 0xCC33CC, 0xCC33FF, 0xCC6666, 0xCC6699, 0xCC66CC, 0xCC66FF,
         0xCC9999, 0xCC99CC, 0xCC99FF, 0x990000, 0x990033, 0x990066, 0x990099, 0x9900CC, 0x9900FF,
         0x993333, 0x993366, 0x993399, 0x9933CC, 0x9933FF, 0x996666, 0x996699, 0x9966CC, 0x660000,
         0x660033, 0x660066, 0x660099, 0x6600CC, 0x663333, 0x663366, 0x663399, 0x330033, 0x330066},
        {0x0000FF, 0x0033FF, 0x0066FF, 0x0099FF, 0x00CCFF, 0x00FFFF, 0x3300FF, 0x3333FF, 0x3366FF,
         0x3399FF, 0x33CCFF, 0x33FFFF, 0x6600FF, 0x6633FF, 0x6666FF, 0x6699FF, 0x66CCFF, 0x66FFFF,
         0x9999FF, 0x99CCFF, 0x99FFFF, 0xCCCCFF, 0xCCFFFF, 0x0000CC, 0x0033CC, 0x0066CC, 0x0099CC,
         0x00CCCC, 0x00FFCC, 0x3300CC, 0x3333CC, 0x3366CC, 0x3399CC, 0x33CCCC, 0x33FFCC, 0x6633CC,
         0x6666CC, 0x6699CC, 0x66CCCC, 0x66FFCC, 0x9966FF, 0x9999CC, 0x99CCCC, 0x000099, 0x003399,
         0x006699, 0x009999, 0x00CC99, 0x00FF99, 0x330099, 0x333399, 0x336699, 0x339999, 0x33CC99,
         0x666699, 0x669999, 0x000066, 0x003366, 0x006666, 0x333366, 0x336666, 0x000033, 0x003333},
        {0x00FF00, 0x00FF33, 0x00FF66, 0x33FF00, 0x33FF33, 0x33FF66, 0x33FF99, 0x66FF00, 0x66FF33,
         0x66FF66, 0x66FF99, 0x99FF00, 0x99FF33, 0x99FF66, 0x99FF99, 0x99FFCC, 0xCCFF00, 0xCCFF33,
         0xCCFF66, 0xCCFF99, 0xCCFFCC, 0x00CC00, 0x00CC33, 0x00CC66, 0x33CC00, 0x33CC33, 0x33CC66,
         0x66CC00, 0x66CC33, 0x66CC66, 0x66CC99, 0x99CC00, 0x99CC33, 0x99CC66, 0x99CC99, 0x009900,
         0x009933, 0x009966, 0x339900, 0x339933, 0x339966, 0x669900, 0x669933, 0x669966, 0x999900,
         0x999933, 0x006600, 0x006633, 0x336600, 0x336633, 0x666600, 0x666633, 0x003300, 0x333300},
        {0xFFFF00, 0xFFFF33, 0xFFFF66, 0xFFFF99, 0xFFFFCC, 0xFFCC00, 0xFFCC33, 0xFFCC66, 0xFFCC99,
         0xFF9900, 0xFF9933, 0xFF9966, 0xFF6600, 0xFF6633, 0xCCCC00, 0xCCCC33, 0xCCCC66, 0xCCCC99,
         0xCC9900, 0xCC9933, 0xCC9966, 0xCC6600, 0xCC6633, 0xCC3300, 0x999966, 0x996600, 0x996633,
         0x993300, 0x663300, 0x330000},
    }};
    return p;
}

// Form_Load loops over the length of each of these three tables and uses the same index on
// picBasic, picGrey and Picture3. A table longer than its array of swatches would index past the
// end, so both sizes have to change together.
constexpr std::array<quint32, 6> kBasic{0x000080, 0x008080, 0x008000, 0x808000, 0x800080, 0x800000};
// 0xC0C0C0 and 0x808080 are extra greys outside the web-safe set, whose channels are multiples of
// 0x33.
constexpr std::array<quint32, 8> kGrey{0xFFFFFF, 0xCCCCCC, 0xC0C0C0, 0x999999,
                                       0x808080, 0x666666, 0x333333, 0x000000};
// Laid out four to a row by the constructor, so each run of four entries is one row, going from a
// strong or dark tone to a pale one.
constexpr std::array<quint32, 20> kSamples{
    0x000099, 0x6666FF, 0x9999FF, 0xCCCCFF, 0x663300, 0xCC6600, 0xFF9933, 0xFFCC99, 0xFFCC33, 0xFFFF66,
    0xFFFF99, 0xFFFFCC, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0x006666, 0x339999,
    0x66CCCC, 0x99CCCC};

// The position in this list is also the index into kTabTags and palettes(), so the three must keep
// the same order. TabStrip1_Click compares the captions themselves, which therefore have to differ
// from each other.
const char *const kTabs[4] = {"赤系色", "青系色", "緑系色", "黄・茶系色"};
const char *const kTabTags[4] = {"SetRed", "SetBlue", "SetGreen", "SetYellow"};

constexpr int kCell = 22;

// The parent owns the swatch and deletes it. No colour or click handler is set here: Form_Load and
// fillPalette give the colour, the constructor connects the click.
ColorSwatch *makeSwatch(QWidget *parent, const QString &name, int index, int size)
{
    auto *s = new ColorSwatch(parent);
    s->setObjectName(ControlArrayName(name, index));
    s->setFixedSize(size, size);
    s->setCursor(Qt::PointingHandCursor);
    QSizePolicy sp = s->sizePolicy();
    // A hidden cell keeps its place in the grid. Without this the palette would shrink on a tab
    // with few colours, and the window with it, since its layout fixes the window to the size
    // hint.
    sp.setRetainSizeWhenHidden(true);
    s->setSizePolicy(sp);
    return s;
}
} // namespace

// Maps a target code to its kind and flags. Transparent lets Form_Load enable cmdTransparent;
// SwatchFirst is passed on to write() by OKButton_Click. Both ends of a range are included, and
// codes between the ranges, such as 8 to 10 or 13, get no row.
const TargetTable &dlg216Color::Codes()
{
    using K = TargetKind;
    static const TargetTable t = [] {
        TargetTable table{{0, K::D, Transparent | SwatchFirst}, {1, K::D, SwatchFirst}};
        table.addRange(2, 7, K::D)
            .addRange(11, 11, K::D, Transparent)
            .addRange(12, 12, K::D)
            .addRange(14, 14, K::D, Transparent)
            .addRange(20, 21, K::D, Transparent)
            .addRange(22, 23, K::D)
            .addRange(25, 27, K::D)
            .addRange(28, 29, K::D, Transparent)
            .addRange(30, 33, K::D, Transparent | SwatchFirst)
            .addRange(34, 34, K::D, Transparent)
            .addRange(35, 36, K::D)
            .addRange(37, 39, K::D, Transparent)
            .addRange(40, 40, K::P)
            .addRange(41, 41, K::P, Transparent)
            .addRange(50, 50, K::L, Transparent)
            .addRange(51, 51, K::L)
            .addRange(60, 66, K::D)
            .addRange(150, 150, K::T, Transparent)
            .addRange(151, 151, K::T);
        return table;
    }();
    return t;
}

const std::vector<quint32> &dlg216Color::TabColors(int tab)
{
    // at() throws for a tab outside 0 to 3; a negative number turns into a huge index and throws
    // as well.
    return palettes().at(size_t(tab));
}

dlg216Color::dlg216Color(QWidget *parent)
    : EditorWindow(parent, kName, QStringLiteral("カラーパレット(基本色 & セーフカラー)"))
{
    // Left: tabs over the palette grid, then base and grey rows.
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(false);
    for (const char *tab : kTabs)
        TabStrip1->addTab(QString::fromUtf8(tab));

    auto *FramePallete = new QFrame(this);
    FramePallete->setObjectName(QStringLiteral("FramePallete"));
    FramePallete->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *Picture1 = new QWidget(FramePallete);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto *grid = new QGridLayout(Picture1);
    grid->setSpacing(3);
    grid->setContentsMargins(4, 4, 4, 4);
    // Nine cells to a row, seven rows. Cell 48, for example, lands in row 48 / 9 = 5, column 48 %
    // 9 = 3, counted from zero.
    for (int n = 0; n < 63; ++n) {
        picColor[size_t(n)] = makeSwatch(Picture1, QStringLiteral("picColor"), n, kCell);
        grid->addWidget(picColor[size_t(n)], n / 9, n % 9);
    }
    (new QVBoxLayout(FramePallete))->addWidget(Picture1);
    FramePallete->layout()->setContentsMargins(2, 2, 2, 2);

    auto *FrameGrey = new QFrame(this);
    FrameGrey->setObjectName(QStringLiteral("FrameGrey"));
    FrameGrey->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *greyGrid = new QGridLayout(FrameGrey);
    greyGrid->setSpacing(3);
    greyGrid->setContentsMargins(6, 6, 6, 6);
    for (int i = 0; i < 6; ++i) {
        picBasic[size_t(i)] = makeSwatch(FrameGrey, QStringLiteral("picBasic"), i, kCell);
        greyGrid->addWidget(picBasic[size_t(i)], 0, i);
    }
    for (int i = 0; i < 8; ++i) {
        picGrey[size_t(i)] = makeSwatch(FrameGrey, QStringLiteral("picGrey"), i, kCell);
        greyGrid->addWidget(picGrey[size_t(i)], 1, i);
    }
    // The swatches end at column 7, so this empty column takes up the spare width and keeps them
    // together at the left.
    greyGrid->setColumnStretch(9, 1);

    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(TabStrip1);
    left->addWidget(FramePallete);
    left->addSpacing(6);
    left->addWidget(FrameGrey);
    left->addStretch(1);

    // Right: samples, full colour, transparent and typed colour, the
    // chosen colour, OK and Cancel.
    auto *FrameColorGroup = new QGroupBox(QStringLiteral("同系色パターン例"), this);
    FrameColorGroup->setObjectName(QStringLiteral("FrameColorGroup"));
    auto *Picture2 = new QWidget(FrameColorGroup);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto *sampleGrid = new QGridLayout(Picture2);
    sampleGrid->setSpacing(3);
    sampleGrid->setContentsMargins(0, 0, 0, 0);
    // The samples fill their frame: small squares in a wide panel left most
    // of what looks like a swatch deaf to a click.
    for (int i = 0; i < 20; ++i) {
        ColorSwatch *s = makeSwatch(Picture2, QStringLiteral("Picture3"), i, kCell);
        s->setMinimumWidth(kCell);
        // Lifts the width limit that setFixedSize put on the swatch in makeSwatch; the height
        // stays fixed at kCell.
        s->setMaximumWidth(QWIDGETSIZE_MAX);
        // This overload builds a new policy, which drops the retain-size flag from makeSwatch.
        // That costs nothing as long as no sample is hidden.
        s->setSizePolicy(QSizePolicy::Expanding, s->sizePolicy().verticalPolicy());
        Picture3[size_t(i)] = s;
        sampleGrid->addWidget(s, i / 4, i % 4);
    }
    (new QVBoxLayout(FrameColorGroup))->addWidget(Picture2);

    cmdFullColor = new QPushButton(QStringLiteral("フルカラーの選択 >>"), this);
    cmdFullColor->setObjectName(QStringLiteral("cmdFullColor"));
    cmdTransparent = new QPushButton(QStringLiteral("透 過"), this);
    cmdTransparent->setObjectName(QStringLiteral("cmdTransparent"));
    cmdFreeColor = new QPushButton(QStringLiteral("手入力>>"), this);
    cmdFreeColor->setObjectName(QStringLiteral("cmdFreeColor"));
    // Keeps these buttons from becoming the default button when they have the focus, so Enter does
    // not press them.
    for (QPushButton *b : {cmdFullColor, cmdTransparent, cmdFreeColor})
        b->setAutoDefault(false);

    picSelectedColor = new ColorSwatch(this);
    picSelectedColor->setObjectName(QStringLiteral("picSelectedColor"));
    picSelectedColor->setFixedSize(40, 28);
    lblColorHex = new ValueLabel(this);
    lblColorHex->setObjectName(QStringLiteral("lblColorHex"));
    lblColorHex->setMinimumWidth(90);
    lblColorHex->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Has to come before the button row below, which lays out OKButton and CancelButton.
    makeOkCancel();

    auto *right = new QVBoxLayout;
    right->addWidget(FrameColorGroup);
    right->addWidget(cmdFullColor);
    auto *pair = new QHBoxLayout;
    pair->addWidget(cmdTransparent);
    pair->addWidget(cmdFreeColor);
    right->addLayout(pair);
    auto *chosen = new QHBoxLayout;
    chosen->addWidget(picSelectedColor);
    chosen->addWidget(lblColorHex, 1);
    right->addLayout(chosen);
    right->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    right->addLayout(buttons);

    auto *top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addSpacing(6);
    top->addLayout(right);
    // Ties the window to its size hint, so the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only now because adding the first tab already emits currentChanged, and the
    // handler would then reach for cells that did not exist yet.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // The swatch pointer is captured by value, so one handler serves all four arrays and learns
    // which swatch was clicked.
    auto clickable = [this](ColorSwatch *s) {
        connect(s, &ColorSwatch::Click, this, [this, s] { Swatch_Click(s); });
    };
    for (ColorSwatch *s : picColor)
        clickable(s);
    for (ColorSwatch *s : picBasic)
        clickable(s);
    for (ColorSwatch *s : picGrey)
        clickable(s);
    for (ColorSwatch *s : Picture3)
        clickable(s);
    connect(cmdTransparent, &QPushButton::clicked, this, [this] { cmdTransparent_Click(); });
    connect(cmdFullColor, &QPushButton::clicked, this, [this] { cmdFullColor_Click(); });
    connect(cmdFreeColor, &QPushButton::clicked, this, [this] { cmdFreeColor_Click(); });
    connect(lblColorHex, &ValueLabel::Change, this, [this] { lblColorHex_Change(); });
}

void dlg216Color::Form_Load()
{
    Trapped("dlgColor_Load", [&] {
        // Comes before the value is read: a caption set further down enables OK again through
        // lblColorHex_Change, while an empty value leaves it disabled.
        OKButton->setEnabled(false);
        for (size_t i = 0; i < kBasic.size(); ++i)
            picBasic[i]->setColor(fromRgb(kBasic[i]));
        for (size_t i = 0; i < kGrey.size(); ++i)
            picGrey[i]->setColor(fromRgb(kGrey[i]));
        for (size_t i = 0; i < kSamples.size(); ++i)
            Picture3[i]->setColor(fromRgb(kSamples[i]));

        // Everything below that uses m_target depends on this call.
        setTarget(Codes(), mdlCSS::ColorTarget, members().sel);
        TargetValue v;
        if (m_target->read(v)) {
            // For kind D the text is shown as read and m_read stays empty. For the other kinds
            // m_read keeps the full text, and a non-empty m_read is what later makes loaded() and
            // OKButton_Click work out changes against it.
            if (m_target->kind() == TargetKind::D) {
                // The opener's swatch as it is, not derived from its text.
                lblColorHex->setCaption(v.text);
                picSelectedColor->setColor(v.hasColor ? v.color : CssColorToLong(v.text));
            } else {
                // Comments around the colour stay where they are.
                m_read = v.text;
                lblColorHex->setCaption(ValueWithinComments(v.text));
                // Converts the caption rather than v.text, so that comments around the colour do
                // not reach the conversion.
                picSelectedColor->setColor(CssColorToLong(lblColorHex->Caption()));
            }
        }
        // A target without a table row is not restricted; one with a row needs the Transparent
        // flag.
        cmdTransparent->setEnabled(!m_target->row() || m_target->hasFlag(Transparent));

        {
            // The signal would fire only if the index really changed. Blocking it and calling
            // SetRed directly fills the grid exactly once in either case.
            const QSignalBlocker block(TabStrip1);
            TabStrip1->setCurrentIndex(0);
        }
        SetRed();
    });
}

void dlg216Color::TabStrip1_Click()
{
    // With no current tab the caption is empty, matches no entry, and the palette stays as it is.
    const QString caption = TabStrip1->tabText(TabStrip1->currentIndex());
    for (int tab = 0; tab < 4; ++tab)
        if (caption == QString::fromUtf8(kTabs[tab]))
            fillPalette(kTabTags[tab], tab);
}

void dlg216Color::fillPalette(const char *tag, int tab)
{
    Trapped(tag, [&] {
        const std::vector<quint32> &colors = TabColors(tab);
        // Goes through all 63 cells, not just the colours, so leftovers of the previous tab
        // disappear. The fourth tab has 30 colours: cells 0 to 29 are shown and 30 to 62 hidden.
        for (size_t n = 0; n < picColor.size(); ++n) {
            if (n < colors.size()) {
                picColor[n]->setColor(fromRgb(colors[n]));
                // Needed when coming from a shorter palette, which had hidden this cell.
                picColor[n]->setVisible(true);
            } else {
                picColor[n]->setVisible(false);
            }
        }
    });
}

void dlg216Color::SetRed() { fillPalette("SetRed", 0); }
void dlg216Color::SetBlue() { fillPalette("SetBlue", 1); }
void dlg216Color::SetGreen() { fillPalette("SetGreen", 2); }
void dlg216Color::SetYellow() { fillPalette("SetYellow", 3); }

// Takes the colour from the swatch itself, so the same code serves palette, basic, grey and sample
// swatches, whichever tab is showing.
void dlg216Color::Swatch_Click(ColorSwatch *swatch)
{
    m_press.run([&] {
        lblColorHex->setCaption(LongToColorCode(swatch->color()));
        picSelectedColor->setColor(swatch->color());
    });
}

void dlg216Color::cmdTransparent_Click()
{
    m_press.run([&] {
        lblColorHex->setCaption(QStringLiteral("transparent"));
        // The swatch gets the no-colour value, because "transparent" has no RGB to show.
        picSelectedColor->setColor(NoColorValue);
    });
}

void dlg216Color::cmdFullColor_Click()
{
    m_press.run([&] {
        try {
            const QColor c = platform::GetColor(this, m_fullColor);
            // An invalid colour means the dialog was cancelled; the text, the swatch and
            // m_fullColor then keep their values.
            if (!c.isValid())
                return;
            // Becomes the starting colour of the next call. It begins as black and does not follow
            // the swatches.
            m_fullColor = c;
            const ColorValue v = ColorValueOf(c);
            lblColorHex->setCaption(LongToColorCode(v));
            picSelectedColor->setColor(v);
        } catch (const std::exception &) {
            // A failed colour dialog changes nothing, as a cancelled one.
        }
    });
}

void dlg216Color::cmdFreeColor_Click()
{
    // The dialog is opened by its registered name, so its class need not be known here.
    m_press.run([&] { openWindow(QStringLiteral("dlgFreeColor"), this); });
}

// Single place that decides about OK while the dialog is open: any non-empty caption will do,
// including "transparent".
void dlg216Color::lblColorHex_Change()
{
    OKButton->setEnabled(!lblColorHex->Caption().isEmpty());
}

// Has to run after Form_Load, since it takes the caption that was set there as the loaded state.
// With an empty m_read there is no full text to compare with, so the target is told nothing.
void dlg216Color::loaded()
{
    m_loaded = lblColorHex->Caption();
    if (m_target && !m_read.isEmpty())
        m_target->setLoaded({m_loaded});
}

void dlg216Color::OKButton_Click()
{
    m_press.run([&] {
        const QString text = lblColorHex->Caption();
        if (text.isEmpty())
            return;
        // Events pumped while writing take no input: nothing re-enters.
        BusyScope busy;
        Trapped("dlgColor.OK", [&] {
            // Text and swatch colour go together. The last field lists the changes from m_loaded
            // to the new text within m_read, and stays empty when m_read is empty.
            if (m_target)
                m_target->write({text, true, picSelectedColor->color(), {},
                                 m_read.isEmpty() ? std::vector<ValuePart>() : WholeValueChanges(m_read, m_loaded, text)},
                                m_target->hasFlag(SwatchFirst));
        });
        // Stands outside the trapped block, so the dialog also closes when there was no target to
        // write to.
        accept();
    });
}

} // namespace kv

/*
 * Lets the author edit a whole background value in one window and writes it back to the chosen
 * target. Loading parses the selected value into the static Members, fills the controls from them
 * and composes the parts once as a baseline; OK composes them again and hands over both sets with
 * the places where the parts were read. Colour, image and position are chosen in other windows,
 * which are tied to their labels by numbered LabelSlots. The controls depend on each other:
 * without an image there is no repeat, attachment or position, and a position also needs a
 * suitable repeat.
 */
#include "pickers/dlgbackground.h"

#include "core/values/cssvalues.h"
#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/values/partsplice.h"
#include "core/values/shorthandreader.h"
#include "core/values/shorthandvalues.h"
#include "core/common/busycursor.h"
#include "platform/services.h"
#include "core/values/wizardvalues.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlgBackground");
// Compared with the current text of cmbRepeat, so it has to match the label of that row exactly;
// otherwise a position would be accepted for a full repeat.
const QString kRepeatAll = QStringLiteral("全体に繰り返す");

QComboBox *dropDown(QWidget *parent, const char *name, const KeywordTable &table)
{
    return NamedList(parent, QLatin1String(name), KeywordListRows(table, false));
}
} // namespace

const TargetTable &dlgBackground::Codes()
{
    return ShorthandCodes();
}

dlgBackground::dlgBackground(QWidget *parent) : EditorDialog(parent, kName, QStringLiteral("背景一括設定"))
{
    const ValueRow color = MakeValueRow(this, QStringLiteral("BackColor"), -1, 200, true);
    lblBackColor = color.label;
    picBackColor = color.swatch;
    cmdBackColor = color.pick;
    cmdBackColorClear = color.clear;
    const ValueRow image = MakeValueRow(this, QStringLiteral("BackImage"), -1, 200, false);
    lblBackImage = image.label;
    cmdBackImage = image.pick;
    cmdBackImageClear = image.clear;
    cmbRepeat = dropDown(this, "cmbRepeat", BackgroundRepeatKeywords());
    cmbAttach = dropDown(this, "cmbAttach", BackgroundAttachmentKeywords());
    const ValueRow position = MakeValueRow(this, QStringLiteral("BackImagePos"), -1, 200, false);
    lblBackImagePos = position.label;
    cmdBackImagePos = position.pick;
    cmdBackImagePosClear = position.clear;
    makeOkCancel();
    // The numbers have to equal those used by the click handlers: 38 in cmdBackColor_Click, 7 in
    // cmdBackImage_Click and 8 in cmdBackImagePos_Click.
    new LabelSlot(QStringLiteral("dlg216Color"), 38, lblBackColor, picBackColor, this);
    new LabelSlot(QStringLiteral("dlgImgUrl"), 7, lblBackImage, nullptr, this);
    new LabelSlot(QStringLiteral("dlg2Values"), 8, lblBackImagePos, nullptr, this);

    auto *grid = new QGridLayout;
    auto row = [&](int r, const char *name, const char *text, std::initializer_list<QWidget *> widgets) {
        grid->addWidget(NamedLabel(this, QLatin1String(name), QString::fromUtf8(text)), r, 0);
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets)
            h->addWidget(w);
        // Takes up the free width, so that a lone list is not stretched over the row.
        if (widgets.size() == 1)
            h->addStretch(1);
        grid->addLayout(h, r, 1);
    };
    row(0, "Label1", "背景色:", {lblBackColor, picBackColor, cmdBackColor, cmdBackColorClear});
    row(1, "Label2", "背景画像:", {lblBackImage, cmdBackImage, cmdBackImageClear});
    row(2, "Label3", "繰り返し:", {cmbRepeat});
    row(3, "Label4", "スクロール:", {cmbAttach});
    row(4, "Label28", "位置(左右/上下):", {lblBackImagePos, cmdBackImagePos, cmdBackImagePosClear});
    ContentOverButtons(this, grid, okCancelRow());

    auto onPress = [this](QPushButton *b, void (dlgBackground::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onPress(cmdBackColor, &dlgBackground::cmdBackColor_Click);
    onPress(cmdBackColorClear, &dlgBackground::cmdBackColorClear_Click);
    onPress(cmdBackImage, &dlgBackground::cmdBackImage_Click);
    onPress(cmdBackImageClear, &dlgBackground::cmdBackImageClear_Click);
    onPress(cmdBackImagePos, &dlgBackground::cmdBackImagePos_Click);
    onPress(cmdBackImagePosClear, &dlgBackground::cmdBackImagePosClear_Click);
    // Connected only now because cmbRepeat_Click reaches for the position buttons and label, which
    // are created after cmbRepeat.
    connect(cmbRepeat, &QComboBox::currentIndexChanged, this, [this] { cmbRepeat_Click(); });
    connect(lblBackImage, &ValueLabel::Change, this, [this] { lblBackImage_Change(); });
}

void dlgBackground::Form_Load()
{
    Trapped("dlgBG.Load", [&] {
        // This has to come first, since the next line already uses m_target; fill comes last
        // because it shows what GetVal stores.
        setTarget(Codes(), mdlCSS::BackgroundTarget, members().sel);
        m_target->allow(ReorderParts | RepeatForBoth);
        GetVal();
        fill();
    });
}

void dlgBackground::GetVal()
{
    Trapped("dlgBG.GetVal", [&] {
        Members &m = members();
        // Members is static and outlives the window, so the values of the previous opening have to
        // go before readSelected can return early.
        for (QString *s : {&m.BgColor, &m.BgImage, &m.BgRepeat, &m.BgAttachment, &m.BgPosX, &m.BgPosY,
                           &m.BgPosition})
            s->clear();
        m_readAt.clear();
        TargetValue v;
        if (!readSelected(v))
            return;
        // Of several layers the window shows the first; the colour can
        // only stand in the last.
        const ShorthandText layers(v.text);
        const qsizetype comma = layers.indexOfFree(QLatin1Char(','));
        BackgroundParts p = ReadBackground(comma < 0 ? v.text : v.text.left(comma));
        if (comma >= 0) {
            // Spans found in the last layer count from its own start and are moved by last. In
            // "url(a.png) no-repeat, url(b.png) red" the comma is at 20, so last is 21; "red"
            // stands at 12 in the tail and at 33 in the full text. The first layer's colour is
            // replaced even when the last layer has none.
            const qsizetype last = layers.lastIndexOfFree(QLatin1Char(',')) + 1;
            const BackgroundParts lastLayer = ReadBackground(v.text.mid(last));
            p.color = lastLayer.color;
            p.colorAt = ShiftSpans(lastLayer.colorAt, last);
        }
        // The window treats both halves of the position as one part, so their spans share one
        // entry.
        TextSpans position = p.posXAt;
        position.insert(position.end(), p.posYAt.begin(), p.posYAt.end());
        // The order has to be that of composedParts, because OK zips these spans with the composed
        // parts.
        m_readAt = {p.colorAt, p.imageAt, p.repeatAt, position, p.attachmentAt};
        m.BgColor = p.color;
        m.BgImage = p.image;
        m.BgRepeat = p.repeat;
        m.BgAttachment = p.attachment;
        m.BgPosX = p.posX;
        m.BgPosY = p.posY;
    });
}

void dlgBackground::fill()
{
    const Members &m = members();
    lblBackColor->setCaption(m.BgColor);
    picBackColor->setColor(m.BgColor.isEmpty() ? NoColorValue : CssColorToLong(m.BgColor));
    lblBackImage->setCaption(m.BgImage);
    // Set before the repeat list, whose handler empties this caption for a full or unspecified
    // repeat. Trimming covers a missing half: "left" and "" give "left", two empty halves give "".
    lblBackImagePos->setCaption((m.BgPosX + QLatin1Char(' ') + m.BgPosY).trimmed());
    if (!m.BgImage.isEmpty()) {
        cmbRepeat->setEnabled(true);
        cmbAttach->setEnabled(true);
        SetListText(cmbRepeat, KeywordLabel(BackgroundRepeatKeywords(), m.BgRepeat), [this] { cmbRepeat_Click(); });
        SetListText(cmbAttach, KeywordLabel(BackgroundAttachmentKeywords(), m.BgAttachment), {});
    } else {
        // A repeat or attachment read without an image is not shown, and SetVal drops it as well.
        SetListText(cmbRepeat, kNotSpecifiedRow, [this] { cmbRepeat_Click(); });
        SetListText(cmbAttach, kNotSpecifiedRow, {});
        cmbRepeat->setEnabled(false);
        cmbAttach->setEnabled(false);
        setPositionButtons(false);
    }
}

void dlgBackground::setPositionButtons(bool enabled)
{
    cmdBackImagePos->setEnabled(enabled);
    cmdBackImagePosClear->setEnabled(enabled);
}

void dlgBackground::cmbRepeat_Click()
{
    const QString repeat = cmbRepeat->currentText();
    if (repeat == kRepeatAll || repeat == kNotSpecifiedRow) {
        setPositionButtons(false);
        // The caption is not remembered: switching to a full repeat and back leaves the position
        // empty.
        lblBackImagePos->setCaption(QString());
    } else {
        setPositionButtons(true);
    }
}

void dlgBackground::lblBackImage_Change()
{
    const bool image = !lblBackImage->Caption().isEmpty();
    cmbRepeat->setEnabled(image);
    cmbAttach->setEnabled(image);
    // With a first image the lists become usable but still show the unspecified row, so the
    // position buttons stay off until a repeat is chosen.
    if (image)
        return;
    setPositionButtons(false);
    SetListText(cmbRepeat, kNotSpecifiedRow, [this] { cmbRepeat_Click(); });
    SetListText(cmbAttach, kNotSpecifiedRow, {});
}

void dlgBackground::cmdBackColor_Click()
{
    pickColor(38);
}

void dlgBackground::cmdBackColorClear_Click()
{
    ClearColor(lblBackColor, picBackColor);
}

void dlgBackground::cmdBackImage_Click()
{
    // Set before the window opens, because this global names the slot the image is meant for.
    mdlCSS::ImgUrlTarget = 7;
    openWindow(QStringLiteral("dlgImgUrl"), this);
}

void dlgBackground::cmdBackImageClear_Click()
{
    lblBackImage->setCaption(QString());
}

void dlgBackground::cmdBackImagePos_Click()
{
    // A negative mode means there is no position to edit for this repeat; the globals then stay
    // untouched and no window opens.
    const int mode = RepeatPositionMode(cmbRepeat->currentText());
    if (mode < 0)
        return;
    mdlCSS::TwoValueMode = mode;
    mdlCSS::TwoValueTarget = 8;
    openWindow(QStringLiteral("dlg2Values"), this);
}

void dlgBackground::cmdBackImagePosClear_Click()
{
    lblBackImagePos->setCaption(QString());
}

void dlgBackground::SetVal()
{
    Members &m = members();
    m.BgColor = lblBackColor->Caption();
    // Without an image only the colour is kept, whatever the other controls still show.
    if (lblBackImage->Caption().isEmpty()) {
        m.BgImage.clear();
        m.BgRepeat.clear();
        m.BgPosition.clear();
        m.BgAttachment.clear();
        return;
    }
    m.BgImage = lblBackImage->Caption();
    const QString repeat = cmbRepeat->currentText();
    m.BgRepeat = KeywordOf(BackgroundRepeatKeywords(), repeat);
    // A position is kept only beside a repeat that allows one: "left top" stays with no-repeat but
    // becomes empty with a full repeat. BgPosX and BgPosY are not updated here; they only carry
    // the value from GetVal to fill.
    m.BgPosition = m.BgRepeat.isEmpty() || repeat == kRepeatAll ? QString() : lblBackImagePos->Caption();
    m.BgAttachment = KeywordOf(BackgroundAttachmentKeywords(), cmbAttach->currentText());
}

QStringList dlgBackground::composedParts()
{
    // Has to run before the list is built, since the parts come from Members and not from the
    // controls. Absent parts stay in the list as empty strings, so an index keeps its meaning.
    SetVal();
    const Members &m = members();
    return {m.BgColor, m.BgImage, m.BgRepeat, m.BgPosition, m.BgAttachment};
}

void dlgBackground::loaded()
{
    // A successful read gives m_readAt five entries even if some parts were absent, so an empty
    // vector means that no value was read.
    if (!m_target || m_readAt.empty())
        return;
    Trapped("dlgBG.SetVal", [&] {
        // The baseline takes the same route as the parts on OK, so anything the window itself
        // drops or rewrites is already in it and does not look like a choice of the author.
        m_loadedParts = composedParts();
        m_target->setLoaded({JoinShorthand(m_loadedParts), false, NoColorValue, m_loadedParts});
    });
}

void dlgBackground::OKButton_Click()
{
    // Declared outside both steps because the first fills it and the second reads it.
    QStringList parts;
    collectThenWrite("dlgBG.SetVal", [&] { parts = composedParts(); }, "dlgBG.OK", [&] {
        QString value = JoinShorthand(parts);
        const TargetKind kind = m_target ? m_target->kind() : TargetKind::None;
        // For this kind of target double quotes become single ones: url("a.png") is written as
        // url('a.png').
        if (kind == TargetKind::T)
            value.replace(QLatin1Char('"'), QLatin1Char('\''));
        writeOrErase(value, parts, ZipParts(m_readAt, m_loadedParts, parts));
    });
}

} // namespace kv

/*
 * Edits style, width and colour of a border value together and writes them back to the chosen
 * target. Loading parses the value into the static Members, fills the controls and composes a
 * baseline; OK composes the parts again and passes both on with their read positions. The style
 * list governs the other controls, and the keyword list governs the number and unit. Two pieces of
 * state protect what was read: m_styleChosen tells a style picked by the author from one merely
 * shown, and m_keptWidth holds a width the controls cannot show in full until the author changes
 * it.
 */
#include "pickers/dlgborder.h"

#include "core/values/cssvalues.h"
#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/common/kverror.h"
#include "core/values/shorthandvalues.h"
#include "core/values/unittable.h"
#include "core/common/busycursor.h"
#include "platform/services.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlgBorder");
// This and the next two texts are compared with or looked up among list rows, so they have to
// match the row labels exactly.
const QString kNone = QStringLiteral("(なし)");
const QString kHidden = QStringLiteral("(表示しない)");
const QString kPixels = QStringLiteral("ピクセル");

} // namespace

const TargetTable &dlgBorder::Codes()
{
    return ShorthandCodes();
}

dlgBorder::dlgBorder(QWidget *parent) : EditorDialog(parent, kName, QStringLiteral("枠線一括設定"))
{
    cmbStyle = NamedList(this, QStringLiteral("cmbStyle"), KeywordLabels(BorderStyleKeywords()));
    cmbKW = NamedList(this, QStringLiteral("cmbKW"), KeywordListRows(BorderWidthKeywords(), true));
    txtWidth = NumberBox(this, QStringLiteral("txtWidth"), 60);
    UpWidth = new SpinBuddy(txtWidth, 300, this);
    UpWidth->setObjectName(QStringLiteral("UpWidth"));
    cmbWidth = NamedList(this, QStringLiteral("cmbWidth"), BorderUnitRows());
    const ValueRow colorRow = MakeValueRow(this, QStringLiteral("Color"), -1, 140, true);
    lblColor = colorRow.label;
    picColor = colorRow.swatch;
    cmdColor = colorRow.pick;
    cmdColorClear = colorRow.clear;
    Label4 = NamedLabel(this, QStringLiteral("Label4"), QStringLiteral("※枠線を表示する場合はスタイルの設定が必須です"));
    makeOkCancel();
    // The 39 has to equal the number cmdColor_Click passes to pickColor.
    new LabelSlot(QStringLiteral("dlg216Color"), 39, lblColor, picColor, this);

    auto *grid = new QGridLayout;
    grid->addWidget(NamedLabel(this, QStringLiteral("Label1"), QStringLiteral("スタイル:")), 0, 0);
    grid->addWidget(cmbStyle, 0, 1, 1, 3);
    grid->addWidget(NamedLabel(this, QStringLiteral("Label2"), QStringLiteral("太さ:")), 1, 0);
    auto *width = new QHBoxLayout;
    width->addWidget(cmbKW);
    width->addWidget(txtWidth);
    width->addWidget(UpWidth);
    width->addWidget(cmbWidth);
    width->addStretch(1);
    grid->addLayout(width, 1, 1, 1, 3);
    grid->addWidget(NamedLabel(this, QStringLiteral("Label3"), QStringLiteral("色:")), 2, 0);
    auto *color = new QHBoxLayout;
    color->addWidget(lblColor, 1);
    color->addWidget(picColor);
    color->addWidget(cmdColor);
    color->addWidget(cmdColorClear);
    grid->addLayout(color, 2, 1, 1, 3);
    ContentOverButtons(this, grid, okCancelRow(), 0)->insertWidget(1, Label4);

    // Handlers run on the author's choices; the program's own settings go
    // through SetListText, which runs them once itself.
    connect(cmbStyle, &QComboBox::currentIndexChanged, this, [this] {
        m_styleChosen = true;
        cmbStyle_Click();
    });
    // Qt sends activated even when the row picked is already the current one. Picking "(なし)" again
    // therefore counts as a choice and lets SetVal empty the value, though no index changed.
    connect(cmbStyle, &QComboBox::activated, this, [this] { m_styleChosen = true; });
    connect(cmbKW, &QComboBox::currentIndexChanged, this, [this] {
        m_keptWidth.clear();
        cmbKW_Click();
    });
    connect(cmbWidth, &QComboBox::currentIndexChanged, this, [this] { m_keptWidth.clear(); });
    // Qt does not send textEdited for setText, so filling the box from code leaves m_keptWidth
    // alone. The arrow buttons are connected separately below so that a step made with them drops
    // the kept width too.
    connect(txtWidth, &QLineEdit::textEdited, this, [this] { m_keptWidth.clear(); });
    for (QToolButton *b : {UpWidth->upButton(), UpWidth->downButton()})
        connect(b, &QToolButton::clicked, this, [this] { m_keptWidth.clear(); });
    connect(cmdColor, &QPushButton::clicked, this, [this] { cmdColor_Click(); });
    connect(cmdColorClear, &QPushButton::clicked, this, [this] { cmdColorClear_Click(); });
}

void dlgBorder::Form_Load()
{
    Trapped("dlgBorder.Load", [&] {
        setTarget(Codes(), mdlCSS::BorderTarget, members().sel);
        m_target->allow(ReorderParts);
        GetVal();
        fill();
    });
    // Stands after the trapped block, so that nothing done while filling counts as the author's
    // choice. SetVal relies on this when it composes the baseline.
    m_styleChosen = false;
}

void dlgBorder::GetVal()
{
    Trapped("dlgBorder.GetVal", [&] {
        Members &m = members();
        m.BdStyle.clear();
        m.BdWidth.clear();
        m.BdColor.clear();
        // Stays empty when nothing can be read, and loaded then records no baseline.
        m_readAt.clear();
        TargetValue v;
        if (!readSelected(v))
            return;
        const BorderParts p = ReadBorder(v.text);
        // Width, style, colour: the order has to be that of composedParts, since OK zips the two.
        m_readAt = {p.widthAt, p.styleAt, p.colorAt};
        m.BdStyle = p.style;
        m.BdWidth = p.width;
        m.BdColor = p.color;
    });
}

void dlgBorder::fill()
{
    const Members &m = members();
    const bool styled = !m.BdStyle.isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{txtWidth, cmbWidth, cmbKW, cmdColor, cmdColorClear})
        w->setEnabled(styled);
    // The style goes in first because its handler may reset width and colour. For "1px red" it
    // shows "(なし)", sets the width to 0 and clears the colour; the steps below then put 1, its
    // unit and "red" back.
    const QString style = styled ? KeywordLabel(BorderStyleKeywords(), m.BdStyle) : kNone;
    // A style without a row of its own is shown as "(なし)"; SetVal still keeps the word that was
    // read.
    if (!SetListText(cmbStyle, style, [this] { cmbStyle_Click(); }))
        SetListText(cmbStyle, kNone, [this] { cmbStyle_Click(); });
    if (!styled)
        for (QWidget *w : std::initializer_list<QWidget *>{txtWidth, cmbWidth, cmbKW, cmdColor, cmdColorClear})
            w->setEnabled(false);

    bool unlistedUnit = false;
    if (BeginsWithNumber(m.BdWidth)) {
        const LengthParts len = SplitLength(m.BdWidth);
        txtWidth->setText(len.number);
        unlistedUnit = !SetListText(cmbWidth, len.unitLabel, {});
        // No row is selected rather than a wrong unit shown beside the number.
        if (unlistedUnit)
            SetListIndex(cmbWidth, -1, {});
        for (QWidget *w : std::initializer_list<QWidget *>{txtWidth, UpWidth, cmbWidth})
            w->setEnabled(true);
        // The number was filled in before this call, which is fine because cmbKW_Click resets the
        // box only for rows other than the number row.
        SetListText(cmbKW, kNumberRow, [this] { cmbKW_Click(); });
        // Stored after the lists are set, since a change signal from either of them empties it. If
        // the list had no row for vw, "2vw" would show a bare 2 while SetVal went on returning
        // "2vw".
        if (!len.shown || unlistedUnit)
            m_keptWidth = m.BdWidth;
    } else {
        SetListText(cmbKW, KeywordLabel(BorderWidthKeywords(), m.BdWidth), [this] { cmbKW_Click(); });
    }

    lblColor->setCaption(m.BdColor);
    picColor->setColor(m.BdColor.isEmpty() ? NoColorValue : CssColorToLong(m.BdColor));

    // The unit list has no row for it: said once the dialog is filled, and
    // the width goes back as read unless the author changes it.
    if (unlistedUnit)
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
}

void dlgBorder::cmbStyle_Click()
{
    Trapped("dlgBorder.cmbStyle.Click", [&] {
        const QString style = cmbStyle->currentText();
        if (style == kNone) {
            // No style means no border, so width and colour go back to neutral values and are
            // locked. Choosing another style later does not bring the old entries back.
            SetListText(cmbKW, kNotSpecifiedRow, [this] { cmbKW_Click(); });
            txtWidth->setText(QStringLiteral("0"));
            SetListText(cmbWidth, kPixels, {});
            for (QWidget *w : std::initializer_list<QWidget *>{cmbKW, txtWidth, UpWidth, cmbWidth})
                w->setEnabled(false);
            cmdColorClear_Click();
            cmdColor->setEnabled(false);
            cmdColorClear->setEnabled(false);
        } else if (style == kHidden) {
            // A hidden border can still have a width but no colour, so only the colour is cleared
            // and locked.
            cmbKW->setEnabled(true);
            cmdColorClear_Click();
            cmdColor->setEnabled(false);
            cmdColorClear->setEnabled(false);
        } else {
            // The number box and unit are left out on purpose: they depend on the row of cmbKW,
            // and cmbKW_Click enables them. After a change from "(なし)" they stay locked until the
            // number row is picked.
            for (QWidget *w : std::initializer_list<QWidget *>{cmbKW, cmdColor, cmdColorClear})
                w->setEnabled(true);
        }
    });
}

void dlgBorder::cmbKW_Click()
{
    const bool number = cmbKW->currentText() == kNumberRow;
    // A keyword and a number exclude each other, so picking "通常" puts the box back to 0 pixels and
    // locks it.
    if (!number) {
        txtWidth->setText(QStringLiteral("0"));
        SetListText(cmbWidth, kPixels, {});
    }
    for (QWidget *w : std::initializer_list<QWidget *>{txtWidth, UpWidth, cmbWidth})
        w->setEnabled(number);
}

void dlgBorder::cmdColor_Click()
{
    pickColor(39);
}

void dlgBorder::cmdColorClear_Click()
{
    ClearColor(lblColor, picColor);
}

void dlgBorder::SetVal()
{
    Members &m = members();
    const bool readStyle = cmbStyle->currentText() == kNone && !m_styleChosen;
    // Here "(なし)" is the author's own choice: all three parts become empty, and the width and
    // colour controls are not looked at.
    if (cmbStyle->currentText() == kNone && m_styleChosen) {
        m.BdStyle.clear();
        m.BdWidth.clear();
        m.BdColor.clear();
        return;
    }
    // "(なし)" shown for a value read without a style word: the style stays
    // as read ("none" or nothing), so an unchanged OK never empties it.
    if (!readStyle)
        m.BdStyle = KeywordOf(BorderStyleKeywords(), cmbStyle->currentText());
    // The kept width comes before the controls, because they show it only in part.
    if (!m_keptWidth.isEmpty()) {
        m.BdWidth = m_keptWidth;
    } else if (cmbKW->currentText() != kNumberRow) {
        // With no row selected the width falls back to "通常"; the list itself is changed, so the
        // window shows what is written.
        if (cmbKW->currentIndex() < 0)
            SetListText(cmbKW, QStringLiteral("通常"), [this] { cmbKW_Click(); });
        m.BdWidth = KeywordOf(BorderWidthKeywords(), cmbKW->currentText());
    } else {
        // Unusable entries are corrected in the controls before they are read: "abc" becomes 0 and
        // a missing unit becomes pixels. A 3 with the pixel row gives "3px".
        if (!IsNumericText(txtWidth->text()))
            txtWidth->setText(QStringLiteral("0"));
        if (cmbWidth->currentIndex() < 0)
            SetListText(cmbWidth, kPixels, {});
        m.BdWidth = (txtWidth->text() + UnitText(cmbWidth->currentText())).trimmed();
    }
    m.BdColor = lblColor->Caption();
}

QStringList dlgBorder::composedParts()
{
    // Refreshes Members from the controls first; a part that is not set stays in the list as an
    // empty string and keeps its index.
    SetVal();
    const Members &m = members();
    return {m.BdWidth, m.BdStyle, m.BdColor};
}

void dlgBorder::loaded()
{
    // A value that was read always leaves three entries, so an empty vector stands for a failed or
    // missing read and not for a value without parts.
    if (!m_target || m_readAt.empty())
        return;
    Trapped("dlgBorder.SetVal", [&] {
        // Composed by the same code as on OK, so corrections made by SetVal are part of the
        // baseline.
        m_loadedParts = composedParts();
        m_target->setLoaded({JoinShorthand(m_loadedParts), false, NoColorValue, m_loadedParts});
    });
}

void dlgBorder::OKButton_Click()
{
    QStringList parts;
    collectThenWrite("dlgBorder.SetVal", [&] { parts = composedParts(); }, "dlgBorder.OK", [&] {
        // With "1px solid red" changed to blue, the loaded parts are 1px, solid, red and the new
        // ones 1px, solid, blue. Only the third pair differs, and its span starts at 10 in the
        // text read.
        writeOrErase(JoinShorthand(parts), parts, ZipParts(m_readAt, m_loadedParts, parts));
    });
}

} // namespace kv

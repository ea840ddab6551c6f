/*
 * Edits a border colour of one to four sides, each row a text label with a colour swatch.
 * Form_Load reads the target and GetVal fills the rows; Value and sides turn them back into text
 * for OKButton_Click to write. The label's text is what gets written, and the swatch holds the
 * same colour as a number, so the two have to change together. Changes of a label run through
 * lblColor_Change, which turns OK on or off and, while the box is ticked, repeats the top row in
 * the others.
 */
#include "pickers/dlg4color.h"

#include "core/common/errortrap.h"
#include "core/values/foursides.h"
#include "pickers/targets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace kv {

namespace {
// Besides naming the window it is the key under which OKButton_Click finds the value slot.
const QString kName = QStringLiteral("dlg4Color");
const char16_t *const kRowLabels[4] = {u"上 (すべて):", u"右:", u"下:", u"左:"};
} // namespace

const TargetTable &dlg4Color::Codes()
{
    using K = TargetKind;
    static const TargetTable t{{0, K::D}, {1, K::D}, {2, K::D}, {3, K::P},
                               {4, K::D}, {10, K::L}, {110, K::T}};
    return t;
}

dlg4Color::dlg4Color(QWidget *parent) : EditorWindow(parent, kName, QStringLiteral("枠線の色設定"))
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    makeColorRows(this, grid, kRowLabels, 30, 150, {}, [this](int i) { cmdColor_Click(i); },
                  [this](int i) { cmdColorClear_Click(i); });
    // The handler uses OKButton and CheckSyncro, so no caption may change before both are made
    // further down.
    for (int i = 0; i < 4; ++i)
        connect(lblColor[size_t(i)], &ValueLabel::Change, this, [this, i] { lblColor_Change(i); });

    CheckSyncro = NamedCheckBox(this, QStringLiteral("CheckSyncro"), QStringLiteral("すべて同色"));
    connect(CheckSyncro, &QCheckBox::toggled, this, [this] { CheckSyncro_Click(); });

    makeOkCancel();
    // Off until lblColor_Change sees a top colour.
    OKButton->setEnabled(false);
    ContentOverButtons(this, grid, okCancelRow(CheckSyncro));
}

void dlg4Color::Form_Load()
{
    setTarget(Codes(), mdlCSS::FourColorTarget, members().sel);
    m_target->allow(RepeatSides);
    TargetValue v;
    // With nothing read the rows stay empty and OK stays off.
    if (!m_target->read(v))
        return;
    m_sides.setRead(v.text);
    switch (m_target->kind()) {
    case TargetKind::D:
        if (v.text.isEmpty())
            SetCheck(CheckSyncro, true, [this] { CheckSyncro_Click(); });
        else
            GetVal(v.text);
        break;
    case TargetKind::P:
        GetVal(v.text);
        break;
    // The other kinds do not bring their text into the rows: the author starts from one colour for
    // all sides.
    default:
        SetCheck(CheckSyncro, true, [this] { CheckSyncro_Click(); });
        break;
    }
}

void dlg4Color::GetVal(const QString &text)
{
    Trapped("dlg4Color.GetVal", [&] {
        // All rows are emptied first, so with fewer than four parts no colour of an earlier value
        // stays in the rows behind them.
        for (int i = 0; i < 4; ++i) {
            lblColor[size_t(i)]->setCaption(QString());
            picColor[size_t(i)]->setColor(NoColorValue);
        }
        const QStringList parts = SplitFourSides(ValueWithoutComments(text));
        for (int i = 0; i < int(parts.size()); ++i) {
            const QString part = parts.at(i).trimmed();
            if (!part.isEmpty())
                lblColor[size_t(i)]->setCaption(part);
            picColor[size_t(i)]->setColor(part.isEmpty() ? NoColorValue : CssColorToLong(part));
        }
        // value(0) gives an empty string for an empty list, where at(0) would be out of range.
        lblColor[0]->setCaption(parts.value(0).trimmed());
        SpreadFourSides(parts, CheckSyncro, [this] { CheckSyncro_Click(); },
                        [this](int from, int to) { copyRow(from, to); });
    });
}

void dlg4Color::copyRow(int from, int to)
{
    // The swatch first: the text change that follows sees the new colour.
    picColor[size_t(to)]->setColor(picColor[size_t(from)]->color());
    lblColor[size_t(to)]->setCaption(lblColor[size_t(from)]->Caption());
}

// Ticking copies the top row down and shuts the buttons of rows 1 to 3. Unticking opens them and
// leaves the copied colours as a start.
void dlg4Color::CheckSyncro_Click()
{
    Trapped("dlg4Color.Sync", [&] {
        const bool ticked = CheckSyncro->isChecked();
        for (int i = 1; i < 4; ++i) {
            if (ticked)
                copyRow(0, i);
            cmdColor[size_t(i)]->setEnabled(!ticked);
            cmdColorClear[size_t(i)]->setEnabled(!ticked);
        }
    });
}

// OK depends on the top row alone, because an empty side further down can repeat another. The
// copies may come back here through Change; row 0 is not written, so a nested run copies the same
// colour and text.
void dlg4Color::lblColor_Change(int)
{
    OKButton->setEnabled(!lblColor[0]->Caption().isEmpty());
    if (CheckSyncro->isChecked())
        for (int i = 1; i < 4; ++i)
            copyRow(0, i);
}

void dlg4Color::cmdColor_Click(int index)
{
    // Rows 0 to 3 reach pickColor as 30 to 33.
    m_press.run([&] { pickColor(30 + index); });
}

void dlg4Color::cmdColorClear_Click(int index)
{
    ClearColor(lblColor[size_t(index)], picColor[size_t(index)]);
}

// Trimming takes off the blanks of empty sides at the ends only: red and three empty sides give
// "red". A gap between two colours would stay, which is why OK fills the empty rows before it
// calls this.
QString dlg4Color::Value() const
{
    if (CheckSyncro->isChecked())
        return lblColor[0]->Caption().trimmed();
    QStringList sides;
    for (const ValueLabel *l : lblColor)
        sides << l->Caption();
    return sides.join(QLatin1Char(' ')).trimmed();
}

std::array<QString, 4> dlg4Color::sides() const
{
    // A side left empty is written as the side it repeats.
    std::array<QString, 4> out;
    // Goes upward and reads the source from `out`, where it is already filled. Unticked, red,
    // empty, blue, empty becomes red, red, blue, red; ticked, each side takes the top caption.
    for (int side = 0; side < 4; ++side) {
        const QString own = lblColor[size_t(CheckSyncro->isChecked() ? 0 : side)]->Caption().trimmed();
        out[size_t(side)] = own.isEmpty() && side > 0 ? out[size_t(FourSideSource(side))] : own;
    }
    return out;
}

void dlg4Color::loaded()
{
    m_sides.loaded(m_target.get(), Value(), sides());
}

void dlg4Color::OKButton_Click()
{
    m_press.run([&] {
        const bool done = Trapped("dlg4Color.OK", [&] {
            // Fills the rows themselves, swatch included, so that Value has no gaps and the slot
            // below gets a colour for the repeated sides too.
            if (!CheckSyncro->isChecked())
                for (int side = 1; side < 4; ++side)
                    if (lblColor[size_t(side)]->Caption().isEmpty())
                        copyRow(FourSideSource(side), side);
            if (m_target) {
                m_target->write({Value(), false, NoColorValue, {}, m_sides.changes(sides())});
                // For kind D the slot also takes the four swatch numbers, after the text is
                // written. Without a slot under this name and code the step is skipped.
                if (m_target->kind() == TargetKind::D)
                    if (ValueSlot *slot = ValueSlots::find(kName, m_target->code()))
                        for (int i = 0; i < 4; ++i)
                            slot->setSideColor(i, picColor[size_t(i)]->color());
            }
        });
        if (done)
            accept();
    });
}

} // namespace kv

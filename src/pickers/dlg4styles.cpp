/*
 * Edits a border style of one to four sides with one keyword list per side. Form_Load reads the
 * target, GetVal picks a row for each word, and OKButton_Click writes what composed makes of the
 * four sides. A word without a row of its own is held in m_kept, which SideKeyword prefers to the
 * list until the author chooses a row or the side is overwritten by a copy. Code changes the lists
 * through setRow, so that the check for the OK button goes along with each change.
 */
#include "pickers/dlg4styles.h"

#include "core/common/errortrap.h"
#include "core/values/foursides.h"
#include "core/values/shorthandvalues.h"
#include "core/values/wizardvalues.h"
#include "pickers/targets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlg4Styles");
const char16_t *const kSideLabels[4] = {u"上(すべて):", u"右:", u"下:", u"左:"};

// The row whose keyword is the word exactly; "(指定なし)" for any other.
QString rowOfKeyword(const QString &word)
{
    // The way back through KeywordOf tests the match. If the table's keyword is solid, a word read
    // as Solid fails the comparison, which minds case, and GetVal then keeps it as written.
    const QString row = KeywordLabel(BorderStyleKeywords(), word);
    return KeywordOf(BorderStyleKeywords(), row) == word ? row : kNotSpecifiedRow;
}
} // namespace

const TargetTable &dlg4Styles::Codes()
{
    using K = TargetKind;
    static const TargetTable t{{0, K::D}, {1, K::P}, {2, K::L}, {3, K::D}, {102, K::T}};
    return t;
}

const QStringList &dlg4Styles::StyleRows()
{
    static const QStringList rows = KeywordListRows(BorderStyleKeywords(), false);
    return rows;
}

QString dlg4Styles::StyleKeyword(const QString &row)
{
    return KeywordOf(BorderStyleKeywords(), row);
}

dlg4Styles::dlg4Styles(QWidget *parent) : EditorWindow(parent, kName, QStringLiteral("枠線スタイルの設定"))
{
    // Two lines of two: top and right above, bottom and left below.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (int i = 0; i < 4; ++i) {
        const size_t n = size_t(i);
        Label1[n] = NamedLabel(this, ControlArrayName(QStringLiteral("Label1"), i),
                               QString::fromUtf16(kSideLabels[i]));
        cmbStyle[n] = NamedList(this, ControlArrayName(QStringLiteral("cmbStyle"), i), StyleRows());
        // No row is selected until a value is read, and an empty text keeps OK off just as the
        // unset row does.
        cmbStyle[n]->setCurrentIndex(-1);
        cmbStyle[n]->setMinimumWidth(130);
        grid->addWidget(Label1[n], (i / 2) * 2, i % 2);
        grid->addWidget(cmbStyle[n], (i / 2) * 2 + 1, i % 2);
        // The author's choice replaces what was read for the side.
        connect(cmbStyle[n], &QComboBox::activated, this, [this, i] {
            m_kept[size_t(i)].clear();
            cmbStyle_Click(i);
        });
    }

    Check4Syncro = NamedCheckBox(this, QStringLiteral("Check4Syncro"), QStringLiteral("すべて同じ値"));
    connect(Check4Syncro, &QCheckBox::toggled, this, [this] { Check4Syncro_Click(); });

    makeOkCancel();
    OKButton->setEnabled(false);
    ContentOverButtons(this, grid, okCancelRow(Check4Syncro));
}

// The click step ignores which side changed, so it may run for any row while GetVal is still
// filling the others.
void dlg4Styles::setRow(int side, const QString &row)
{
    SetListText(cmbStyle[size_t(side)], row, [this, side] { cmbStyle_Click(side); });
}

void dlg4Styles::Form_Load()
{
    setTarget(Codes(), mdlCSS::FourStyleTarget, members().sel);
    m_target->allow(RepeatSides);
    TargetValue v;
    // Nothing read: the lists stay without a selection and OK stays off.
    if (!m_target->read(v))
        return;
    m_sides.setRead(v.text);
    switch (m_target->kind()) {
    // Lower case lets a word such as SOLID find its row; the text given to m_sides above keeps its
    // own case.
    case TargetKind::P:
        GetVal(v.text.toLower());
        break;
    case TargetKind::D:
        GetVal(v.text);
        break;
    // The other kinds start unset. Row 0 is set first, because ticking the box copies it to the
    // rest.
    default:
        setRow(0, kNotSpecifiedRow);
        SetCheck(Check4Syncro, true, [this] { Check4Syncro_Click(); });
        break;
    }
}

void dlg4Styles::GetVal(const QString &text)
{
    Trapped("dlg4Style.GetVal", [&] {
        // An empty value is shown as four unset rows under a ticked box, and OK waits for the
        // author to choose a top style.
        if (text.isEmpty()) {
            for (int i = 0; i < 4; ++i)
                setRow(i, kNotSpecifiedRow);
            SetCheck(Check4Syncro, true, [this] { Check4Syncro_Click(); });
            return;
        }
        const QStringList parts = SplitFourSides(ValueWithoutComments(text));
        for (int i = 0; i < int(parts.size()); ++i) {
            const QString word = parts.at(i).trimmed();
            const QString row = rowOfKeyword(word);
            setRow(i, row);
            // A word no row shows goes back as read.
            m_kept[size_t(i)] = row == kNotSpecifiedRow ? word : QString();
        }
        // The copy takes over the row but not a kept word. For "inherit solid" the bottom gets the
        // unset row, which writes nothing, and composed then fills that side from the top, where
        // inherit is still kept.
        SpreadFourSides(parts, Check4Syncro, [this] { Check4Syncro_Click(); }, [this](int from, int to) {
            setRow(to, cmbStyle[size_t(from)]->currentText());
            m_kept[size_t(to)].clear();
        });
    });
}

// Words kept for sides 1 to 3 are dropped on ticking, or they would win over the copied rows once
// the box is unticked again.
void dlg4Styles::Check4Syncro_Click()
{
    Trapped("dlg4Style.Sync", [&] {
        const bool ticked = Check4Syncro->isChecked();
        for (int i = 1; i < 4; ++i) {
            if (ticked) {
                setRow(i, cmbStyle[0]->currentText());
                m_kept[size_t(i)].clear();
            }
            cmbStyle[size_t(i)]->setEnabled(!ticked);
        }
    });
}

// Only the top has to be chosen: composed fills an unset side further down from the side it
// repeats.
void dlg4Styles::cmbStyle_Click(int)
{
    const QString top = cmbStyle[0]->currentText();
    OKButton->setEnabled(!top.isEmpty() && top != kNotSpecifiedRow);
}

QString dlg4Styles::SideKeyword(int side) const
{
    const QString &kept = m_kept[size_t(side)];
    return kept.isEmpty() ? StyleKeyword(cmbStyle[size_t(side)]->currentText()) : kept;
}

// Fills `sides` as well as returning the text, since m_sides needs both. It changes no control, so
// loaded and OKButton_Click can share it.
QString dlg4Styles::composed(std::array<QString, 4> &sides) const
{
    for (int i = 0; i < 4; ++i)
        sides[size_t(i)] = SideKeyword(i);
    if (Check4Syncro->isChecked())
        return sides[0];
    // Upward order matters, as a source may have been filled just before: solid, dotted and two
    // empty sides give solid dotted solid dotted, by the CSS rule for omitted sides.
    for (int side = 1; side < 4; ++side)
        if (sides[size_t(side)].isEmpty())
            sides[size_t(side)] = sides[size_t(FourSideSource(side))];
    return QStringList(sides.begin(), sides.end()).join(QLatin1Char(' ')).trimmed();
}

void dlg4Styles::loaded()
{
    std::array<QString, 4> sides;
    const QString value = composed(sides);
    m_sides.loaded(m_target.get(), value, sides);
}

void dlg4Styles::OKButton_Click()
{
    // composed comes before the write because m_sides.changes reads the sides it fills. The window
    // closes only on a true result of Trapped; without a target it closes with nothing written.
    m_press.run([&] {
        const bool done = Trapped("dlg4Style.OK", [&] {
            std::array<QString, 4> sides;
            const QString value = composed(sides);
            if (m_target)
                m_target->write({value, false, NoColorValue, {}, m_sides.changes(sides)});
        });
        if (done)
            accept();
    });
}

} // namespace kv

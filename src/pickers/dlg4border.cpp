/*
 * Edits a border width of one to four sides in a window of four rows, each a keyword list beside a
 * number box and a unit list. Form_Load reads the target's text and GetVal shares its words out
 * over the rows; OKButton_Click goes the other way, composed building the value from the rows for
 * the target to write. m_kept runs beside the controls: a word its row cannot show waits there and
 * wins over the controls until the author edits that row. Rows are told apart by the text of their
 * lists, so the row texts are part of the logic.
 */
#include "pickers/dlg4border.h"

#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/values/foursides.h"
#include "core/common/kverror.h"
#include "core/values/shorthandvalues.h"
#include "core/values/unittable.h"
#include "core/values/wizardvalues.h"
#include "pickers/targets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlg4Border");
const char16_t *const kSideLabels[4] = {u"上(すべて):", u"右:", u"下:", u"左:"};
// First entry of UnitRows, so indexOf(kPixel) gives 0. It is the unit a row goes back to whenever
// it holds no number.
const QString kPixel = QStringLiteral("ピクセル");
// Row text for a side whose keyword list has no selection at all. It passes through KeywordOf like
// a chosen row, so it has to match a label of BorderWidthKeywords.
const QString kMedium = QStringLiteral("通常");

} // namespace

const TargetTable &dlg4Border::Codes()
{
    using K = TargetKind;
    static const TargetTable t{{0, K::D}, {1, K::L}, {2, K::P}, {3, K::D}, {101, K::T}};
    return t;
}

const QStringList &dlg4Border::KeywordRows()
{
    static const QStringList rows = KeywordListRows(BorderWidthKeywords(), true);
    return rows;
}

const QStringList &dlg4Border::UnitRows()
{
    // The four unit lists are filled from this one list, so an index means the same unit in each
    // row; copyRow relies on that when it carries a unit over by index.
    static const QStringList rows{kPixel,           QStringLiteral("ポイント"), QStringLiteral("em"),
                                  QStringLiteral("ex"), QStringLiteral("mm"),  QStringLiteral("cm"),
                                  QStringLiteral("インチ"), QStringLiteral("pc"), QString()};
    return rows;
}

dlg4Border::dlg4Border(QWidget *parent) : EditorWindow(parent, kName, QStringLiteral("枠線の太さ設定"))
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    for (int i = 0; i < 4; ++i) {
        const size_t n = size_t(i);
        Label1[n] = NamedLabel(this, ControlArrayName(QStringLiteral("Label1"), i),
                               QString::fromUtf16(kSideLabels[i]));
        cmbKWBorderWidth[n] = NamedList(this, ControlArrayName(QStringLiteral("cmbKWBorderWidth"), i), KeywordRows());
        // Index -1 means nothing was read or chosen yet. That differs from the row for a side not
        // set: sideText turns -1 into kMedium.
        cmbKWBorderWidth[n]->setCurrentIndex(-1);
        cmbKWBorderWidth[n]->setMinimumWidth(110);

        picBorderWValue[n] = new QFrame(this);
        picBorderWValue[n]->setObjectName(ControlArrayName(QStringLiteral("picBorderWValue"), i));
        picBorderWValue[n]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        txtBorderWidth[n] = NumberBox(picBorderWValue[n], ControlArrayName(QStringLiteral("txtBorderWidth"), i), 48);
        txtBorderWidth[n]->setAlignment(Qt::AlignRight);
        UpBorderWidth[n] = new SpinBuddy(txtBorderWidth[n], 99, picBorderWValue[n]);
        UpBorderWidth[n]->setObjectName(ControlArrayName(QStringLiteral("UpBorderWidth"), i));
        cmbBorderWidth[n] = NamedList(picBorderWValue[n], ControlArrayName(QStringLiteral("cmbBorderWidth"), i),
                                      UnitRows());
        cmbBorderWidth[n]->setCurrentIndex(-1);
        cmbBorderWidth[n]->setMinimumWidth(90);
        auto *frame = new QHBoxLayout(picBorderWValue[n]);
        frame->setContentsMargins(4, 3, 4, 3);
        frame->setSpacing(2);
        frame->addWidget(txtBorderWidth[n]);
        frame->addWidget(UpBorderWidth[n]);
        frame->addSpacing(4);
        frame->addWidget(cmbBorderWidth[n]);

        grid->addWidget(Label1[n], i, 0);
        grid->addWidget(cmbKWBorderWidth[n], i, 1);
        grid->addWidget(picBorderWValue[n], i, 2);

        // Qt emits activated for the user's choice and not for setCurrentIndex, so code can fill
        // the rows without dropping m_kept. For the same reason the click step is handed along
        // wherever code changes this list.
        connect(cmbKWBorderWidth[n], &QComboBox::activated, this, [this, i] {
            changedByAuthor(i);
            cmbKWBorderWidth_Click(i);
        });
        connect(cmbBorderWidth[n], &QComboBox::activated, this, [this, i] { changedByAuthor(i); });
        // textEdited comes from typing alone; the setText calls of GetVal and copyRow leave the
        // kept word in place.
        connect(txtBorderWidth[n], &QLineEdit::textEdited, this, [this, i] { changedByAuthor(i); });
        // A step of the arrows is an edit as well, but a text set by code raises no textEdited, so
        // both buttons are connected on their own.
        for (QToolButton *b : {UpBorderWidth[n]->upButton(), UpBorderWidth[n]->downButton()})
            connect(b, &QToolButton::clicked, this, [this, i] { changedByAuthor(i); });
    }

    Check4Syncro = NamedCheckBox(this, QStringLiteral("Check4Syncro"), QStringLiteral("すべて同じ値"));
    connect(Check4Syncro, &QCheckBox::toggled, this, [this] { Check4Syncro_Click(); });

    makeOkCancel();
    ContentOverButtons(this, grid, okCancelRow(Check4Syncro));
}

// From here on sideText composes this side from its controls instead of the word read for it. The
// other sides keep theirs.
void dlg4Border::changedByAuthor(int side)
{
    m_kept[size_t(side)].clear();
}

void dlg4Border::setKeyword(int side, const QString &row)
{
    SetListText(cmbKWBorderWidth[size_t(side)], row, [this, side] { cmbKWBorderWidth_Click(side); });
}

void dlg4Border::setUnit(int side, const QString &row)
{
    QComboBox *list = cmbBorderWidth[size_t(side)];
    // MatchFixedString alone ignores case in Qt; the second flag makes the row match exactly.
    const int at = list->findText(row, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // The list holds no other unit (no percentage): the reading stops here.
    if (at < 0)
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
    list->setCurrentIndex(at);
}

void dlg4Border::setNumberControls(int side, bool enabled)
{
    txtBorderWidth[size_t(side)]->setEnabled(enabled);
    UpBorderWidth[size_t(side)]->setEnabled(enabled);
    cmbBorderWidth[size_t(side)]->setEnabled(enabled);
}

void dlg4Border::setRowEnabled(int side, bool enabled)
{
    cmbKWBorderWidth[size_t(side)]->setEnabled(enabled);
    setNumberControls(side, enabled);
}

// Gives one row all that another stands for. A unit counts only beside a number: a source of 2 em
// hands over 2 and em, while a source showing a keyword puts the unit back to pixels.
void dlg4Border::copyRow(int from, int to)
{
    const size_t f = size_t(from);
    const size_t t = size_t(to);
    const bool number = cmbKWBorderWidth[f]->currentText() == kNumberRow;
    txtBorderWidth[t]->setText(txtBorderWidth[f]->text());
    cmbBorderWidth[t]->setCurrentIndex(number ? cmbBorderWidth[f]->currentIndex() : UnitRows().indexOf(kPixel));
    // The keyword comes after number and unit, along with the click step that opens or shuts those
    // two for the new row.
    SetListIndex(cmbKWBorderWidth[t], cmbKWBorderWidth[f]->currentIndex(),
                 [this, to] { cmbKWBorderWidth_Click(to); });
    // The kept word travels too: with a top read as inherit, the copied side also writes inherit,
    // not the row shown in its place.
    m_kept[t] = m_kept[f];
}

void dlg4Border::Form_Load()
{
    setTarget(Codes(), mdlCSS::FourBorderTarget, members().sel);
    m_target->allow(RepeatSides);
    TargetValue v;
    const bool read = m_target->read(v);
    // m_sides gets the text in its own case; the lower-cased copy below is for GetVal alone.
    if (read)
        m_sides.setRead(v.text);
    // Three cases: a text read for kind P goes in lower case, another text goes as read, and a
    // failed read gives a null string, which GetVal takes as empty.
    GetVal(read && m_target->kind() == TargetKind::P ? v.text.toLower() : read ? v.text : QString());
}

void dlg4Border::GetVal(const QString &text)
{
    Trapped("dlg4Border.GetVal", [&] {
        if (text.isEmpty()) {
            for (int i = 0; i < 4; ++i) {
                setKeyword(i, kNotSpecifiedRow);
                txtBorderWidth[size_t(i)]->setText(QStringLiteral("0"));
                setUnit(i, kPixel);
                setNumberControls(i, false);
            }
            // Ticked after the rows are filled, because the step copies row 0 over the others and
            // shuts them.
            SetCheck(Check4Syncro, true, [this] { Check4Syncro_Click(); });
            return;
        }
        // Word i belongs to row i. The arrays hold four sides, so this relies on SplitFourSides
        // giving four words at most.
        const QStringList parts = SplitFourSides(ValueWithoutComments(text));
        for (int i = 0; i < int(parts.size()); ++i) {
            const size_t n = size_t(i);
            const QString word = parts.at(i);
            // A word kept from an earlier read must not outlive its value.
            m_kept[n].clear();
            const QString number = GetNumPart(word);
            if (!number.isEmpty()) {
                const LengthParts length = SplitLength(word);
                txtBorderWidth[n]->setText(number);
                // When this throws, the loop ends with this row's keyword and all later rows as
                // they were; sideText has defaults for rows left without a choice.
                setUnit(i, length.unitLabel);
                setNumberControls(i, true);
                setKeyword(i, kNumberRow);
                // The row shows such a length only in part (2rem), so the word itself is kept for
                // writing back.
                if (!length.shown)
                    m_kept[n] = word;
            } else {
                const QString row = KeywordLabel(BorderWidthKeywords(), word);
                setKeyword(i, row);
                txtBorderWidth[n]->setText(QStringLiteral("0"));
                setUnit(i, kPixel);
                setNumberControls(i, false);
                // No keyword row stands for the word, as with inherit: the row looks unset while
                // m_kept holds the real word.
                if (row == kNotSpecifiedRow)
                    m_kept[n] = word;
            }
            DoEvents();
        }
        // A true result ends the reading here. Otherwise the loop below settles each row by its
        // own keyword: number controls open for a number, shut and back on pixels for a keyword.
        if (SpreadFourSides(parts, Check4Syncro, [this] { Check4Syncro_Click(); },
                            [this](int from, int to) { copyRow(from, to); }))
            return;
        for (int i = 0; i < 4; ++i) {
            const bool number = cmbKWBorderWidth[size_t(i)]->currentText() == kNumberRow;
            if (!number)
                setUnit(i, kPixel);
            setNumberControls(i, number);
            cmbKWBorderWidth[size_t(i)]->setEnabled(true);
        }
    });
}

// Ticking copies the top row down and then shuts rows 1 to 3. The copy has to come first, since
// its click step can open the number controls again.
void dlg4Border::Check4Syncro_Click()
{
    Trapped("dlg4Border.Sync", [&] {
        const bool ticked = Check4Syncro->isChecked();
        for (int i = 1; i < 4; ++i) {
            if (ticked)
                copyRow(0, i);
            setRowEnabled(i, !ticked);
            DoEvents();
        }
    });
}

void dlg4Border::cmbKWBorderWidth_Click(int index)
{
    setNumberControls(index, cmbKWBorderWidth[size_t(index)]->currentText() == kNumberRow);
}

// Gives the same text as sideText but first puts the defaults into the controls. Both methods must
// use the same ones (medium without a keyword, 0 for a text that is no number, pixels without a
// unit), or loaded would hand over another value than OK writes for an untouched window.
QString dlg4Border::SideValue(int side)
{
    const size_t n = size_t(side);
    if (!m_kept[n].isEmpty())
        return m_kept[n];
    if (cmbKWBorderWidth[n]->currentIndex() < 0)
        setKeyword(side, kMedium);
    if (cmbKWBorderWidth[n]->currentText() == kNumberRow) {
        if (!IsNumericText(txtBorderWidth[n]->text()))
            txtBorderWidth[n]->setText(QStringLiteral("0"));
        if (cmbBorderWidth[n]->currentIndex() < 0)
            cmbBorderWidth[n]->setCurrentIndex(UnitRows().indexOf(kPixel));
    }
    return sideText(side);
}

QString dlg4Border::sideText(int side) const
{
    const size_t n = size_t(side);
    if (!m_kept[n].isEmpty())
        return m_kept[n];
    const QString keyword = cmbKWBorderWidth[n]->currentIndex() < 0 ? kMedium : cmbKWBorderWidth[n]->currentText();
    if (keyword != kNumberRow)
        return KeywordOf(BorderWidthKeywords(), keyword);
    // A box holding "abc" counts as 0 and keeps its unit, while "2.5" is used as typed.
    const QString number = IsNumericText(txtBorderWidth[n]->text()) ? txtBorderWidth[n]->text() : QStringLiteral("0");
    // No unit chosen (a read that stopped early): pixels. The empty row of
    // a bare number is a choice and writes no unit.
    const QString unit = cmbBorderWidth[n]->currentIndex() < 0 ? kPixel : cmbBorderWidth[n]->currentText();
    return (number + UnitText(unit)).trimmed();
}

// Fills `sides` and returns the joined value. loaded passes settle as false, so opening the window
// alters no control; OK passes true, so the rows show what is written.
QString dlg4Border::composed(std::array<QString, 4> &sides, bool settle)
{
    for (int i = 0; i < 4; ++i) {
        if (!settle) {
            sides[size_t(i)] = sideText(i);
            continue;
        }
        sides[size_t(i)] = SideValue(i);
        DoEvents();
    }
    // One width stands for four equal sides: 2px, not 2px 2px 2px 2px.
    if (Check4Syncro->isChecked())
        return sides[0].trimmed();
    // An unset top before a set side would move every side
    // along: it keeps its place as the initial width.
    const bool anySet = std::any_of(sides.begin(), sides.end(), [](const QString &s) { return !s.isEmpty(); });
    if (anySet && sides[0].isEmpty())
        sides[0] = QStringLiteral("medium");
    // Goes upward because a source may itself have just been filled. With medium, 2px and two
    // empty sides, the bottom repeats the top and the left repeats the right, as CSS does for
    // omitted sides: medium 2px medium 2px.
    for (int side = 1; side < 4; ++side)
        if (sides[size_t(side)].isEmpty())
            sides[size_t(side)] = sides[size_t(FourSideSource(side))];
    QStringList parts;
    // The trimmed text is stored back too, so the caller's sides equal the words in the value.
    for (QString &s : sides)
        parts << (s = s.trimmed());
    return parts.join(QLatin1Char(' '));
}

// Hands m_sides the value and sides as the freshly filled rows compose them, before the author has
// edited anything.
void dlg4Border::loaded()
{
    std::array<QString, 4> sides;
    const QString value = composed(sides, false);
    m_sides.loaded(m_target.get(), value, sides);
}

void dlg4Border::OKButton_Click()
{
    // composed has to run before the write, since m_sides.changes works on the sides it fills.
    // accept waits for a true result of Trapped, so a write that failed leaves the window open
    // with the author's input.
    m_press.run([&] {
        const bool done = Trapped("dlg4Border.OK", [&] {
            std::array<QString, 4> sides;
            const QString value = composed(sides, true);
            if (m_target)
                m_target->write({value, false, NoColorValue, {}, m_sides.changes(sides)});
        });
        if (done)
            accept();
    });
}

} // namespace kv

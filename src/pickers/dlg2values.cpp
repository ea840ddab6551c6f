/*
 * Splits a value into a horizontal and a vertical part, shows each in a row of controls and joins
 * the rows again on OK. Form_Load calls GetVal, which sorts the words into rows and lets showPart
 * fill them; loaded() then records the rows as the starting state. OKButton_Click reads them back
 * through RowValue and has changes() relate them to their places in the old text. Text a row
 * cannot display waits in m_kept and is returned until the user touches that row. m_mode steers
 * all of this: 0 uses only the vertical row, 1 only the horizontal one, and 2, 9 and 10 use both.
 */
#include "pickers/dlg2values.h"

#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/common/msgbox.h"
#include "core/values/unittable.h"
#include "core/values/wizardvalues.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlg2Values");
// Also the fallback unit in showPart, so it must equal an entry of unitRows(); a fixed combo box
// ignores setCurrentText for a text it does not list.
const QString kPixels = QStringLiteral("ピクセル");
const QString kPercent = QStringLiteral("%");

// The edge keywords of each row, by label.
const KeywordTable &edges(int row)
{
    static const KeywordTable horizontal{{QStringLiteral("left"), QStringLiteral("左端")},
                                         {QStringLiteral("center"), QStringLiteral("中央")},
                                         {QStringLiteral("right"), QStringLiteral("右端")}};
    static const KeywordTable vertical{{QStringLiteral("top"), QStringLiteral("上端")},
                                       {QStringLiteral("center"), QStringLiteral("中央")},
                                       {QStringLiteral("bottom"), QStringLiteral("下端")}};
    return row == 0 ? horizontal : vertical;
}

// This editor's unit order; the last, empty row is a bare number's.
const QStringList &unitRows()
{
    static const QStringList rows{QStringLiteral("ピクセル"), QStringLiteral("ポイント"), QStringLiteral("%"),
                                  QStringLiteral("em"),       QStringLiteral("ex"),       QStringLiteral("mm"),
                                  QStringLiteral("cm"),       QStringLiteral("インチ"),   QStringLiteral("pc"),
                                  QString()};
    return rows;
}

// Only the part is lower-cased, so the words passed in must be lower case already.
bool isKeyword(const QString &part, const QStringList &words)
{
    return words.contains(part.toLower());
}
} // namespace

// The kind decides what OKButton_Click does: in modes 0 and 1 it writes to D and T only, and in
// the pair modes P gets the untrimmed line.
const TargetTable &dlg2Values::Codes()
{
    using K = TargetKind;
    static const TargetTable t{{0, K::D},   {1, K::D},   {2, K::D},   {3, K::D}, {4, K::L},
                               {5, K::P},   {6, K::L},   {7, K::P},   {8, K::D}, {104, K::T},
                               {106, K::T}};
    return t;
}

dlg2Values::dlg2Values(QWidget *parent) : EditorDialog(parent, kName, QStringLiteral("値の設定"))
{
    Label1 = new QLabel(QStringLiteral("左から:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("上から:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto *grid = new QGridLayout;
    for (int row = 0; row < 2; ++row) {
        const size_t r = size_t(row);
        cmbKW[r] = new QComboBox(this);
        cmbKW[r]->setObjectName(ControlArrayName(QStringLiteral("cmbKW"), row));
        cmbKW[r]->addItems(KeywordListRows(edges(row), true));
        txtValue[r] = new QLineEdit(QStringLiteral("0"), this);
        txtValue[r]->setObjectName(ControlArrayName(QStringLiteral("txtValue"), row));
        txtValue[r]->setMaximumWidth(60);
        InstallKeyFilter(txtValue[r], IsDecimalKey);
        SelectAllOnFocus(txtValue[r]);
        UpValue[r] = new SpinBuddy(txtValue[r], 999, this);
        UpValue[r]->setObjectName(ControlArrayName(QStringLiteral("UpValue"), row));
        cmbTani[r] = new QComboBox(this);
        cmbTani[r]->setObjectName(ControlArrayName(QStringLiteral("cmbTani"), row));
        cmbTani[r]->addItems(unitRows());
        cmbTani[r]->setMinimumWidth(80);

        grid->addWidget(row == 0 ? Label1 : Label2, row, 0);
        grid->addWidget(cmbKW[r], row, 1);
        grid->addWidget(txtValue[r], row, 2);
        grid->addWidget(UpValue[r], row, 3);
        grid->addWidget(cmbTani[r], row, 4);

        // activated fires for a choice by the user, not for one made in code. That is why code
        // that sets the box passes cmbKW_Click along to SetListText.
        connect(cmbKW[r], &QComboBox::activated, this, [this, row] {
            touched(row);
            cmbKW_Click(row);
        });
        // Unlike activated, textChanged also fires for setText, so filling the box at load ends up
        // in touched() too; m_loading keeps that from counting.
        connect(txtValue[r], &QLineEdit::textChanged, this, [this, row] { touched(row); });
        connect(cmbTani[r], &QComboBox::activated, this, [this, row] { touched(row); });
    }

    makeOkCancel();
    ContentOverButtons(this, grid, okCancelRow());
}

// Once a row is marked, RowValue stops returning its m_kept text and builds the value from the
// controls.
void dlg2Values::touched(int row)
{
    if (!m_loading)
        m_touched[size_t(row)] = true;
}

void dlg2Values::enableRow(int row, bool on)
{
    const size_t r = size_t(row);
    cmbKW[r]->setEnabled(on);
    txtValue[r]->setEnabled(on);
    UpValue[r]->setEnabled(on);
    cmbTani[r]->setEnabled(on);
}

void dlg2Values::Form_Load()
{
    // Must be set before GetVal runs. Otherwise filling the boxes would mark the rows as touched,
    // and an unknown unit would be lost on OK.
    m_loading = true;
    GetVal();
    // members() outlives the dialog, so the flag from an earlier opening has to be cleared.
    members().NoPercent = false;
    if (m_mode == 10) {
        for (int row = 0; row < 2; ++row) {
            // Chosen while the box is still enabled: cmbKW_Click turns the number fields off for a
            // disabled box, so disabling it first would leave them unusable.
            SetListText(cmbKW[size_t(row)], kNumberRow, [this, row] { cmbKW_Click(row); });
            cmbKW[size_t(row)]->setEnabled(false);
        }
        members().NoPercent = true;
    }
    m_loading = false;
}

void dlg2Values::GetVal()
{
    m_mode = mdlCSS::TwoValueMode;
    setTarget(Codes(), mdlCSS::TwoValueTarget, members().sel);
    // One value stands for both rows; a position's keywords are written
    // horizontal first.
    m_target->allow(m_mode == 10 ? RepeatForBoth : m_mode == 2 || m_mode == 9 ? RepeatForBoth | ReorderParts
                                                                               : NoNormalisation);
    Trapped("dlg2Val.GetVal", [&] {
        TargetValue v;
        m_target->read(v);
        // Done before showPart, because cmbKW_Click looks at the box's enabled state and so keeps
        // the number fields of the unused row off.
        if (m_mode == 0)
            enableRow(0, false);
        else if (m_mode == 1)
            enableRow(1, false);

        const QString text = ValueWithoutComments(v.text).trimmed();
        QString h;
        QString vert;
        // Read from the raw text with its comments, so the positions in words.at fit the value as
        // it stands in the target.
        const ValueWords words = ReadValueWords(v.text);
        // One word with a blank inside (calc()) is one part, not a pair.
        const bool oneWord = words.words.size() == 1 && !words.open;
        const qsizetype blank = oneWord ? -1 : text.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            h = text.left(blank).trimmed();
            vert = text.mid(blank + 1).trimmed();
            // Two words, one of them with a blank inside (calc()): a row each.
            if (words.words.size() == 2 && !words.open) {
                h = words.words.at(0);
                vert = words.words.at(1);
            }
            // Puts the horizontal word first. "top left" is swapped here to left, top, and the
            // next test then leaves it alone. "center left" passes this test and is swapped by the
            // next one.
            if (isKeyword(h, {QStringLiteral("top"), QStringLiteral("bottom")}))
                std::swap(h, vert);
            if (isKeyword(vert, {QStringLiteral("left"), QStringLiteral("right")}))
                std::swap(h, vert);
        } else if (m_mode == 0) {
            vert = text;
        } else if (m_mode == 1) {
            h = text;
        } else if (m_mode == 2 || m_mode == 9 || m_mode == 10) {
            // One part stands for both (a single border-spacing length too).
            h = text;
            vert = text;
            m_single = !text.isEmpty();
        }
        // Holds the place of each row's word in row order, not in reading order. For "top left"
        // row 0 gets the place of the second word and row 1 that of the first. It stays empty when
        // the words cannot be matched to the rows.
        m_readAt.clear();
        if (words.words.size() == 2 && !m_single) {
            if (h == words.words.at(0) && vert == words.words.at(1))
                m_readAt = {{words.at[0]}, {words.at[1]}};
            else if (h == words.words.at(1) && vert == words.words.at(0))
                m_readAt = {{words.at[1]}, {words.at[0]}};
        } else if (m_single && oneWord) {
            // Given to the row that shows it once the rows are loaded.
            m_readAt = {{words.at[0]}, {}};
        }
        showPart(0, h.trimmed());
        showPart(1, vert.trimmed());
        // An edge keyword of one row read for both is shown by that row.
        if (m_single && m_kept[0].isEmpty() != m_kept[1].isEmpty())
            m_kept = {};
    });
}

// Compares in lower case but keeps the text as read. "2rem" shows 2 with the pixel unit and goes
// into m_kept, so an untouched row returns "2rem" and an edited one the number with the unit
// shown.
void dlg2Values::showPart(int row, const QString &read)
{
    const size_t r = size_t(row);
    const QString part = read.toLower();
    m_kept[r].clear();
    const QString number = GetNumPart(part);
    if (!number.isEmpty()) {
        SetListText(cmbKW[r], kNumberRow, [this, row] { cmbKW_Click(row); });
        txtValue[r]->setText(number);
        const LengthParts parts = SplitLength(part);
        cmbTani[r]->setCurrentText(parts.unitLabel);
        // An unknown unit ("2rem") goes back as read.
        if (!parts.shown && IsNumericText(number)) {
            m_kept[r] = read;
            cmbTani[r]->setCurrentText(kPixels);
        }
        return;
    }
    // A word that is no edge keyword of this row gets the not-specified label. If it is not empty,
    // it is kept below so that OK can return it.
    const QString label = KeywordLabel(edges(row), part);
    SetListText(cmbKW[r], label, [this, row] { cmbKW_Click(row); });
    txtValue[r]->setEnabled(false);
    UpValue[r]->setEnabled(false);
    cmbTani[r]->setEnabled(false);
    cmbTani[r]->setCurrentText(kPixels);
    if (label == kNotSpecifiedRow && !part.isEmpty())
        m_kept[r] = read;
}

void dlg2Values::cmbKW_Click(int row)
{
    const size_t r = size_t(row);
    // The enabled test matters for rows switched off by the mode: they may show a number, but
    // their fields must stay off.
    const bool on = cmbKW[r]->currentText() == kNumberRow && cmbKW[r]->isEnabled();
    txtValue[r]->setEnabled(on);
    UpValue[r]->setEnabled(on);
    cmbTani[r]->setEnabled(on);
}

QString dlg2Values::RowValue(int row) const
{
    const size_t r = size_t(row);
    if (!m_kept[r].isEmpty() && !m_touched[r])
        return m_kept[r];
    const QString choice = cmbKW[r]->currentText();
    if (choice == kNumberRow)
        return txtValue[r]->text() + UnitText(cmbTani[r]->currentText());
    return KeywordOf(edges(row), choice);
}

void dlg2Values::loaded()
{
    if (m_readAt.empty() || !(m_mode == 2 || m_mode == 9 || m_mode == 10))
        return;
    // Taken through RowValue, the same way OK reads the rows, so an untouched row compares equal
    // later.
    m_loadedRows = {RowValue(0), RowValue(1)};
    // A word read for both rows that only the vertical row shows is its.
    if (m_single && m_loadedRows.at(0).isEmpty())
        std::swap(m_readAt[0], m_readAt[1]);
    // A row containing a blank would make the joined text ambiguous, so no separate parts are
    // handed over then.
    const bool blank = m_loadedRows.at(0).contains(QLatin1Char(' ')) || m_loadedRows.at(1).contains(QLatin1Char(' '));
    m_target->setLoaded({m_loadedRows.join(QLatin1Char(' ')).trimmed(), false, NoColorValue,
                         blank ? QStringList() : m_loadedRows});
}

std::vector<ValuePart> dlg2Values::changes(const QString &v0, const QString &v1) const
{
    // Without a noted place and a loaded text for both rows there is nothing to compare, and the
    // list of changes stays empty.
    if (m_readAt.size() != 2 || m_loadedRows.size() != 2)
        return {};
    // Works on a copy. If "center" was read for both rows and the vertical one becomes "bottom",
    // before turns from center, center into center and an empty text, so row 1 counts as newly
    // added.
    QStringList before = m_loadedRows;
    // One word read for both rows stands for the row that shows it; once
    // either row changed, the other is written beside it.
    if (m_single && (v0 != before.at(0) || v1 != before.at(1)))
        for (size_t r = 0; r < 2; ++r)
            if (m_readAt[r].empty())
                before[qsizetype(r)].clear();
    return ZipParts(m_readAt, before, {v0, v1});
}

void dlg2Values::OKButton_Click()
{
    m_press.run([&] {
        // Stays false when a check below returns early, which keeps the editor open for a
        // correction.
        bool close = false;
        Trapped("dlg2Val.OK", [&] {
            // Checks both boxes, even in a row that shows a keyword; an unused box passes with its
            // initial "0".
            for (QLineEdit *box : txtValue)
                if (!IsNumericText(box->text()))
                    return;
            if (members().NoPercent
                && (cmbTani[0]->currentText() == kPercent || cmbTani[1]->currentText() == kPercent)) {
                MsgBox(QStringLiteral("このプロパティに対しては「%」は使用できません."), vbInformation,
                       QStringLiteral("値の設定"));
                return;
            }
            const QString v0 = RowValue(0);
            DoEvents();
            const QString v1 = RowValue(1);
            DoEvents();
            // A single value the rows could not show goes back once, as read.
            const bool asRead = m_single && !m_kept[0].isEmpty() && !m_touched[0] && !m_touched[1];
            // "inherit" in a pair mode is kept by both rows. Untouched it goes back as one
            // "inherit"; joining the rows would double it. The trim removes the blank left by an
            // empty row.
            const QString pair = asRead ? m_kept[0] : (v0 + QLatin1Char(' ') + v1).trimmed();
            close = true;
            BusyScope busy;
            if (m_mode == 0 || m_mode == 1) {
                // One-row modes write just the row in use: vertical for mode 0, horizontal for
                // mode 1.
                const TargetKind k = m_target->kind();
                if (k == TargetKind::D || k == TargetKind::T)
                    m_target->write({m_mode == 0 ? v1 : v0});
            } else if (m_mode == 2 || m_mode == 9 || m_mode == 10) {
                // The declaration line joins both rows and the priority as
                // they stand, then trims the whole.
                const bool p = m_target->kind() == TargetKind::P;
                // Rows that hold a value they could not show are no parts
                // to be moved.
                const QStringList parts = v0.contains(QLatin1Char(' ')) || v1.contains(QLatin1Char(' '))
                                              ? QStringList()
                                              : QStringList{v0, v1};
                // With "left" and an empty second row, kind P receives "left" plus a trailing
                // blank, while the other kinds receive the trimmed "left".
                m_target->write({p && !asRead ? v0 + QLatin1Char(' ') + v1 : pair, false, NoColorValue, parts,
                                 changes(v0, v1)});
            }
        });
        // Closing waits until the trapped block is over, so accept() is reached only after the
        // checks have passed.
        if (close)
            accept();
    });
}

} // namespace kv

/*
 * Builds the controls and layouts the editor windows share, and runs each window from load to
 * close. run() loads the window, takes a snapshot of its controls, starts watching for the
 * author's actions, shows it modally and passes the answer to closed(). OK compares the controls
 * with that snapshot and tells the target whether anything was touched before the window's own
 * handler writes. Windows write through writeOrErase or directly to the target, and FourSideRead
 * works out which sides of a four-side value changed.
 */
#include "pickers/editordialog.h"

#include "core/text/editbuffer.h"
#include "core/values/foursides.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

// The row has no parent yet, so the caller must add it to a layout. The stretch keeps `lead` at
// the left and pushes the buttons to the right.
QHBoxLayout *OkCancelRow(QPushButton *ok, QPushButton *cancel, QWidget *lead)
{
    auto *row = new QHBoxLayout;
    if (lead)
        row->addWidget(lead);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QVBoxLayout *OkCancelColumn(QPushButton *ok, QPushButton *cancel)
{
    auto *column = new QVBoxLayout;
    column->addWidget(ok);
    column->addWidget(cancel);
    column->addStretch(1);
    return column;
}

namespace {
// The gap and the buttons after the content; the size fixed when asked.
void finishStack(QBoxLayout *top, QLayout *buttons, int gap, bool fixed)
{
    if (gap > 0)
        top->addSpacing(gap);
    top->addLayout(buttons);
    // The constraint ties the dialog to its size hint, so the author cannot resize it and it
    // follows its content. It belongs on the dialog's own top layout, which is what callers pass.
    if (fixed)
        top->setSizeConstraint(QLayout::SetFixedSize);
}
} // namespace

QVBoxLayout *ContentOverButtons(QWidget *dialog, QLayout *content, QLayout *buttons, int gap, bool fixed)
{
    // Constructing the layout with the dialog installs it there, so the dialog must not have a
    // layout already.
    auto *top = new QVBoxLayout(dialog);
    top->addLayout(content);
    finishStack(top, buttons, gap, fixed);
    return top;
}

QVBoxLayout *ContentOverButtons(QWidget *dialog, QWidget *content, QLayout *buttons, int gap)
{
    auto *top = new QVBoxLayout(dialog);
    top->addWidget(content);
    finishStack(top, buttons, gap, true);
    return top;
}

QHBoxLayout *ContentBesideButtons(QWidget *dialog, QLayout *content, QLayout *buttons, int gap)
{
    // The content takes the room the buttons leave.
    auto *top = new QHBoxLayout(dialog);
    top->addLayout(content, 1);
    finishStack(top, buttons, gap, true);
    return top;
}

QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QComboBox *NamedList(QWidget *parent, const QString &name, const QStringList &rows)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(rows);
    return c;
}

QCheckBox *NamedCheckBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QStringList KeywordLabels(const KeywordTable &table)
{
    QStringList l;
    for (const KeywordRow &r : table)
        l << r.label;
    return l;
}

bool BeginsWithNumber(const QString &text)
{
    return IsNumericText(GetNumPart(text));
}

QComboBox *FontFamilyBox(QWidget *parent, int minimumWidth)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cmbFontFamily"));
    c->setEditable(true);
    // Pressing Enter after typing a font list does not add it to the rows.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(minimumWidth);
    return c;
}

QLineEdit *NumberBox(QWidget *parent, const QString &name, int width)
{
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    // The filter judges keys, not the whole text: an emptied box holds no number, so readers still
    // have to test what they get.
    InstallKeyFilter(e, IsDecimalKey);
    SelectAllOnFocus(e);
    return e;
}

// The suffix is joined before the index is applied: "Color" with index 2 names the clear button as
// element 2 of cmdColorClear. An index of -1 gives the plain name. The swatch stays null unless
// asked for, and the caption is left to the caller.
ValueRow MakeValueRow(QWidget *parent, const QString &name, int index, int labelWidth, bool withSwatch)
{
    auto named = [&](const char *prefix, const char *suffix = "") {
        const QString n = QLatin1String(prefix) + name + QLatin1String(suffix);
        return index < 0 ? n : ControlArrayName(n, index);
    };
    ValueRow r;
    r.label = new ValueLabel(parent);
    r.label->setObjectName(named("lbl"));
    r.label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    r.label->setMinimumWidth(labelWidth);
    if (withSwatch) {
        r.swatch = new ColorSwatch(parent);
        r.swatch->setObjectName(named("pic"));
        r.swatch->setFixedSize(24, 20);
    }
    r.pick = new QPushButton(QStringLiteral("..."), parent);
    r.pick->setObjectName(named("cmd"));
    r.clear = new QPushButton(QStringLiteral("C"), parent);
    r.clear->setObjectName(named("cmd", "Clear"));
    for (QPushButton *b : {r.pick, r.clear}) {
        // Push buttons in a dialog are auto-default, so without this Enter could press "..." or
        // "C" instead of OK.
        b->setAutoDefault(false);
        b->setFixedWidth(28);
    }
    return r;
}

// `row` is both the grid row and the control-array index, while `code` is what the colour picker
// knows the row by. ColorRows passes firstCode + i, so with a first code of 10, row 2 answers to
// code 12.
ValueRow AddColorGridRow(QWidget *dialog, QGridLayout *grid, int row, const QString &caption, int code,
                         int labelWidth, Qt::Alignment captionAlignment)
{
    auto *label = NamedLabel(dialog, ControlArrayName(QStringLiteral("Label1"), row), caption);
    ValueRow r = MakeValueRow(dialog, QStringLiteral("Color"), row, labelWidth, true);
    r.caption = label;
    grid->addWidget(r.caption, row, 0, captionAlignment);
    grid->addWidget(r.label, row, 1);
    grid->addWidget(r.swatch, row, 2);
    grid->addWidget(r.pick, row, 3);
    grid->addWidget(r.clear, row, 4);
    // The picker writes into the row through the row's slot.
    new LabelSlot(QStringLiteral("dlg216Color"), code, r.label, r.swatch, dialog);
    return r;
}

void ClearColor(ValueLabel *label, ColorSwatch *swatch)
{
    swatch->setColor(NoColorValue);
    label->setCaption(QString());
}

bool SpreadFourSides(const QStringList &parts, QCheckBox *sync, const std::function<void()> &syncClick,
                     const std::function<void(int from, int to)> &copy)
{
    const int count = FourSideCount(parts);
    SetCheck(sync, count == 1, syncClick);
    if (count == 1)
        return true;
    // Only the missing sides are filled: two parts given means sides 2 and 3 are copied, three
    // means side 3 alone, and with four the loop does not run.
    for (int side = count; side < 4; ++side)
        copy(FourSideSource(side), side);
    return false;
}

// The label and button are handed back through the reference parameters. They share a nested row
// in column 1, so the grid needs just two columns.
void MakePathRow(QWidget *parent, QGridLayout *grid, ValueLabel *&lblPath, QPushButton *&cmdPath)
{
    auto *caption = new QLabel(QStringLiteral("パス:"), parent);
    lblPath = new ValueLabel(parent);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    lblPath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblPath->setMinimumWidth(260);
    lblPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdPath = new QPushButton(QStringLiteral("..."), parent);
    cmdPath->setObjectName(QStringLiteral("cmdPath"));
    cmdPath->setAutoDefault(false);
    cmdPath->setFixedWidth(32);
    grid->addWidget(caption, 0, 0);
    auto *row = new QHBoxLayout;
    row->addWidget(lblPath, 1);
    row->addWidget(cmdPath);
    grid->addLayout(row, 0, 1);
}

bool WarnUnsavedDocument()
{
    // Only a missing path counts as unsaved; a document that has a path but holds newer edits
    // passes without a message.
    if (!mdlCSS::CurrentFilePath.isEmpty())
        return false;
    MsgBox(QStringLiteral("あらかじめファイルを保存して下さい."), vbInformation, QStringLiteral("ファイル未保存"));
    return true;
}

// No entries and an empty list differ: the first leaves the old rows, the second clears them and
// ends with no row selected.
void FillClassList(QComboBox *list, const std::optional<QStringList> &entries)
{
    if (!entries)
        return;
    list->clear();
    list->addItems(*entries);
    list->setCurrentIndex(0);
}

void SettleDesignPane(EditBuffer &pane)
{
    pane.setSelLength(0);
    // An EditBuffer need not be a widget, so the cast may give null; then only the selection is
    // cleared.
    if (auto *w = dynamic_cast<QWidget *>(&pane))
        w->setFocus();
}

const TargetTable &ShorthandCodes()
{
    using K = TargetKind;
    static const TargetTable t{{0, K::P}, {1, K::L}, {101, K::T}};
    return t;
}

EditorDialog::EditorDialog(QWidget *parent, const QString &name, const QString &caption) : QDialog(parent)
{
    // setTarget hands this object name to the EditorTarget, so it has to be in place before
    // Form_Load.
    setObjectName(name);
    // A window captioned at its load has none before it.
    if (!caption.isNull())
        setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

EditorDialog::~EditorDialog() = default;

// The target is looked up at the click, since it does not exist yet when the buttons are made. The
// window counts as untouched only if no list or button was used and the controls still show what
// they did after loading; typed text is caught by the second test.
void EditorDialog::makeOkCancel()
{
    OKButton = MakeOkButton(this);
    CancelButton = MakeCancelButton(this);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // Told before OK collects the controls, which may settle some.
        if (m_target)
            m_target->setUntouched(!m_acted && controlState() == m_loadedState);
        OKButton_Click();
    });
}

int EditorDialog::run(bool applicationModal)
{
    if (applicationModal)
        setWindowModality(Qt::ApplicationModal);
    // The order matters: loaded() needs the filled controls, and the snapshot must follow both so
    // that nothing set while loading counts as the author's change. Connecting last also covers
    // controls created during the load.
    Form_Load();
    loaded();
    m_loadedState = controlState();
    // A row chosen again or a button pressed is the author's act, even
    // when what the window shows comes out the same.
    for (QComboBox *c : findChildren<QComboBox *>())
        connect(c, &QComboBox::activated, this, [this] { m_acted = true; });
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        if (b != OKButton && b != CancelButton)
            connect(b, &QAbstractButton::clicked, this, [this] { m_acted = true; });
    const int r = platform::RunModal(this);
    // The window still exists here, so closed() may read its controls and target.
    closed(r);
    return r;
}

// Snapshots are compared position by position, so a label or box added after loading makes the
// window count as changed. A combo box records row and text, such as "3:em", because an editable
// one can change its text alone. A plain push button always gives "0"; its presses are tracked by
// m_acted.
QStringList EditorDialog::controlState() const
{
    QStringList state;
    for (const QWidget *w : findChildren<QWidget *>()) {
        if (const auto *c = qobject_cast<const QComboBox *>(w))
            state << QString::number(c->currentIndex()) + QLatin1Char(':') + c->currentText();
        else if (const auto *e = qobject_cast<const QLineEdit *>(w))
            state << e->text();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            state << QString::number(b->isCheckable() && b->isChecked());
        else if (const auto *s = qobject_cast<const ColorSwatch *>(w))
            state << QString::number(s->color());
        else if (const auto *l = qobject_cast<const QLabel *>(w))
            state << l->text();
    }
    return state;
}

// The answer is ignored, so a cancelled window comes through here too unless its class overrides
// this, as dlgValue does. A window that never set a target has nothing to finish.
void EditorDialog::closed(int)
{
    if (!m_target)
        return;
    FinishEditorTarget(*m_target);
    // Told once the design pane has settled, which clears the panel.
    if (m_target->partNotPlaced() && mdlCSS::StatusBar1)
        mdlCSS::StatusBar1->setPanelText(2, kPartNotPlacedMessage);
}

void EditorDialog::writeOrErase(const QString &value, const QStringList &parts,
                                const std::vector<ValuePart> &changes)
{
    if (!m_target || !m_target->row())
        return;
    const TargetValue composed{value, false, NoColorValue, parts, changes};
    // Emptiness is judged on the text the target settles on, not on `value` itself. Only a P
    // target deletes its declaration; the other kinds are written even when the text is empty.
    if (m_target->settled(composed).text.isEmpty() && m_target->kind() == TargetKind::P) {
        m_target->eraseDeclaration();
        services().SetCssView();
    } else {
        m_target->write(composed);
    }
}

// The sides are kept in any case, but the target is told only when there was a value to read.
void FourSideRead::loaded(EditorTarget *target, const QString &value, const std::array<QString, 4> &sides)
{
    m_loaded = sides;
    if (target && !m_read.isEmpty())
        target->setLoaded({value});
}

std::vector<ValuePart> FourSideRead::changes(const std::array<QString, 4> &sides) const
{
    if (m_read.isEmpty())
        return {};
    std::vector<ValuePart> parts = FourSideChanges(m_read, m_loaded, sides);
    // The spans count from the start of m_read and must be moved to the whole value. In "rect(1px
    // 2px 3px 4px)" the inner text has offset 5, so the second side, at 4 inside it, stands at 9.
    for (ValuePart &p : parts)
        p.at = ShiftSpans(p.at, m_offset);
    return parts;
}

void EditorDialog::pickColor(int code)
{
    // The code reaches the picker through this shared variable, not as an argument, so it must be
    // set before the window opens.
    mdlCSS::ColorTarget = code;
    openWindow(QStringLiteral("dlg216Color"), this);
}

} // namespace kv

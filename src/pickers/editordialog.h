#pragma once
// What the value editors and the insertion tools share: the window's name
// and caption, OK and Cancel with their row, the opener that builds a window
// afresh for every showing, and the rows of controls several windows show
// (colour rows, path rows, number boxes).
#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/values/valuetarget.h"
#include "core/values/wizardvalues.h"
#include "pickers/controls.h"
#include "platform/windowregistry.h"

#include <QAbstractButton>
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kv {

class EditBuffer;

// "O K" and "ｷｬﾝｾﾙ" at the right of a row, after `lead` when there is one.
QHBoxLayout *OkCancelRow(QPushButton *ok, QPushButton *cancel, QWidget *lead = nullptr);
// "O K" and "ｷｬﾝｾﾙ" one over the other, at the top of a column.
QVBoxLayout *OkCancelColumn(QPushButton *ok, QPushButton *cancel);
// The dialog's own layout: the content, a gap (none when 0), the buttons;
// with `fixed` the dialog keeps the size its layout asks for.
QVBoxLayout *ContentOverButtons(QWidget *dialog, QLayout *content, QLayout *buttons, int gap = 6,
                                bool fixed = true);
QVBoxLayout *ContentOverButtons(QWidget *dialog, QWidget *content, QLayout *buttons, int gap = 6);
// The dialog's own layout with the buttons in a column at the right.
QHBoxLayout *ContentBesideButtons(QWidget *dialog, QLayout *content, QLayout *buttons, int gap);

// A label, drop-down list or check box by its object name.
QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text);
QComboBox *NamedList(QWidget *parent, const QString &name, const QStringList &rows);
QCheckBox *NamedCheckBox(QWidget *parent, const QString &name, const QString &text);
// The labels of a keyword table's rows, in order.
QStringList KeywordLabels(const KeywordTable &table);
// A read part that begins with a number ("12px", "1.5").
bool BeginsWithNumber(const QString &text);

// The font family box "cmbFontFamily": a row, or any typed font list.
QComboBox *FontFamilyBox(QWidget *parent, int minimumWidth);
// A number box: "0", fixed width, digits and "." only, all selected on focus.
QLineEdit *NumberBox(QWidget *parent, const QString &name, int width);

// A value row: value label, a colour swatch when asked for, "..." that
// opens the value's picker and "C" that clears the value. Named after `name`
// ("Color": lblColor, picColor, cmdColor, cmdColorClear), with the
// control-array index when not -1.
struct ValueRow
{
    QLabel *caption = nullptr; // only in a grid of rows
    ValueLabel *label = nullptr;
    ColorSwatch *swatch = nullptr;
    QPushButton *pick = nullptr;
    QPushButton *clear = nullptr;
};
ValueRow MakeValueRow(QWidget *parent, const QString &name, int index, int labelWidth, bool withSwatch);
// Row `row` of a grid of colour rows: the caption Label1(row), then the
// colour row on a label in the base colour, offered to the colour picker
// for `code`.
ValueRow AddColorGridRow(QWidget *dialog, QGridLayout *grid, int row, const QString &caption, int code,
                         int labelWidth, Qt::Alignment captionAlignment);

// The control arrays of a window made of colour rows.
template <size_t N>
class ColorRows
{
public:
    std::array<QLabel *, N> Label1{};
    std::array<ValueLabel *, N> lblColor{};
    std::array<ColorSwatch *, N> picColor{};
    std::array<QPushButton *, N> cmdColor{};
    std::array<QPushButton *, N> cmdColorClear{};

protected:
    // One row a caption, the first offered for `firstCode`, the next for
    // the codes after it; "..." runs pick(row), "C" clear(row).
    template <typename Pick, typename Clear>
    void makeColorRows(QWidget *dialog, QGridLayout *grid, const char16_t *const (&captions)[N], int firstCode,
                       int labelWidth, Qt::Alignment captionAlignment, Pick pick, Clear clear)
    {
        for (size_t n = 0; n < N; ++n) {
            const int i = int(n);
            const ValueRow r = AddColorGridRow(dialog, grid, i, QString::fromUtf16(captions[n]), firstCode + i,
                                               labelWidth, captionAlignment);
            Label1[n] = r.caption;
            lblColor[n] = r.label;
            picColor[n] = r.swatch;
            cmdColor[n] = r.pick;
            cmdColorClear[n] = r.clear;
            QObject::connect(r.pick, &QAbstractButton::clicked, dialog, [pick, i] { pick(i); });
            QObject::connect(r.clear, &QAbstractButton::clicked, dialog, [clear, i] { clear(i); });
        }
    }
};

// After reading the sides of a four-side value: one side ticks the box (its
// handler runs), more clear it and copy(from, to) fills each side not given
// from the side it repeats. True when one side stands for all four.
bool SpreadFourSides(const QStringList &parts, QCheckBox *sync, const std::function<void()> &syncClick,
                     const std::function<void(int from, int to)> &copy);
// Empties a colour row: the swatch first, so a handler of the text's change
// sees no colour.
void ClearColor(ValueLabel *label, ColorSwatch *swatch);

// The path row of the insertion tools: "パス:", the path label and "...",
// placed as row 0 of the grid.
void MakePathRow(QWidget *parent, QGridLayout *grid, ValueLabel *&lblPath, QPushButton *&cmdPath);
// Tells the author that a file must be saved first; true when it is not.
bool WarnUnsavedDocument();
// A class list refilled from the style sheets' entries, the first shown;
// without entries it stays as it is.
void FillClassList(QComboBox *list, const std::optional<QStringList> &entries);
// After a tool wrote into the design pane: nothing selected, the pane focused.
void SettleDesignPane(EditBuffer &pane);

// The base of a window that reads a value from its target and writes it back
// at OK. Each window is built afresh for a showing; what it keeps between
// showings lives in its own static members.
class EditorDialog : public QDialog
{
    Q_OBJECT
public:
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    virtual void Form_Load() {}
    virtual void OKButton_Click() = 0;
    // After Form_Load, before the author acts: what the controls compose
    // as loaded, for a window that changes only the parts the author
    // changed.
    virtual void loaded() {}

protected:
    // Named and captioned, without the title bar's help button.
    EditorDialog(QWidget *parent, const QString &name, const QString &caption);
    ~EditorDialog() override;

    // OK and Cancel, made where the window's focus order wants them; OK runs
    // OKButton_Click.
    void makeOkCancel();
    QHBoxLayout *okCancelRow(QWidget *lead = nullptr) { return OkCancelRow(OKButton, CancelButton, lead); }
    QVBoxLayout *okCancelColumn() { return OkCancelColumn(OKButton, CancelButton); }

    // Builds the window over its owner (the topmost window without one),
    // loads it, shows it modal and runs `closed` with the answer. An
    // application-modal window blocks every window even without an owner.
    template <typename Window>
    static int openEditor(QWidget *owner, bool applicationModal)
    {
        Window dlg(owner ? owner : topWindow());
        return static_cast<EditorDialog &>(dlg).run(applicationModal);
    }
    // After the window closed: a P or L target that was written settles the
    // design pane.
    virtual void closed(int result);

    // The colour picker for a code of its table, opened over this window.
    void pickColor(int code);

    // The target of this opening: the window's code table, the code its
    // opener set and the window's kept selection.
    void setTarget(const TargetTable &codes, int code, SelectedDeclaration &sel)
    {
        m_target = std::make_unique<EditorTarget>(objectName(), codes, code, sel);
    }
    // The value of a P target, the declaration selected in the style tree;
    // false for the other kinds and when nothing could be read.
    bool readSelected(TargetValue &value)
    {
        return m_target && m_target->kind() == TargetKind::P && m_target->read(value);
    }
    // Writes a composed value into a target of the code table; for a P
    // target an empty value deletes the declaration and rebuilds the style
    // tree instead.
    // `parts`: what the value was composed of, in the window's order;
    // `changes`: those parts where they stood in the value read.
    void writeOrErase(const QString &value, const QStringList &parts = {}, const std::vector<ValuePart> &changes = {});

    // OK of a window that collects its controls before it writes: an error
    // while collecting leaves the window open with nothing written; the
    // window closes once the write ran to its end. No input meanwhile.
    template <typename Collect, typename Write>
    void collectThenWrite(const char *collectTag, Collect collect, const char *writeTag, Write write)
    {
        m_press.run([&] {
            BusyScope busy;
            if (Trapped(collectTag, collect) && Trapped(writeTag, write))
                accept();
        });
    }

    std::unique_ptr<EditorTarget> m_target;
    OncePerPress m_press;

private:
    int run(bool applicationModal);
    // What every list, box, tick box, label and swatch shows, to tell
    // whether the author changed anything since the window loaded.
    QStringList controlState() const;

    QStringList m_loadedState;
    bool m_acted = false;
};

// What a four-side window keeps so that OK changes only the sides the
// author changed in a value it could not take apart whole: the value read
// and the sides composed at load.
class FourSideRead
{
public:
    // `offset`: where the text stands in the value read (inside "rect(").
    void setRead(const QString &text, qsizetype offset = 0)
    {
        m_read = text;
        m_offset = offset;
    }
    // After the window loaded: the value and the sides it composes.
    void loaded(EditorTarget *target, const QString &value, const std::array<QString, 4> &sides);
    // The sides as OK composes them, where they stood in the value read.
    std::vector<ValuePart> changes(const std::array<QString, 4> &sides) const;

private:
    QString m_read;
    qsizetype m_offset = 0;
    std::array<QString, 4> m_loaded;
};

// The code table of the shorthand editors (background, border, font, font
// family): 0 the declaration selected in the style tree, 1 the caret, 101
// the tag-style editor's value box.
const TargetTable &ShorthandCodes();

// What a window keeps between openings when that is only the selected
// declaration.
struct SelectionMembers
{
    SelectedDeclaration sel;
};

// A window's registered opener and its members kept from one opening to
// the next, one set per window class.
template <typename Window, bool ApplicationModal, typename Kept = SelectionMembers>
class EditorWindow : public EditorDialog
{
public:
    using Members = Kept;
    static Members &members()
    {
        static Members m;
        return m;
    }
    static int Open(QWidget *owner) { return openEditor<Window>(owner, ApplicationModal); }

protected:
    using EditorDialog::EditorDialog;
};

} // namespace kv

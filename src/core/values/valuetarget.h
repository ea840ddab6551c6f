#pragma once
// Where a value editor reads its value when it loads and writes it on OK.
// The opener stores a code in the editor's target variable; the editor's
// code table (data) gives the code's kind:
//   P  the declaration selected in the design pane (style tree pop-up);
//   L  the caret of the design pane (value list);
//   T  the tag-style editor's value box;
//   D  a value label (and for colours a swatch) of the opening dialog,
//      found through the slots that dialog registered for its codes.
// Editors ask an EditorTarget to read and write; none switches over codes.
#include "core/values/cssvalues.h"
#include "core/values/partsplice.h"
#include "core/css/roundtrip.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace kv {

enum class TargetKind { None, P, L, T, D };

// One code of an editor's table. `flags` are the editor's own (the colour
// picker's "transparent allowed", "swatch written first" ...).
struct TargetCode
{
    int code = 0;
    TargetKind kind = TargetKind::None;
    unsigned flags = 0;
};

class TargetTable
{
public:
    TargetTable(std::initializer_list<TargetCode> rows);
    // Rows for a run of codes first..last with the same kind and flags.
    TargetTable &addRange(int first, int last, TargetKind kind, unsigned flags = 0);
    // The row of a code; null for a code the table does not list.
    const TargetCode *find(int code) const;
    const std::vector<TargetCode> &rows() const { return m_rows; }

private:
    std::vector<TargetCode> m_rows;
};

// A value label of an opening dialog, with its swatch for colours.
class ValueSlot
{
public:
    virtual ~ValueSlot() = default;
    virtual QString text() const = 0;
    // Runs the label's change handling, as the author's own change would.
    virtual void setText(const QString &text) = 0;
    virtual bool hasSwatch() const { return false; }
    virtual ColorValue color() const { return NoColorValue; }
    virtual void setColor(ColorValue) {}
    // The four side swatches of a four-side colour label (0 = none).
    virtual int sideCount() const { return 0; }
    virtual void setSideColor(int /*side*/, ColorValue) {}
};

// The slots opening dialogs offer, by editor window name and code. A dialog
// registers its slots while it is open; the latest registration of a key
// wins and removing it uncovers the one before.
namespace ValueSlots {
void add(const QString &editor, int code, ValueSlot *slot);
void remove(const QString &editor, int code, ValueSlot *slot);
ValueSlot *find(const QString &editor, int code);
void clear();
} // namespace ValueSlots

// The tag-style editor's value box, registered by that editor while open.
class TagValueBox
{
public:
    virtual ~TagValueBox() = default;
    virtual QString value() const = 0;
    virtual void setValue(const QString &value) = 0;
    virtual QString property() const = 0;
    // Enables its register button by the box's text; run after an editor
    // opened from the box has closed, whatever the editor did.
    virtual void recheckRegister() = 0;
};

void setTagValueBox(TagValueBox *box);
TagValueBox *tagValueBox();

// The text of the style tree's selected property node, which a P target
// writes in front of its value. Set by the opener with the target code.
extern QString PropertyNodeText;

// The persistent members of an editor that serves kind P.
struct SelectedDeclaration
{
    QString SelValue;
    QString SelPriority;
};

struct TargetValue
{
    QString text;
    bool hasColor = false;
    ColorValue color = NoColorValue;
    // The parts the text was composed of, in the editor's order; needed
    // only by an editor that writes its parts in an order of its own.
    QStringList parts = {};
    // Each part where it stood in the value read, as the editor composed
    // it at load and as it composes it now; given by an editor that can
    // change one part of a value it could not take apart whole.
    std::vector<ValuePart> changes = {};
};

// Said in the status bar when a changed part had no place in the value
// that loses nothing else, so the value was written back as read.
extern const QString kPartNotPlacedMessage;

class EditorTarget
{
public:
    EditorTarget(const QString &editor, const TargetTable &table, int code, SelectedDeclaration &sel);

    int code() const { return m_code; }
    const TargetCode *row() const { return m_row; }
    TargetKind kind() const { return m_row ? m_row->kind : TargetKind::None; }
    bool hasFlag(unsigned f) const { return m_row && (m_row->flags & f); }

    // Reads at load. P fills SelValue and SelPriority from the selected
    // declaration and gives SelValue; L and T give ""; D gives the label
    // text and, when the slot has a swatch, its colour. False for a code
    // the table does not list or a D slot that is not there: nothing read.
    bool read(TargetValue &out);

    // What the editor may change in a value it writes back untouched
    // (core/roundtrip.h).
    void allow(unsigned normalisations) { m_guard.allow(normalisations); }
    // Whether the author left every control as the editor loaded it; set
    // when OK is pressed.
    void setUntouched(bool untouched) { m_untouched = untouched; }
    // The value the editor composed from its controls just after loading.
    void setLoaded(const TargetValue &composed) { m_loaded = composed; }
    // What OK writes for a composed value: the value as read (with its
    // colour) when the controls are untouched, or no part changed, and the
    // composed value would differ from it by more than an allowed
    // normalisation, or by nothing at all. When the editor could not take
    // the value read apart whole, only the parts changed go in, each in its
    // place; when one has no place, the value as read. Else the composed
    // value.
    TargetValue settled(const TargetValue &composed) const;
    // True when the last OK kept the value as read because a changed part
    // had no place in it.
    bool partNotPlaced() const { return m_notPlaced; }

    // Writes on OK, settled as above; false when nothing could be written.
    // D writes the label, then the swatch, or the swatch first with
    // swatchFirst.
    bool write(const TargetValue &value, bool swatchFirst = false);
    // P writes this property name in place of the style tree's node text.
    void setPropertyName(const QString &name) { m_property = name; }
    // P only: the selected declaration is deleted (the line break after it
    // stays); false for any other kind or without a design pane.
    bool eraseDeclaration();

    // After the editor closed: P and L leave the caret with nothing
    // selected. (The design pane's focus is the window layer's.)
    void finish();
    // True once a P or L write changed the design pane.
    bool wrotePane() const { return m_wrotePane; }

private:
    QString m_editor;
    int m_code;
    const TargetCode *m_row;
    SelectedDeclaration &m_sel;
    QString m_property;
    bool m_wrotePane = false;
    RoundTripGuard m_guard;
    bool m_untouched = false;
    TargetValue m_read;
    TargetValue m_loaded;
    mutable bool m_notPlaced = false;
};

} // namespace kv

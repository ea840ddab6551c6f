/*
 * Carries a value between an editor and the place it was opened from. The code picks a row of the
 * editor's TargetTable, and the row's kind decides where read and write go. An editor calls read,
 * reports its first composition with setLoaded, sets the untouched flag on OK and then calls
 * write, which passes the value through settled before it touches the target. Slots, tag box and
 * design pane are shared through globals that hold plain pointers and own nothing.
 */
#include "core/values/valuetarget.h"

#include "core/css/declarationline.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/css/styleblock.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace kv {

TargetTable::TargetTable(std::initializer_list<TargetCode> rows) : m_rows(rows) {}

TargetTable &TargetTable::addRange(int first, int last, TargetKind kind, unsigned flags)
{
    // Appending can move the rows in memory, and an EditorTarget keeps a pointer to its row. Add
    // every range before a target is built from the table, and keep the table alive as long as the
    // target.
    for (int c = first; c <= last; ++c)
        m_rows.push_back({c, kind, flags});
    return *this;
}

const TargetCode *TargetTable::find(int code) const
{
    // The first match wins, so a row given to the constructor takes precedence over a range added
    // later that covers the same code.
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [code](const TargetCode &r) { return r.code == code; });
    return it == m_rows.end() ? nullptr : &*it;
}

namespace {
struct SlotKey
{
    QString editor;
    int code;
    bool operator==(const SlotKey &o) const { return code == o.code && editor == o.editor; }
};
size_t qHash(const SlotKey &k, size_t seed = 0) { return ::qHash(k.editor, seed) ^ size_t(k.code); }

QHash<SlotKey, std::vector<ValueSlot *>> &slotTable()
{
    static QHash<SlotKey, std::vector<ValueSlot *>> t;
    return t;
}

TagValueBox *g_tagBox = nullptr;

// A value written over several lines is read whole: each line break with
// the indentation after it counts as one blank, so OK never drops a line.
QString foldLines(const QString &s)
{
    // "red\r\n\tblue" becomes "red blue"; the trim afterwards drops what a break at either end
    // leaves behind.
    static const QRegularExpression breaks(QStringLiteral("[ \\t]*[\\r\\n]+[ \\t]*"));
    return QString(s).replace(breaks, QStringLiteral(" ")).trimmed();
}
} // namespace

namespace ValueSlots {
void add(const QString &editor, int code, ValueSlot *slot)
{
    if (slot)
        slotTable()[{editor, code}].push_back(slot);
}

void remove(const QString &editor, int code, ValueSlot *slot)
{
    auto it = slotTable().find({editor, code});
    if (it == slotTable().end())
        return;
    auto &v = it.value();
    // Takes out every registration of this slot under the key, wherever it stands, so dialogs need
    // not close in reverse order.
    v.erase(std::remove(v.begin(), v.end(), slot), v.end());
    if (v.empty())
        slotTable().erase(it);
}

ValueSlot *find(const QString &editor, int code)
{
    const auto it = slotTable().constFind({editor, code});
    return it == slotTable().constEnd() || it->empty() ? nullptr : it->back();
}

void clear() { slotTable().clear(); }
} // namespace ValueSlots

void setTagValueBox(TagValueBox *box) { g_tagBox = box; }
TagValueBox *tagValueBox() { return g_tagBox; }

QString PropertyNodeText;

EditorTarget::EditorTarget(const QString &editor, const TargetTable &table, int code,
                         SelectedDeclaration &sel)
    : m_editor(editor), m_code(code), m_row(table.find(code)), m_sel(sel)
{
}

bool EditorTarget::read(TargetValue &out)
{
    out = TargetValue();
    switch (kind()) {
    case TargetKind::P:
        GetSelValue(m_sel.SelValue, m_sel.SelPriority);
        // The guard gets the text before the line breaks are folded, so a value kept as read goes
        // back with its own lines, while the editor works on the folded text.
        m_guard.setRead(m_sel.SelValue);
        m_sel.SelValue = foldLines(m_sel.SelValue);
        out.text = m_sel.SelValue;
        m_read = out;
        return true;
    case TargetKind::L:
    case TargetKind::T:
        return true;
    case TargetKind::D:
        if (ValueSlot *s = ValueSlots::find(m_editor, m_code)) {
            out.text = s->text();
            out.hasColor = s->hasSwatch();
            out.color = s->color();
            m_guard.setRead(out.text);
            m_read = out;
            return true;
        }
        return false;
    case TargetKind::None:
        break;
    }
    return false;
}

const QString kPartNotPlacedMessage =
    QStringLiteral("変更した部分を他の指定を失わずに書き込めないため、値は元のまま残しました.");

TargetValue EditorTarget::settled(const TargetValue &composed) const
{
    m_notPlaced = false;
    // Without the empty test, all_of would be true for an editor that gives no changes, and its
    // edits would count as none.
    const bool noPartChanged =
        !composed.changes.empty() && std::all_of(composed.changes.begin(), composed.changes.end(),
                                                 [](const ValuePart &p) { return p.before == p.after; });
    auto asRead = [&] {
        TargetValue v = m_read;
        v.text = m_guard.read();
        // The colour is kept only when both the reading and the composition have one; otherwise a
        // swatch would be set from a colour never read.
        v.hasColor = composed.hasColor && m_read.hasColor;
        return v;
    };
    if (m_untouched || noPartChanged)
        return m_guard.keeps(composed.text, composed.parts) ? asRead() : composed;
    // A value the editor could not take apart whole: only what the author
    // changed goes in. An empty composition (every part cleared) stands.
    if (composed.changes.empty() || composed.text.isEmpty() || !m_guard.loses(m_loaded.text, m_loaded.parts))
        return composed;
    QString spliced;
    // Works on the folded text, the one the editor took its parts from. With one part changed from
    // "red" to "blue", the other parts of the value stay as they were.
    switch (SpliceParts(m_read.text, composed.changes, &spliced)) {
    case SpliceOutcome::Spliced: {
        TargetValue v = composed;
        v.text = spliced;
        return v;
    }
    case SpliceOutcome::NotPlaced:
        m_notPlaced = true;
        return asRead();
    case SpliceOutcome::Unchanged:
        break;
    }
    return asRead();
}

bool EditorTarget::write(const TargetValue &composed, bool swatchFirst)
{
    // Settled before the kind is looked at, so partNotPlaced is up to date even when the write
    // then fails.
    const TargetValue value = settled(composed);
    switch (kind()) {
    case TargetKind::P:
        if (EditBuffer *ed = mdlCSS::rtxDesign) {
            WriteDeclarationLine(*ed, m_property.isEmpty() ? PropertyNodeText : m_property, value.text,
                                 m_sel.SelPriority);
            m_wrotePane = true;
            return true;
        }
        return false;
    case TargetKind::L:
        if (EditBuffer *ed = mdlCSS::rtxDesign) {
            ed->setSelText(QLatin1Char(' ') + value.text + QLatin1Char(' '));
            m_wrotePane = true;
            return true;
        }
        return false;
    case TargetKind::T:
        if (TagValueBox *box = tagValueBox()) {
            box->setValue(value.text);
            return true;
        }
        return false;
    case TargetKind::D:
        if (ValueSlot *s = ValueSlots::find(m_editor, m_code)) {
            const bool swatch = value.hasColor && s->hasSwatch();
            // Setting the label runs its change handling, so the order of the two calls can matter
            // to the opening dialog; the caller chooses it.
            if (swatch && swatchFirst)
                s->setColor(value.color);
            s->setText(value.text);
            if (swatch && !swatchFirst)
                s->setColor(value.color);
            return true;
        }
        return false;
    case TargetKind::None:
        break;
    }
    return false;
}

bool EditorTarget::eraseDeclaration()
{
    EditBuffer *ed = mdlCSS::rtxDesign;
    if (kind() != TargetKind::P || !ed)
        return false;
    // Replaces the selection with only its tail, which removes the declaration but leaves what
    // must follow it.
    ed->setSelText(DeclarationTail(ed->SelText()));
    m_wrotePane = true;
    return true;
}

void EditorTarget::finish()
{
    // A target that wrote nothing to the pane leaves the selection there as it was.
    if (m_wrotePane && mdlCSS::rtxDesign)
        mdlCSS::rtxDesign->setSelLength(0);
}

} // namespace kv

/*
 * Edits one font-family value through a single editable list. Form_Load fills the list and shows
 * what the target holds, loaded records that text in normalised form, and OK normalises the
 * current text and writes it. m_read links the three: it is filled only for a value shown for
 * editing, and while it is empty neither a baseline nor a list of changes is passed on.
 */
#include "pickers/dlgfontfamily.h"

#include "core/common/doevents.h"
#include "core/css/declarationline.h"
#include "core/common/errortrap.h"
#include "core/values/shorthandvalues.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlgFontFamily");
}

const TargetTable &dlgFontFamily::Codes()
{
    return ShorthandCodes();
}

dlgFontFamily::dlgFontFamily(QWidget *parent) : EditorWindow(parent, kName, QStringLiteral("フォントファミリー 設定"))
{
    cmbFontFamily = FontFamilyBox(this, 320);
    makeOkCancel();
    ContentOverButtons(this, cmbFontFamily, okCancelRow(), 8);
}

void dlgFontFamily::Form_Load()
{
    Trapped("dlgFontFamily.Load", [&] {
        cmbFontFamily->clear();
        cmbFontFamily->addItems(FontFamilyEditorRows());
        setTarget(Codes(), mdlCSS::FontFamilyTarget, members().sel);
        m_target->setPropertyName(QStringLiteral("font-family"));
        TargetValue v;
        // Kind P is the one case where the existing text is shown and remembered. L and T start on
        // the first row, and a failed read or another kind starts with an empty box.
        const bool read = m_target->read(v);
        const TargetKind kind = m_target->kind();
        if (read && kind == TargetKind::P) {
            m_read = v.text;
            cmbFontFamily->setEditText(ValueWithinComments(v.text));
        }
        else if (read && (kind == TargetKind::L || kind == TargetKind::T))
            cmbFontFamily->setCurrentIndex(0);
        else
            cmbFontFamily->setEditText(QString());
    });
}

void dlgFontFamily::loaded()
{
    // Normalised exactly as in OKButton_Click, so an untouched box yields the same text there and
    // compares as unchanged.
    m_loaded = FontListOf(cmbFontFamily->currentText(), true).trimmed();
    if (m_target && !m_read.isEmpty())
        m_target->setLoaded({m_loaded});
}

void dlgFontFamily::OKButton_Click()
{
    m_press.run([&] {
        BusyScope busy;
        const bool done = Trapped("dlgFontFamily.OK", [&] {
            const QString text = cmbFontFamily->currentText();
            // The returns in this block leave only the lambda; the code after it still decides
            // about closing.
            if (!m_target || !m_target->row())
                return;
            const TargetKind kind = m_target->kind();
            // Left open by the font-family rows: "(未指定)" means no value,
            // so the pane keeps what it has.
            if (text == kUnsetRow && kind != TargetKind::T)
                return;
            const QString list = FontListOf(text, true);
            const QString &priority = members().sel.SelPriority;
            if (kind == TargetKind::T) {
                // The font-family line without its property, priority and ";".
                QString line = DeclarationLine(QStringLiteral("font-family"), list, priority);
                // The literal has to match the way DeclarationLine spells the property, with a
                // space before the colon, or the name would stay in the text written.
                line.remove(QStringLiteral("font-family :"));
                if (!priority.isEmpty())
                    line.remove(priority);
                line.remove(QLatin1Char(';'));
                m_target->write({line.trimmed()});
            } else {
                // Without a value read there is nothing to compare with, so the change list stays
                // empty and the text goes out alone.
                m_target->write({list.trimmed(), false, NoColorValue, {},
                                 m_read.isEmpty() ? std::vector<ValuePart>()
                                                  : WholeValueChanges(m_read, m_loaded, list.trimmed())});
            }
        });
        if (done)
            accept();
    });
}

} // namespace kv

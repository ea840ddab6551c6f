/*
 * Lets an editor read and write a dialog's value label without knowing the dialog. A slot enters
 * itself in ValueSlots under its editor name and code when built, leaves when destroyed, and
 * reaches its widgets through guarded pointers in between. Two free functions move the focus after
 * an editor has closed.
 */
#include "pickers/targets.h"

#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "pickers/controls.h"

#include <QWidget>

namespace kv {

LabelSlot::LabelSlot(const QString &editor, int code, ValueLabel *label, ColorSwatch *swatch,
                     QObject *owner, std::vector<ColorSwatch *> sides)
    : QObject(owner), m_editor(editor), m_code(code), m_label(label), m_swatch(swatch)
{
    for (ColorSwatch *s : sides)
        m_sides.emplace_back(s);
    ValueSlots::add(m_editor, m_code, this);
}

LabelSlot::~LabelSlot()
{
    ValueSlots::remove(m_editor, m_code, this);
}

QString LabelSlot::text() const
{
    // QPointer turns null when the label is destroyed first, so a late read gives empty text.
    return m_label ? m_label->Caption() : QString();
}

void LabelSlot::setText(const QString &text)
{
    if (m_label)
        m_label->setCaption(text);
}

bool LabelSlot::hasSwatch() const
{
    return !m_swatch.isNull();
}

ColorValue LabelSlot::color() const
{
    return m_swatch ? m_swatch->color() : NoColorValue;
}

void LabelSlot::setColor(ColorValue value)
{
    if (m_swatch)
        m_swatch->setColor(value);
}

void LabelSlot::setSideColor(int side, ColorValue value)
{
    // With four sides, 0 to 3 are accepted; -1 and 4 are ignored.
    if (side >= 0 && side < int(m_sides.size()) && m_sides[size_t(side)])
        m_sides[size_t(side)]->setColor(value);
}

void FinishEditorTarget(EditorTarget &target)
{
    if (!target.wrotePane())
        return;
    target.finish();
    if (auto *pane = dynamic_cast<QWidget *>(mdlCSS::rtxDesign))
            pane->setFocus();
}

void FocusMainWindow()
{
    if (auto *pane = dynamic_cast<QWidget *>(mdlCSS::rtxDesign)) {
        QWidget *main = pane->window();
        main->activateWindow();
        main->setFocus();
    }
}

} // namespace kv

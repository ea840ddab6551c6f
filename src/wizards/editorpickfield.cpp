/*
 * Ties a PickField to one value editor: picking stores the code in the caller's target variable,
 * and clearing also resets the side swatches.
 */
#include "wizards/editorpickfield.h"

#include "pickers/controls.h"

namespace kv {

EditorPickField::EditorPickField(QWidget *parent, const Names &names, const QString &editor, int &target,
                                 int code, std::vector<ColorSwatch *> sideSwatches)
    : PickField(parent, names), sides(std::move(sideSwatches))
{
    // target is captured by reference, so it must outlive the field.
    connectEditor(editor, code, nullptr, sides, [&target, code] {
        target = code;
        return true;
    }, PickerOwner::Wizard);
}

void EditorPickField::Clear()
{
    PickField::Clear();
    for (ColorSwatch *s : sides)
        s->setColor(NoColorValue);
}

} // namespace kv

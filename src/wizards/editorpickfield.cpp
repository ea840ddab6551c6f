#include "wizards/editorpickfield.h"

#include "pickers/controls.h"
#include "pickers/targets.h"
#include "platform/windowregistry.h"

#include <QPushButton>

namespace kv {

EditorPickField::EditorPickField(QWidget *parent, const Names &names, const QString &editor, int &target,
                                 int code, std::vector<ColorSwatch *> sideSwatches)
    : QObject(parent), sides(std::move(sideSwatches))
{
    label = new ValueLabel(parent);
    label->setObjectName(names.label);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(110);
    auto button = [parent](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFixedWidth(28);
        return b;
    };
    cmdPick = button(QStringLiteral("..."), names.pick);
    cmdClear = button(QStringLiteral("C"), names.clear);
    new LabelSlot(editor, code, label, nullptr, this, sides);
    connect(cmdPick, &QPushButton::clicked, this, [this, editor, &target, code] {
        target = code;
        openWindow(editor, cmdPick->window());
    });
    connect(cmdClear, &QPushButton::clicked, this, [this] { Clear(); });
}

void EditorPickField::Show(const QString &value)
{
    label->setCaption(value);
}

QString EditorPickField::Value() const
{
    return label->Caption();
}

void EditorPickField::Clear()
{
    label->setCaption(QString());
    for (ColorSwatch *s : sides)
        s->setColor(NoColorValue);
}

} // namespace kv

#pragma once
// The window side of the value targets: the D slots an opening dialog
// offers for its codes, and what follows a write once the editor closed.
#include "core/values/valuetarget.h"

#include <QObject>
#include <QPointer>
#include <vector>

namespace kv {

class ColorSwatch;
class ValueLabel;

// A value label (with its swatch for colours, or the four side swatches of
// a four-side colour label) offered to an editor for one code. Make it a
// child of the opening dialog: it is offered while that dialog lives.
class LabelSlot : public QObject, public ValueSlot
{
    Q_OBJECT
public:
    LabelSlot(const QString &editor, int code, ValueLabel *label, ColorSwatch *swatch, QObject *owner,
              std::vector<ColorSwatch *> sides = {});
    ~LabelSlot() override;

    QString text() const override;
    void setText(const QString &text) override;
    bool hasSwatch() const override;
    ColorValue color() const override;
    void setColor(ColorValue value) override;
    int sideCount() const override { return int(m_sides.size()); }
    void setSideColor(int side, ColorValue value) override;

private:
    QString m_editor;
    int m_code;
    QPointer<ValueLabel> m_label;
    QPointer<ColorSwatch> m_swatch;
    std::vector<QPointer<ColorSwatch>> m_sides;
};

// After an editor closed: a P or L write leaves the caret with nothing
// selected and gives the design pane the focus.
void FinishEditorTarget(EditorTarget &target);

// After an editor was cancelled: the main window takes the focus.
void FocusMainWindow();

} // namespace kv

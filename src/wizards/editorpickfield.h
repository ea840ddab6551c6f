#pragma once
// A value label with "..." and "C" for one of the value editors that write
// into a dialog's label (the four-side editors, for instance): "..." sets
// the editor's target variable and opens it over the dialog; "C" empties
// the label and the side swatches given.
#include "wizards/wizardfields.h"

#include <QString>
#include <vector>

class QWidget;

namespace kv {

class ColorSwatch;

class EditorPickField : public PickField
{
    Q_OBJECT
public:
    // `target` is the editor's target variable (mdlCSS::FourValueTarget...).
    EditorPickField(QWidget *parent, const Names &names, const QString &editor, int &target, int code,
                    std::vector<ColorSwatch *> sides = {});

    void Clear() override;

    std::vector<ColorSwatch *> sides;
};

} // namespace kv

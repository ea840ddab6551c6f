#pragma once
// A value label with "..." and "C" for one of the value editors that write
// into a dialog's label (the four-side editors, for instance): "..." sets
// the editor's target variable and opens it over the dialog; "C" empties
// the label and the side swatches given.
#include <QObject>
#include <QString>
#include <vector>

class QPushButton;
class QWidget;

namespace kv {

class ColorSwatch;
class ValueLabel;

class EditorPickField : public QObject
{
    Q_OBJECT
public:
    struct Names
    {
        QString label, pick, clear;
    };
    // `target` is the editor's target variable (mdlCSS::FourValueTarget...).
    EditorPickField(QWidget *parent, const Names &names, const QString &editor, int &target, int code,
                    std::vector<ColorSwatch *> sides = {});

    void Show(const QString &value);
    QString Value() const;
    void Clear();

    ValueLabel *label = nullptr;
    QPushButton *cmdPick = nullptr;
    QPushButton *cmdClear = nullptr;
    std::vector<ColorSwatch *> sides;
};

} // namespace kv

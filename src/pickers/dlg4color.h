#pragma once
// "枠線の色設定": a border-color value of one to four colours, one row per
// side (top, right, bottom, left), each picked through the colour picker.
// OK hands the value to the target named by FourColorTarget.
#include "core/valuetarget.h"
#include "pickers/controls.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QPushButton;

namespace kv {

class dlg4Color : public QDialog
{
    Q_OBJECT
public:
    static const TargetTable &Codes();

    // Members kept from one opening to the next (code 3 only).
    struct Members
    {
        SelectedDeclaration sel;
    };
    static Members &members();

    static int Open(QWidget *owner);

    explicit dlg4Color(QWidget *parent = nullptr);
    ~dlg4Color() override;

    std::array<QLabel *, 4> Label1{};
    std::array<ValueLabel *, 4> lblColor{};
    std::array<ColorSwatch *, 4> picColor{};
    std::array<QPushButton *, 4> cmdColor{};
    std::array<QPushButton *, 4> cmdColorClear{};
    QCheckBox *CheckSyncro = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void Form_Load();
    void GetVal(const QString &text);
    void CheckSyncro_Click();
    void lblColor_Change(int index);
    void cmdColor_Click(int index);
    void cmdColorClear_Click(int index);
    void OKButton_Click();

    // The value OK writes: the top colour while the box is ticked, else the
    // four colours joined by one blank.
    QString Value() const;

private:
    void copyRow(int from, int to);
    void setSync(bool ticked);

    std::unique_ptr<EditorTarget> m_target;
    OncePerPress m_press;
};

} // namespace kv

#pragma once
// "枠線の色設定": a border-color value of one to four colours, one row per
// side (top, right, bottom, left), each picked through the colour picker.
// OK hands the value to the target named by FourColorTarget.
#include "pickers/editordialog.h"

namespace kv {

class dlg4Color : public EditorWindow<dlg4Color, true>, public ColorRows<4>
{
    Q_OBJECT
public:
    static const TargetTable &Codes();

    explicit dlg4Color(QWidget *parent = nullptr);

    QCheckBox *CheckSyncro = nullptr;

    void Form_Load() override;
    void GetVal(const QString &text);
    void CheckSyncro_Click();
    void lblColor_Change(int index);
    void cmdColor_Click(int index);
    void cmdColorClear_Click(int index);
    void OKButton_Click() override;

    // The value OK writes: the top colour while the box is ticked, else the
    // four colours joined by one blank.
    QString Value() const;

protected:
    void loaded() override;

private:
    void copyRow(int from, int to);
    // The four sides OK writes the value of.
    std::array<QString, 4> sides() const;

    FourSideRead m_sides;
};

} // namespace kv

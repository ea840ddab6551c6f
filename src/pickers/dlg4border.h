#pragma once
// "枠線の太さ設定": a border-width value of one to four widths, one row per
// side (top, right, bottom, left); each side a keyword, a number with its
// unit, or not set. OK hands the value to the target named by
// FourBorderTarget.
#include "pickers/editordialog.h"

class QFrame;

namespace kv {

class dlg4Border : public EditorWindow<dlg4Border, true>
{
    Q_OBJECT
public:
    static const TargetTable &Codes();

    // The keyword rows and the unit rows; the last unit row is empty and
    // stands for a bare number, which writes no unit.
    static const QStringList &KeywordRows();
    static const QStringList &UnitRows();

    explicit dlg4Border(QWidget *parent = nullptr);

    std::array<QLabel *, 4> Label1{};
    std::array<QComboBox *, 4> cmbKWBorderWidth{};
    std::array<QFrame *, 4> picBorderWValue{};
    std::array<QLineEdit *, 4> txtBorderWidth{};
    std::array<SpinBuddy *, 4> UpBorderWidth{};
    std::array<QComboBox *, 4> cmbBorderWidth{};
    QCheckBox *Check4Syncro = nullptr;

    void Form_Load() override;
    void GetVal(const QString &text);
    void Check4Syncro_Click();
    void cmbKWBorderWidth_Click(int index);
    void OKButton_Click() override;

    // The value of one side as OK composes it ("" when not set).
    QString SideValue(int side);

protected:
    void loaded() override;

private:
    // The value OK writes, with the four sides it is made of; `settle`
    // shows in the rows the defaults a side left unset takes.
    QString composed(std::array<QString, 4> &sides, bool settle);
    // A side as SideValue gives it, the rows left as they are.
    QString sideText(int side) const;
    void setKeyword(int side, const QString &row);
    void setUnit(int side, const QString &row);
    void setNumberControls(int side, bool enabled);
    void setRowEnabled(int side, bool enabled);
    void copyRow(int from, int to);
    void changedByAuthor(int side);

    // A word read for a side that the row cannot show (inherit, 2rem):
    // written back as read until the author changes the row.
    std::array<QString, 4> m_kept;
    FourSideRead m_sides;
};

} // namespace kv

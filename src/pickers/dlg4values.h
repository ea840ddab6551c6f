#pragma once
// The four-side length editor: margin, padding and the rectangle of clip,
// one row per side (top, right, bottom, left), each a number with a unit or
// "auto". OK hands the value to the target named by FourValueTarget.
#include "pickers/editordialog.h"

namespace kv {

class dlg4Values : public EditorWindow<dlg4Values, true>
{
    Q_OBJECT
public:
    // Flag of the code table: the rectangle of clip.
    enum : unsigned { Rect = 1 };
    static const TargetTable &Codes();
    // The window caption of a code; "" for a code the table does not list.
    static QString CaptionOf(int code);

    explicit dlg4Values(QWidget *parent = nullptr);

    QLabel *LabelTop = nullptr;
    QLabel *LabelRight = nullptr;
    QLabel *LabelBottom = nullptr;
    QLabel *LabelLeft = nullptr;
    std::array<QLineEdit *, 4> txt4{};
    std::array<SpinBuddy *, 4> up4{};
    std::array<QComboBox *, 4> cmb4Tani{};
    std::array<QComboBox *, 4> cmbKW{};
    QCheckBox *Check4Syncro = nullptr;

    void Form_Load() override;
    void GetVal();
    void Check4Syncro_Click();
    void cmbKW_Click(int row);
    void OKButton_Click() override;

    // The text one side contributes to the value.
    QString SideValue(int row) const;

protected:
    void closed(int result) override;
    void loaded() override;

private:
    void setUnit(int row, const QString &item);
    void setKeyword(int row, const QString &item);
    void copyRow(int from, int to);
    void enableNumber(int row, bool on);
    void lockRow(int row);
    void readPart(int row, const QString &part, QString &number);
    // The value OK writes, with the four sides it is made of.
    QString composed(std::array<QString, 4> &sides) const;

    FourSideRead m_sides;
};

} // namespace kv

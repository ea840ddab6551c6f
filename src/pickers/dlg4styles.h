#pragma once
// "枠線スタイルの設定": a border-style value of one to four keywords, one
// list per side (top, right, bottom, left). OK hands the value to the
// target named by FourStyleTarget.
#include "pickers/editordialog.h"

namespace kv {

class dlg4Styles : public EditorWindow<dlg4Styles, true>
{
    Q_OBJECT
public:
    static const TargetTable &Codes();

    // The list rows in order, and the keyword each writes ("" for the first).
    static const QStringList &StyleRows();
    static QString StyleKeyword(const QString &row);

    explicit dlg4Styles(QWidget *parent = nullptr);

    std::array<QLabel *, 4> Label1{};
    std::array<QComboBox *, 4> cmbStyle{};
    QCheckBox *Check4Syncro = nullptr;

    void Form_Load() override;
    void GetVal(const QString &text);
    void Check4Syncro_Click();
    void cmbStyle_Click(int index);
    void OKButton_Click() override;

    // The keyword OK takes from a side: the list's keyword, or the word read
    // for it that no row shows while the author has not changed the list.
    QString SideKeyword(int side) const;

protected:
    void loaded() override;

private:
    void setRow(int side, const QString &row);
    // The value OK writes, with the four sides it is made of.
    QString composed(std::array<QString, 4> &sides) const;

    FourSideRead m_sides;
    std::array<QString, 4> m_kept;
};

} // namespace kv

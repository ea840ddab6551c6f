#pragma once
// The two-value editor "値の設定": a horizontal and a vertical part, each a
// number with a unit or an edge keyword, for background positions and the
// two spacings of border-spacing. OK hands the pair to the target named by
// TwoValueTarget; TwoValueMode says which pair and which rows apply.
#include "pickers/editordialog.h"

namespace kv {

class dlg2Values : public EditorDialog
{
    Q_OBJECT
public:
    static const TargetTable &Codes();

    // Members kept from one opening to the next.
    struct Members
    {
        SelectedDeclaration sel; // codes 5 and 7
        bool NoPercent = false;
    };
    static Members &members() { static Members m; return m; }

    // The registered opener: builds the editor afresh, loads it and shows
    // it modally over the owner (the topmost window without one).
    static int Open(QWidget *owner) { return openEditor<dlg2Values>(owner, true); }

    explicit dlg2Values(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QComboBox *, 2> cmbKW{};
    std::array<QLineEdit *, 2> txtValue{};
    std::array<SpinBuddy *, 2> UpValue{};
    std::array<QComboBox *, 2> cmbTani{};

    void Form_Load() override;
    void GetVal();
    void cmbKW_Click(int row);
    void OKButton_Click() override;

    // What a row contributes: number and unit, the edge keyword, or "".
    QString RowValue(int row) const;

protected:
    void loaded() override;

private:
    void showPart(int row, const QString &part);
    void touched(int row);
    void enableRow(int row, bool on);
    // The rows as loaded and as now, where each stood in the value read.
    std::vector<ValuePart> changes(const QString &v0, const QString &v1) const;

    int m_mode = 0;
    // A part the row cannot show, written back while the row is untouched.
    std::array<QString, 2> m_kept;
    std::array<bool, 2> m_touched{};
    // One part read for both rows.
    bool m_single = false;
    bool m_loading = false;
    // Where each row's word stood in a pair read as two words, and the
    // rows as loaded.
    std::vector<TextSpans> m_readAt;
    QStringList m_loadedRows;
};

} // namespace kv

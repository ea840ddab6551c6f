#pragma once
// The two-value editor "値の設定": a horizontal and a vertical part, each a
// number with a unit or an edge keyword, for background positions and the
// two spacings of border-spacing. OK hands the pair to the target named by
// TwoValueTarget; TwoValueMode says which pair and which rows apply.
#include "core/valuetarget.h"

#include <QDialog>
#include <array>
#include <memory>

#include "pickers/controls.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class dlg2Values : public QDialog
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
    static Members &members();

    // The registered opener: builds the editor afresh, loads it and shows
    // it modally over the owner (the topmost window without one).
    static int Open(QWidget *owner);

    explicit dlg2Values(QWidget *parent = nullptr);
    ~dlg2Values() override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QComboBox *, 2> cmbKW{};
    std::array<QLineEdit *, 2> txtValue{};
    std::array<SpinBuddy *, 2> UpValue{};
    std::array<QComboBox *, 2> cmbTani{};
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void Form_Load();
    void GetVal();
    void cmbKW_Click(int row);
    void OKButton_Click();

    // What a row contributes: number and unit, the edge keyword, or "".
    QString RowValue(int row) const;

private:
    void showPart(int row, const QString &part);
    void touched(int row);
    void enableRow(int row, bool on);

    std::unique_ptr<EditorTarget> m_target;
    int m_mode = 0;
    // A part the row cannot show, written back while the row is untouched.
    std::array<QString, 2> m_kept;
    std::array<bool, 2> m_touched{};
    // One part read for both rows.
    bool m_single = false;
    bool m_loading = false;
    OncePerPress m_press;
};

} // namespace kv

#pragma once
// The single-value editor "値の設定": one property's value as a number with
// a unit or as a keyword chosen by its Japanese label. OK hands the value
// to the target named by ValueTarget (ValuePropCode picks the keyword list,
// ValueUnitMode the unit offered for a keyword value).
#include "pickers/editordialog.h"

class QRadioButton;

namespace kv {

class dlgValue : public EditorDialog
{
    Q_OBJECT
public:
    static const TargetTable &Codes();

    // Members kept from one opening to the next.
    struct Members
    {
        SelectedDeclaration sel;
        bool NoPercent = false;
    };
    static Members &members() { static Members m; return m; }

    // The registered opener: builds the dialog afresh, loads it and shows it
    // modally over the owner (the topmost window without one).
    static int Open(QWidget *owner) { return openEditor<dlgValue>(owner, true); }

    explicit dlgValue(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *lblPropertyName = nullptr;
    std::array<QRadioButton *, 2> Option1{};
    QWidget *picValue = nullptr;
    QLineEdit *txtValue = nullptr;
    SpinBuddy *UpDown1 = nullptr;
    QComboBox *cmbTani = nullptr;
    QWidget *picKW = nullptr;
    QComboBox *cmbKW = nullptr;

    void Form_Load() override;
    void SetCmbList();
    void Option1_Click(int index);
    void OKButton_Click() override;

protected:
    void closed(int result) override;
    void loaded() override;

private:
    // The value the controls give; "" when the number box holds no number.
    QString composed() const;

    void chooseMode(int index);
    void setUnit(const QString &label);
    void setKeyword(const QString &label);
    void readNumber(const QString &value);

    QString m_read;
    QString m_loaded;
};

} // namespace kv

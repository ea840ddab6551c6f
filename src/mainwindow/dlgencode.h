#pragma once
// The encoding chosen for a save ("日本語文字コード選択"). Hands back
// SaveCodeType, EncodeCancelled and SjisChosen.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace kv {

class dlgEncode : public QDialog
{
    Q_OBJECT
public:
    explicit dlgEncode(QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();

    // Builds the dialog, shows it modal and gives true when OK was pressed.
    static bool Run(QWidget *owner);

protected:
    void reject() override;
};

} // namespace kv

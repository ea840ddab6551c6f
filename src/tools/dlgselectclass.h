#pragma once
// The element dialog ("タグ挿入 (クラス/ID 選択)"): wraps the design pane's
// selection in the element of ElementName, bare or with a class or an ID
// taken from the document's style sheets.
#include "core/css/sheetclasses.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

class dlgSelectClass : public QDialog
{
    Q_OBJECT
public:
    explicit dlgSelectClass(QWidget *owner = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *lblYoso = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cmbClass = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The dialog's own variables: they outlive the controls.
    struct State
    {
        int SelStart = 0;
        int SelLength = 0;
        ImportList Imports;
    };
    static State &state();

    void Form_Load();
    void SetCmbClass();
    void OKButton_Click();
    void CancelButton_Click();
    // Cancel, Esc and the close box: the author's selection back in place.
    void reject() override;

    // The window's opener: builds the dialog and shows it modal.
    static int Open(QWidget *owner);

private:
    void restoreSelection();
};

} // namespace kv

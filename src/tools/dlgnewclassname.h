#pragma once
// The new class or ID name dialog ("新しいクラス/ID"): the author names a
// class or ID the style sheet does not have yet; OK hands the entry to the
// wizard that opened it, through that wizard's receiver interface only.
#include "pickers/editordialog.h"

namespace kv {

class dlgNewClassName : public EditorDialog
{
    Q_OBJECT
public:
    explicit dlgNewClassName(QWidget *owner = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *cmbCorI = nullptr;
    QLineEdit *txtNewClassName = nullptr;

    // Caption, prompt and cmbCorI by NewClassTarget.
    void Form_Load() override;
    void txtNewClassName_Change();
    void OKButton_Click() override;

    static int Open(QWidget *owner);
};

} // namespace kv

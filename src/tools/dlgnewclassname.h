#pragma once
// The new class or ID name dialog ("新しいクラス/ID"): the author names a
// class or ID the style sheet does not have yet; OK hands the entry to the
// wizard that opened it, through that wizard's receiver interface only.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class dlgNewClassName : public QDialog
{
    Q_OBJECT
public:
    explicit dlgNewClassName(QWidget *owner = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *cmbCorI = nullptr;
    QLineEdit *txtNewClassName = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // Caption, prompt and cmbCorI by NewClassTarget.
    void Form_Load();
    void txtNewClassName_Change();
    void OKButton_Click();

    static int Open(QWidget *owner);
};

} // namespace kv

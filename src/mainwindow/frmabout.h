/*
 * Declares a dialog whose widget pointers are null until the constructor creates the widgets as
 * its children, so the dialog deletes them.
 */
#pragma once
// The version box.
#include <QDialog>

class QLabel;
class QPushButton;

namespace kv {

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *owner = nullptr);

    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblBuild = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *OKButton = nullptr;

private:
    void Form_Load();
    void OKButton_Click();
};

} // namespace kv

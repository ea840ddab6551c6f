/*
 * Declares a dialog that sets a list widget beside a name field, a path label and the buttons that
 * edit the list, with one handler per button or list click.
 */
#pragma once
// The list of registered external browsers (at most 10, name and program).
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kv {

class dlgBrowser : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxBrowsers = 10;

    explicit dlgBrowser(QWidget *owner = nullptr);

    QListWidget *listBrowser = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *lblPath = nullptr;
    QPushButton *cmdPath = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void cmdPath_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void listBrowser_Click();
    void OKButton_Click();

protected:
    // Qt calls this just for objects on which the dialog was installed as a filter; returning true
    // keeps the event from reaching them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void setPath(const QString &path);
    void updateAdd();
};

} // namespace kv

#pragma once
// The anchor dialog "リンク先キーワード設定": wraps the design pane's
// selection in a named anchor, a destination for links.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kv {

class dlgInsertLinkKW : public QDialog
{
    Q_OBJECT
public:
    // The registered opener: builds the dialog and shows it modal.
    static int Open(QWidget *owner);

    explicit dlgInsertLinkKW(QWidget *parent = nullptr);

    QLineEdit *txtKW = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void txtKW_Change();
    void OKButton_Click();
};

} // namespace kv

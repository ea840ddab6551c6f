#pragma once
// The tag-style editor "タグのスタイル属性の設定": rewrites the style
// attribute of the tag around the design pane's caret. Its value box is the
// target every value editor writes into when opened with a T code.
#include "core/values/valuetarget.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace kv {

class HelpPicture;

class dlgTagStyle : public QDialog, public TagValueBox
{
    Q_OBJECT
public:
    // The registered opener: builds the dialog, loads it and shows it modal.
    static int Open(QWidget *owner);

    explicit dlgTagStyle(QWidget *parent = nullptr);
    ~dlgTagStyle() override;

    QLabel *lblTagName = nullptr;
    QComboBox *cmbProperty = nullptr;
    QComboBox *cmbValue = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdSet = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *Panel1 = nullptr;
    HelpPicture *picHelp = nullptr;

    void Form_Load();
    void SetList();
    void SetListVal(const QString &property);
    void cmbProperty_Click();
    void cmbProperty_DropDown();
    void cmbProperty_LostFocus();
    void cmbValue_Change();
    void cmbValue_Click();
    void cmbValue_GotFocus();
    void List1_Click();
    void cmdNew_Click();
    void cmdSet_Click();
    void cmdDelete_Click();
    void OKButton_Click();
    void CancelButton_Click();

    // TagValueBox
    QString value() const override;
    void setValue(const QString &value) override;
    QString property() const override;
    void recheckRegister() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int selectedRow() const;
    void clearSelection();
    void setBoxesUnset();
    void setPanel(const QString &text, Qt::Alignment align);

    bool m_tagFound = false;
};

} // namespace kv

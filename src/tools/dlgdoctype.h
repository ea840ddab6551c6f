#pragma once
// The DOCTYPE setter ("文書型(DOCTYPE)宣言 設定"): sets the document type
// declaration, the xml declaration and the html start tag of the document,
// and with them XhtmlMode.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

class dlgDocType : public QDialog
{
    Q_OBJECT
public:
    explicit dlgDocType(QWidget *owner = nullptr);

    QLabel *picHelp = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbDocType = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // Set by the load, used by OK.
    QString EncodingName;
    bool XmlDeclFirst = false;
    int DeclStart = 0;
    int DeclLength = 0;

    void Form_Load();
    void SetEncodingName();
    void OKButton_Click();
    void CancelButton_Click();

    // The window's opener: builds the dialog and shows it modal.
    static int Open(QWidget *owner);
};

} // namespace kv

#pragma once
// The border dialog "枠線一括設定": style, width and colour of a border
// shorthand, written to the target named by BorderTarget.
#include "pickers/editordialog.h"

namespace kv {

class dlgBorder : public EditorDialog
{
    Q_OBJECT
public:
    static const TargetTable &Codes();
    // Members kept from one opening to the next.
    struct Members
    {
        QString BdStyle;
        QString BdWidth;
        QString BdColor;
        SelectedDeclaration sel;
    };
    static Members &members() { static Members m; return m; }
    static int Open(QWidget *owner) { return openEditor<dlgBorder>(owner, false); }

    explicit dlgBorder(QWidget *parent = nullptr);

    QComboBox *cmbStyle = nullptr;
    QComboBox *cmbKW = nullptr;
    QLineEdit *txtWidth = nullptr;
    SpinBuddy *UpWidth = nullptr;
    QComboBox *cmbWidth = nullptr;
    ValueLabel *lblColor = nullptr;
    ColorSwatch *picColor = nullptr;
    QPushButton *cmdColor = nullptr;
    QPushButton *cmdColorClear = nullptr;
    QLabel *Label4 = nullptr;

    void Form_Load() override;
    void GetVal();
    void SetVal();
    void OKButton_Click() override;
    void loaded() override;
    void cmbStyle_Click();
    void cmbKW_Click();
    void cmdColor_Click();
    void cmdColorClear_Click();

private:
    void fill();
    // SetVal, then the parts in the order written.
    QStringList composedParts();

    // The author chose a style row (a "(なし)" shown only because the value
    // read had no style must not empty the value).
    bool m_styleChosen = false;
    // A width the number box and unit list cannot show ("10%", "2rem"),
    // written back as read until the author changes the width.
    QString m_keptWidth;
    // Where width, style and colour stood in the value read, and the parts
    // as the window composed them at load.
    std::vector<TextSpans> m_readAt;
    QStringList m_loadedParts;
};

} // namespace kv

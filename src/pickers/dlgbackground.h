#pragma once
// The background dialog "背景一括設定": colour, image, repeat, attachment
// and position of a background shorthand, written to the target named by
// BackgroundTarget.
#include "pickers/editordialog.h"

namespace kv {

class dlgBackground : public EditorDialog
{
    Q_OBJECT
public:
    static const TargetTable &Codes();
    // Members kept from one opening to the next; every load clears the parts.
    struct Members
    {
        QString BgColor;
        QString BgImage;
        QString BgRepeat;
        QString BgAttachment;
        QString BgPosX;
        QString BgPosY;
        QString BgPosition;
        SelectedDeclaration sel;
    };
    static Members &members() { static Members m; return m; }
    static int Open(QWidget *owner) { return openEditor<dlgBackground>(owner, false); }

    explicit dlgBackground(QWidget *parent = nullptr);

    ValueLabel *lblBackColor = nullptr;
    ColorSwatch *picBackColor = nullptr;
    QPushButton *cmdBackColor = nullptr;
    QPushButton *cmdBackColorClear = nullptr;
    ValueLabel *lblBackImage = nullptr;
    QPushButton *cmdBackImage = nullptr;
    QPushButton *cmdBackImageClear = nullptr;
    QComboBox *cmbRepeat = nullptr;
    QComboBox *cmbAttach = nullptr;
    ValueLabel *lblBackImagePos = nullptr;
    QPushButton *cmdBackImagePos = nullptr;
    QPushButton *cmdBackImagePosClear = nullptr;

    void Form_Load() override;
    void GetVal();
    void SetVal();
    void OKButton_Click() override;
    void loaded() override;
    void cmdBackColor_Click();
    void cmdBackColorClear_Click();
    void cmdBackImage_Click();
    void cmdBackImageClear_Click();
    void cmdBackImagePos_Click();
    void cmdBackImagePosClear_Click();
    void cmbRepeat_Click();
    void lblBackImage_Change();

private:
    void fill();
    void setPositionButtons(bool enabled);
    // SetVal, then the parts in the order written.
    QStringList composedParts();

    // Where colour, image, repeat, position and attachment stood in the
    // value read, and the parts as the window composed them at load.
    std::vector<TextSpans> m_readAt;
    QStringList m_loadedParts;
};

} // namespace kv

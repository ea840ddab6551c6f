#pragma once
// The background dialog "背景一括設定": colour, image, repeat, attachment
// and position of a background shorthand, written to the target named by
// BackgroundTarget.
#include "core/valuetarget.h"
#include "pickers/controls.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;

namespace kv {

class dlgBackground : public QDialog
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
    static Members &members();
    static int Open(QWidget *owner);

    explicit dlgBackground(QWidget *parent = nullptr);
    ~dlgBackground() override;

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
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void Form_Load();
    void GetVal();
    void SetVal();
    void OKButton_Click();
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

    std::unique_ptr<EditorTarget> m_target;
    // The author changed a part; until then an OK that finds nothing to
    // write gives the value back as read instead of deleting it.
    bool m_touched = false;
    OncePerPress m_press;
};

} // namespace kv

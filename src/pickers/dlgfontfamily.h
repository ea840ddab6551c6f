#pragma once
// The font-family editor "フォントファミリー 設定": a ready-made row or any
// typed font list, written to the target named by FontFamilyTarget.
#include "core/valuetarget.h"
#include "pickers/controls.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;

namespace kv {

class dlgFontFamily : public QDialog
{
    Q_OBJECT
public:
    static const TargetTable &Codes();
    struct Members
    {
        SelectedDeclaration sel;
    };
    static Members &members();
    static int Open(QWidget *owner);

    explicit dlgFontFamily(QWidget *parent = nullptr);
    ~dlgFontFamily() override;

    QComboBox *cmbFontFamily = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void Form_Load();
    void OKButton_Click();

private:
    std::unique_ptr<EditorTarget> m_target;
    OncePerPress m_press;
};

} // namespace kv

#pragma once
// The font-family editor "フォントファミリー 設定": a ready-made row or any
// typed font list, written to the target named by FontFamilyTarget.
#include "pickers/editordialog.h"

class QComboBox;

namespace kv {

class dlgFontFamily : public EditorDialog
{
    Q_OBJECT
public:
    static const TargetTable &Codes();
    struct Members
    {
        SelectedDeclaration sel;
    };
    static Members &members() { static Members m; return m; }
    static int Open(QWidget *owner) { return openEditor<dlgFontFamily>(owner, false); }

    explicit dlgFontFamily(QWidget *parent = nullptr);

    QComboBox *cmbFontFamily = nullptr;

    void Form_Load() override;
    void OKButton_Click() override;

private:
};

} // namespace kv

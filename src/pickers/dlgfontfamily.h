#pragma once
// The font-family editor "フォントファミリー 設定": a ready-made row or any
// typed font list, written to the target named by FontFamilyTarget.
#include "pickers/editordialog.h"

namespace kv {

class dlgFontFamily : public EditorWindow<dlgFontFamily, false>
{
    Q_OBJECT
public:
    static const TargetTable &Codes();

    explicit dlgFontFamily(QWidget *parent = nullptr);

    QComboBox *cmbFontFamily = nullptr;

    void Form_Load() override;
    void OKButton_Click() override;

protected:
    void loaded() override;

private:
    QString m_read;
    QString m_loaded;
};

} // namespace kv

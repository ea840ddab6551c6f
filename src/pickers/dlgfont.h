#pragma once
// The font dialog "フォント一括設定": style, variant, weight, size, line
// height and family of a font shorthand, written to the target named by
// FontTarget.
#include "pickers/editordialog.h"

namespace kv {

class dlgFont : public EditorDialog
{
    Q_OBJECT
public:
    static const TargetTable &Codes();
    // Members kept from one opening to the next.
    struct Members
    {
        QString FontStyle;
        QString FontVariant;
        QString FontWeight;
        QString FontSize;
        QString FontLineHeight;
        QString FontFamilyText;
        SelectedDeclaration sel;
    };
    static Members &members() { static Members m; return m; }
    static int Open(QWidget *owner) { return openEditor<dlgFont>(owner, false); }

    explicit dlgFont(QWidget *parent = nullptr);

    QComboBox *cmbStyle = nullptr;
    QComboBox *cmbVariant = nullptr;
    QComboBox *cmbWeight = nullptr;
    QComboBox *cmbSize = nullptr;
    QLineEdit *txtSize = nullptr;
    SpinBuddy *upSize = nullptr;
    QComboBox *cmbSizeTani = nullptr;
    QCheckBox *CheckLineHeight = nullptr;
    QLineEdit *txtLineHeight = nullptr;
    SpinBuddy *UpLineHeight = nullptr;
    QComboBox *cmbLineHeightTani = nullptr;
    QComboBox *cmbFontFamily = nullptr;
    QCheckBox *CheckSyouryaku = nullptr;
    QLabel *Label7 = nullptr;

    void Form_Load() override;
    void GetValues();
    void SetValues();
    void OKButton_Click() override;
    void loaded() override;
    void cmbSize_Click();
    void CheckLineHeight_Click();

private:
    void fill();
    // SetValues, then the value written, its parts in the order written,
    // and each part on its own (the line height with its "/").
    struct Composed
    {
        QString value;
        QStringList parts;
        QStringList pieces;
    };
    Composed compose();

    // A size or line height the number box and unit list cannot show
    // ("1.2rem"), written back as read until the author changes it.
    QString m_keptSize;
    QString m_keptLineHeight;
    // A system font read as the whole value ("caption"), written back as
    // read until the author changes a control.
    QString m_systemFont;
    // Where style, variant, weight, size, line height and family stood in
    // the value read, and the pieces as the window composed them at load.
    std::vector<TextSpans> m_readAt;
    QStringList m_loadedPieces;
};

} // namespace kv

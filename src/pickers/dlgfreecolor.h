#pragma once
// The typed-colour dialog "色の入力": a colour as hex digits, as three
// decimal components or as one of the 16 HTML colour names. Opened only by
// the colour picker's "手入力>>"; its OK writes the picker's colour text
// and swatch, nothing else.
#include "pickers/editordialog.h"

class QFrame;

namespace kv {

class dlg216Color;

class dlgFreeColor : public EditorDialog
{
    Q_OBJECT
public:
    // The registered opener: the owner must be the picker that writes.
    static int Open(QWidget *owner);

    explicit dlgFreeColor(dlg216Color *picker);

    QComboBox *cmbColorStyle = nullptr;
    ColorSwatch *picColor = nullptr;
    QFrame *FrameRRGGBB = nullptr;
    QFrame *Frame255 = nullptr;
    QFrame *FrameKW16C = nullptr;
    QLineEdit *txtRed = nullptr, *txtGreen = nullptr, *txtBlue = nullptr;
    QLineEdit *txtRed255 = nullptr, *txtGreen255 = nullptr, *txtBlue255 = nullptr;
    QComboBox *cmbKW16C = nullptr;

    void Form_Load() override;
    void cmbColorStyle_Click();
    void txtHex_Change();
    void txt255_Change(QLineEdit *field, const char *tag);
    void cmbKW16C_Click();
    void OKButton_Click() override;

    static QString StripZero(const QString &text);
    static QString GetKWName(const QString &row);
    static const QStringList &KeywordRows();

private:
    void showFrame(QFrame *frame);
    void setHexFields(int limit, const QString &text);
    QString rgbText() const;

    dlg216Color *m_picker;
};

} // namespace kv

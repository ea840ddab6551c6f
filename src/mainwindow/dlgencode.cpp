/*
 * Lets the user pick one of four encodings for a save and hands the answer back through variables
 * in mdlCSS. Run marks the dialog as cancelled, shows it modal and then reads EncodeCancelled,
 * which OK sets to 0 and Cancel to -1. SaveCodeType is written on OK alone, so a cancelled dialog
 * leaves the earlier value in place.
 */
#include "mainwindow/dlgencode.h"

#include "core/common/mdlcss.h"
#include "platform/modalrunner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
// The position of an entry is its code type, 0 to 3. Form_Load picks a row by that position and
// OKButton_Click compares the chosen text with the same entries, so the order must not change.
const char *const Entries[] = {"シフトJIS(Shift-JIS)", "EUC(EUC-JP)", "JIS(iso-2022-jp)", "UTF-8"};
}

dlgEncode::dlgEncode(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgEncode"));
    setWindowTitle(QStringLiteral("日本語文字コード選択"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (const char *e : Entries)
        Combo1->addItem(QString::fromUtf8(e));
    OKButton = new QPushButton(QStringLiteral("O  K"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Combo1);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, &dlgEncode::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &dlgEncode::CancelButton_Click);
    Form_Load();
}

void dlgEncode::Form_Load()
{
    // Cleared at each load, so a value of -1 later means that OK was pressed on the first entry.
    mdlCSS::SjisChosen = 0;
    int index = 0;
    // Code type 4 shares the UTF-8 row with 3: it selects index 3, and an unchanged OK then stores
    // 3. Values outside 1 to 4 select the first row.
    switch (mdlCSS::CodeType) {
    case 1: index = 1; break;
    case 2: index = 2; break;
    case 3:
    case 4: index = 3; break;
    default: break;
    }
    Combo1->setCurrentIndex(index);
}

void dlgEncode::OKButton_Click()
{
    const QString text = Combo1->currentText();
    if (text == QString::fromUtf8(Entries[0])) {
        mdlCSS::SaveCodeType = 0;
        mdlCSS::SjisChosen = -1;
    } else if (text == QString::fromUtf8(Entries[1])) {
        mdlCSS::SaveCodeType = 1;
    } else if (text == QString::fromUtf8(Entries[2])) {
        mdlCSS::SaveCodeType = 2;
    } else if (text == QString::fromUtf8(Entries[3])) {
        mdlCSS::SaveCodeType = 3;
    }
    mdlCSS::EncodeCancelled = 0;
    accept();
}

void dlgEncode::CancelButton_Click()
{
    mdlCSS::EncodeCancelled = -1;
    // Names the base class because the override of reject() calls this method; an unqualified call
    // would recurse without end.
    QDialog::reject();
}

// Closing by the window frame or Escape counts as Cancel.
void dlgEncode::reject()
{
    CancelButton_Click();
}

bool dlgEncode::Run(QWidget *owner)
{
    dlgEncode dialog(owner);
    // A dialog closed without either button counts as cancelled.
    mdlCSS::EncodeCancelled = -1;
    platform::RunModal(&dialog);
    return mdlCSS::EncodeCancelled == 0;
}

} // namespace kv

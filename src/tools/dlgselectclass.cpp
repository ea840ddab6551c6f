/*
 * Wraps the design pane's selection in the element named by mdlCSS::ElementName, with a class or
 * ID picked from a list. The constructor loads the dialog itself, so ElementName and the pane must
 * be set before it is built. Loading stores the selection in the static state(), and both OK and
 * reject() start by putting it back, whatever has happened to the pane's caret in between.
 */
#include "tools/dlgselectclass.h"

#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "pickers/editordialog.h"
#include "platform/modalrunner.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

// Created on the first call and shared by all instances, so an opening that finds a pane
// overwrites the selection stored by the one before.
dlgSelectClass::State &dlgSelectClass::state()
{
    static State s;
    return s;
}

dlgSelectClass::dlgSelectClass(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlgSelectClass"));
    setWindowTitle(QStringLiteral("タグ挿入 (クラス/ID 選択)"));

    Label1 = new QLabel(QStringLiteral("タグ:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblYoso = new QLabel(this);
    lblYoso->setObjectName(QStringLiteral("lblYoso"));
    Label2 = new QLabel(QStringLiteral("クラス/ID"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmbClass = new QComboBox(this);
    cmbClass->setObjectName(QStringLiteral("cmbClass"));
    cmbClass->setEditable(true);
    cmbClass->setInsertPolicy(QComboBox::NoInsert);
    // Typing, Delete, Backspace and pasting change nothing: the text comes
    // from the list only.
    cmbClass->lineEdit()->setReadOnly(true);
    cmbClass->setEditText(QStringLiteral("(クラス/ID なし)"));
    cmbClass->setMinimumContentsLength(24);
    cmbClass->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label2->setBuddy(cmbClass);
    OKButton = MakeOkButton(this);
    CancelButton = MakeCancelButton(this);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(lblYoso, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(cmbClass, 1, 1);
    fields->setColumnStretch(1, 1);
    ContentOverButtons(this, fields, OkCancelRow(OKButton, CancelButton), 8, false);

    connect(OKButton, &QPushButton::clicked, this, &dlgSelectClass::OKButton_Click);
    Form_Load();
}

void dlgSelectClass::Form_Load()
{
    lblYoso->setText(mdlCSS::ElementName);
    EditBuffer *pane = mdlCSS::rtxDesign;
    // Without a pane the list is not filled, and the box keeps the no-class text set by the
    // constructor.
    if (!pane)
        return;
    State &s = state();
    s.SelStart = pane->SelStart();
    s.SelLength = pane->SelLength();
    // Rebuilding the work area moves the caret.
    SetCmbClass();
    restoreSelection();
}

void dlgSelectClass::SetCmbClass()
{
    // The kv:: reaches the free function; the bare name would find this method.
    FillClassList(cmbClass, kv::SetCmbClass(ElementDialogClasses(mdlCSS::ElementName), state().Imports));
}

void dlgSelectClass::restoreSelection()
{
    EditBuffer *pane = mdlCSS::rtxDesign;
    if (!pane)
        return;
    pane->setSelStart(state().SelStart);
    pane->setSelLength(state().SelLength);
}

void dlgSelectClass::OKButton_Click()
{
    EditBuffer *pane = mdlCSS::rtxDesign;
    // Set as the last step of the trapped block, so an error thrown in it leaves this false and
    // the dialog open. With no pane it is still set, and OK simply closes.
    bool written = false;
    Trapped("dlgSelectClass.OK", [&] {
        if (pane) {
            restoreSelection();
            // The list text is passed on as it stands, the no-class entry included. SelText is
            // read before setSelText replaces the range.
            pane->setSelText(WrapInElement(mdlCSS::ElementName, cmbClass->currentText(), pane->SelText()));
        }
        written = true;
    });
    if (!written)
        return;
    accept();
    if (pane)
        SettleDesignPane(*pane);
}

void dlgSelectClass::CancelButton_Click()
{
    reject();
}

// Restoring here rather than in CancelButton_Click covers each way of cancelling. With no pane
// restoreSelection does nothing and the dialog still closes.
void dlgSelectClass::reject()
{
    restoreSelection();
    QDialog::reject();
}

int dlgSelectClass::Open(QWidget *owner)
{
    dlgSelectClass dialog(owner);
    return platform::RunModal(&dialog);
}

} // namespace kv

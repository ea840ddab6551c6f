#pragma once
// The find window ("検　索"): modeless, topmost, one instance; finds the
// next or previous occurrence of a text in the design pane and selects it.
#include "tools/searchwindow.h"

namespace kv {

class dlgFind : public OneSearchWindow<dlgFind>
{
    Q_OBJECT
public:
    dlgFind();

    void Form_Load();
    void cmbFind_Change() override;
    void cmbFind_Click() override;
    void cmbFind_GotFocus();
    void Option1_Click() override;
    void cmdFind_Click() override;
    void SetFindList();

protected:
    void fillLists() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kv

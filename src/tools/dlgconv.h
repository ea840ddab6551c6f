#pragma once
// The replace window ("置　換"): the find window's search plus one
// replacement per click of its replace button (there is no replace-all).
#include "tools/searchwindow.h"

namespace kv {

class dlgConv : public OneSearchWindow<dlgConv>
{
    Q_OBJECT
public:
    dlgConv();

    QLabel *Label2 = nullptr;
    QComboBox *cmbConv = nullptr;
    QPushButton *cmdConv = nullptr;

    void Form_Load();
    void cmbFind_Change() override;
    void cmbFind_Click() override;
    void Option1_Click() override;
    void cmdFind_Click() override;
    void cmdConv_Click();
    // `upEnd` (upward only, when not -1) ends the searched part of the text
    // instead of the selection start.
    void FindString(int upEnd = -1);
    void SetFindList();
    void SetConvList();

protected:
    void fillLists() override;

private:
    bool selectionMatches() const;
};

} // namespace kv

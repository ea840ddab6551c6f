/*
 * Searches the design pane and replaces one match per click. A click on cmdConv replaces the
 * selection, then FindString looks for the next match and enables the button only if the selection
 * now matches the search text. Search and replacement texts go into two histories kept in mdlCSS,
 * from which the boxes are refilled.
 */
#include "tools/dlgconv.h"

#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kv {

dlgConv::dlgConv() : OneSearchWindow(QStringLiteral("dlgConv"), QStringLiteral("置　換"))
{
    Label2 = new QLabel(QStringLiteral("置き換える文字列:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmbConv = NewTextBox(this, "cmbConv");
    addField(Label2, cmbConv);
    cmdConv = new QPushButton(QStringLiteral("置　換 (&R)"), this);
    cmdConv->setObjectName(QStringLiteral("cmdConv"));
    // Stays off until a search, a new search text or an option click meets a selection to replace.
    cmdConv->setEnabled(false);
    addButton(cmdConv);
    setTabOrder(cmbFind, cmbConv);

    connect(cmdConv, &QPushButton::clicked, this, &dlgConv::cmdConv_Click);
}

void dlgConv::Form_Load()
{
    loadWindow(QStringLiteral("dlgConv.Load"));
}

void dlgConv::fillLists()
{
    FillList(cmbFind, mdlCSS::FindHistory);
    FillList(cmbConv, mdlCSS::ReplaceHistory);
}

bool dlgConv::selectionMatches() const
{
    EditBuffer &pane = Pane();
    return TextSearch::SelectionMatches(pane, cmbFind->currentText());
}

void dlgConv::cmbFind_Change()
{
    if (cmbFind->currentText().isEmpty()) {
        cmdFind->setEnabled(false);
        cmdConv->setEnabled(false);
        return;
    }
    cmdFind->setEnabled(true);
    // A selection that does not match leaves the button as it was.
    if (mdlCSS::rtxDesign && selectionMatches())
        cmdConv->setEnabled(true);
}

void dlgConv::cmbFind_Click()
{
    SetStatusText(QString());
    cmbFind_Change();
}

void dlgConv::Option1_Click()
{
    SetStatusText(QString());
    // Having a selection is enough here; it is not compared with the search text, and the next
    // FindString sets the button afresh.
    if (mdlCSS::rtxDesign && mdlCSS::rtxDesign->SelLength() > 0)
        cmdConv->setEnabled(true);
}

void dlgConv::cmdFind_Click()
{
    FindString();
}

void dlgConv::FindString(int upEnd)
{
    Trapped("dlgConv.FindString", [this, upEnd] {
        EditBuffer &pane = Pane();
        ShowSearchResult(TextSearch::FindNext(pane, cmbFind->currentText(), Direction(), upEnd));
        // Comes after the search, so that the button follows the selection the search leaves
        // behind.
        cmdConv->setEnabled(selectionMatches());
        SetFindList();
        mdlCSS::ShowLineNumber();
    });
}

void dlgConv::cmdConv_Click()
{
    Trapped("dlgConv.cmdConv", [this] {
        const int at = TextSearch::ReplaceSelection(Pane(), cmbFind->currentText(), cmbConv->currentText());
        // Upwards the search goes on before the new text, so a replacement
        // that holds the search text is not found again.
        FindString(at >= 0 && Direction() == TextSearch::Up ? at : -1);
        // Only the replacement text is left to store, since FindString has already dealt with the
        // search text.
        SetConvList();
    });
}

void dlgConv::SetFindList()
{
    Trapped("dlgConv.SetFindList", [this] {
        // The history changes first, so that the box is refilled from the new one.
        TextSearch::AddToHistory(mdlCSS::FindHistory, cmbFind->currentText());
        FillList(cmbFind, mdlCSS::FindHistory);
    });
}

void dlgConv::SetConvList()
{
    Trapped("dlgConv.SetFindList", [this] {
        TextSearch::AddToHistory(mdlCSS::ReplaceHistory, cmbConv->currentText());
        FillList(cmbConv, mdlCSS::ReplaceHistory);
    });
}

} // namespace kv

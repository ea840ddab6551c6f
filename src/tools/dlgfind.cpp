/*
 * Supplies the find-specific part of the shared search window. The combo box enables the button
 * while it holds text; a press searches the pane in the chosen direction, shows the outcome and
 * then records the text in mdlCSS::FindHistory, from which the list is refilled.
 */
#include "tools/dlgfind.h"

#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kv {

dlgFind::dlgFind() : OneSearchWindow(QStringLiteral("dlgFind"), QStringLiteral("検　索"))
{
    // The box hands its focus on to its text field.
    cmbFind->installEventFilter(this);
}

void dlgFind::Form_Load()
{
    loadWindow(QStringLiteral("dlgFind.Load"));
}

void dlgFind::fillLists()
{
    FillList(cmbFind, mdlCSS::FindHistory);
}

bool dlgFind::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbFind && event->type() == QEvent::FocusIn)
        cmbFind_GotFocus();
    // The focus event is only observed, so it still goes on to the base class.
    return SearchWindow::eventFilter(watched, event);
}

void dlgFind::cmbFind_Change()
{
    cmdFind->setEnabled(!cmbFind->currentText().isEmpty());
}

void dlgFind::cmbFind_Click()
{
    SetStatusText(QString());
    // Picking an entry changes the text too, so the button state is worked out again.
    cmbFind_Change();
}

void dlgFind::cmbFind_GotFocus()
{
    cmbFind->lineEdit()->selectAll();
}

void dlgFind::Option1_Click()
{
    SetStatusText(QString());
}

void dlgFind::cmdFind_Click()
{
    Trapped("dlgFind.cmdFind", [this] {
        EditBuffer &pane = Pane();
        // The search comes before SetFindList because that refills the box the text is read from.
        ShowSearchResult(TextSearch::FindNext(pane, cmbFind->currentText(), Direction()));
        SetFindList();
        mdlCSS::ShowLineNumber();
    });
}

void dlgFind::SetFindList()
{
    Trapped("dlgFind.SetFindList", [this] {
        TextSearch::AddToHistory(mdlCSS::FindHistory, cmbFind->currentText());
        FillList(cmbFind, mdlCSS::FindHistory);
    });
}

} // namespace kv

/*
 * Looks up a tree node or list item in the dispatch tables and opens the window named in its row.
 * Codes found in the row are stored before the window opens, so the stored target already belongs
 * to the item picked. The two menu handlers run under Trapped and answer a missing row with a
 * message box, while the two editor openers report it to their caller as false.
 */
#include "editor/dialogdispatch.h"

#include "core/common/busycursor.h"
#include "core/values/dispatchtable.h"
#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/values/valuetarget.h"
#include "platform/windowregistry.h"

namespace kv::DialogDispatch {

void mnuDialog_Click(const QString &nodeText, const std::function<bool()> &reselect, QWidget *owner)
{
    Trapped("frmPop.mnuDialog", [&] {
        const DialogRow *row = FindDialogRow(nodeText);
        if (!row) {
            MsgBox(QStringLiteral("対応するダイアログはありません."), vbInformation,
                   QStringLiteral("ダイアログの呼び出し"));
            return;
        }
        // A selection made after the click would be overwritten by OK.
        if (reselect && !reselect())
            return;
        // The codes and PropertyNodeText are set after the last early return, so a refused click
        // leaves the previous target as it was.
        StoreCodes(row->stores);
        PropertyNodeText = nodeText;
        openWindow(QString::fromLatin1(row->window), owner);
    });
}

void mnuWizard_Click(const QString &nodeText, QWidget *owner)
{
    Trapped("frmPop.mnuWizard", [&] {
        if (nodeText.isEmpty())
            return;
        const QString wizard = FindWizard(nodeText);
        if (wizard.isEmpty()) {
            MsgBox(QStringLiteral("対応するウィザードはありません."), vbInformation,
                   QStringLiteral("ウィザードの呼び出し"));
            if (mdlCSS::rtxDesign)
                mdlCSS::rtxDesign->setSelLength(0);
            return;
        }
        // The wizard resets it when it has loaded; one that never loaded
        // must not leave it behind.
        BusyCursor hourglass;
        openWindow(wizard, owner);
    });
}

bool OpenValueListEditor(const QString &item, QWidget *owner)
{
    const ValueItemRow *row = FindValueItemRow(item);
    if (!row)
        return false;
    StoreCodes(row->list);
    openWindow(QString::fromLatin1(row->window), owner);
    return true;
}

bool OpenTagValueEditor(const QString &item, QWidget *owner)
{
    const ValueItemRow *row = FindValueItemRow(item);
    // A row can serve the value list and still have no tag-style codes; a null variable in its
    // first tag entry marks that case.
    if (!row || !row->tag[0].variable)
        return false;
    StoreCodes(row->tag);
    openWindow(QString::fromLatin1(row->window), owner);
    if (TagValueBox *box = tagValueBox())
        box->recheckRegister();
    return true;
}

} // namespace kv::DialogDispatch

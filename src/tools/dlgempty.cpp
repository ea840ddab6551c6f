/*
 * Converts the empty-element tags of the whole design pane to the XHTML or the HTML form. Open
 * first lets Form_Activate check the kind of document and shows no dialog if it is refused. OK
 * works on a copy of the text, passes it through one conversion per tag prefix while adding up
 * Count, then writes the copy back and reports the total.
 */
#include "tools/dlgempty.h"

#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/markup/emptytags.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/text/textreplace.h"
#include "pickers/editordialog.h"
#include "platform/modalrunner.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

dlgEmpty::dlgEmpty(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlgEmpty"));
    setWindowTitle(QStringLiteral("空要素のタグ書式変換"));

    OptionEmpty[0] = new QRadioButton(QStringLiteral("<*> を <* /> へ (XHTML)"), this);
    OptionEmpty[1] = new QRadioButton(QStringLiteral("<* /> を <*> へ (HTML)"), this);
    OKButton = MakeOkButton(this);
    CancelButton = MakeCancelButton(this);

    auto *options = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        OptionEmpty[i]->setObjectName(QStringLiteral("OptionEmpty%1").arg(i));
        options->addWidget(OptionEmpty[i]);
    }
    ContentOverButtons(this, options, OkCancelRow(OKButton, CancelButton), 8, false);
    // Room for the caption in the title bar.
    setMinimumWidth(280);

    connect(OKButton, &QPushButton::clicked, this, &dlgEmpty::OKButton_Click);
    Form_Load();
}

void dlgEmpty::Form_Load()
{
    // Preselects the form the document already uses: an XhtmlMode of -1 checks button 0, and other
    // values check button 1.
    OptionEmpty[mdlCSS::XhtmlMode == -1 ? 0 : 1]->setChecked(true);
}

// Must be called before the dialog is run. On false, Open returns Rejected without showing it.
bool dlgEmpty::Form_Activate()
{
    if (mdlCSS::DocKind == 0)
        return true;
    MsgBox(QStringLiteral("HTMLファイルではありません."), vbInformation,
           QStringLiteral("空要素のタグ書式変換"));
    return false;
}

void dlgEmpty::OKButton_Click()
{
    // Takes the dialog off the screen during the conversion and the closing message; accept() at
    // the end still sets the result.
    hide();
    // The loop only adds to this, so a second press would otherwise report the sum of both runs.
    Count = 0;
    Trapped("dlgEmpty.OK", [this] {
        EditBuffer *pane = mdlCSS::rtxDesign;
        if (!pane)
            return;
        // Read once before the loop, so the direction stays the same for all prefixes.
        const bool toXhtml = OptionEmpty[0]->isChecked();
        QString text = pane->Text();
        {
            // The text is written once at the end: no typing in between.
            BusyScope busy;
            for (int i = 0; i < EmptyTags::PrefixCount; ++i) {
                // Each prefix is trapped separately from the run as a whole, so a failure with one
                // need not end the loop for the rest.
                const QLatin1String prefix = EmptyTags::Prefix(i);
                if (toXhtml)
                    Trapped("dlgEmpty.HtoX", [&] { Count += EmptyTags::HtoX(text, prefix); });
                else
                    Trapped("dlgEmpty.XtoH", [&] { Count += EmptyTags::XtoH(text, prefix); });
                DoEvents();
            }
        }
        // One change of the text, so one undo takes the whole run back.
        ReplaceChangedText(*pane, text);
        // Earlier offsets may no longer fit, since adding a space and a slash lengthens a tag by
        // two characters. The caret therefore goes to the start with nothing selected.
        pane->setSelStart(0);
        pane->setSelLength(0);
        MsgBox(Count != 0 ? QString::number(Count) + QStringLiteral(" 件を変換しました")
                          : QStringLiteral("変換対象がありませんでした."),
               vbInformation, QStringLiteral("空タグの書式変換"));
    });
    accept();
}

void dlgEmpty::CancelButton_Click()
{
    reject();
}

int dlgEmpty::Open(QWidget *owner)
{
    dlgEmpty dialog(owner);
    if (!dialog.Form_Activate())
        return QDialog::Rejected;
    return platform::RunModal(&dialog);
}

} // namespace kv

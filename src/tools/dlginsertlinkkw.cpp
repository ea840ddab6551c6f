/*
 * Writes a named anchor around whatever the design pane has selected when OK is pressed; no
 * selection is stored at opening. The keyword box drives the OK button through its change signal,
 * and OK tests for empty text once more before it writes.
 */
#include "tools/dlginsertlinkkw.h"

#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/text/markupescape.h"
#include "core/common/mdlcss.h"
#include "pickers/controls.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

dlgInsertLinkKW::dlgInsertLinkKW(QWidget *parent)
    : EditorDialog(parent, QStringLiteral("dlgInsertLinkKW"), QStringLiteral("リンク先キーワード設定"))
{
    auto *Label1 = new QLabel(QStringLiteral("キーワード:"), this);
    txtKW = new QLineEdit(this);
    txtKW->setObjectName(QStringLiteral("txtKW"));
    txtKW->setMaxLength(30);
    txtKW->setMinimumWidth(220);
    InstallKeyFilter(txtKW, IsAnchorKey);
    makeOkCancel();
    // The box starts empty without sending textChanged, so the first state of the button is set by
    // hand.
    OKButton->setEnabled(false);

    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(txtKW, 1);
    ContentOverButtons(this, row, okCancelRow());

    connect(txtKW, &QLineEdit::textChanged, this, [this] { txtKW_Change(); });
}

void dlgInsertLinkKW::txtKW_Change()
{
    OKButton->setEnabled(!txtKW->text().isEmpty());
}

void dlgInsertLinkKW::OKButton_Click()
{
    Trapped("dlgInsLinkKW.OK", [&] {
        EditBuffer *pane = mdlCSS::rtxDesign;
        const QString keyword = txtKW->text();
        if (!pane || keyword.isEmpty())
            return;
        // SelText is read while the new string is being built, before setSelText replaces the
        // range. The keyword "news" puts <a name="news"> in front of it.
        pane->setSelText(QStringLiteral("<a name=\"") + HtmlAttributeText(keyword) + QStringLiteral("\">")
                         + pane->SelText() + QStringLiteral("</a>"));
        accept();
        SettleDesignPane(*pane);
    });
}

} // namespace kv

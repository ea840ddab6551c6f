#include "tools/dlginsertlinkkw.h"

#include "core/editbuffer.h"
#include "core/errortrap.h"
#include "core/markupescape.h"
#include "core/mdlcss.h"
#include "pickers/controls.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
bool isKeywordKey(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('-') || c == QLatin1Char('_');
}
} // namespace

int dlgInsertLinkKW::Open(QWidget *owner)
{
    dlgInsertLinkKW dlg(owner ? owner : topWindow());
    return platform::RunModal(&dlg);
}

dlgInsertLinkKW::dlgInsertLinkKW(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgInsertLinkKW"));
    setWindowTitle(QStringLiteral("リンク先キーワード設定"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *Label1 = new QLabel(QStringLiteral("キーワード:"), this);
    txtKW = new QLineEdit(this);
    txtKW->setObjectName(QStringLiteral("txtKW"));
    txtKW->setMaxLength(30);
    txtKW->setMinimumWidth(220);
    InstallKeyFilter(txtKW, isKeywordKey);
    OKButton = MakeOkButton(this);
    OKButton->setEnabled(false);
    CancelButton = MakeCancelButton(this);

    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(txtKW, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *top = new QVBoxLayout(this);
    top->addLayout(row);
    top->addSpacing(6);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtKW, &QLineEdit::textChanged, this, [this] { txtKW_Change(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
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
        pane->setSelText(QStringLiteral("<a name=\"") + HtmlAttributeText(keyword) + QStringLiteral("\">")
                         + pane->SelText() + QStringLiteral("</a>"));
        accept();
        pane->setSelLength(0);
        if (auto *w = dynamic_cast<QWidget *>(pane))
            w->setFocus();
    });
}

} // namespace kv

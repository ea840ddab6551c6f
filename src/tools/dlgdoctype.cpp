/*
 * Lets the author pick a document type and applies it to the text of the design pane. Loading
 * finds the present declaration, preselects its row, and keeps its position for OK, which hands
 * position, row and encoding name to DocType::Apply. The position is taken once, at loading, so it
 * fits only as long as the text stays unchanged until OK.
 */
#include "tools/dlgdoctype.h"

#include "core/markup/doctype.h"
#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "pickers/editordialog.h"
#include "platform/modalrunner.h"
#include "tools/helppicture.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

dlgDocType::dlgDocType(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlgDocType"));
    setWindowTitle(QStringLiteral("文書型(DOCTYPE)宣言 設定"));

    picHelp = new HelpPicture(this);
    Label1 = new QLabel(QStringLiteral("タイプ:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbDocType = new QComboBox(this);
    cmbDocType->setObjectName(QStringLiteral("cmbDocType"));
    // Entries are added in row order, so the combo index is itself the DocType row used by
    // Form_Load and OKButton_Click.
    for (int row = 0; row < DocType::RowCount; ++row)
        cmbDocType->addItem(DocType::Caption(row));
    Label1->setBuddy(cmbDocType);
    OKButton = MakeOkButton(this);
    CancelButton = MakeCancelButton(this);

    auto *choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(cmbDocType, 1);
    ContentOverButtons(this, choice, OkCancelRow(OKButton, CancelButton, picHelp), 8, false);

    connect(OKButton, &QPushButton::clicked, this, &dlgDocType::OKButton_Click);
    Form_Load();
}

void dlgDocType::SetEncodingName()
{
    EncodingName = DocType::EncodingName(mdlCSS::CodeType);
}

void dlgDocType::Form_Load()
{
    Trapped("dlgDocType.Load", [this] {
        // Done before the pane is tested, so the name is set even when there is no design pane.
        SetEncodingName();
        EditBuffer *pane = mdlCSS::rtxDesign;
        if (!pane)
            return;
        const DocType::Location loc = DocType::Find(pane->Text());
        XmlDeclFirst = loc.XmlDeclFirst;
        DeclStart = loc.DeclStart;
        DeclLength = loc.DeclLength;
        cmbDocType->setCurrentIndex(loc.Row);
        // A found declaration is selected in the pane, so the author sees what is concerned. With
        // RowNone and no declaration the caret goes to the start of the text.
        if (DeclLength > 0) {
            pane->setSelStart(DeclStart);
            pane->setSelLength(DeclLength);
        } else if (loc.Row == DocType::RowNone) {
            pane->setSelStart(0);
        }
    });
}

void dlgDocType::OKButton_Click()
{
    Trapped("dlgDocType.OK", [this] {
        const int row = cmbDocType->currentIndex();
        // The mode is a flag of -1 or 0, and other dialogs compare it with -1, so a plain 1 for
        // true would not be recognised.
        mdlCSS::XhtmlMode = DocType::IsXhtmlRow(row) ? -1 : 0;
        if (mdlCSS::rtxDesign)
            DocType::Apply(*mdlCSS::rtxDesign, DeclStart, DeclLength, row, EncodingName);
    });
    accept();
}

void dlgDocType::CancelButton_Click()
{
    reject();
}

int dlgDocType::Open(QWidget *owner)
{
    // Built anew for each opening, so the declaration is located in the current text.
    dlgDocType dialog(owner);
    return platform::RunModal(&dialog);
}

} // namespace kv

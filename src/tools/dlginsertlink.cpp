/*
 * Builds an a start tag from a path, a class-list text and a target, and writes it with its
 * closing tag around the design pane's selection. Form_Load stores the selection in the static
 * members() before the class list is filled. OK and reject() both put that stored selection back,
 * so loading has to come before either of them. The path arrives from a separate chooser window,
 * which is opened after a code has been set in mdlCSS.
 */
#include "tools/dlginsertlink.h"

#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/text/markupescape.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "pickers/controls.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
constexpr int kLinkCode = 21;
const QString kChooser = QStringLiteral("dlgImgUrl");
const QString kNoClass = QStringLiteral("(クラス/IDなし)");
// The combo box's text in the window layout, kept for other document kinds.
const QString kNoClassLayout = QStringLiteral("(クラス/ID なし)");

// The result starts with a space, so calls can be appended straight after the tag name or after
// one another.
QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + HtmlAttributeText(value)
           + QLatin1Char('"');
}
} // namespace

dlgInsertLink::dlgInsertLink(QWidget *parent)
    : EditorDialog(parent, QStringLiteral("dlgInsertLink"), QStringLiteral("リンク挿入"))
{
    auto *grid = new QGridLayout;
    MakePathRow(this, grid, lblPath, cmdPath);

    auto *Label3 = new QLabel(QStringLiteral("クラス/ID:"), this);
    cmbClass = new QComboBox(this);
    cmbClass->setObjectName(QStringLiteral("cmbClass"));
    cmbClass->setEditable(true);
    cmbClass->setInsertPolicy(QComboBox::NoInsert);
    cmbClass->setEditText(kNoClassLayout);

    auto *Label1 = new QLabel(QStringLiteral("ターゲット:"), this);
    cmbTarget = new QComboBox(this);
    cmbTarget->setObjectName(QStringLiteral("cmbTarget"));
    cmbTarget->setEditable(true);
    cmbTarget->setInsertPolicy(QComboBox::NoInsert);
    cmbTarget->addItems({QStringLiteral("_self"), QStringLiteral("_parent"), QStringLiteral("_top"),
                         QStringLiteral("_blank")});
    // addItems makes the first entry current in an empty box, so the text is cleared afterwards;
    // otherwise an untouched box would write target="_self".
    cmbTarget->setEditText(QString());
    InstallKeyFilter(cmbTarget, IsAnchorKey);
    // Typed names may hold Japanese; only the target box is filtered.
    cmbClass->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, true);

    makeOkCancel();

    grid->addWidget(Label3, 1, 0);
    grid->addWidget(cmbClass, 1, 1);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(cmbTarget, 2, 1);
    ContentOverButtons(this, grid, okCancelRow());

    // Uses the same window name and code as cmdPath_Click; the two must be changed together.
    new LabelSlot(kChooser, kLinkCode, lblPath, nullptr, this);
    connect(cmdPath, &QPushButton::clicked, this, [this] { cmdPath_Click(); });
}

void dlgInsertLink::Form_Load()
{
    WarnUnsavedDocument();
    EditBuffer *pane = mdlCSS::rtxDesign;
    if (pane) {
        // OK and reject() work from these stored values, not from wherever the pane's caret is by
        // then. With no pane the values of the last opening stay.
        members().SelStart = pane->SelStart();
        members().SelLength = pane->SelLength();
    }
    SetCmbClass();
    // Building the list may move the caret.
    if (pane) {
        pane->setSelStart(members().SelStart);
        pane->setSelLength(members().SelLength);
    }
}

void dlgInsertLink::SetCmbClass()
{
    // The kv:: is needed: the bare name would find this method itself, which takes no arguments.
    FillClassList(cmbClass, kv::SetCmbClass(LinkDialogClasses(), members().Imports));
}

void dlgInsertLink::cmdPath_Click()
{
    mdlCSS::ImgUrlTarget = kLinkCode;
    openWindow(kChooser, this);
}

// For example "a.html", ".nav" and "_blank" give <a class="nav" href="a.html" target="_blank">,
// while "#top" as class text gives id="top". An empty target is left out, but href is written even
// for an empty path.
QString dlgInsertLink::LinkStartTag(const QString &path, const QString &classText, const QString &target)
{
    QString tag = QStringLiteral("<a");
    // No class for the empty box and either spelling of the no-class entry;
    // a bare name typed by the author is a class.
    if (!classText.isEmpty() && classText != kNoClass && classText != kNoClassLayout) {
        if (classText.startsWith(u'#'))
            tag += attribute("id", classText.mid(1));
        else
            tag += attribute("class", classText.startsWith(u'.') ? classText.mid(1) : classText);
    }
    tag += attribute("href", path);
    if (!target.isEmpty())
        tag += attribute("target", target);
    return tag + QLatin1Char('>');
}

void dlgInsertLink::OKButton_Click()
{
    Trapped("dlgInsLink.OK", [&] {
        EditBuffer *pane = mdlCSS::rtxDesign;
        if (!pane)
            return;
        // setSelText replaces whatever is selected, so the stored range is selected again first.
        // With an empty range the result is an element without content at the caret.
        pane->setSelStart(members().SelStart);
        pane->setSelLength(members().SelLength);
        const QString start = LinkStartTag(lblPath->Caption(), cmbClass->currentText(), cmbTarget->currentText());
        pane->setSelText(start + pane->SelText() + QStringLiteral("</a>"));
        // An error thrown above skips this call, so the dialog is not closed by a failed write.
        accept();
        SettleDesignPane(*pane);
        mdlCSS::ShowLineNumber();
    });
}

// accept() does not pass through here, so the caret left by a successful OK is not moved back.
void dlgInsertLink::reject()
{
    if (EditBuffer *pane = mdlCSS::rtxDesign) {
        pane->setSelStart(members().SelStart);
        pane->setSelLength(members().SelLength);
    }
    QDialog::reject();
}

} // namespace kv

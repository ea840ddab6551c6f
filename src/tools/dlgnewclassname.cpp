/*
 * Asks for a class or ID name and hands it to the receiver that the open wizard has registered.
 * The integer mdlCSS::NewClassTarget steers the dialog: its caption and prompt, whether the kind
 * can be chosen, the leading digit test and the receiver calls made. The constructor runs
 * Form_Load itself, so the code must be set before the dialog is built, and it must still hold
 * when OK reads it again.
 */
#include "tools/dlgnewclassname.h"

#include "core/common/busycursor.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "pickers/controls.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"
#include "tools/newclassreceiver.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString kClassRow = QStringLiteral("クラス");
const QString kIdRow = QStringLiteral("ID");
const QString kLayoutCaption = QStringLiteral("新しいクラス/ID");
const QString kFirstLine = QStringLiteral("※重複しないように名前を付けて下さい.");
// Built from kFirstLine and so must stay below it: objects of one source file are initialised in
// the order of their definition.
const QString kTwoLines = kFirstLine + QStringLiteral("\r\n※半角英数字のみ. 最初の１文字に数字は使用できません.");

// Which codes may name an ID, and which test the first character.
bool choosesKind(int code)
{
    return code == 3 || code == 4 || code == 5;
}

bool refusesLeadingDigit(int code)
{
    return code == 1 || choosesKind(code);
}

QString shown(const QString &text)
{
    // A label shows CR LF as one line break.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

dlgNewClassName::dlgNewClassName(QWidget *owner)
    : EditorDialog(owner, QStringLiteral("dlgNewClassName"), kLayoutCaption)
{
    Label1 = new QLabel(shown(kTwoLines), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbCorI = new QComboBox(this);
    cmbCorI->setObjectName(QStringLiteral("cmbCorI"));
    cmbCorI->addItems({kClassRow, kIdRow});
    txtNewClassName = new QLineEdit(this);
    txtNewClassName->setObjectName(QStringLiteral("txtNewClassName"));
    txtNewClassName->setMaxLength(20);
    // Typed keys are filtered (and the input method is off); pasted text
    // must hold the same characters, or no name could be trusted.
    InstallKeyFilter(txtNewClassName, IsNameKey);
    // The pattern also matches the empty string, so the box can be cleared. It accepts a leading
    // digit, because that rule depends on the code and is tested on OK.
    txtNewClassName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), txtNewClassName));
    makeOkCancel();
    OKButton->setEnabled(false);

    auto *entry = new QHBoxLayout;
    entry->addWidget(cmbCorI);
    entry->addWidget(txtNewClassName, 1);
    ContentOverButtons(this, entry, okCancelRow(), 6, false)->insertWidget(0, Label1);
    setMinimumWidth(380);

    connect(txtNewClassName, &QLineEdit::textChanged, this, [this] { txtNewClassName_Change(); });
    // Comes last because it uses the widgets made above. Open() does not call it, so without this
    // line the code would have no effect on the caption and prompt.
    Form_Load();
}

void dlgNewClassName::Form_Load()
{
    const int code = mdlCSS::NewClassTarget;
    switch (code) {
    // Code 0 shows the prompt without the digit line, in step with refusesLeadingDigit, which is
    // false for 0.
    case 0:
        setWindowTitle(QStringLiteral("新しいクラス"));
        Label1->setText(shown(kFirstLine));
        break;
    case 1:
        setWindowTitle(QStringLiteral("新しいクラス"));
        Label1->setText(shown(kTwoLines));
        break;
    case 3:
        setWindowTitle(kLayoutCaption);
        Label1->setText(shown(kTwoLines));
        break;
    // Codes without a case of their own keep the title given by the constructor.
    default:
        Label1->setText(shown(kTwoLines));
        break;
    }
    cmbCorI->setEnabled(code != 0 && code != 1);
    SetListText(cmbCorI, kClassRow, {});
    txtNewClassName->setFocus();
}

void dlgNewClassName::txtNewClassName_Change()
{
    OKButton->setEnabled(!txtNewClassName->text().isEmpty());
}

void dlgNewClassName::OKButton_Click()
{
    const int code = mdlCSS::NewClassTarget;
    SetBusyCursor();
    // A refused name or an error keeps the dialog open.
    bool close = false;
    Trapped(QStringLiteral("dlgNewClass.OK"), [&] {
        const QString name = txtNewClassName->text();
        // An empty name closes the dialog with nothing handed over. Returning here also keeps
        // name.front() below from being called on an empty string.
        if (name.isEmpty()) {
            close = true;
            return;
        }
        // "main" becomes "#main" with the ID row chosen and ".main" otherwise. Code 0 does not use
        // this form and passes the bare name.
        const QString entry = (cmbCorI->currentText() == kIdRow ? QStringLiteral("#") : QStringLiteral(".")) + name;
        if (refusesLeadingDigit(code) && name.front().isDigit()) {
            // Reset here so that the message is not shown under the busy cursor; close stays
            // false, so the author can correct the name.
            ResetBusyCursor();
            MsgBox(QStringLiteral("最初の１文字には数字は使用できません."), vbInformation,
                   QStringLiteral("新規クラス/ID"));
            return;
        }
        NewClassReceiver *opener = newClassReceiver();
        // Codes 0, 1, 3, 4 and 5 reach the receiver. With another code, or with no wizard
        // registered, the dialog just closes.
        if (opener && (code == 0 || refusesLeadingDigit(code))) {
            // The choice runs the opener's class handling first; the states
            // below stand whatever that handling set.
            opener->AddClassEntry(code == 0 ? name : entry);
            if (code != 0)
                opener->EnableTagOptions(true);
            opener->ChooseTagOption(1);
            opener->EnableNewClass(false);
            if (code == 0 || code == 1)
                opener->EnableSample(true);
            opener->EnableNext(true);
        }
        close = true;
    });
    // Placed after the trapped block so that its early returns reach it too.
    ResetBusyCursor();
    if (close)
        accept();
}

int dlgNewClassName::Open(QWidget *owner)
{
    dlgNewClassName dialog(owner ? owner : topWindow());
    return platform::RunModal(&dialog);
}

} // namespace kv

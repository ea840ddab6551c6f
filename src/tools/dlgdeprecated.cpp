/*
 * Shows one deprecated tag beside the CSS that would replace it and turns the pressed button into
 * the state that the conversion run reads. Open takes the single window held in s_loaded, refills
 * it from the mdlCSS hand-over state through Form_Activate and runs it modally. Convert and skip
 * close it with Accepted and leave it loaded for the next occurrence. Quitting, a missing style
 * area or an error sets DeprecatedContinue to 0 and marks the window through m_unload, and Open
 * then deletes it once the modal run has returned.
 */
#include "tools/dlgdeprecated.h"

#include "core/markup/deprecatedmarkup.h"
#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/css/styleblock.h"
#include "core/common/busycursor.h"
#include "platform/modalrunner.h"
#include "tools/helppicture.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kv {

// A QPointer becomes null when the window is destroyed from elsewhere, for instance together with
// its owner, so Open then builds a new one instead of using a dead pointer.
QPointer<dlgDeprecated> dlgDeprecated::s_loaded;

namespace {

const QString Title = QStringLiteral("非推奨タグ・属性変換");

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

dlgDeprecated::dlgDeprecated(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlgDeprecated"));
    setWindowTitle(Title);

    picHelp = new HelpPicture(this);

    auto *before = new QGroupBox(QStringLiteral("変換前"), this);
    lblTag = named(new QLabel(before), "lblTag");
    listAttr = named(new QListWidget(before), "listAttr");
    auto *beforeGrid = new QGridLayout(before);
    beforeGrid->addWidget(named(new QLabel(QStringLiteral("タグ:"), before), "Label1"), 0, 0);
    beforeGrid->addWidget(lblTag, 0, 1);
    beforeGrid->addWidget(named(new QLabel(QStringLiteral("属性　値:"), before), "Label2"), 1, 0,
                          Qt::AlignTop);
    beforeGrid->addWidget(listAttr, 1, 1);

    auto *after = new QGroupBox(QStringLiteral("変換後(スタイルシート)"), this);
    cmbClassID = named(new QComboBox(after), "cmbClassID");
    // The order is part of the logic: the index goes to ConvertDeprecated unchanged (0 none, 1
    // class, 2 ID), and cmbClassID_Click tests for 0.
    cmbClassID->addItems({QStringLiteral("(なし)"), QStringLiteral("クラス"), QStringLiteral("ID")});
    txtClassName = named(new QLineEdit(after), "txtClassName");
    // Letters and digits only, typed or pasted.
    txtClassName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtClassName));
    listProperty = named(new QListWidget(after), "listProperty");
    auto *afterGrid = new QGridLayout(after);
    afterGrid->addWidget(named(new QLabel(QStringLiteral("クラス/ID:"), after), "Label4"), 0, 0);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(cmbClassID);
    nameRow->addWidget(txtClassName, 1);
    afterGrid->addLayout(nameRow, 0, 1);
    afterGrid->addWidget(named(new QLabel(QStringLiteral("要素　プロパティ　値:"), after), "Label5"), 1, 0,
                         Qt::AlignTop);
    afterGrid->addWidget(listProperty, 1, 1);

    cmdNext = named(new QPushButton(QStringLiteral("変　換 (&C)"), this), "cmdNext");
    cmdNext->setDefault(true);
    cmdSkip = named(new QPushButton(QStringLiteral("スキップ(&S)"), this), "cmdSkip");
    // In a QDialog a focused auto-default button takes over Enter. Turning this off here and on
    // cmdQuit keeps Enter on the convert button.
    cmdSkip->setAutoDefault(false);
    cmdQuit = named(new QPushButton(QStringLiteral("閉じる(&Q)"), this), "cmdQuit");
    cmdQuit->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(picHelp);
    buttons->addStretch();
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdSkip);
    buttons->addWidget(cmdQuit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(before);
    layout->addWidget(after);
    layout->addLayout(buttons);
    listAttr->setMinimumWidth(320);
    listAttr->setFixedHeight(90);
    listProperty->setFixedHeight(90);

    // activated reports the user's own choices and not setCurrentIndex, which is why Form_Activate
    // calls the handler itself.
    connect(cmbClassID, &QComboBox::activated, this, [this] { cmbClassID_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, &dlgDeprecated::cmdNext_Click);
    connect(cmdSkip, &QPushButton::clicked, this, &dlgDeprecated::cmdSkip_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &dlgDeprecated::cmdQuit_Click);
    // Comes last because Form_Load sizes the window from the finished layout.
    Form_Load();
}

void dlgDeprecated::Form_Load()
{
    Trapped("dlgDepricated.load", [this] {
        ResetBusyCursor();
        // The size must be settled before the move, which subtracts width(). The vertical offset
        // is an integer division: 200 / 15 gives 13 pixels.
        adjustSize();
        // Against the right edge of the main window's width, 200 twips
        // below its top.
        if (QWidget *owner = parentWidget())
            move(owner->width() - width(), owner->y() + 200 / 15);
    });
}

// Refills the window for the current occurrence. Open calls it before each showing, so nothing
// typed or listed for the previous tag remains.
void dlgDeprecated::Form_Activate()
{
    Trapped("dlgDepricated.activate", [this] {
        ResetBusyCursor();
        txtClassName->clear();
        lblTag->setText(mdlCSS::DeprecatedTag);
        listAttr->clear();
        listProperty->clear();
        for (const DeprecatedItem &item : mdlCSS::DeprecatedItems) {
            // An item without a selector is left out of both lists, so a row of listAttr and the
            // same row of listProperty belong to one item.
            if (!item.Selector.isEmpty()) {
                listAttr->addItem(item.AttributeName + QLatin1Char(' ') + item.AttributeValue);
                listProperty->addItem(item.Selector + QLatin1Char(' ') + item.CssProperty + QLatin1Char(' ')
                                      + item.CssValue);
            }
            DoEvents();
        }
        // The tags body and basefont take no class or ID: they get index 0 and both controls
        // disabled. Other tags start at index 1, the class, with both controls enabled.
        const bool named = mdlCSS::DeprecatedTag != QLatin1String("body")
                           && mdlCSS::DeprecatedTag != QLatin1String("basefont");
        cmbClassID->setCurrentIndex(named ? 1 : 0);
        cmbClassID_Click();
        cmbClassID->setEnabled(named);
        txtClassName->setEnabled(named);
    });
}

// Ties the name field to the choice. Index 0 also clears it, so a name typed earlier is not passed
// on with "none".
void dlgDeprecated::cmbClassID_Click()
{
    if (cmbClassID->currentIndex() == 0) {
        txtClassName->clear();
        txtClassName->setEnabled(false);
    } else {
        txtClassName->setEnabled(true);
    }
}

// The outcome of ConvertDeprecated decides whether the window stays. A problem with the name or an
// ID already present keeps it open for another try, while the other outcomes close it.
void dlgDeprecated::cmdNext_Click()
{
    try {
        switch (ConvertDeprecated(cmbClassID->currentIndex(), txtClassName->text())) {
        case DeprecatedConvert::NoStyleArea:
            if (MsgBox(QStringLiteral("スタイルシートを記述するエリアが見つかりませんでした.\r\n作成しますか?"),
                       vbYesNo | vbQuestion, Title)
                == vbYes)
                SetStyleTag();
            // Runs after either answer, so the run stops even when SetStyleTag has just been
            // called.
            mdlCSS::DeprecatedContinue = 0;
            unloadAfterShowing();
            return;
        case DeprecatedConvert::NoName:
            MsgBox(QStringLiteral("クラス/ID が設定されていません."), vbInformation, Title);
            txtClassName->setFocus();
            return;
        case DeprecatedConvert::LeadingDigit:
            MsgBox(QStringLiteral("最初の１文字には数字は使用できません."), vbInformation, Title);
            txtClassName->setFocus();
            return;
        case DeprecatedConvert::IdPresent:
            MsgBox(QStringLiteral("このタグには既に ID が指定されています."), vbInformation, Title);
            return;
        case DeprecatedConvert::Converted:
            done(QDialog::Accepted);
            return;
        }
    } catch (const std::exception &e) {
        // Handled here because Qt does not support exceptions leaving a slot. The run is stopped
        // as well, so it does not go on after a failed conversion.
        ReportError(QStringLiteral("dlgDepricated.cmdNext"), e);
        mdlCSS::DeprecatedContinue = 0;
        unloadAfterShowing();
    }
}

void dlgDeprecated::cmdSkip_Click()
{
    // The result is Accepted, as after a conversion; the value 1 is what this handler adds for the
    // caller.
    mdlCSS::DeprecatedContinue = 1;
    done(QDialog::Accepted);
}

void dlgDeprecated::cmdQuit_Click()
{
    mdlCSS::DeprecatedContinue = 0;
    unloadAfterShowing();
}

// Only marks the window and ends the showing. Deleting it here would destroy the dialog while its
// own slot and the modal run are still using it.
void dlgDeprecated::unloadAfterShowing()
{
    m_unload = true;
    done(QDialog::Rejected);
}

int dlgDeprecated::Open(QWidget *owner)
{
    if (!s_loaded)
        s_loaded = new dlgDeprecated(owner);
    dlgDeprecated *dialog = s_loaded;
    // Cleared for every showing, so only a request made during this one leads to the unload.
    dialog->m_unload = false;
    dialog->Form_Activate();
    const int result = platform::RunModal(dialog);
    // The window may have been destroyed or replaced during the modal run. Comparing the pointers
    // first keeps m_unload from being read from a dead object.
    if (s_loaded == dialog && dialog->m_unload)
        Unload();
    return result;
}

void dlgDeprecated::Unload()
{
    // Deleting a null pointer does nothing, so this may be called when no window is loaded.
    delete s_loaded.data();
    s_loaded.clear();
}

dlgDeprecated *dlgDeprecated::Loaded() { return s_loaded.data(); }

} // namespace kv

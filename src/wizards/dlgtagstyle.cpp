/*
 * Edits the style attribute of one tag in the design pane as a list of "property:value" entries.
 * Form_Load has the attribute selected in the pane and SetList parses that selection into the
 * list. The two boxes and the register button then add or overwrite entries, and OK composes the
 * list back over the same selection. The dialog writes nothing to the pane before OK, so the
 * selection has to stay in place until then. While it lives, the dialog is registered as the tag
 * value box, through which value editors write into the value box.
 */
#include "wizards/dlgtagstyle.h"

#include "core/values/captions.h"
#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/markup/tagstyle.h"
#include "editor/dialogdispatch.h"
#include "pickers/controls.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"
#include "tools/helppicture.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <functional>

namespace kv {

using TagStyle::Unset;

namespace {

const QString kName = QStringLiteral("dlgTagStyle");
const QString kTitle = QStringLiteral("タグのスタイル属性の設定");

// An editable box that tells when its list drops down.
class DropDownBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> DropDown;

    void showPopup() override
    {
        // The hook runs before the list opens, so its changes are made by the time the rows show.
        if (DropDown)
            DropDown();
        QComboBox::showPopup();
    }
};

DropDownBox *makeBox(QWidget *parent, const QString &name)
{
    auto *box = new DropDownBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // Typed text stays as typed: no completion, Enter never adds a row.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Qt picks the row matching the typed text when editing ends (focus
    // leaving, Enter), as if the author had chosen it; only a real choice
    // from the list counts here.
    QObject::disconnect(box->lineEdit(), SIGNAL(editingFinished()), box, nullptr);
    box->setMaxVisibleItems(16);
    return box;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a box could
    // then press one of these.
    b->setAutoDefault(false);
    return b;
}

// "An entry without ":" cannot be taken apart": the error a selected entry
// of that kind reports.
RuntimeError entryError()
{
    return RuntimeError(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です."));
}

} // namespace

// Form_Load runs before the modal loop, so a message about a missing tag comes up before the
// dialog itself. The dialog still opens after it, with OK disabled. The return value is the
// QDialog result.
int dlgTagStyle::Open(QWidget *owner)
{
    dlgTagStyle dlg(owner ? owner : topWindow());
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.Form_Load();
    const int r = platform::RunModal(&dlg);
    // The cast finds the widget side of the pane and gives null for a null pane, so no separate
    // test is needed.
    if (r == QDialog::Accepted)
        if (auto *pane = dynamic_cast<QWidget *>(mdlCSS::rtxDesign))
            pane->setFocus();
    return r;
}

// Builds and connects the controls only; the pane is not read until Form_Load. The three entry
// buttons start disabled because nothing is selected or typed yet.
dlgTagStyle::dlgTagStyle(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(kTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *tagCaption = new QLabel(QStringLiteral("タグ:"), this);
    lblTagName = new QLabel(this);
    lblTagName->setObjectName(QStringLiteral("lblTagName"));
    lblTagName->setMinimumWidth(120);
    picHelp = new HelpPicture(this);

    auto *property = makeBox(this, QStringLiteral("cmbProperty"));
    property->addItems(TagStyle::PropertyRows());
    // The hook is set through the concrete type, since cmbProperty is a plain QComboBox pointer.
    property->DropDown = [this] { cmbProperty_DropDown(); };
    cmbProperty = property;
    cmbValue = makeBox(this, QStringLiteral("cmbValue"));
    for (QComboBox *box : {cmbProperty, cmbValue})
        box->setMinimumWidth(220);
    auto *propertyCaption = new QLabel(QStringLiteral("プロパティ:"), this);
    propertyCaption->setBuddy(cmbProperty);
    auto *valueCaption = new QLabel(QStringLiteral("値:"), this);
    valueCaption->setBuddy(cmbValue);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setMinimumSize(260, 150);

    cmdNew = makeButton(this, QStringLiteral("cmdNew"), QStringLiteral("新　規"));
    cmdSet = makeButton(this, QStringLiteral("cmdSet"), QStringLiteral("登　録"));
    cmdDelete = makeButton(this, QStringLiteral("cmdDelete"), QStringLiteral("削　除"));
    OKButton = MakeOkButton(this);
    CancelButton = MakeCancelButton(this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    Panel1 = new QLabel(StatusBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    StatusBar1->addWidget(Panel1, 1);

    auto *head = new QHBoxLayout;
    head->addWidget(tagCaption);
    head->addWidget(lblTagName, 1);
    head->addWidget(picHelp);

    auto *boxes = new QGridLayout;
    boxes->addWidget(propertyCaption, 0, 0);
    boxes->addWidget(cmbProperty, 0, 1);
    boxes->addWidget(valueCaption, 1, 0);
    boxes->addWidget(cmbValue, 1, 1);
    auto *entryButtons = new QHBoxLayout;
    entryButtons->addStretch(1);
    entryButtons->addWidget(cmdNew);
    entryButtons->addWidget(cmdSet);
    entryButtons->addWidget(cmdDelete);
    boxes->addLayout(entryButtons, 2, 0, 1, 2);
    boxes->setRowStretch(3, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(boxes);
    body->addSpacing(8);
    body->addWidget(List1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 9, 0, 0);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(9, 0, 9, 0);
    inner->addLayout(head);
    inner->addLayout(body, 1);
    inner->addLayout(buttons);
    top->addLayout(inner, 1);
    top->addWidget(StatusBar1);

    // activated comes only from a choice by the author, so texts and rows set from code do not run
    // the click handlers.
    connect(cmbProperty, qOverload<int>(&QComboBox::activated), this, [this] { cmbProperty_Click(); });
    // Unlike activated, this signal also follows changes from code, so cmbValue_Change runs while
    // SetListVal is still refilling the box.
    connect(cmbValue, &QComboBox::editTextChanged, this, [this] { cmbValue_Change(); });
    connect(cmbValue, qOverload<int>(&QComboBox::activated), this, [this] { cmbValue_Click(); });
    // QComboBox has no signals for gaining or losing focus, so eventFilter watches for them.
    cmbProperty->installEventFilter(this);
    cmbValue->installEventFilter(this);
    // Clearing the selection from code raises this signal too, so List1_Click has to cope with no
    // selected row.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSet, &QPushButton::clicked, this, [this] { cmdSet_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    cmdNew->setEnabled(false);
    cmdSet->setEnabled(false);
    cmdDelete->setEnabled(false);
    setTagValueBox(this);
}

// Withdraws the registration only if it is still this dialog's, so one made later by another box
// survives.
dlgTagStyle::~dlgTagStyle()
{
    if (tagValueBox() == this)
        setTagValueBox(nullptr);
}

// The filter only watches: the event goes on to the base class, and the boxes still handle their
// own focus.
bool dlgTagStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbProperty && event->type() == QEvent::FocusOut)
        cmbProperty_LostFocus();
    else if (watched == cmbValue && event->type() == QEvent::FocusIn)
        cmbValue_GotFocus();
    return QDialog::eventFilter(watched, event);
}

void dlgTagStyle::Form_Load()
{
    EditBuffer *pane = mdlCSS::rtxDesign;
    TagStyle::TagSpan span;
    // Besides describing the tag, this leaves the attribute selected in the pane. SetList reads
    // that selection and OKButton_Click replaces it.
    if (pane)
        span = TagStyle::SelectStyleAttribute(*pane);
    m_tagFound = span.fault == TagStyle::TagFault::None;
    if (m_tagFound) {
        lblTagName->setText(span.name);
        SetList();
    } else {
        lblTagName->clear();
        MsgBox(span.fault == TagStyle::TagFault::EndTag
                   ? QStringLiteral("終了タグにはスタイル属性を指定できません.")
                   : QStringLiteral("有効なタグが見つかりませんでした."),
               vbCritical, kTitle);
    }
    OKButton->setEnabled(m_tagFound);
    setBoxesUnset();
}

// Must follow SelectStyleAttribute, because it works from whatever the pane has selected. With
// nothing selected the list is left as it was.
void dlgTagStyle::SetList()
{
    Trapped("dlgTagStyle.SetList", [this] {
        EditBuffer *pane = mdlCSS::rtxDesign;
        if (!pane)
            return;
        const QString selected = pane->SelText();
        if (selected.isEmpty())
            return;
        List1->clear();
        List1->addItems(TagStyle::ParseStyleAttribute(selected));
    });
}

// Refills the value rows for a property and resets the text to Unset. A caller that wants a
// certain value shown must set it afterwards, as List1_Click does.
void dlgTagStyle::SetListVal(const QString &property)
{
    Trapped("dlgTagStyle.SetListVal", [&] {
        cmbValue->clear();
        cmbValue->addItems(TagStyle::ValueRows(property));
        // Adding rows to an emptied combo box makes the first one current, so the unset text has
        // to be put in explicitly.
        cmbValue->setEditText(Unset);
        // Also when the text was "(未指定)" already.
        cmbValue_Change();
    });
}

// Gives -1 when nothing is selected. It asks for the selection and not the current row, because Qt
// tracks the two separately and a current row need not be selected.
int dlgTagStyle::selectedRow() const
{
    const QList<QListWidgetItem *> items = List1->selectedItems();
    return items.isEmpty() ? -1 : List1->row(items.first());
}

void dlgTagStyle::clearSelection()
{
    List1->clearSelection();
    List1->setCurrentRow(-1);
    // Qt reports nothing when no row was selected; the buttons follow anyway.
    List1_Click();
}

// Setting an unchanged text raises no signal, and a change of the property box is not connected to
// the recheck, so the register button is rechecked by hand. The value rows of the last property
// stay in the list.
void dlgTagStyle::setBoxesUnset()
{
    cmbProperty->setEditText(Unset);
    cmbValue->setEditText(Unset);
    cmbValue_Change();
}

void dlgTagStyle::setPanel(const QString &text, Qt::Alignment align)
{
    Panel1->setAlignment(align | Qt::AlignVCenter);
    Panel1->setText(text);
}

void dlgTagStyle::cmbProperty_Click()
{
    const QString p = cmbProperty->currentText();
    if (!p.isEmpty() && p != Unset) {
        // Sets the text alone, so the alignment chosen by the drop-down and focus handlers is
        // kept.
        Panel1->setText(GetPropertyCaption(p));
    } else {
        // Switched off before SetListVal, because the recheck in there passes the button's present
        // state to RegisterEnabled.
        cmdSet->setEnabled(false);
        Panel1->clear();
    }
    SetListVal(p);
}

void dlgTagStyle::cmbProperty_DropDown()
{
    Panel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void dlgTagStyle::cmbProperty_LostFocus()
{
    Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The present state of the button is an input next to the two texts. Code that needs the button
// off must therefore disable it before a recheck, or again after it.
void dlgTagStyle::cmbValue_Change()
{
    cmdSet->setEnabled(TagStyle::RegisterEnabled(cmbProperty->currentText(), cmbValue->currentText(),
                                                 cmdSet->isEnabled()));
}

void dlgTagStyle::cmbValue_Click()
{
    const QString row = cmbValue->currentText();
    setPanel(GetValueCaption(cmbProperty->currentText(), row), Qt::AlignLeft);
    cmbValue_Change();
    // The editor writes into this box through the tag-value interface and
    // has the register button checked again once it closed.
    DialogDispatch::OpenTagValueEditor(row, this);
}

void dlgTagStyle::cmbValue_GotFocus()
{
    setPanel(GetValueCaption(cmbProperty->currentText(), cmbValue->currentText()), Qt::AlignLeft);
}

// Loads the selected entry into the boxes: "color:red" puts color in the property box, lists the
// values for color and then shows red. Without a selected row the boxes keep their text and only
// the two buttons change.
void dlgTagStyle::List1_Click()
{
    const int row = selectedRow();
    if (row >= 0) {
        Trapped("dlgTagStyle.List_Click", [&] {
            QString property;
            QString value;
            // whole is false for an entry without ":". Its property part is still shown, with its
            // caption, before the error is thrown, so the author sees which entry is meant.
            const bool whole = TagStyle::SplitEntry(List1->item(row)->text(), property, value);
            cmbProperty->setEditText(property);
            SetListVal(property);
            Panel1->setText(GetPropertyCaption(property));
            if (!whole)
                throw entryError();
            // Comes after SetListVal, which would otherwise overwrite the value with Unset.
            cmbValue->setEditText(value);
        });
    }
    // Also after the error box, so an entry without ":" can be deleted.
    cmdDelete->setEnabled(row >= 0);
    cmdNew->setEnabled(row >= 0);
}

// With no row selected, the next cmdSet_Click appends an entry instead of overwriting one. The
// list itself is not changed.
void dlgTagStyle::cmdNew_Click()
{
    setBoxesUnset();
    clearSelection();
}

// Property "color" and value "red" make the entry "color:red". Only the selection decides between
// adding and overwriting; the list is not searched for the property.
void dlgTagStyle::cmdSet_Click()
{
    Trapped("dlgTagStyle.cmdSet", [this] {
        const QString p = cmbProperty->currentText();
        const QString v = cmbValue->currentText();
        const QString fault = TagStyle::EntryFault(p, v);
        if (!fault.isEmpty()) {
            MsgBox(fault, vbInformation, kTitle);
            return;
        }
        const QString entry = p + QLatin1Char(':') + v;
        const int row = selectedRow();
        if (row < 0) {
            List1->addItem(entry);
        } else {
            // Answering no leaves the boxes, the selection and the entry as they were.
            if (MsgBox(QStringLiteral("選択されたプロパティを上書きしますか?"),
                       vbYesNo | vbQuestion | vbDefaultButton1, QStringLiteral("上書き確認"))
                != vbYes)
                return;
            List1->item(row)->setText(entry);
        }
        // Disabled first, since setBoxesUnset rechecks the button starting from its present state.
        cmdSet->setEnabled(false);
        clearSelection();
        setBoxesUnset();
    });
}

void dlgTagStyle::cmdDelete_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The second button, No, is the default here, so a quick Enter deletes nothing.
    if (MsgBox(QStringLiteral("選択されたプロパティを削除しますか?"), vbYesNo | vbQuestion | vbDefaultButton2,
               QStringLiteral("削除確認"))
        != vbYes)
        return;
    // Unselected first, so no other entry becomes selected by the removal.
    clearSelection();
    // takeItem hands the item over to the caller, which has to delete it. The row number read
    // earlier still fits, because clearing the selection moves no items.
    delete List1->takeItem(row);
    setBoxesUnset();
    cmdDelete->setEnabled(false);
    cmdNew->setEnabled(false);
    cmdSet->setEnabled(false);
}

// Joins the list in its shown order and replaces the pane's selection in one step. An empty list
// is passed on too, and StyleAttributeText decides what text that gives.
void dlgTagStyle::OKButton_Click()
{
    EditBuffer *pane = mdlCSS::rtxDesign;
    if (!m_tagFound || !pane)
        return;
    QStringList entries;
    for (int i = 0; i < List1->count(); ++i)
        entries << List1->item(i)->text();
    pane->setSelText(TagStyle::StyleAttributeText(pane->SelText(), entries));
    accept();
}

void dlgTagStyle::CancelButton_Click()
{
    reject();
}

QString dlgTagStyle::value() const
{
    return cmbValue->currentText();
}

// Entry point for value editors. The recheck is explicit because setting the text already shown
// raises no change signal.
void dlgTagStyle::setValue(const QString &value)
{
    cmbValue->setEditText(value);
    cmbValue_Change();
}

QString dlgTagStyle::property() const
{
    return cmbProperty->currentText();
}

void dlgTagStyle::recheckRegister()
{
    cmbValue_Change();
}

} // namespace kv

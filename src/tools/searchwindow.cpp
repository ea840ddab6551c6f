/*
 * Builds the frame shared by the search windows and runs their load, while the searching is left
 * to virtual handlers that do nothing here. Each kind of window exists once at a time through a
 * slot pointer: the constructor fills it, and closing, destruction or UnloadOne empties it.
 * loadWindow takes the pane's selection as the search text, has the history lists filled, applies
 * the status bar font and then shows the window.
 */
#include "tools/searchwindow.h"

#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "platform/beep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kv {

QComboBox *SearchWindow::NewTextBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // The list only offers earlier texts: Enter searches, it adds nothing,
    // and typing is never completed from the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Has to follow setEditable(true), which creates the line edit together with a default
    // completer.
    box->setCompleter(nullptr);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(24);
    return box;
}

SearchWindow::SearchWindow(const QString &name, const QString &caption, QPointer<SearchWindow> &slot)
    : QDialog(nullptr), m_slot(slot)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Closing deletes the object, so a window must be created with new, as ShowOne does, and no
    // pointer to it may be kept past its closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // m_slot is a reference to the caller's pointer, so this fills the very slot that ShowOne
    // tests.
    m_slot = this;

    Label1 = new QLabel(QStringLiteral("検索する文字列:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbFind = NewTextBox(this, "cmbFind");
    Label1->setBuddy(cmbFind);

    auto *directions = new QHBoxLayout;
    const char *captions[] = {"下方向", "上方向"};
    // Radio buttons with the same parent exclude one another, so these two need no button group.
    // Another radio button placed directly in the window would join them.
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        directions->addWidget(Option1[i]);
    }
    directions->addStretch();
    Option1[0]->setChecked(true);

    cmdFind = new QPushButton(QStringLiteral("次を検索(&N)"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    // Nothing in this class enables the button; that is left to a subclass, for instance in its
    // cmbFind_Change.
    cmdFind->setEnabled(false);
    CancelButton = new QPushButton(QStringLiteral("閉じる(&Q)"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Push buttons in a dialog are auto-default, so with the focus this one would take Enter away
    // from cmdFind.
    CancelButton->setAutoDefault(false);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    m_panel = new QLabel(StatusBar1);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    StatusBar1->addWidget(m_panel, 1);

    m_fields = new QGridLayout;
    m_fields->addWidget(Label1, 0, 0);
    m_fields->addWidget(cmbFind, 0, 1);
    m_fields->addLayout(directions, 1, 1);
    m_fields->setColumnStretch(1, 1);
    m_buttons = new QVBoxLayout;
    m_buttons->addWidget(cmdFind);
    m_buttons->addWidget(CancelButton);
    m_buttons->addStretch();
    auto *body = new QHBoxLayout;
    body->setContentsMargins(9, 9, 9, 0);
    body->addLayout(m_fields, 1);
    body->addSpacing(8);
    body->addLayout(m_buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(body);
    layout->addWidget(StatusBar1);

    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbFind, &QComboBox::editTextChanged, this, [this] { cmbFind_Change(); });
    connect(cmbFind, &QComboBox::activated, this, [this] { cmbFind_Click(); });
    // clicked is not sent by setChecked(), so choosing a direction from code does not run the
    // handler.
    for (QRadioButton *option : Option1)
        connect(option, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    // A closed window is gone at once for the next opening, though Qt
    // deletes it a little later.
    connect(this, &QDialog::finished, this, [this] {
        if (m_slot == this)
            m_slot = nullptr;
    });
}

SearchWindow::~SearchWindow()
{
    // A closed window is deleted later, when a new one may already be in the slot; the test leaves
    // that newer pointer alone. It also empties the slot for a window deleted without having been
    // closed.
    if (m_slot == this)
        m_slot = nullptr;
}

// Moves the direction row from row 1 to row 2 and puts the new pair in its place; removeItem takes
// the layout out without deleting it. This works once per window, since afterwards cell (1, 1)
// holds a box and no longer the direction layout.
void SearchWindow::addField(QLabel *label, QComboBox *box)
{
    // Below the search box, above the direction.
    auto *directions = m_fields->itemAtPosition(1, 1)->layout();
    m_fields->removeItem(directions);
    m_fields->addWidget(label, 1, 0);
    m_fields->addWidget(box, 1, 1);
    m_fields->addLayout(directions, 2, 1);
    label->setBuddy(box);
}

void SearchWindow::addButton(QPushButton *button)
{
    button->setAutoDefault(false);
    // Inserting at the close button's index pushes that button down, so buttons added one after
    // another appear in the order of the calls.
    m_buttons->insertWidget(m_buttons->indexOf(CancelButton), button);
}

QString SearchWindow::StatusText() const
{
    return m_panel->text();
}

void SearchWindow::SetStatusText(const QString &text)
{
    m_panel->setText(text);
}

TextSearch::Direction SearchWindow::Direction() const
{
    return Option1[1]->isChecked() ? TextSearch::Up : TextSearch::Down;
}

const QString &SearchWindow::EndMessage()
{
    static const QString text = QStringLiteral("検索が終了しました.");
    return text;
}

// Deletes at once rather than closing, so the window is gone on return. An empty slot is allowed,
// as deleting null does nothing.
void SearchWindow::UnloadOne(QPointer<SearchWindow> &slot)
{
    delete slot.data();
    slot = nullptr;
}

void SearchWindow::bringForward()
{
    show();
    raise();
    activateWindow();
}

// Throws when there is no pane, so callers use the reference without a test but should run inside
// a trapped block, as loadWindow does.
EditBuffer &SearchWindow::Pane()
{
    if (!mdlCSS::rtxDesign)
        throw RuntimeError(91, QStringLiteral("オブジェクト変数が設定されていません。"));
    return *mdlCSS::rtxDesign;
}

void SearchWindow::loadWindow(const QString &tag)
{
    bool loaded = false;
    Trapped(tag, [&] {
        EditBuffer &pane = Pane();
        // Selected pane text becomes the search text and is itself selected, so that typing
        // replaces it. A changed text sends editTextChanged, so cmbFind_Change already runs during
        // the load. With no selection the box is left as it is.
        if (pane.SelLength() > 0) {
            cmbFind->setEditText(pane.SelText());
            cmbFind->lineEdit()->setSelection(0, int(cmbFind->currentText().size()));
        }
        SetStatusText(QString());
        fillLists();
        // A size of zero or less keeps the default font.
        if (mdlCSS::SBFontSize > 0) {
            QFont f = StatusBar1->font();
            f.setPointSize(mdlCSS::SBFontSize);
            StatusBar1->setFont(f);
            m_panel->setFont(f);
        }
        loaded = true;
    });
    // After an error the window still shows, only not above the others.
    setWindowFlag(Qt::WindowStaysOnTopHint, loaded);
    // Must follow the flag change, because changing a window flag hides a window that is already
    // visible.
    bringForward();
}

void SearchWindow::FillList(QComboBox *box, const TextSearch::History &history)
{
    // Refilling is no change of the text: the buttons keep their state.
    const QSignalBlocker blocker(box);
    // clear() empties the edit text as well, and addItems then makes the first history entry
    // current, so the text is read before and put back after.
    const QString text = box->currentText();
    QLineEdit *edit = box->lineEdit();
    // This is -1 when nothing is selected, in which case only the caret is put back below.
    // Otherwise the selection is set again and the caret ends up at its end.
    const int selStart = edit->selectionStart();
    const int selLength = int(edit->selectedText().size());
    const int cursor = edit->cursorPosition();
    box->clear();
    box->addItems(TextSearch::HistoryEntries(history));
    box->setEditText(text);
    // The text keeps its caret and selection too.
    if (selStart >= 0)
        edit->setSelection(selStart, selLength);
    else
        edit->setCursorPosition(cursor);
}

void SearchWindow::ShowSearchResult(bool found)
{
    if (found) {
        // A hit clears the end message that an earlier search may have left.
        SetStatusText(QString());
    } else {
        platform::Beep();
        SetStatusText(EndMessage());
    }
}

} // namespace kv

/*
 * Edits the registered browsers on a working copy: the constructor fills the list from the arrays
 * in mdlCSS, adding and deleting change rows only, and OK writes the rows back. Cancel leaves the
 * arrays untouched. A row is one string, name, slash and path, split again at its first slash, so
 * a path may hold slashes but a name may not. Choosing a row loads it into the name field and path
 * label, from which cmdAdd builds new rows.
 */
#include "mainwindow/dlgbrowser.h"

#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "platform/commondialogs.h"
#include "core/common/errortrap.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // the focused one instead of OK.
    b->setAutoDefault(false);
    return b;
}

} // namespace

dlgBrowser::dlgBrowser(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlgBrowser"));
    setWindowTitle(QStringLiteral("登録ブラウザの追加/削除"));

    listBrowser = new QListWidget(this);
    listBrowser->setObjectName(QStringLiteral("listBrowser"));
    auto *label1 = new QLabel(QStringLiteral("登録名:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    auto *label2 = new QLabel(QStringLiteral("パス:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    lblPath = new QLabel(this);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    lblPath->setFrameShape(QFrame::StyledPanel);
    lblPath->setFrameShadow(QFrame::Sunken);
    // The label is also the store from which cmdAdd_Click reads the path; plain text keeps a path
    // that resembles markup from being rendered.
    lblPath->setTextFormat(Qt::PlainText);
    lblPath->setMinimumWidth(260);
    cmdPath = button(this, "cmdPath", QStringLiteral("参 照..."));
    cmdAdd = button(this, "cmdAdd", QStringLiteral("追 加"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("削 除"));
    OKButton = button(this, "OKButton", QStringLiteral("O K"));
    OKButton->setDefault(true);
    CancelButton = button(this, "CancelButton", QStringLiteral("ｷｬﾝｾﾙ"));

    auto *fields = new QGridLayout;
    fields->addWidget(label1, 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(label2, 1, 0);
    fields->addWidget(lblPath, 1, 1);
    fields->addWidget(cmdPath, 1, 2);
    auto *edit = new QHBoxLayout;
    edit->addStretch();
    edit->addWidget(cmdAdd);
    edit->addWidget(cmdDelete);
    auto *close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(OKButton);
    close->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listBrowser);
    layout->addLayout(fields);
    layout->addLayout(edit);
    layout->addLayout(close);

    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    // OK stays off until an add or a delete has run.
    OKButton->setEnabled(false);

    txtName->installEventFilter(this);
    connect(txtName, &QLineEdit::textChanged, this, &dlgBrowser::updateAdd);
    connect(cmdPath, &QPushButton::clicked, this, &dlgBrowser::cmdPath_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &dlgBrowser::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &dlgBrowser::cmdDelete_Click);
    connect(listBrowser, &QListWidget::itemClicked, this, &dlgBrowser::listBrowser_Click);
    // Covers moves by keyboard. itemClicked is still needed, because a click on the row that is
    // already current changes no row; a click on another row runs the slot twice with the same
    // result.
    connect(listBrowser, &QListWidget::currentRowChanged, this, &dlgBrowser::listBrowser_Click);
    connect(OKButton, &QPushButton::clicked, this, &dlgBrowser::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

void dlgBrowser::Form_Load()
{
    Trapped("dlgBrows.Load", [this] {
        // Keeps the slot for row changes from running while the list is filled and its current row
        // is reset.
        const QSignalBlocker block(listBrowser);
        for (int i = 0; i < MaxBrowsers; ++i) {
            const QString &name = mdlCSS::BrowserNames[size_t(i)];
            // The first empty name ends the list: with A, B, empty, D in the slots only A and B
            // are shown.
            if (name.isEmpty())
                break;
            listBrowser->addItem(name + QLatin1Char('/') + mdlCSS::BrowserPaths[size_t(i)]);
        }
        listBrowser->setCurrentRow(-1);
    });
}

bool dlgBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // The settings file keeps name and path apart with "/".
    if (watched == txtName && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->text() == QLatin1String("/")) {
        MsgBox(QStringLiteral("「/」は使用できません."), vbInformation, QStringLiteral("ブラウザ登録"));
        // Swallows the key. Pasted text does not come through here as a slash key, so cmdAdd_Click
        // tests the name again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void dlgBrowser::setPath(const QString &path)
{
    // A QLabel sends no signal when its text changes, so updateAdd has to be called by hand,
    // unlike for txtName.
    lblPath->setText(path);
    updateAdd();
}

void dlgBrowser::updateAdd()
{
    cmdAdd->setEnabled(!txtName->text().isEmpty() && !lblPath->text().isEmpty());
}

void dlgBrowser::cmdPath_Click()
{
    Trapped("dlgBrows.cmdPath", [this] {
        const QString file = platform::GetOpenFileName(this, QStringLiteral("ブラウザの選択"),
                                                       mdlCSS::ProgramFilesFolder,
                                                       QStringLiteral("ブラウザ (*)"));
        if (file.isEmpty())
            return;
        setPath(file);
        // Proposes the bare file name, so /opt/web/view gives "view"; it is selected below so that
        // typing replaces it.
        txtName->setText(QFileInfo(file).fileName());
        txtName->selectAll();
        cmdAdd->setEnabled(true);
        txtName->setFocus();
    });
}

void dlgBrowser::cmdAdd_Click()
{
    Trapped("dlgBrows.cmdAdd", [this] {
        // Tested before the row is added: a full list refuses it and keeps the typed name and
        // path.
        if (listBrowser->count() >= MaxBrowsers) {
            MsgBox(QStringLiteral("ブラウザの登録上限数(10)を超えました.") + QLatin1String("\r\n")
                       + QStringLiteral("いずれかを削除した後に再登録して下さい."),
                   vbInformation, QStringLiteral("ブラウザの登録"));
            return;
        }
        const QString name = txtName->text();
        // A slash in the name would shift the split: name "a/b" with path "/c" makes "a/b//c",
        // which reads back as name "a" and path "b//c".
        if (!name.contains(QLatin1Char('/')))
            listBrowser->addItem(name + QLatin1Char('/') + lblPath->text());
        txtName->clear();
        setPath(QString());
        cmdAdd->setEnabled(false);
        OKButton->setEnabled(true);
    });
}

void dlgBrowser::listBrowser_Click()
{
    Trapped("dlgBrows.listClick", [this] {
        const QListWidgetItem *item = listBrowser->currentItem();
        const QString text = item ? item->text() : QString();
        // With no current row only the delete button changes; name and path keep their contents.
        if (text.isEmpty()) {
            cmdDelete->setEnabled(false);
            return;
        }
        // "Web//opt/web" splits at index 3 into "Web" and "/opt/web".
        const int slash = int(text.indexOf(QLatin1Char('/')));
        txtName->setText(slash < 0 ? text : text.left(slash));
        setPath(slash < 0 ? QString() : text.mid(slash + 1));
        cmdDelete->setEnabled(true);
        // Must come after the two setters, which switch cmdAdd on through updateAdd. Editing the
        // loaded name switches it on again.
        cmdAdd->setEnabled(false);
    });
}

void dlgBrowser::cmdDelete_Click()
{
    Trapped("dlgBrows.cmdDel", [this] {
        {
            // After a delete no row is chosen, so a second delete needs a click.
            const QSignalBlocker block(listBrowser);
            const int row = listBrowser->currentRow();
            // A row can be current without being selected, and such a row is kept. takeItem hands
            // the item over to the caller, hence the delete; unblocked, it could also load a
            // neighbouring row into the fields.
            if (row >= 0 && listBrowser->currentItem()->isSelected())
                delete listBrowser->takeItem(row);
            listBrowser->setCurrentRow(-1);
            listBrowser->clearSelection();
        }
        txtName->clear();
        setPath(QString());
        cmdDelete->setEnabled(false);
        OKButton->setEnabled(true);
    });
}

void dlgBrowser::OKButton_Click()
{
    Trapped("dlgBrows.OK", [this] {
        // Every slot, not only up to the first empty one: a slot left behind
        // a gap would come back into the menu once the list reached it.
        mdlCSS::BrowserNames.fill(QString());
        mdlCSS::BrowserPaths.fill(QString());
        // Keeps the index within the MaxBrowsers slots that Form_Load reads.
        const int rows = qMin(listBrowser->count(), MaxBrowsers);
        for (int j = 0; j < rows; ++j) {
            const QString text = listBrowser->item(j)->text();
            // The same first-slash split as in listBrowser_Click, so what is stored matches what
            // the fields showed for the row.
            const int slash = int(text.indexOf(QLatin1Char('/')));
            mdlCSS::BrowserNames[size_t(j)] = slash < 0 ? text : text.left(slash);
            mdlCSS::BrowserPaths[size_t(j)] = slash < 0 ? QString() : text.mid(slash + 1);
        }
        // Closes the dialog only after the slots are filled, so the caller finds the new list once
        // it is accepted.
        accept();
    });
}

} // namespace kv

/*
 * Builds the modal dialogs that ask for a site name, a new folder or a new file name, and the
 * modeless picture preview. The modal ones hand their result back through mdlCSS variables, not a
 * return value: the constructor clears the variable, the OK handler checks the text and fills it
 * before accept(), and done() clears it again unless the dialog was accepted. An opener therefore
 * just tests the variable for empty once the dialog has ended. The preview takes a picture that
 * was loaded beforehand, and closes itself on losing the activation.
 */
#include "mainwindow/sitedialogs.h"

#include "core/files/getimage.h"
#include "core/files/inifile.h"
#include "platform/modpng.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kv {

namespace {

bool isAsciiAlnum(QChar c)
{
    // Spelled out as ranges because QChar's own letter and digit tests also accept kana and
    // full-width forms, which these names must not contain.
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool allowedIn(QChar c, const QString &extra)
{
    // The dialogs pass the same extra characters here as to their key filter, so typing and the
    // check on OK agree. Change both places together.
    return isAsciiAlnum(c) || extra.contains(c);
}

// Drops typed characters outside the allowed set, as the name boxes must;
// editing and moving keys pass.
class KeyFilter : public QObject
{
public:
    KeyFilter(const QString &extra, QObject *parent) : QObject(parent), m_extra(extra) {}

protected:
    // Returning true swallows the key press, returning false lets the line edit handle it. One
    // disallowed printable character drops the whole event, even if its other characters are fine.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Shortcuts such as Ctrl+V pass here, so pasted text reaches the box unfiltered and
            // has to be checked again on OK.
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            const QString t = k->text();
            if (t.isEmpty() || t == QLatin1String("\b"))
                return false;
            // Control characters such as the "\r" of Enter are not printable and pass, so the
            // default button still works. A space is printable and is dropped unless it is among
            // the extra characters.
            for (QChar c : t)
                if (c.isPrint() && !allowedIn(c, m_extra))
                    return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QString m_extra;
};

// The box becomes the parent of its KeyFilter, so the filter lives exactly as long as the box it
// watches.
QLineEdit *nameBox(const QString &objectName, int maxLength, const QString &extraChars, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    // Text composed by an input method does not come as plain key presses and would get round the
    // key filter, so input methods are turned off for the box.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(new KeyFilter(extraChars, box));
    return box;
}

QPushButton *button(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

// The row has no parent when it is returned; the caller must add it to a layout, which then takes
// ownership. The stretch in front pushes both buttons to the right.
QHBoxLayout *buttonRow(QPushButton *ok, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

// ---------------------------------------------------------------- dlgNewLS

dlgNewLS::dlgNewLS(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgNewLS"));
    setWindowTitle(QStringLiteral("ローカルサイトの登録"));
    // Cleared before anything else, so a name from an earlier dialog cannot be taken for the
    // result of this one.
    mdlCSS::NewSiteName.clear();
    Label1 = new QLabel(QStringLiteral("サイトに名前を付けて下さい"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtNewLS = new QLineEdit(this);
    txtNewLS->setObjectName(QStringLiteral("txtNewLS"));
    txtNewLS->setMaxLength(20);
    OKButton = button(QStringLiteral("OKButton"), QStringLiteral("O　K"), this);
    OKButton->setDefault(true);
    OKButton->setEnabled(false);
    CancelButton = button(QStringLiteral("CancelButton"), QStringLiteral("ｷｬﾝｾﾙ"), this);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addWidget(txtNewLS);
    lay->addLayout(buttonRow(OKButton, CancelButton));
    setFixedSize(sizeHint());

    connect(txtNewLS, &QLineEdit::textChanged, this, &dlgNewLS::txtNewLS_Change);
    connect(OKButton, &QPushButton::clicked, this, &dlgNewLS::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void dlgNewLS::txtNewLS_Change()
{
    // Covers every way the text can change, pasting and deleting included, since textChanged
    // drives it.
    OKButton->setEnabled(!txtNewLS->text().isEmpty());
}

void dlgNewLS::OKButton_Click()
{
    const QString name = txtNewLS->text();
    if (name.isEmpty())
        return;
    // Site tables are kept as "name/path" entries, so a slash inside the name would blur where the
    // name ends and the path begins.
    if (name.contains(u'\\') || name.contains(u'/')) {
        MsgBox(QStringLiteral("サイト名に「スラッシュ(/)」と「\\」は使用できません"), vbInformation,
               QStringLiteral("サイト名登録"));
        txtNewLS->setFocus();
        return;
    }
    // The name ends up as a value in the ini file, so one that IniFile cannot hold is refused
    // here, while the user can still correct it.
    if (!IniFile::canHold(name)) {
        MsgBox(QStringLiteral("サイト名に改行は使用できません"), vbInformation, QStringLiteral("サイト名登録"));
        txtNewLS->setFocus();
        return;
    }
    // Stored before accept(), which ends in done(); that keeps the value for an accepted dialog
    // only.
    mdlCSS::NewSiteName = name;
    accept();
}

// Cancel, Escape and the window's close button all come through here with a result other than
// Accepted, so one place clears the name for all of them.
void dlgNewLS::done(int r)
{
    if (r != QDialog::Accepted)
        mdlCSS::NewSiteName.clear();
    QDialog::done(r);
}

// ------------------------------------------------------------ dlgNewFolder

dlgNewFolder::dlgNewFolder(const QString &sitePath, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgNewFolder"));
    setWindowTitle(QStringLiteral("新規フォルダ名"));
    mdlCSS::NewFolderPath.clear();
    mdlCSS::NewFolderName.clear();
    Label1 = new QLabel(QStringLiteral("フォルダ名:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtNewFolder = nameBox(QStringLiteral("txtNewFolder"), 30, QStringLiteral("-\\_"), this);
    lblSitePath = new QLabel(this);
    lblSitePath->setObjectName(QStringLiteral("lblSitePath"));
    // Plain text, or a path that looks like markup would be rendered as rich text.
    lblSitePath->setTextFormat(Qt::PlainText);
    OKButton = button(QStringLiteral("OKButton"), QStringLiteral("O K"), this);
    OKButton->setDefault(true);
    OKButton->setEnabled(false);
    CancelButton = button(QStringLiteral("CancelButton"), QStringLiteral("ｷｬﾝｾﾙ"), this);

    // The mode must be set in mdlCSS before the dialog is constructed. In mode 0 the label ends
    // with a slash, so the result can later be formed by simply appending the name; "/s/img"
    // becomes "/s/img/". In mode 1 the label stays empty until the opener fills it.
    if (mdlCSS::NewFolderMode == 0) {
        QString p = sitePath;
        if (!p.endsWith(u'/'))
            p += u'/';
        lblSitePath->setText(p);
    }

    auto *lay = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(txtNewFolder, 1);
    lay->addLayout(row);
    lay->addWidget(lblSitePath);
    lay->addLayout(buttonRow(OKButton, CancelButton));
    resize(360, sizeHint().height());

    connect(txtNewFolder, &QLineEdit::textChanged, this,
            [this](const QString &t) { OKButton->setEnabled(!t.isEmpty()); });
    connect(OKButton, &QPushButton::clicked, this, &dlgNewFolder::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &dlgNewFolder::CancelButton_Click);
}

void dlgNewFolder::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    txtNewFolder->setFocus();
}

void dlgNewFolder::OKButton_Click()
{
    QString name = txtNewFolder->text();
    // Full-width spaces and line breaks are taken out anywhere in the name, other white space only
    // at its ends. An inner ordinary space survives and is refused below.
    name.remove(QStringLiteral("　"));
    name.remove(u'\r');
    name.remove(u'\n');
    name = name.trimmed();
    if (name.isEmpty())
        return;

    // The whole name is checked, since pasted text passes the key filter:
    // components of allowed characters only, joined by "\".
    bool ok = true;
    // The backslash counts as allowed here because it separates folders; the pieces between them
    // are checked next.
    for (QChar c : name)
        ok = ok && allowedIn(c, QStringLiteral("-\\_"));
    const QStringList parts = name.split(u'\\');
    // An empty piece comes from a leading, trailing or doubled backslash: "img\\icons" with two
    // backslashes splits into "img", "" and "icons" and is refused.
    for (const QString &part : parts)
        ok = ok && !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..");
    const QString joined = parts.join(u'/');
    if (ok) {
        const QString base = lblSitePath->text();
        // Without a SiteRoot the parent shown in the label is the limit. cleanPath drops the
        // trailing slash, so "/s/" becomes "/s".
        const QString root = QDir::cleanPath(SiteRoot.isEmpty() ? base : SiteRoot);
        // With base "/s/top/" and the name "img\icons" the target is "/s/top/img/icons"; cleanPath
        // folds the doubled slash that arises when base already ends with one.
        const QString target = QDir::cleanPath(base + u'/' + joined);
        // Comparing with root plus a slash keeps a neighbour such as "/s2/x" from counting as
        // inside "/s". The root "/" needs its own test, because "//" would match no cleaned path.
        ok = target.startsWith(root + u'/') || (root == QLatin1String("/") && target.size() > 1);
    }
    if (!ok) {
        MsgBox(QStringLiteral("フォルダ名には半角の英数字と「-」「_」「\\」だけが使えます."),
               vbInformation, QStringLiteral("新規フォルダ名"));
        txtNewFolder->setFocus();
        return;
    }
    // Mode 0 returns a full path. Mode 1 returns just the name, and the opener joins it to the
    // parent folder.
    if (mdlCSS::NewFolderMode == 0)
        mdlCSS::NewFolderPath = lblSitePath->text() + joined;
    else
        mdlCSS::NewFolderName = joined;
    accept();
}

void dlgNewFolder::CancelButton_Click()
{
    reject();
}

// Clears both results whatever the mode, so an opener that tests either one sees a cancelled
// dialog as empty.
void dlgNewFolder::done(int r)
{
    if (r != QDialog::Accepted) {
        mdlCSS::NewFolderPath.clear();
        mdlCSS::NewFolderName.clear();
    }
    QDialog::done(r);
}

// --------------------------------------------------------------- dlgRename

dlgRename::dlgRename(const QString &oldName, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRename"));
    setWindowTitle(QStringLiteral("名前の変更"));
    mdlCSS::NewName.clear();
    Label1 = new QLabel(QStringLiteral("現在の名前:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("新しい名前:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblOldName = new QLabel(oldName, this);
    lblOldName->setObjectName(QStringLiteral("lblOldName"));
    // This label is also the record of the old name that the OK handler compares with.
    lblOldName->setTextFormat(Qt::PlainText);
    txtNewName = nameBox(QStringLiteral("txtNewName"), 30, QStringLiteral(".-_"), this);
    txtNewName->setText(oldName);
    txtNewName->selectAll();
    OKButton = button(QStringLiteral("OKButton"), QStringLiteral("O K"), this);
    OKButton->setDefault(true);
    // The text was set before textChanged is connected below, so the button's first state has to
    // be worked out here.
    OKButton->setEnabled(!oldName.isEmpty());
    CancelButton = button(QStringLiteral("CancelButton"), QStringLiteral("ｷｬﾝｾﾙ"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(lblOldName, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtNewName, 1, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttonRow(OKButton, CancelButton));
    resize(360, sizeHint().height());

    connect(txtNewName, &QLineEdit::textChanged, this,
            [this](const QString &t) { OKButton->setEnabled(!t.isEmpty()); });
    connect(OKButton, &QPushButton::clicked, this, &dlgRename::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &dlgRename::CancelButton_Click);
}

void dlgRename::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    txtNewName->setFocus();
}

void dlgRename::OKButton_Click()
{
    const QString name = txtNewName->text();
    // An unchanged name skips the checks and is accepted with NewName still empty, which the
    // opener reads as nothing to do. So an old name with characters outside the allowed set can be
    // confirmed as it stands.
    if (!name.isEmpty() && name != lblOldName->text()) {
        // The dot is an allowed character here, so the two names that stand for folders themselves
        // must be ruled out separately.
        bool ok = name != QLatin1String(".") && name != QLatin1String("..");
        for (QChar c : name)
            ok = ok && allowedIn(c, QStringLiteral(".-_"));
        if (!ok) {
            MsgBox(QStringLiteral("名前には半角の英数字と「.」「-」「_」だけが使えます(「.」と「..」は使えません)."),
                   vbInformation, QStringLiteral("名前の変更"));
            txtNewName->setFocus();
            return;
        }
        mdlCSS::NewName = name;
    }
    accept();
}

void dlgRename::CancelButton_Click()
{
    reject();
}

void dlgRename::done(int r)
{
    if (r != QDialog::Accepted)
        mdlCSS::NewName.clear();
    QDialog::done(r);
}

// ------------------------------------------------------------ dlgPicPreview

PreviewPicture ReadPreviewPicture(const QString &path)
{
    PreviewPicture p;
    QImageReader header(path);
    // The file's content decides the format, so a picture with the wrong extension is still read.
    header.setDecideFormatFromContent(true);
    const QSize size = header.size();
    // An unreadable header leaves 0 by 0, while the decoding below is still tried on its own.
    if (size.isValid()) {
        p.width = size.width();
        p.height = size.height();
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    p.image = reader.read();
    return p;
}

PreviewPicture LoadPreviewPicture(const QString &path)
{
    // Kind 0 means the header gave no usable information; then the size found by Qt's reader
    // stands. For other kinds the header's size replaces it.
    const ImageInfo info = GetImageInfo(path);
    // A PNG is decoded once, by the PNG layer, which checks its data first.
    PreviewPicture p = info.Kind == 4 ? PreviewPicture() : ReadPreviewPicture(path);
    if (info.Kind != 0) {
        p.width = info.Width;
        p.height = info.Height;
    }
    if (info.Kind == 4)
        p.image = LoadPngPicture(path);
    return p;
}

namespace {
// The pixel values are the twips divided by 15 and rounded, for example 2200 / 15 = 146.7, so 147,
// and 3228 / 15 = 215.2, so 215.
constexpr int kMinInnerWidth = 147;   // 2200 twips
constexpr int kMinInnerHeight = 96;   // 1440 twips
constexpr int kSnapWidth = 215;       // 3228 twips
constexpr int kSnapHeight = 178;      // 2676 twips
constexpr int kPanelShortfall = 13;   // 200 twips
}

dlgPicPreview::dlgPicPreview(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("dlgPicPreview"));
    setWindowTitle(QStringLiteral("画像プレビュー"));
    // A closed preview deletes itself later from the event loop. Whoever keeps a pointer to it
    // must not reuse it once it has been closed.
    setAttribute(Qt::WA_DeleteOnClose);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The ignored size policy stops a large picture from dictating the window's smallest size; it
    // is shown from its top left corner and cut off at the edges.
    Picture1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    StatusPanel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(StatusPanel1, 1);
    // Zero or less keeps the default font. The panel gets the font as well, so both stay the same
    // size.
    if (mdlCSS::SBFontSize > 0) {
        QFont f = StatusBar1->font();
        f.setPointSize(mdlCSS::SBFontSize);
        StatusBar1->setFont(f);
        StatusPanel1->setFont(f);
    }
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(Picture1, 1);
    lay->addWidget(StatusBar1);
    resize(kSnapWidth * 2, kSnapHeight * 2);
}

// The picture may be replaced any number of times in the same window. The size shown comes from
// pic.width and pic.height, not from the decoded image.
void dlgPicPreview::ShowPicture(const PreviewPicture &pic, const QString &relativePath)
{
    setWindowTitle(QStringLiteral("画像プレビュー [") + relativePath + u']');
    Picture1->setPixmap(QPixmap::fromImage(pic.image));
    StatusPanel1->setText(QString::number(pic.width) + QStringLiteral("(横)×")
                          + QString::number(pic.height) + QStringLiteral("(縦) ピクセル"));
}

void dlgPicPreview::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // A window that gets too small in either direction jumps to 215 by 178. That resize raises
    // another resizeEvent, which passes this test and sets the panel width, so the chain ends
    // after one step.
    if (width() < kMinInnerWidth || height() < kMinInnerHeight) {
        resize(kSnapWidth, kSnapHeight);
        return;
    }
    // At the snap width this gives 215 - 13 = 202 pixels; qMax keeps the limit from going
    // negative.
    StatusPanel1->setMaximumWidth(qMax(0, width() - kPanelShortfall));
}

void dlgPicPreview::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    // A window can see an activation change before it was ever active, so it closes only after
    // having been active once. Without the flag a new preview could vanish while being opened.
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive)
        close();
}

} // namespace kv

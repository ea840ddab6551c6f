/*
 * Builds an img element from a path, pixel sizes and alternative text and puts it at the selection
 * of the design pane. The path button sets ImgUrlTarget and opens the URL chooser, which finds
 * this dialog's Slot in ValueSlots under the same code and through it fills the path label, size
 * boxes and preview. OK reads the controls back, so sizes changed by hand after browsing are the
 * ones used.
 */
#include "tools/dlginsertimage.h"

#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/text/markupescape.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "pickers/controls.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"
#include "tools/dlgimgurl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
// Has to match the code that carries the Picture flag in the chooser's table. Both the slot
// registration and ImgUrlTarget use it.
constexpr int kPictureCode = 20;
const QString kChooser = QStringLiteral("dlgImgUrl");
constexpr QSize kPictureBox(160, 120);

// Accepts one or more of the digits 0 to 9. The direct comparison refuses digits of other scripts,
// which QChar::isDigit would take.
bool isPixelCount(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

// What the chooser writes into this dialog for its code, while it lives.
class dlgInsertImage::Slot : public QObject, public PictureSlot
{
public:
    explicit Slot(dlgInsertImage *dialog) : QObject(dialog), m_dialog(dialog)
    {
        // Registered under the chooser's name and the code, the same pair by which fillPicture
        // looks the slot up.
        ValueSlots::add(kChooser, kPictureCode, this);
    }
    // The slot is a child of the dialog and is deleted while the dialog is being destroyed, so
    // this must not use m_dialog. Removing the entry keeps the chooser from finding a dead slot.
    ~Slot() override { ValueSlots::remove(kChooser, kPictureCode, this); }

    QString text() const override { return m_dialog->lblPath->Caption(); }
    void setText(const QString &text) override { m_dialog->lblPath->setCaption(text); }
    // Replaces whatever the boxes held; an empty text for an unknown size clears them.
    void setPictureSize(const QString &width, const QString &height) override
    {
        m_dialog->txtWidth->setText(width);
        m_dialog->txtHeight->setText(height);
    }
    void setPicture(const QImage &picture) override { m_dialog->setPicture(picture); }

private:
    dlgInsertImage *m_dialog;
};

dlgInsertImage::dlgInsertImage(QWidget *parent)
    : EditorDialog(parent, QStringLiteral("dlgInsertImage"), QStringLiteral("画像の挿入"))
{
    auto *grid = new QGridLayout;
    MakePathRow(this, grid, lblPath, cmdPath);

    auto *Label1 = new QLabel(QStringLiteral("サイズ (ピクセル)　横:"), this);
    auto *Label3 = new QLabel(QStringLiteral("縦:"), this);
    auto sizeBox = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignRight);
        // Four characters match the upper limit of 9999 given to the spin buttons below.
        box->setMaxLength(4);
        box->setFixedWidth(56);
        InstallKeyFilter(box, IsDigitKey);
        return box;
    };
    txtWidth = sizeBox("txtWidth");
    txtHeight = sizeBox("txtHeight");
    UpWidth = new SpinBuddy(txtWidth, 9999, this);
    UpWidth->setObjectName(QStringLiteral("UpWidth"));
    UpHeight = new SpinBuddy(txtHeight, 9999, this);
    UpHeight->setObjectName(QStringLiteral("UpHeight"));

    auto *Label4 = new QLabel(QStringLiteral("代替:"), this);
    txtAlt = new QLineEdit(this);
    txtAlt->setObjectName(QStringLiteral("txtAlt"));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The fixed size keeps the layout steady whatever picture is loaded; setPicture scales to fit
    // the area inside the frame.
    Picture1->setFixedSize(kPictureBox);
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setAlignment(Qt::AlignCenter);

    makeOkCancel();

    grid->addWidget(Label1, 1, 0);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(2);
    sizeRow->addWidget(txtWidth);
    sizeRow->addWidget(UpWidth);
    sizeRow->addSpacing(12);
    sizeRow->addWidget(Label3);
    sizeRow->addWidget(txtHeight);
    sizeRow->addWidget(UpHeight);
    sizeRow->addStretch(1);
    grid->addLayout(sizeRow, 1, 1);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(txtAlt, 2, 1);

    auto *lower = new QHBoxLayout;
    lower->addWidget(Picture1);
    lower->addStretch(1);
    lower->addLayout(okCancelColumn());
    ContentOverButtons(this, grid, lower);

    // Created after the controls, since the chooser writes to them through it.
    m_slot = new Slot(this);
    connect(cmdPath, &QPushButton::clicked, this, [this] { cmdPath_Click(); });
}

void dlgInsertImage::Form_Load()
{
    WarnUnsavedDocument();
}

void dlgInsertImage::cmdPath_Click()
{
    // Must be set before the chooser opens, because its Form_Load reads the code to find the
    // target.
    mdlCSS::ImgUrlTarget = kPictureCode;
    openWindow(kChooser, this);
}

QString dlgInsertImage::ImageElement(const QString &path, const QString &width, const QString &height,
                                     const QString &alt, bool xhtml)
{
    const QString q = QStringLiteral("\"");
    QString e = QStringLiteral("<img src=\"") + HtmlAttributeText(path) + QStringLiteral("\" border=\"0\"");
    // Sizes are written as a pair or not at all: 320 and 240 give both attributes, while 320 and
    // an empty height give neither. Being plain digits, they need no escaping, unlike the path and
    // the alternative text.
    if (isPixelCount(width) && isPixelCount(height))
        e += QStringLiteral(" width=\"") + width + q + QStringLiteral(" height=\"") + height + q;
    // Written even when the text is empty, so the element always has an alt attribute.
    e += QStringLiteral(" alt=\"") + HtmlAttributeText(alt) + q;
    return e + (xhtml ? QStringLiteral(" />") : QStringLiteral(">"));
}

void dlgInsertImage::OKButton_Click()
{
    Trapped("dlgInsImg.OK", [&] {
        EditBuffer *pane = mdlCSS::rtxDesign;
        if (!pane)
            return;
        // Replaces the selected text, or inserts at the caret when nothing is selected.
        pane->setSelText(ImageElement(lblPath->Caption(), txtWidth->text(), txtHeight->text(), txtAlt->text(),
                                      mdlCSS::XhtmlMode == -1));
        // Reached only after the insertion, so without a design pane the dialog stays open with
        // its entries.
        accept();
        SettleDesignPane(*pane);
    });
}

void dlgInsertImage::setPicture(const QImage &picture)
{
    // The picture is kept at full size; only the preview made from it is scaled.
    m_picture = picture;
    if (picture.isNull()) {
        Picture1->clear();
        return;
    }
    // A large picture is shown whole, scaled down into the box.
    QPixmap pm = QPixmap::fromImage(picture);
    const QSize room = Picture1->contentsRect().size();
    // Only shrinks, so a small picture keeps its size. In a room of 150 by 110, a picture of 600
    // by 200 is scaled by a quarter to 150 by 50, the width being the tighter limit.
    if (pm.width() > room.width() || pm.height() > room.height())
        pm = pm.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Picture1->setPixmap(pm);
}

} // namespace kv

/*
 * Takes a typed or browsed address and writes it into the target that mdlCSS::ImgUrlTarget
 * selects. Form_Load looks the code up in the table of Codes(), and the flags found there decide
 * which files browse() offers, how Term() wraps the address and what else OK does with it.
 * browse() remembers the address it put into the field, so that fillPicture can tell a browsed
 * file from a typed address.
 */
#include "tools/dlgimgurl.h"

#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/files/getimage.h"
#include "core/text/markupescape.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/files/pathservices.h"
#include "core/files/sitefiles.h"
#include "pickers/targets.h"
#include "platform/commondialogs.h"
#include "platform/modpng.h"
#include "platform/services.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlgImgUrl");
// Also serves as the mark of an untouched field: txtURL_Change counts this text alone as no
// address.
const QString kHttp = QStringLiteral("http://");

// Both texts are UTF-8 and are decoded when browse() uses them. A filter alternates captions and
// patterns, parted by a vertical bar.
struct BrowseKind
{
    const char *filter;
    const char *title;
};

// By the code's Browse flag.
constexpr BrowseKind kBrowse[4] = {
    {"画像ファイル|*.gif;*.jpg;*.jpeg;*.png", "画像選択"},
    {"スクリプトファイル|*.htc", "スクリプト選択"},
    {"HTMLファイル|*.html;*.htm|すべてのファイル|*.*", "ファイル選択"},
    {"CSSファイル|*.css", "外部CSSファイル選択"},
};

// Restores the normal cursor however the browse ends.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

const TargetTable &dlgImgUrl::Codes()
{
    using K = TargetKind;
    // Built at the first call and shared by later ones, so the reference returned stays valid.
    static const TargetTable t = [] {
        TargetTable table{{0, K::L, BrowseImages}, {10, K::L, BrowseScripts},
                          {1, K::P, BrowseImages}, {11, K::P, BrowseScripts}};
        // The first and last codes are both included, so 20, 20 stands for a single code.
        table.addRange(2, 7, K::D, BrowseImages)
            .addRange(20, 20, K::D, BrowseImages | Bare | Picture)
            .addRange(21, 21, K::D, BrowseHtml | Bare)
            .addRange(30, 30, K::None, BrowseCss | Bare | CssLink)
            .addRange(100, 100, K::T, BrowseImages | SingleQuoted)
            .addRange(110, 110, K::T, BrowseScripts | SingleQuoted);
        return table;
    }();
    return t;
}

dlgImgUrl::dlgImgUrl(QWidget *parent) : EditorDialog(parent, kName, QStringLiteral("URL参照設定"))
{
    txtURL = new QLineEdit(this);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    txtURL->setMinimumWidth(320);
    cmdSansyo = new QPushButton(QStringLiteral("参 照 (&R)..."), this);
    cmdSansyo->setObjectName(QStringLiteral("cmdSansyo"));
    cmdSansyo->setAutoDefault(false);
    makeOkCancel();

    auto *row = new QHBoxLayout;
    row->addWidget(txtURL, 1);
    row->addWidget(cmdSansyo);
    ContentOverButtons(this, row, okCancelRow());

    connect(txtURL, &QLineEdit::textChanged, this, [this] { txtURL_Change(); });
    connect(cmdSansyo, &QPushButton::clicked, this, [this] { cmdSansyo_Click(); });
}

void dlgImgUrl::Form_Load()
{
    setTarget(Codes(), mdlCSS::ImgUrlTarget, members().sel);
    // The chooser never shows the current value; from the style tree it
    // keeps only the declaration's priority.
    if (m_target->kind() == TargetKind::P) {
        // The value is dropped. The read is made for the priority, which is kept in the
        // members().sel given to setTarget above.
        TargetValue ignored;
        m_target->read(ignored);
    }
    txtURL->setText(kHttp);
    // textChanged is not sent when the text stays the same, so the OK button is set explicitly.
    txtURL_Change();
    txtURL->setFocus();
    // With the whole prefix selected, typing or pasting a full address replaces it.
    txtURL->setSelection(0, int(kHttp.size()));
}

void dlgImgUrl::txtURL_Change()
{
    const QString t = txtURL->text();
    OKButton->setEnabled(!t.isEmpty() && t != kHttp);
}

// Bare is tested first and returns the address unchanged. Otherwise the address becomes a CSS url
// term: code 100 carries SingleQuoted and gets single quotes, code 2 has neither flag and gets
// double quotes, as does a missing target.
QString dlgImgUrl::Term(const QString &url) const
{
    if (m_target && m_target->hasFlag(Bare))
        return url;
    if (m_target && m_target->hasFlag(SingleQuoted))
        return CssUrlTerm(url, QLatin1Char('\''));
    return CssUrlTerm(url, QLatin1Char('"'));
}

void dlgImgUrl::cmdSansyo_Click()
{
    m_press.run([&] { Trapped("dlgUrl.cmdSansyo", [&] { browse(); }); });
}

void dlgImgUrl::browse()
{
    if (WarnUnsavedDocument())
        return;
    const unsigned flags = m_target && m_target->row() ? m_target->row()->flags : 0;
    // The low two bits choose the entry. Code 21 has BrowseHtml | Bare = 2 + 8 = 10, and 10 & 3 =
    // 2 picks the HTML files. The mask keeps the index within 0 to 3, the four entries of kBrowse.
    const BrowseKind &kind = kBrowse[flags & BrowseMask];
    const QString chosen = platform::GetOpenFileName(this, QString::fromUtf8(kind.title), mdlCSS::LocalSiteFolder,
                                                     platform::QtFileFilter(QString::fromUtf8(kind.filter)));
    if (chosen.isEmpty())
        return;

    QString path = chosen;
    if (!IsInsideSite(chosen)) {
        if (MsgBox(QStringLiteral("サイト外のファイルが選択されました.\r\nローカルサイトにコピーしますか?"),
                   vbYesNo | vbQuestion | vbDefaultButton1, QStringLiteral("ファイルの選択"))
            != vbYes)
            return;
        // The file of that name in the site, copied or kept; when none is
        // there, the address stays as it was.
        path = CopyIntoSite(chosen, [] { services().SetFileView(); });
        if (path.isEmpty())
            return;
    }
    // Holds the file inside the site, not the outside original, and outlives this dialog.
    // fillPicture reads it when OK is pressed.
    members().ChosenFilePath = path;

    const QString rel = GetRelativePath(path);
    if (rel.isEmpty()) {
        MsgBox(QStringLiteral("ファイルのパスを取得できませんでした."), vbCritical, QStringLiteral("URL選択"));
        // Without an address for the file, an earlier browse must not count either, so fillPicture
        // will show no picture.
        m_browsed = false;
        txtURL->setText(kHttp);
        return;
    }
    // Setting the text also runs txtURL_Change, which enables OK.
    txtURL->setText(rel);
    m_browsedUrl = rel;
    m_browsed = true;
}

// Returns whether the chooser may close. Only a picture that QImageReader cannot read gives false.
bool dlgImgUrl::fillPicture(const QString &url)
{
    // The cast gives null when no slot is registered for the code or when it is of another kind.
    // There is then nothing to fill, which counts as success.
    auto *slot = dynamic_cast<PictureSlot *>(ValueSlots::find(kName, m_target->code()));
    if (!slot)
        return true;
    // Only a file browsed in this opening whose address still stands: a
    // typed address or an earlier opening's file names no picture here.
    const QString path = members().ChosenFilePath;
    // If browsing gave img/a.png and the author then changed it to img/b.png, the two differ, and
    // the sizes and picture are emptied instead of showing those of a.png.
    if (!m_browsed || url != m_browsedUrl) {
        slot->setPictureSize(QString(), QString());
        slot->setPicture(QImage());
        return true;
    }
    const ImageInfo info = GetImageInfo(path, 0);
    // A width or height of 0 counts as unknown and leaves its box empty.
    slot->setPictureSize(info.Width ? QString::number(info.Width) : QString(),
                         info.Height ? QString::number(info.Height) : QString());
    // Compared in lower case, so a name ending in .PNG takes this path too.
    if (path.right(4).toLower() == QLatin1String(".png")) {
        slot->setPicture(LoadPngPicture(path));
        return true;
    }
    QImageReader reader(path);
    const QImage picture = reader.read();
    // Set before the check, so an unreadable file also removes the picture shown before.
    slot->setPicture(picture);
    if (picture.isNull()) {
        MsgBox(QStringLiteral("ピクチャーが不正です"), vbCritical, QStringLiteral("URL参照設定"));
        return false;
    }
    return true;
}

void dlgImgUrl::OKButton_Click()
{
    m_press.run([&] {
        const QString url = txtURL->text();
        if (url.isEmpty() || !m_target) {
            accept();
            return;
        }
        // Events pumped while writing take no input: nothing re-enters.
        BusyScope busy;
        // Becomes false on an unreadable picture or an error, which leaves the chooser open so
        // another address can be tried.
        bool close = true;
        Trapped(
            "dlgUrl.OK",
            [&] {
                if (m_target->hasFlag(CssLink))
                    mdlCSS::CssLinkUrl = url;
                // The address is written before the picture is loaded, so a false from fillPicture
                // keeps the window open but does not take the address back.
                m_target->write({Term(url)});
                if (m_target->hasFlag(Picture))
                    close = fillPicture(url);
            },
            [&] { close = false; });
        if (close)
            accept();
    });
}

} // namespace kv

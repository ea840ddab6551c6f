/*
 * Holds the neutral answers of the Services class and the pointer to the set now on offer.
 * ServicesScope swaps that pointer and puts the former one back, and services() falls back to
 * NoServices() while it is null. The file methods work directly on the disk, and LoadRenamedFile
 * also replaces the text of the design pane.
 */
#include "platform/services.h"

#include "core/text/editbuffer.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QUrl>
#include <algorithm>

namespace kv {

namespace {
Services *&current()
{
    static Services *s = nullptr;
    return s;
}
} // namespace

void Services::LoadRenamedFile(const QString &path)
{
    QFile f(path);
    if (!mdlCSS::rtxDesign || !f.open(QIODevice::ReadOnly))
        throw RuntimeError(53, QStringLiteral("File not found"));
    QString text = QString::fromUtf8(f.readAll());
    // Pairs shrink to a single \n first; replacing \r before that would turn each pair into two
    // breaks. "a\r\nb\rc" ends as "a\r\nb\r\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    mdlCSS::rtxDesign->setText(text);
}

bool Services::LoadStyleSheet(const QString &path, QString &text, int &codeType)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("選択されたファイルは存在しません."), vbCritical,
               QStringLiteral("ファイルが見つかりません"));
        return false;
    }
    const QByteArray bytes = f.readAll();
    text = QString::fromUtf8(bytes);
    // Bytes all below 0x80 give 0, anything else gives 3; an empty file gives 0 too.
    codeType = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }) ? 0 : 3;
    return true;
}

bool Services::SiteOpen()
{
    return !mdlCSS::LocalSiteFolder.isEmpty();
}

bool Services::CopyIntoFolder(const QString &from, const QString &toFolder)
{
    const QString to = QDir(toFolder).filePath(QFileInfo(from).fileName());
    // An existing file of that name is kept and opened.
    return QFileInfo(to).isFile() || QFile::copy(from, to);
}

QByteArray Services::EncodeForPreview(const QString &text, int)
{
    return text.toUtf8();
}

bool Services::OpenDefaultBrowser(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool Services::StartProgram(const QString &program, const QString &argument)
{
    // The argument is one list entry, so a path with spaces stays whole; true means only that the
    // program was started.
    return QProcess::startDetached(program, {argument});
}

void Services::ShowPopupMenu(QMenu *menu, const QPoint &globalPos)
{
    menu->popup(globalPos);
}

Services &NoServices()
{
    static Services neutral;
    return neutral;
}

Services &services()
{
    return current() ? *current() : NoServices();
}

// Only pointers are kept, so the set must outlive its scope, and nested scopes must end in the
// reverse order of their start.
ServicesScope::ServicesScope(Services &s) : m_previous(current())
{
    current() = &s;
}

ServicesScope::~ServicesScope()
{
    current() = m_previous;
}

} // namespace kv

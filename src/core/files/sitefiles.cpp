/*
 * Moves files to the trash, copies them, and tests or brings them into the local site folder.
 * Deleting and copying check the paths first, ask the user next and touch the disk last, showing a
 * message on failure but not on a declined question. CopyIntoSite builds on sFileCopy and then
 * looks at the disk to decide what it returns.
 */
#include "core/files/sitefiles.h"

#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <filesystem>
#include <system_error>

namespace kv {

namespace {

bool pathExists(const QString &path)
{
    // exists follows a link, so a link whose target is gone needs the second test to count as
    // present.
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

void copyFailed(const QString &from, const QString &to)
{
    MsgBox(from + QStringLiteral("\r\nを\r\n") + to + QStringLiteral("\r\nにコピーできませんでした."),
           vbCritical, QStringLiteral("ファイルのコピー"));
}

} // namespace

bool sFileDelete(const QString &DelFile, const std::function<bool()> &goAhead)
{
    if (DelFile.isEmpty() || !pathExists(DelFile)) {
        MsgBox(DelFile + QStringLiteral("\r\nが見つかりません."), vbCritical, QStringLiteral("削除"));
        return false;
    }
    if (MsgBox(DelFile + QStringLiteral("\r\nをごみ箱に移動しますか?"), vbYesNo | vbQuestion,
               QStringLiteral("削除の確認"))
        != vbYes)
        return false;
    if (goAhead && !goAhead())
        return false;
    if (!QFile::moveToTrash(DelFile)) {
        MsgBox(DelFile + QStringLiteral("\r\nをごみ箱に移動できませんでした."), vbCritical,
               QStringLiteral("削除"));
        return false;
    }
    return true;
}

bool sFileCopy(const QString &strFrom, const QString &strTo)
{
    const QFileInfo src(strFrom);
    QString target = strTo;
    // Copying /tmp/a.png to the folder /site gives the target /site/a.png.
    if (QFileInfo(strTo).isDir())
        target = strTo + (strTo.endsWith(u'/') ? QString() : QStringLiteral("/")) + src.fileName();
    if (!src.isFile()) {
        copyFailed(strFrom, target);
        return false;
    }
    const QFileInfo dst(target);
    if (!dst.exists())
        return QFile::copy(strFrom, target) || (copyFailed(strFrom, target), false);

    // Canonical paths resolve links, so one file reached by two names is recognised before the
    // question about replacing it.
    if (dst.canonicalFilePath() == src.canonicalFilePath())
        return true;
    // The target exists but is no file, such as a folder of the same name.
    if (!dst.isFile()) {
        copyFailed(strFrom, target);
        return false;
    }
    if (MsgBox(target + QStringLiteral("\r\nは既に存在します.置き換えますか?"), vbYesNo | vbQuestion,
               QStringLiteral("ファイルのコピー"))
        != vbYes)
        return false;

    // Copy beside the old file first, then replace it in one step, so a
    // failed copy leaves the old file whole.
    QString temp = target + QStringLiteral(".kvcopy");
    // QFile::copy never overwrites, so a free name is sought: .kvcopy, then .kvcopy1, .kvcopy2.
    // Removing temp later therefore removes no file that stood there before.
    for (int i = 1; pathExists(temp); ++i)
        temp = target + QStringLiteral(".kvcopy") + QString::number(i);
    if (!QFile::copy(strFrom, temp)) {
        QFile::remove(temp);
        copyFailed(strFrom, target);
        return false;
    }
    std::error_code ec;
    // QFile::rename refuses an existing target, while this rename replaces it. With ec given, a
    // failure is reported there instead of thrown.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temp).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), ec);
    if (ec) {
        QFile::remove(temp);
        copyFailed(strFrom, target);
        return false;
    }
    return true;
}

bool IsInsideSite(const QString &path)
{
    if (mdlCSS::LocalSiteFolder.isEmpty())
        return true;
    QString site = QDir::cleanPath(QFileInfo(mdlCSS::LocalSiteFolder).absoluteFilePath());
    // The closing "/" keeps /site2/a.html from counting as inside /site.
    if (!site.endsWith(u'/'))
        site += u'/';
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(site, Qt::CaseSensitive);
}

QString CopyIntoSite(const QString &path, const std::function<void()> &copied)
{
    QString folder = mdlCSS::LocalSiteFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString target = folder + QFileInfo(path).fileName();
    // Into the folder: a folder of the file's name there is refused, never
    // copied into.
    if (sFileCopy(path, folder)) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor even when copied throws. A file copied onto itself
        // also counts as success, so copied runs then too.
        struct Restore { ~Restore() { QGuiApplication::restoreOverrideCursor(); } } restore;
        if (copied)
            copied();
    }
    return QFileInfo(target).isFile() ? target : QString();
}

} // namespace kv

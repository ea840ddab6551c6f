#include "core/common/fileerrors.h"

#include <cerrno>

namespace kv {

namespace {

struct KnownFailure
{
    int code;
    const char *english;   // the C library's text, in case Qt's is not used
    const char *japanese;
};

const KnownFailure Known[] = {
    {EACCES, "Permission denied", "アクセス権がありません."},
    {EPERM, "Operation not permitted", "アクセス権がありません."},
    {ENOENT, "No such file or directory", "ファイルまたはフォルダが見つかりません."},
    {ENOSPC, "No space left on device", "ディスクの空き容量が足りません."},
    {EROFS, "Read-only file system", "読み取り専用のファイルシステムには書き込めません."},
};

} // namespace

QString FileErrorText(const QString &systemText)
{
    const QString text = systemText.trimmed();
    for (const KnownFailure &k : Known) {
        // Qt's text for the code follows the locale for some codes only.
        if (text.compare(qt_error_string(k.code), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String(k.english), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(k.japanese);
    }
    return systemText;
}

QString UnreadableSheetText(const QString &path, const QString &systemText)
{
    return QStringLiteral("スタイルシート ") + path + QStringLiteral(" を読み込めませんでした.(")
           + FileErrorText(systemText) + QLatin1Char(')');
}

} // namespace kv

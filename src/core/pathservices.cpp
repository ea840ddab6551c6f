/*
 * Both functions ignore their arguments and return a null QString.
 */
#include "core/pathservices.h"

namespace kv {

QString GetRelativePath(const QString &)
{
    return QString();
}

QString GetAbsolutePath(const QString &, const QString &)
{
    return QString();
}

} // namespace kv

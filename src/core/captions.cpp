/*
 * Both lookups hand back their input unchanged, so captions equal the CSS text.
 */
#include "core/captions.h"

namespace kv {

QString GetPropertyCaption(const QString &property)
{
    return property;
}

QString GetValueCaption(const QString &, const QString &value)
{
    return value;
}

} // namespace kv

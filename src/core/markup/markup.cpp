/*
 * Builds an empty element's tag, reading the shared XHTML flag afresh on each call.
 */
#include "core/markup/markup.h"

#include "core/common/mdlcss.h"

namespace kv {

QString EmptyElementTag(const QString &name)
{
    return QLatin1Char('<') + name
           + (mdlCSS::XhtmlMode == -1 ? QStringLiteral(" />") : QStringLiteral(">"));
}

} // namespace kv

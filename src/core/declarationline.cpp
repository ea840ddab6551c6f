#include "core/declarationline.h"

namespace kv {

QString DeclarationLine(const QString &property, const QString &value, const QString &priority)
{
    const QString joined = (value + QLatin1Char(' ') + priority).trimmed();
    return property + QLatin1String(" : ") + joined + QLatin1String(" ;");
}

} // namespace kv

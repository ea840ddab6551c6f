#include "core/text/markupescape.h"

namespace kv {

QString HtmlAttributeText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return t;
}

QString CssUrlTerm(const QString &url, QChar quote)
{
    QString u = url;
    // The backslash first: an escaped quote must not be escaped again.
    u.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    u.replace(quote, QString(QLatin1Char('\\')) + quote);
    return QStringLiteral("url(") + quote + u + quote + QLatin1Char(')');
}

} // namespace kv

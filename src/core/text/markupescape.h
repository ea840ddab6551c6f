#pragma once
// Texts written into markup, escaped for where they stand, so an address
// or an alternative text never ends its attribute or string early.
#include <QChar>
#include <QString>

namespace kv {

// A value between double quotes of an HTML attribute: '"' becomes "&quot;".
QString HtmlAttributeText(const QString &text);

// "url(" + quote + address + quote + ")", with the quote and the backslash
// escaped inside the CSS string. quote is '"' or '\''.
QString CssUrlTerm(const QString &url, QChar quote = QLatin1Char('"'));

} // namespace kv

#pragma once
// Tags the program writes whose form follows the document's XHTML flag.
#include <QString>

namespace kv {

// "<name />" for an XHTML document (XhtmlMode -1), else "<name>".
QString EmptyElementTag(const QString &name);

// The line-break tag every command writes.
inline QString BreakTag() { return EmptyElementTag(QStringLiteral("br")); }

} // namespace kv

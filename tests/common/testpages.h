#pragma once
// The small HTML pages the tests hold in the design pane or a plain buffer.
#include <QString>

namespace kvtest {

// A page whose head ends with `headTail`, then the body.
QString htmlPage(const QString &headTail, const QString &body = QStringLiteral("<p>x</p>\r\n"));

// A style element with its rules inside comment marks.
QString styleElement(const QString &rules);

// An HTML page whose style element holds the rules.
QString stylePage(const QString &rules);

} // namespace kvtest

/*
 * Builds pages from literals with CRLF line ends. stylePage nests styleElement in htmlPage, and
 * the closing marks follow the given text directly, without an added line break.
 */
#include "testpages.h"

namespace kvtest {

QString htmlPage(const QString &headTail, const QString &body)
{
    return QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n") + headTail
           + QStringLiteral("</head>\r\n<body>\r\n") + body + QStringLiteral("</body>\r\n</html>\r\n");
}

QString styleElement(const QString &rules)
{
    return QStringLiteral("<style type=\"text/css\">\r\n<!--\r\n") + rules + QStringLiteral("-->\r\n</style>\r\n");
}

QString stylePage(const QString &rules)
{
    return htmlPage(styleElement(rules));
}

} // namespace kvtest

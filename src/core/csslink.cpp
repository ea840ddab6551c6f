/*
 * Builds the link element or @import rule that attaches a style sheet, finds where it can be
 * inserted, and strips an @import body down to its address. The position functions only read the
 * text and return an index, with the caller doing the insertion. CssLinkInsertPos answers -1 when
 * no "</head>" is found, while CssImportInsertPos has an answer for any text, 0 at the least.
 */
#include "core/csslink.h"

#include "core/markupescape.h"
#include "core/styleblock.h"
#include "core/stylescanner.h"

namespace kv {

QString CssLinkElement(const QString &url, bool xhtml)
{
    return QStringLiteral("<link rel=\"stylesheet\" href=\"") + HtmlAttributeText(url)
           + QStringLiteral("\" type=\"text/css\"") + (xhtml ? QStringLiteral(" />") : QStringLiteral(">"));
}

QString CssImportRule(const QString &url)
{
    return QStringLiteral("@import ") + CssUrlTerm(url) + QLatin1Char(';');
}

int FindHeadStartTag(QStringView t)
{
    int p = 0;
    while (true) {
        p = int(t.indexOf(QLatin1String("<head"), p, Qt::CaseInsensitive));
        if (p < 0)
            return -1;
        if (p + 5 < t.size()) {
            // The character after "<head" must end the name, so "<header>" is passed over and the
            // search goes on behind it.
            const QChar c = t[p + 5];
            if (c == QLatin1Char('>') || StyleScanner::isSpace(c))
                return p;
        }
        p += 5;
    }
}

int CssLinkInsertPos(QStringView html)
{
    const int h = FindHeadStartTag(html);
    const int from = h < 0 ? 0 : h;
    const int he = int(html.indexOf(QLatin1String("</head>"), from, Qt::CaseInsensitive));
    if (he < 0)
        return -1;
    const int s = FindStyleStartTag(html, from, he);
    return s >= 0 ? s : he;
}

// Steps over leading @charset and @import statements, since CSS ignores an @import placed after
// other rules. The result moves only past a statement closed by its ";", so blanks and comments
// behind the last one stay behind the insertion: for "@charset "utf-8";" and a line break before
// "body{}" it is 17.
int CssImportInsertPos(QStringView css)
{
    const int n = int(css.size());
    int at = 0;
    int pos = 0;
    while (true) {
        int q = pos;
        while (q < n) {
            if (StyleScanner::isSpace(css[q]))
                ++q;
            else if (css[q] == QLatin1Char('/') && q + 1 < n && css[q + 1] == QLatin1Char('*'))
                q = StyleScanner::skipComment(css, q, n);
            else
                break;
        }
        if (q >= n || css[q] != QLatin1Char('@'))
            return at;
        const QStringView rest = css.mid(q + 1);
        const bool known = rest.startsWith(QLatin1String("charset"), Qt::CaseInsensitive)
                           || rest.startsWith(QLatin1String("import"), Qt::CaseInsensitive);
        if (!known)
            return at;
        bool block = false;
        bool semicolon = false;
        const int end = StyleScanner::atRuleEnd(css, q, n, &block, &semicolon);
        if (block || !semicolon)
            return at;
        at = pos = end;
    }
}

QString ImportRuleAddress(QStringView body)
{
    // Only the keyword of a url( goes: a file named "curly.css" keeps its name.
    QString path;
    path.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.mid(i, 3) == QLatin1String("url")) {
            qsizetype k = i + 3;
            while (k < body.size() && (body[k] == QLatin1Char(' ') || body[k] == QLatin1Char('\t')))
                ++k;
            if (k < body.size() && body[k] == QLatin1Char('(')) {
                // With the loop's own step this skips the three letters; the bracket is copied and
                // removed below.
                i += 2;
                continue;
            }
        }
        path += body[i];
    }
    path.remove(QLatin1Char('('));
    path.remove(QLatin1Char(')'));
    path.remove(QLatin1Char('"'));
    path.remove(QLatin1Char('\''));
    return path.trimmed();
}

} // namespace kv

#include "core/css/csslink.h"

#include "core/text/markupescape.h"
#include "core/css/styleblock.h"
#include "core/css/stylescanner.h"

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

namespace {

bool isCssBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
           || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The escape whose backslash is at i, appended to out; returns the position
// behind it. Up to six hex digits and one blank after them give a code
// point; a backslash before a line break inside a string continues the
// line; any other character stands for itself.
qsizetype readEscape(QStringView s, qsizetype i, QString &out, bool inString)
{
    const qsizetype n = s.size();
    if (i + 1 >= n)
        return n; // a backslash at the end stands for nothing
    const QChar c = s[i + 1];
    if (hexValue(c) >= 0) {
        char32_t cp = 0;
        qsizetype k = i + 1;
        for (int digits = 0; digits < 6 && k < n && hexValue(s[k]) >= 0; ++digits, ++k)
            cp = cp * 16 + char32_t(hexValue(s[k]));
        if (k + 1 < n && s[k] == QLatin1Char('\r') && s[k + 1] == QLatin1Char('\n'))
            k += 2;
        else if (k < n && isCssBlank(s[k]))
            ++k;
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        out += QString::fromUcs4(&cp, 1);
        return k;
    }
    if (inString && (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f'))) {
        if (c == QLatin1Char('\r') && i + 2 < n && s[i + 2] == QLatin1Char('\n'))
            return i + 3;
        return i + 2;
    }
    out += c;
    return i + 2;
}

// The string whose quote is at i, without its quotes; one never closed
// runs to the end.
QString readString(QStringView s, qsizetype i)
{
    const QChar quote = s[i];
    QString out;
    for (qsizetype k = i + 1; k < s.size();) {
        if (s[k] == quote)
            break;
        if (s[k] == QLatin1Char('\\')) {
            k = readEscape(s, k, out, true);
            continue;
        }
        out += s[k++];
    }
    return out;
}

} // namespace

QString ImportRuleAddress(QStringView body)
{
    // Read as a browser reads the prelude of "@import": a string or a url(
    // comes first, and what follows it (media queries) is no part of the
    // address.
    qsizetype i = 0;
    const qsizetype n = body.size();
    while (i < n && isCssBlank(body[i]))
        ++i;
    if (i < n && (body[i] == QLatin1Char('"') || body[i] == QLatin1Char('\'')))
        return readString(body, i);
    // Blanks between "url" and "(" make no url( for CSS, but the author
    // plainly meant one.
    qsizetype open = i + 3;
    while (open < n && isCssBlank(body[open]))
        ++open;
    if (body.mid(i, 3).compare(QLatin1String("url"), Qt::CaseInsensitive) == 0 && open < n
        && body[open] == QLatin1Char('(')) {
        qsizetype k = open + 1;
        while (k < n && isCssBlank(body[k]))
            ++k;
        if (k < n && (body[k] == QLatin1Char('"') || body[k] == QLatin1Char('\'')))
            return readString(body, k);
        // An unquoted address runs to the bracket that closes the url(;
        // brackets written in the name are kept.
        QString out;
        qsizetype written = 0; // what escapes wrote is not trimmed
        int depth = 0;
        while (k < n) {
            const QChar c = body[k];
            if (c == QLatin1Char('\\')) {
                k = readEscape(body, k, out, false);
                written = out.size();
                continue;
            }
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && depth-- == 0)
                break;
            out += c;
            ++k;
        }
        qsizetype end = out.size();
        while (end > written && isCssBlank(out[end - 1]))
            --end;
        out.truncate(end);
        return out;
    }
    // Neither: the text as the author wrote it, the nearest guess at a name.
    return body.mid(i).trimmed().toString();
}

} // namespace kv

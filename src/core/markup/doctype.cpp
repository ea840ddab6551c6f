#include "core/markup/doctype.h"

#include "core/text/editbuffer.h"
#include "core/text/tagscan.h"
#include "core/text/textreplace.h"

#include <QStringList>

namespace kv::DocType {

namespace {

const char *const Captions[RowCount] = {
    "HTML4.01 Transitional (システム識別子なし)",
    "HTML4.01 Transitional (システム識別子付き)",
    "HTML4.01 Strict (システム識別子なし)",
    "HTML4.01 Strict (システム識別子付き)",
    "HTML4.01 Frameset (システム識別子付き)",
    "XHTML1.0 Transitional",
    "XHTML1.0 Strict",
    "XHTML1.0 Frameset",
    "XHTML1.1",
    "その他",
    "(なし)",
};

// Public identifier, system identifier and the separator between them of
// each declaration row ("" for no system identifier).
struct Dtd
{
    const char *fpi;
    const char *sys;
    const char *gap;
};

const char *const Html401Loose = "http://www.w3.org/TR/html4/loose.dtd";
const char *const Html401Strict = "http://www.w3.org/TR/html4/strict.dtd";
const char *const Html401Frameset = "http://www.w3.org/TR/html4/frameset.dtd";

const Dtd Dtds[9] = {
    {"-//W3C//DTD HTML 4.01 Transitional//EN", "", ""},
    {"-//W3C//DTD HTML 4.01 Transitional//EN", Html401Loose, " \r\n"},
    {"-//W3C//DTD HTML 4.01//EN", "", ""},
    {"-//W3C//DTD HTML 4.01//EN", Html401Strict, " \r\n"},
    {"-//W3C//DTD HTML 4.01 Frameset//EN", Html401Frameset, " \r\n"},
    {"-//W3C//DTD XHTML 1.0 Transitional//EN", "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd", " \r\n"},
    {"-//W3C//DTD XHTML 1.0 Strict//EN", "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd", "\r\n"},
    {"-//W3C//DTD XHTML 1.0 Frameset//EN", "http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd", " \r\n"},
    {"-//W3C//DTD XHTML 1.1//EN", "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd", " \r\n"},
};

const char *const XhtmlNamespace = "http://www.w3.org/1999/xhtml";

QString quoted(const char *s)
{
    return QLatin1Char('"') + QLatin1String(s) + QLatin1Char('"');
}

// The blanks FindTagEnd passes over, so attributes are read as the tag's
// end is found.
bool isBlank(QChar c)
{
    return IsMarkupBlank(c);
}

// The attributes of a start tag's inner text, each as written. A quote
// behind any "=" opens a value, as FindTagEnd reads the tag, so the tag
// rewritten from them ends where it did.
QStringList attributesOf(QStringView inner)
{
    QStringList out;
    const int n = int(inner.size());
    int i = 0;
    while (i < n) {
        while (i < n && isBlank(inner.at(i)))
            ++i;
        if (i >= n)
            break;
        const int start = i;
        bool value = false;
        while (i < n) {
            const QChar c = inner.at(i);
            if (c == QLatin1Char('=')) {
                value = true;
                int j = i + 1;
                while (j < n && isBlank(inner.at(j)))
                    ++j;
                if (j < n && (inner.at(j) == QLatin1Char('"') || inner.at(j) == QLatin1Char('\''))) {
                    const int close = int(inner.mid(j + 1).indexOf(inner.at(j)));
                    i = close < 0 ? n : j + 1 + close + 1;
                } else {
                    i = j;
                }
                continue;
            }
            if (isBlank(c)) {
                // Blanks between a name and its "=" belong to the attribute.
                int j = i;
                while (j < n && isBlank(inner.at(j)))
                    ++j;
                if (!value && j < n && inner.at(j) == QLatin1Char('=')) {
                    i = j;
                    continue;
                }
                break;
            }
            ++i;
        }
        out << inner.mid(start, i - start).toString();
    }
    return out;
}

QString attributeName(const QString &attribute)
{
    const int eq = int(attribute.indexOf(QLatin1Char('=')));
    return (eq < 0 ? attribute : attribute.left(eq)).trimmed().toLower();
}

// Whether the "<?xml" at `at` stands in the markup. The markup goes on
// behind the ">" that ends a "<?" (right behind the "<?" when none does),
// so each search from there keeps its reading.
bool inMarkup(QStringView text, int at)
{
    int p = FindMarkupTag(text, u"?xml");
    while (p >= 0 && p < at) {
        const int gt = int(text.indexOf(QLatin1Char('>'), p + 2));
        p = FindMarkupTag(text, u"?xml", gt < 0 ? p + 1 : gt + 1);
    }
    return p == at;
}

// Whether a tag is written in text[from, to): "<" and a letter, or "</"
// and a letter.
bool holdsTag(QStringView text, qsizetype from, qsizetype to)
{
    const auto letter = [&](qsizetype k) {
        return k < to && ((text[k] >= QLatin1Char('a') && text[k] <= QLatin1Char('z'))
                          || (text[k] >= QLatin1Char('A') && text[k] <= QLatin1Char('Z')));
    };
    for (qsizetype p = text.indexOf(QLatin1Char('<'), from); p >= 0 && p < to;
         p = text.indexOf(QLatin1Char('<'), p + 1)) {
        if (letter(p + 1) || (p + 1 < to && text[p + 1] == QLatin1Char('/') && letter(p + 2)))
            return true;
    }
    return false;
}

// Where the xml declarations start that stand right before the declaration
// at `decl`, blanks between them aside; `decl` when there are none. An
// XHTML row writes its own xml declaration, so the old one goes with the
// range, or every apply would add one more.
int xmlDeclBefore(QStringView text, qsizetype decl)
{
    // Several in a row all go, or each apply would bare the next one.
    for (;;) {
        qsizetype end = decl;
        while (end > 0 && isBlank(text[end - 1]))
            --end;
        if (end < 2 || text.mid(end - 2, 2) != QLatin1String("?>"))
            return int(decl);
        const qsizetype open = text.left(end).lastIndexOf(QLatin1String("<?xml"), -1, Qt::CaseInsensitive);
        if (open < 0 || text.mid(open, end - 1 - open).contains(QLatin1Char('>')))
            return int(decl);
        // One inside a start tag left open is that tag's text; one inside
        // an end tag it closes ("</a <?xml?>") is that tag's, and the tag
        // would run on over the declaration once it goes.
        if (FindOpenStartTag(text, int(open)) >= 0 || !inMarkup(text, int(open)))
            return int(decl);
        decl = open;
    }
}

} // namespace

QString Caption(int row)
{
    return row >= 0 && row < RowCount ? QString::fromUtf8(Captions[row]) : QString();
}

bool IsXhtmlRow(int row)
{
    return row >= 5 && row <= 8;
}

QString EncodingName(int codeType)
{
    switch (codeType) {
    case 1: return QStringLiteral("EUC-JP");
    case 2: return QStringLiteral("iso-2022-jp");
    case 3:
    case 4: return QStringLiteral("utf-8");
    default: return QStringLiteral("Shift_JIS");
    }
}

QString Declaration(int row, const QString &encodingName)
{
    if (row == RowNone)
        return QLatin1String("");
    if (row < 0 || row >= RowOther)
        return QString();
    const Dtd &d = Dtds[row];
    QString out;
    if (IsXhtmlRow(row))
        out = QStringLiteral("<?xml version=\"1.0\" encoding=\"") + encodingName
            + QStringLiteral("\"?>\r\n<!DOCTYPE html PUBLIC ");
    else
        out = QStringLiteral("<!DOCTYPE HTML PUBLIC ");
    out += quoted(d.fpi);
    if (*d.sys)
        out += QLatin1String(d.gap) + quoted(d.sys);
    return out + QLatin1Char('>');
}

int RowOf(QStringView declaration)
{
    const auto has = [&](const char *s) {
        return declaration.indexOf(QLatin1String(s), 0, Qt::CaseInsensitive);
    };
    // The system identifier counts only after the public one.
    const auto followedBy = [&](qsizetype at, const char *sys) {
        return declaration.indexOf(QLatin1String(sys), at, Qt::CaseInsensitive) >= 0;
    };
    if (has("-//W3C//DTD XHTML 1.1//") >= 0)
        return 8;
    if (has("-//W3C//DTD XHTML 1.0 Strict//") >= 0)
        return 6;
    if (has("-//W3C//DTD XHTML 1.0 Transitional//") >= 0)
        return 5;
    if (has("-//W3C//DTD XHTML 1.0 Frameset//") >= 0)
        return 7;
    if (const qsizetype at = has("-//W3C//DTD HTML 4.01 Transitional//"); at >= 0)
        return followedBy(at, Html401Loose) ? 1 : 0;
    if (const qsizetype at = has("-//W3C//DTD HTML 4.01 Frameset//"); at >= 0)
        return followedBy(at, Html401Frameset) ? 4 : RowOther;
    if (const qsizetype at = has("-//W3C//DTD HTML 4.01//"); at >= 0)
        return followedBy(at, Html401Strict) ? 3 : 2;
    return RowOther;
}

Location Find(QStringView text)
{
    Location loc;
    // Blanks before the xml declaration still leave it first: a rewrite must
    // replace it, or every apply would add another one.
    qsizetype xml = 0;
    while (xml < text.size() && text[xml].isSpace())
        ++xml;
    loc.XmlDeclFirst = text.mid(xml, 5).compare(QLatin1String("<?xml"), Qt::CaseInsensitive) == 0;
    // As a browser reads them: "<htmlx>" is another element, and neither
    // tag counts inside a comment.
    const qsizetype html = FindMarkupElement(text, u"html");
    const qsizetype limit = html < 0 ? text.size() : html;

    qsizetype decl = FindMarkupTag(text, u"!DOCTYPE", 0, int(limit));
    // One standing where a start tag's quote is still open is that value's
    // text, and so would be the declaration written over it.
    if (decl >= 0 && FindOpenStartTag(text, int(decl)) >= 0)
        decl = -1;
    if (decl >= 0) {
        const qsizetype gt = text.left(limit).indexOf(QLatin1Char('>'), decl);
        // A declaration whose ">" is that of a tag written in it
        // ("<!DOCTYPE html\r\n<html>") is left open: replacing it would take
        // the tag with it.
        if (gt >= 0 && !holdsTag(text, decl + 2, gt)) {
            loc.DeclStart = loc.XmlDeclFirst ? int(xml) : xmlDeclBefore(text, decl);
            loc.DeclLength = int(gt + 1) - loc.DeclStart;
            loc.Row = RowOf(text.mid(decl, gt + 1 - decl));
            return loc;
        }
        loc.Row = RowOther;
    }
    if (loc.XmlDeclFirst) {
        const qsizetype gt = text.left(limit).indexOf(QLatin1Char('>'), xml);
        if (gt >= 0) {
            loc.DeclStart = int(xml);
            loc.DeclLength = int(gt + 1 - xml);
        }
    }
    return loc;
}

Span FindHtmlStartTag(QStringView text)
{
    Span s;
    const int at = FindMarkupElement(text, u"html");
    // One standing where a start tag's quote is still open is that value's
    // text: the quotes of the tag written over it would close the value.
    if (at < 0 || FindOpenStartTag(text, at) >= 0)
        return s;
    const int gt = FindTagEnd(text, at);
    if (gt < 0)
        return s;
    s.start = at;
    s.length = gt + 1 - at;
    return s;
}

QString HtmlStartTag(int row, QStringView oldTag)
{
    QString tag = QStringLiteral("<html");
    if (IsXhtmlRow(row)) {
        tag += QStringLiteral(" xmlns=") + quoted(XhtmlNamespace) + QStringLiteral(" xml:lang=\"ja\"");
        if (row != 8)
            tag += QStringLiteral(" lang=\"ja\"");
    } else {
        tag += QStringLiteral(" lang=\"ja\"");
    }
    if (oldTag.size() > 6) {
        for (const QString &a : attributesOf(oldTag.mid(5, oldTag.size() - 6))) {
            const QString name = attributeName(a);
            if (name != QLatin1String("lang") && name != QLatin1String("xml:lang")
                && name != QLatin1String("xmlns"))
                tag += QLatin1Char(' ') + a;
        }
    }
    // The blank before the old ">" is not kept.
    KeepTagEndApart(tag);
    return tag + QLatin1Char('>');
}

void Apply(EditBuffer &buffer, int declStart, int declLength, int row, const QString &encodingName)
{
    const QString text = buffer.Text();
    const QString decl = Declaration(row, encodingName);
    const bool writeDecl = !decl.isNull();
    const int declEnd = writeDecl ? declStart + declLength : 0;

    QString out;
    int caret = -1;
    int from = 0;
    if (writeDecl) {
        out = text.left(declStart) + decl;
        caret = int(out.size());
        from = declEnd;
    }
    const Span tag = FindHtmlStartTag(text);
    if (tag.length > 0 && tag.start >= from) {
        out += QStringView(text).mid(from, tag.start - from);
        out += HtmlStartTag(row, QStringView(text).mid(tag.start, tag.length));
        if (!writeDecl)
            caret = int(out.size());
        from = tag.start + tag.length;
    }
    if (caret < 0)
        return;
    out += QStringView(text).mid(from);
    ReplaceChangedText(buffer, out);
    buffer.setSelStart(caret);
}

} // namespace kv::DocType

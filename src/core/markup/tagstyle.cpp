#include "core/markup/tagstyle.h"

#include "core/values/captions.h"
#include "core/text/editbuffer.h"
#include "core/text/tagscan.h"
#include "core/values/valuetable.h"

namespace kv::TagStyle {

const QString Unset = QStringLiteral("(未指定)");

namespace {

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Where a new attribute goes in a tag's text: before its end, and on an
// empty element before the slash with the blanks in front of it. A slash
// glued to an unquoted value ("href=http://host/") belongs to the value.
int insertionPoint(const QString &tagText, int nameEnd)
{
    const int n = int(tagText.size());
    if (n < 2 || tagText.at(n - 1) != QLatin1Char('/'))
        return n;
    // The slash ends an unquoted value ("title=a\"/"): it is the value's.
    const QList<TagAttribute> attrs = ScanTagAttributes(QStringView(tagText).mid(nameEnd));
    if (!attrs.isEmpty() && attrs.last().hasValue && attrs.last().quote.isNull()
        && nameEnd + attrs.last().valueEnd == n)
        return n;
    int p = n - 1;
    if (isQuote(tagText.at(p - 1)))
        return p;
    if (!IsMarkupBlank(tagText.at(p - 1)))
        return n;
    while (p > 0 && IsMarkupBlank(tagText.at(p - 1)))
        --p;
    return p;
}

} // namespace

void LocateStyleAttribute(const QString &tagText, int &start, int &length)
{
    // The attributes as a browser reads them: "style" inside another
    // attribute's value is no attribute, and blanks of any kind separate.
    int nameEnd = 0;
    while (nameEnd < tagText.size() && !IsMarkupBlank(tagText.at(nameEnd)))
        ++nameEnd;
    const QStringView rest = QStringView(tagText).mid(nameEnd);
    for (const TagAttribute &a : ScanTagAttributes(rest)) {
        if (rest.mid(a.nameStart, a.nameEnd - a.nameStart).compare(QLatin1String("style"), Qt::CaseInsensitive) != 0)
            continue;
        // Through the closing quote; a quote never closed, only through "=".
        const int end = !a.hasValue ? a.nameEnd : (!a.quote.isNull() && !a.closed) ? a.equals + 1 : a.end;
        // A line break before the name is kept whole.
        int lead = a.lead;
        if (lead > 0 && rest.at(lead) == QLatin1Char('\n') && rest.at(lead - 1) == QLatin1Char('\r'))
            --lead;
        start = nameEnd + lead;
        length = end - lead;
        return;
    }
    start = insertionPoint(tagText, nameEnd);
    length = 0;
    // An "=" still waiting for its value, or a quote left open, would take
    // a new attribute written behind it into that value: the new one goes
    // in front of that attribute.
    if (start > nameEnd) {
        const QList<TagAttribute> before = ScanTagAttributes(QStringView(tagText).mid(nameEnd, start - nameEnd));
        if (!before.isEmpty()) {
            const TagAttribute &last = before.last();
            if (last.hasValue && (!last.closed || (last.quote.isNull() && last.valueStart == last.valueEnd)))
                start = nameEnd + last.lead;
        }
    }
}

TagSpan FindTag(const QString &text, int caret)
{
    TagSpan span;
    const int n = int(text.size());
    if (caret <= 0 || n == 0)
        return span;
    const int left = qMin(caret, n) - 1;
    const int open = int(text.lastIndexOf(QLatin1Char('<'), left));
    const int close = int(text.indexOf(QLatin1Char('>'), left));
    if (open < 0 || close < 0)
        return span;
    // A "<" opens a tag only before a letter, or a "/" and a letter: the
    // "<" of "a < b" is text, and "<!" and "<?" begin no element.
    const auto letterAt = [&](int i) {
        if (i >= n)
            return false;
        const char16_t u = text.at(i).unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    };
    if (!letterAt(open + 1) && !(text.at(open + 1) == QLatin1Char('/') && letterAt(open + 2)))
        return span;
    const QString inner = text.mid(open + 1, close - open - 1);
    // Only "<!--" and "-->" mark a comment; "--" inside a tag is text
    // (custom properties, var(--x)).
    if (inner.contains(QLatin1Char('<')) || inner.contains(QLatin1Char('>'))
        || inner.startsWith(QLatin1String("!--")) || inner.endsWith(QLatin1String("--")))
        return span;
    span.open = open;
    span.close = close;
    span.text = inner;
    int blank = 0;
    while (blank < inner.size() && !IsMarkupBlank(inner.at(blank)))
        ++blank;
    span.name = inner.left(blank);
    if (span.name.contains(QLatin1Char('/'))) {
        span.fault = TagFault::EndTag;
        return span;
    }
    span.fault = TagFault::None;
    int start = 0;
    LocateStyleAttribute(inner, start, span.attrLength);
    span.attrStart = open + 1 + start;
    return span;
}

TagSpan SelectStyleAttribute(EditBuffer &buffer)
{
    const TagSpan span = FindTag(buffer.Text(), buffer.SelStart());
    if (span.fault == TagFault::None) {
        buffer.setSelStart(span.attrStart);
        buffer.setSelLength(span.attrLength);
    }
    return span;
}

QStringList ParseStyleAttribute(const QString &attribute)
{
    const QString s = attribute.trimmed();
    const int eq = int(s.indexOf(QLatin1Char('=')));
    if (eq < 0)
        return {};
    QString value = s.mid(eq + 1);
    // The value's own quotes go; an apostrophe-quoted value keeps the
    // double quotes inside it.
    const QString trimmed = value.trimmed();
    const QChar quote = trimmed.startsWith(QLatin1Char('\'')) ? QLatin1Char('\'') : QLatin1Char('"');
    value.remove(quote);
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    QStringList entries;
    for (const QString &piece : value.split(QLatin1Char(';'))) {
        const QString t = piece.trimmed();
        if (!t.isEmpty())
            entries << t;
    }
    return entries;
}

QString StyleAttributeText(const QString &selected, const QStringList &entries)
{
    const QString text = ComposeStyleAttribute(entries);
    if (selected.startsWith(QLatin1String("\r\n")))
        return selected.left(2) + text.mid(1);
    if (!selected.isEmpty() && IsMarkupBlank(selected.at(0)))
        return selected.left(1) + text.mid(1);
    return text;
}

QString ComposeStyleAttribute(const QStringList &entries)
{
    QString joined;
    for (const QString &e : entries)
        joined += e + QLatin1Char(';');
    joined.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QStringLiteral(" style=\"") + joined + QLatin1Char('"');
}

bool SplitEntry(const QString &entry, QString &property, QString &value)
{
    const int colon = int(entry.indexOf(QLatin1Char(':')));
    if (colon < 0) {
        property = entry.trimmed();
        value.clear();
        return false;
    }
    property = entry.left(colon).trimmed();
    value = entry.mid(colon + 1).trimmed();
    return true;
}

const QStringList &PropertyRows()
{
    // The dialog offers no "behavior".
    static const QStringList rows = [] {
        QStringList r{Unset};
        for (const QString &name : CaptionedProperties()) {
            if (name != QLatin1String("behavior"))
                r << name;
        }
        return r;
    }();
    return rows;
}

QStringList ValueRows(const QString &property)
{
    return QStringList{Unset} + ListValueItems(property);
}

bool RegisterEnabled(const QString &property, const QString &value, bool current)
{
    if (value.isEmpty() || value == Unset || value.contains(QLatin1Char('[')))
        return false;
    return property == Unset ? current : true;
}

QString EntryFault(const QString &property, const QString &value)
{
    if (property.isEmpty() || property == Unset)
        return QStringLiteral("有効なプロパティが指定されていません.");
    if (value.isEmpty() || value == Unset || value.contains(QLatin1Char('['))
        || value.contains(QLatin1Char(']')))
        return QStringLiteral("有効な値が指定されていません.");
    return QString();
}

} // namespace kv::TagStyle

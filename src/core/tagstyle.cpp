/*
 * Finds the style attribute of the tag around a caret, takes its value apart into entries and puts
 * entries together again. SelectStyleAttribute has FindTag cut out the text between "<" and ">",
 * where LocateStyleAttribute finds the attribute or the empty spot for a new one, and selects that
 * range in the buffer. ComposeStyleAttribute starts its result with a blank, as the located range
 * does, so it can replace that selection as it stands. The remaining functions supply the dialog's
 * rows and check what was chosen.
 */
#include "core/tagstyle.h"

#include "core/captions.h"
#include "core/editbuffer.h"
#include "core/valuetable.h"

namespace kv::TagStyle {

// Heads both row lists and is compared by its text, so the checks below treat it like an empty
// choice.
const QString Unset = QStringLiteral("(未指定)");

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
           || c == QLatin1Char('\n');
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Where a new attribute goes in a tag's text: before its end, and on an
// empty element before the slash with the blanks in front of it. A slash
// glued to an unquoted value ("href=http://host/") belongs to the value.
int insertionPoint(const QString &tagText)
{
    const int n = int(tagText.size());
    if (n < 2 || tagText.at(n - 1) != QLatin1Char('/'))
        return n;
    int p = n - 1;
    if (isQuote(tagText.at(p - 1)))
        return p;
    if (!isBlank(tagText.at(p - 1)))
        return n;
    // "br /" gives 2, so the attribute goes in before " /".
    while (p > 0 && isBlank(tagText.at(p - 1)))
        --p;
    return p;
}

} // namespace

// The range includes the blank before the name, which also keeps names that merely end in "style"
// from matching. For p style="a" start is 1 and length 10.
void LocateStyleAttribute(const QString &tagText, int &start, int &length)
{
    // Searched without regard to case, so positions match the tag's text.
    int e = int(tagText.indexOf(QLatin1String(" style="), 0, Qt::CaseInsensitive));
    if (e < 0)
        e = int(tagText.indexOf(QLatin1String(" style ="), 0, Qt::CaseInsensitive));
    if (e < 0) {
        start = insertionPoint(tagText);
        length = 0;
        return;
    }
    const int n = int(tagText.size());
    const int eq = int(tagText.indexOf(QLatin1Char('='), e));
    int p = eq + 1;
    while (p < n && isBlank(tagText.at(p)))
        ++p;
    // Stays at "=" when the value is missing or its quote is never closed.
    int end = eq;
    if (p < n && isQuote(tagText.at(p))) {
        // Through the closing quote of the same kind; without one only
        // through "=".
        const int q = int(tagText.indexOf(tagText.at(p), p + 1));
        if (q >= 0)
            end = q;
    } else if (p < n) {
        // An unquoted value ends at the next blank, so a quoted attribute
        // after it is never taken in.
        end = p;
        while (end + 1 < n && !isBlank(tagText.at(end + 1)))
            ++end;
    }
    start = e;
    length = end - e + 1;
}

TagSpan FindTag(const QString &text, int caret)
{
    TagSpan span;
    const int n = int(text.size());
    if (caret <= 0 || n == 0)
        return span;
    // Looks at the character left of the caret, so a caret just behind ">" still belongs to that
    // tag, while one just before "<" does not.
    const int left = qMin(caret, n) - 1;
    const int open = int(text.lastIndexOf(QLatin1Char('<'), left));
    const int close = int(text.indexOf(QLatin1Char('>'), left));
    if (open < 0 || close < 0)
        return span;
    const QString inner = text.mid(open + 1, close - open - 1);
    // A bracket inside means the caret stands between two tags: in "<b>x<i>" with caret 4, inner
    // is "b>x<i". The "--" test turns comments away.
    if (inner.contains(QLatin1Char('<')) || inner.contains(QLatin1Char('>'))
        || inner.contains(QLatin1String("--")))
        return span;
    span.open = open;
    span.close = close;
    span.text = inner;
    const int blank = int(inner.indexOf(QLatin1Char(' ')));
    span.name = blank < 0 ? inner : inner.left(blank);
    // The span returns with its positions, text and name filled in, but no attribute range.
    if (span.name.contains(QLatin1Char('/'))) {
        span.fault = TagFault::EndTag;
        return span;
    }
    span.fault = TagFault::None;
    int start = 0;
    LocateStyleAttribute(inner, start, span.attrLength);
    // start counts from behind the "<", so open + 1 turns it into a position in the whole text.
    span.attrStart = open + 1 + start;
    return span;
}

TagSpan SelectStyleAttribute(EditBuffer &buffer)
{
    const TagSpan span = FindTag(buffer.Text(), buffer.SelStart());
    if (span.fault == TagFault::None) {
        // The start must be set first, because setting it empties the selection.
        buffer.setSelStart(span.attrStart);
        buffer.setSelLength(span.attrLength);
    }
    return span;
}

QStringList ParseStyleAttribute(const QString &attribute)
{
    const QString s = attribute.trimmed();
    const int eq = int(s.indexOf(QLatin1Char('=')));
    // Takes the whole attribute, name included; a bare value without "=" yields no entries.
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

// Double quotes inside the entries become apostrophes, since one left in would end the attribute
// early. An empty list still gives style="".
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
    // Splits at the first colon only, so "filter:progid:X" keeps "progid:X" as its value.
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
    // Without a property the button keeps its current state, but an unusable value has already
    // disabled it above.
    return property == Unset ? current : true;
}

// An empty result means the entry is accepted. The property is tested first, so its message wins
// when both are missing.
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

#include "core/markup/deprecatedmarkup.h"

#include "core/css/csslink.h"
#include "core/text/editbuffer.h"
#include "core/text/markupescape.h"
#include "core/common/mdlcss.h"
#include "core/common/plaintext.h"
#include "core/css/stylescanner.h"
#include "core/text/texthistory.h"
#include "core/text/textreplace.h"

#include <QRegularExpression>

#include <vector>

namespace kv {

namespace {

const Qt::CaseSensitivity CI = Qt::CaseInsensitive;

} // namespace

const std::array<DeprecatedRow, 14> &DeprecatedRows()
{
    static const std::array<DeprecatedRow, 14> rows = {{
        {"<font ", 1, "span", nullptr, 2,
         {{{" size", "span", "font-size"}, {" color", "span", "color"}, {" face", "span", "font-family"}}}},
        {"<table ", 3, "table", nullptr, 0, {{{" bgcolor", "table", "background-color"}}}},
        {"<tr ", 3, "tr", nullptr, 0, {{{" bgcolor", "tr", "background-color"}}}},
        {"<th ", 3, "th", nullptr, 2,
         {{{" bgcolor", "th", "background-color"}, {" height", "th", "height"}, {" width", "th", "width"}}}},
        {"<td ", 3, "td", nullptr, 2,
         {{{" bgcolor", "td", "background-color"}, {" height", "td", "height"}, {" width", "td", "width"}}}},
        {"<ul ", 3, "ul", nullptr, 0, {{{" type", "ul", "list-style-type"}}}},
        {"<ol ", 3, "ol", nullptr, 0, {{{" type", "ol", "list-style-type"}}}},
        {"<li ", 3, "li", nullptr, 0, {{{" type", "li", "list-style-type"}}}},
        {"<hr ", 3, "hr", nullptr, 1, {{{" size", "hr", "height"}, {" width", "hr", "width"}}}},
        {"<u>", 1, "span", "underline", 0, {{{"", "span", "text-decoration"}}}},
        {"<S>", 1, "span", "line-through", 0, {{{"", "span", "text-decoration"}}}},
        {"<strike>", 1, "span", "line-through", 0, {{{"", "span", "text-decoration"}}}},
        {"<body ", 0, "body", nullptr, 5,
         {{{" link", "a:link", "color"},
           {" vlink", "a:visited", "color"},
           {" alink", "a:active", "color"},
           {" text", "body", "color"},
           {" bgcolor", "body", "background-color"},
           {" background", "body", "background-image"}}}},
        {"<basefont ", 2, "body", nullptr, 2,
         {{{" size", "body", "font-size"}, {" color", "body", "color"}, {" face", "body", "font-family"}}}},
    }};
    return rows;
}

QString FontSizeToCss(const QString &value)
{
    static const std::pair<const char *, const char *> table[] = {
        {"1", "xx-small"}, {"2", "small"}, {"3", "medium"}, {"4", "large"},  {"5", "x-large"},
        {"6", "xx-large"}, {"7", "xx-large"}, {"+1", "120%"}, {"+2", "144%"}, {"+3", "173%"},
        {"+4", "205%"},    {"-1", "83%"},   {"-2", "69%"},  {"-3", "58%"},  {"-4", "48%"}};
    for (const auto &row : table) {
        if (value == QLatin1String(row.first))
            return QString::fromLatin1(row.second);
    }
    if (value.startsWith(QLatin1Char('+')))
        return QStringLiteral("205%");
    if (value.startsWith(QLatin1Char('-')))
        return QStringLiteral("48%");
    return QStringLiteral("medium");
}

QString CssValueText(const QString &value)
{
    // Brackets that close each other stay ("rgb(1, 2, 3)"); one left open
    // would swallow the rules after it.
    std::vector<bool> paired(size_t(value.size()), false);
    std::vector<int> open;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            open.push_back(i);
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            const QChar opener = c == QLatin1Char(')') ? QLatin1Char('(') : QLatin1Char('[');
            if (!open.empty() && value.at(open.back()) == opener) {
                paired[size_t(open.back())] = paired[size_t(i)] = true;
                open.pop_back();
            } else {
                open.clear();
            }
        }
    }
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        bool escape = false;
        switch (c.unicode()) {
        case '\\': case '"': case '\'': case ';': case '{': case '}': case '<': case '>':
            escape = true;
            break;
        case '(': case ')': case '[': case ']':
            escape = !paired[size_t(i)];
            break;
        case '/':
            escape = (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('*'))
                     || (i > 0 && value.at(i - 1) == QLatin1Char('<'));
            break;
        default:
            break;
        }
        if (escape)
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString FontFaceToCss(const QString &value)
{
    if (value.isEmpty())
        return QString();
    static const QStringList generic = {QStringLiteral("serif"), QStringLiteral("sans-serif"),
                                        QStringLiteral("cursive"), QStringLiteral("fantasy"),
                                        QStringLiteral("monospace")};
    QStringList pieces = value.split(QLatin1Char(','));
    for (QString &piece : pieces) {
        QString name = piece;
        name.remove(QLatin1Char('"'));
        name = name.trimmed();
        if (generic.contains(name))
            continue;
        // Inside the string a backslash would escape its closing quote and
        // "</style" would end the style element; a line break (a form feed
        // too) ends a string.
        name.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        name.replace(QLatin1String("</"), QLatin1String("<\\/"));
        name.replace(QLatin1Char('\r'), QLatin1Char(' '));
        name.replace(QLatin1Char('\n'), QLatin1Char(' '));
        name.replace(QLatin1Char('\f'), QLatin1Char(' '));
        piece = QLatin1Char('"') + name + QLatin1Char('"');
    }
    return pieces.join(QLatin1Char(','));
}

QString AddPxUnit(const QString &value)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (value.isEmpty() || !number.match(value).hasMatch())
        return CssValueText(value);
    return value + QStringLiteral("px");
}

namespace {
QString listType(const QString &value, const QString &other)
{
    if (value == QLatin1String("1"))
        return QStringLiteral("decimal");
    if (value == QLatin1String("A"))
        return QStringLiteral("upper-alpha");
    if (value == QLatin1String("a"))
        return QStringLiteral("lower-alpha");
    if (value == QLatin1String("I"))
        return QStringLiteral("upper-roman");
    if (value == QLatin1String("i"))
        return QStringLiteral("lower-roman");
    return other;
}
} // namespace

QString OlTypeToCss(const QString &value) { return listType(value, QStringLiteral("decimal")); }
QString LiTypeToCss(const QString &value) { return listType(value, CssValueText(value)); }

QString DeprecatedCssValue(const QString &tag, int index, const QString &value)
{
    if (tag == QLatin1String("font") || tag == QLatin1String("basefont")) {
        if (index == 0)
            return FontSizeToCss(value);
        if (index == 2)
            return FontFaceToCss(value);
    } else if (tag == QLatin1String("th") || tag == QLatin1String("td")) {
        if (index == 1 || index == 2)
            return AddPxUnit(value);
    } else if (tag == QLatin1String("hr")) {
        if (index == 0 || index == 1)
            return AddPxUnit(value);
    } else if (tag == QLatin1String("ol")) {
        if (index == 0)
            return OlTypeToCss(value);
    } else if (tag == QLatin1String("li")) {
        if (index == 0)
            return LiTypeToCss(value);
    } else if (tag == QLatin1String("body")) {
        if (index == 5) {
            // A line break would end the string (an address drops them
            // anyway), "</" the style element.
            QString url = value;
            url.remove(QLatin1Char('\r'));
            url.remove(QLatin1Char('\n'));
            url.remove(QLatin1Char('\f'));
            return CssUrlTerm(url).replace(QLatin1String("</"), QLatin1String("<\\/"));
        }
    }
    return CssValueText(value);
}

int FindQuotedAttribute(QStringView tag, const QList<TagAttribute> &attrs, QStringView name)
{
    for (int k = 0; k < attrs.size(); ++k) {
        const TagAttribute &a = attrs[k];
        if (a.hasValue && a.closed && a.quote == QLatin1Char('"')
            && tag.mid(a.nameStart, a.nameEnd - a.nameStart).compare(name, CI) == 0)
            return k;
    }
    return -1;
}

StyleArea FindStyleArea(const QString &text)
{
    StyleArea area;
    // The head start tag of the markup ("<header" is another element).
    const int head = FindMarkupElement(text, u"head");
    if (head < 0)
        return area;
    const int headEnd = FindMarkupTag(text, u"/head>", head);
    if (headEnd < 0)
        return area;
    // A style start tag of the markup, not one written in a comment.
    const int style = FindMarkupElement(text, u"style", head, headEnd);
    if (style < 0 || style + 6 >= headEnd)
        return area;
    // Inside a start tag's quote left open (read as hiding nothing since it
    // runs over an end tag), a quote in a rule written here would close it.
    if (FindOpenStartTag(text, style) >= 0)
        return area;
    const int styleEnd = FindEndTag(text, QLatin1String("</style"), style);
    if (styleEnd < 0 || styleEnd > headEnd)
        return area;
    // "<!--" written inside the start tag itself (its ">" comes later) is
    // no part of the style sheet: rules written there would end that tag.
    const int styleTagEnd = FindTagEnd(text, style, styleEnd);
    // A quote left open in the start tag could be closed by a quote written
    // behind it, moving the tag's end into the rules.
    if (styleTagEnd < 0 || FindTagEnd(text, style) != styleTagEnd)
        return area;
    const int open = int(text.indexOf(QLatin1String("<!--"), styleTagEnd + 1, CI));
    if (open < 0 || open > styleEnd)
        return area;
    // "<!-->" opens the comment mark only; its "-->" comes later.
    const int close = int(text.indexOf(QLatin1String("-->"), open + 4, CI));
    if (close < 0 || close > styleEnd)
        return area;
    // Rules go only where a rule may start, not inside a rule, an at-rule,
    // a selector, a string or a comment that "<!--" stands in: a probe rule
    // written there must be read as a rule of its own.
    const QString probe = text.mid(styleTagEnd + 1, open - styleTagEnd - 1) + QLatin1String("a{}");
    StyleScanner before(probe);
    StyleRuleSpan rule;
    StyleRuleSpan last;
    while (before.nextRule(rule)) {
        if (rule.broken || rule.close < 0)
            return area;
        last = rule;
    }
    for (const StyleAtRuleSpan &a : before.atRules()) {
        if (a.broken)
            return area;
    }
    if (before.openTail() >= 0 || last.open != probe.size() - 2
        || StyleScanner::trimmedCss(last.selector) != QLatin1String("a"))
        return area;
    // Rules go on the line below "<!--" only when "<!--" ends its line;
    // otherwise on a new line of their own right behind it, never inside
    // a rule that shares its line.
    if (QStringView(text).mid(open + 4, 2) == kCrLf) {
        area.position = open + 6;
    } else {
        area.position = open + 4;
        area.newLine = true;
    }
    return area;
}

namespace {

bool isNameChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The kept attributes with the new class added to an existing class
// attribute; false when there is none.
bool addToClass(QString &kept, const QString &name)
{
    const QList<TagAttribute> attrs = ScanTagAttributes(kept);
    for (const TagAttribute &a : attrs) {
        if (!a.hasValue || QStringView(kept).mid(a.nameStart, a.nameEnd - a.nameStart).compare(
                               QLatin1String("class"), CI) != 0)
            continue;
        const QString old = kept.mid(a.valueStart, a.valueEnd - a.valueStart).trimmed();
        const QString value = old.isEmpty() ? name : old + QLatin1Char(' ') + name;
        const QChar q = a.quote == QLatin1Char('\'') ? a.quote : QLatin1Char('"');
        kept.replace(a.nameStart, a.end - a.nameStart,
                     kept.mid(a.nameStart, a.nameEnd - a.nameStart) + QLatin1Char('=') + q + value + q);
        return true;
    }
    return false;
}

bool hasAttribute(const QString &kept, QLatin1String name)
{
    const QList<TagAttribute> attrs = ScanTagAttributes(kept);
    for (const TagAttribute &a : attrs) {
        if (QStringView(kept).mid(a.nameStart, a.nameEnd - a.nameStart).compare(name, CI) == 0)
            return true;
    }
    return false;
}

} // namespace

DeprecatedConvert ConvertDeprecated(int classId, const QString &nameText)
{
    using namespace mdlCSS;
    EditBuffer *ed = rtxDesign;
    if (!ed)
        return DeprecatedConvert::NoStyleArea;
    // A style area inside the tags rewritten would be gone before the rules
    // are written.
    const int before = FindStyleArea(ed->Text()).position;
    const auto inside = [before](int pos, int len) { return pos >= 0 && before > pos && before < pos + len; };
    if (before < 0 || inside(StartTagPos, StartTagLen) || inside(EndTagPos, EndTagLen))
        return DeprecatedConvert::NoStyleArea;
    const int kind = DeprecatedKind;
    const bool named = (kind == 1 || kind == 3) && classId != 0;
    const QString name = named ? nameText.trimmed() : QString();
    if (named) {
        if (name.isEmpty())
            return DeprecatedConvert::NoName;
        // A selector such as span.2col is ignored by browsers.
        if (name[0].isDigit())
            return DeprecatedConvert::LeadingDigit;
        for (QChar c : name) {
            if (!isNameChar(c))
                return DeprecatedConvert::NoName;
        }
        if (classId == 2 && hasAttribute(KeptAttributes, QLatin1String("id")))
            return DeprecatedConvert::IdPresent;
    }

    QString classPart;
    QString kept = KeptAttributes;
    if (named && classId == 1) {
        if (!addToClass(kept, name))
            classPart = QStringLiteral(" class=\"") + name + QLatin1Char('"');
    } else if (named) {
        classPart = QStringLiteral(" id=\"") + name + QLatin1Char('"');
    }
    struct Edit
    {
        int pos;
        int len;
        QString text;
    };
    QList<Edit> edits;
    switch (kind) {
    case 0:
        edits.append({StartTagPos, StartTagLen, QStringLiteral("<body") + KeptAttributes + QLatin1Char('>')});
        break;
    case 1:
        // The end tag first, so that the start tag's position stays valid.
        if (EndTagPos >= 0 && EndTagLen > 0 && EndTagPos > StartTagPos)
            edits.append({EndTagPos, EndTagLen, QStringLiteral("</") + ConvertTag + QLatin1Char('>')});
        edits.append({StartTagPos, StartTagLen, QLatin1Char('<') + ConvertTag + classPart + kept + QLatin1Char('>')});
        break;
    case 2:
        edits.append({StartTagPos, StartTagLen, QString()});
        break;
    default:
        edits.append({StartTagPos, StartTagLen, QLatin1Char('<') + ConvertTag + classPart + kept + QLatin1Char('>')});
        break;
    }
    // The rewrite may take away the head or style element the area was
    // found in (written inside the tag's attributes), or bring another one
    // to light before it: the rules must go where the area was found, else
    // the text is left as it was.
    QString after = ed->Text();
    int moved = before;
    for (const Edit &e : edits) {
        after.replace(e.pos, e.len, e.text);
        if (e.pos + e.len <= before)
            moved += int(e.text.size()) - e.len;
    }
    if (FindStyleArea(after).position != moved)
        return DeprecatedConvert::NoStyleArea;

    // One press of the button is one change of the text.
    TextChangeGroup group(TextHistory);
    for (const Edit &e : edits)
        ReplaceRange(*ed, e.pos, e.len, e.text);

    // Every rule goes to the same place, so they stand in reverse order.
    QString rules;
    for (const DeprecatedItem &item : DeprecatedItems) {
        if (item.Selector.isEmpty())
            continue;
        QString selector = item.Selector;
        if (kind == 1 || kind == 3) {
            selector = ConvertTag;
            if (named)
                selector += (classId == 1 ? QLatin1Char('.') : QLatin1Char('#')) + name;
        }
        rules.prepend(selector + QStringLiteral(" { ") + item.CssProperty + QStringLiteral(" : ")
                      + item.CssValue + QStringLiteral(" ; }") + kCrLf);
    }
    const StyleArea area = FindStyleArea(ed->Text());
    if (!rules.isEmpty() && area.position >= 0)
        ReplaceRange(*ed, area.position, 0, area.newLine ? kCrLf + rules : rules);
    ++DeprecatedCount;
    DeprecatedContinue = 2;
    return DeprecatedConvert::Converted;
}

} // namespace kv

#pragma once
// Reading hand-written HTML as a browser reads it: where a start tag ends,
// its attributes, and tags that stand in the markup itself rather than in
// a comment or in the text of a script or style element.
#include <QList>
#include <QStringView>

namespace kv {

// Space, tab, line feed, form feed and carriage return: what separates
// names and attributes in a tag.
bool IsMarkupBlank(QChar c);

// Position of the ">" that closes the tag starting at or before `from`,
// searched in text[from, limit) (limit -1: the whole text). A ">" inside a
// quoted attribute value does not count; when such a quote is never closed
// the first ">" is taken, so a stray quote cannot swallow the rest of the
// document. -1 when there is no ">".
int FindTagEnd(QStringView text, int from, int limit = -1);
// The same, but -1 where a quoted value is never closed before the limit:
// a quote written later would close it and move the tag's end.
int FindClosedTagEnd(QStringView text, int from, int limit = -1);
// Start tag text about to get its ">": a blank is added where it ends in
// "--" or "--!", which with the ">" would make a "-->" closing a comment
// left open before the tag.
void KeepTagEndApart(QString &tagText);

// One attribute of a start tag's text. `lead` is the blank before the name
// (the name itself when none); `end` lies behind the value (behind its
// closing quote).
struct TagAttribute
{
    int lead = 0;
    int nameStart = 0;
    int nameEnd = 0;
    bool hasValue = false; // a "=" follows the name
    int equals = -1;       // the "="
    QChar quote;           // '"', '\'' or null for an unquoted value
    bool closed = true;    // the quote is closed
    int valueStart = 0;
    int valueEnd = 0;
    int end = 0;
};

// The attributes of a start tag's text from behind its element name on.
// A name ends at a blank, "=", "/" or ">"; a quoted value is one value, so
// names inside it are not attributes.
QList<TagAttribute> ScanTagAttributes(QStringView tag);

// Position of the first "<" + `tag` (letter case ignored; `tag` is a
// prefix such as "body" or "/head>") in text[from, to) that stands in the
// markup: not inside a comment, a start tag's attribute values, nor in the
// text of a script or style element. A comment, script or style element
// that is never closed hides nothing, so one stray opener cannot hide the
// rest of the document.
// -1 when there is none. `to` -1: the end of the text.
int FindMarkupTag(QStringView text, QStringView tag, int from = 0, int to = -1);
// The last such tag in text[from, to).
int FindLastMarkupTag(QStringView text, QStringView tag, int from = 0, int to = -1);
// The first start tag of the element `name` ("body", "head") in the markup
// of text[from, to): "<" + name and a blank, "/" or ">" ("<bodyx" and
// "<header" are other elements). -1 when there is none.
int FindMarkupElement(QStringView text, QStringView name, int from = 0, int to = -1);
// The first start tag of the markup in text[0, at) ("<" and a letter) that
// is not whole before `at`: its ">" comes later or never, or a quote of it
// is open there. Text written at `at` would be read as part of it. -1 when
// every tag before `at` is whole.
int FindOpenStartTag(QStringView text, int at);

// The same for any markup that runs to a ">": besides a start tag, an end
// tag ("</hd" and no ">" before `at`) or a declaration, "<?" or "</" left
// open there. Text written at `at` holding a ">" would close it and be
// read as its text. -1 when every such piece before `at` is whole.
int FindOpenMarkup(QStringView text, int at);
// text.indexOf(needle, from, Qt::CaseInsensitive) and
// text.lastIndexOf(needle, from, Qt::CaseInsensitive), with the same
// answers, for needles such as "</style": when the needle starts with a
// character that has no other case, only the places of that character are
// compared, so a search through a long style text does not fold every
// character of it.
int IndexOfNoCase(QStringView text, QLatin1String needle, int from = 0);
int LastIndexOfNoCase(QStringView text, QLatin1String needle, int from = -1);

// Position of the end tag `endTag` ("</style", "</font") searched from
// `from` in text[0, to): the name must be followed by a blank, "/" or ">"
// ("</style\"" is text of a style element, "</fonts>" another element's
// end tag). -1 when there is none.
int FindEndTag(QStringView text, QLatin1String endTag, int from, int to = -1);

} // namespace kv

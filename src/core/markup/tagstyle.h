#pragma once
// The style attribute of the HTML tag around the caret: finding the tag,
// selecting its style attribute (or the place a new one goes), reading the
// attribute's declarations as entries "property:value", the property and
// value lists offered for them, and the attribute written back.
#include <QString>
#include <QStringList>

namespace kv {

class EditBuffer;

namespace TagStyle {

// "(未指定)": nothing chosen in the property or value box.
extern const QString Unset;

enum class TagFault { None, NoTag, EndTag };

struct TagSpan
{
    TagFault fault = TagFault::NoTag;
    int open = -1;    // index of the tag's "<"
    int close = -1;   // index of its ">"
    QString text;     // what lies strictly between them
    QString name;     // up to the first blank
    // The attribute's span (whole, through its closing quote), or an empty
    // span where a new attribute goes.
    int attrStart = -1;
    int attrLength = 0;
};

// The tag around a caret standing before index `caret`: the last "<" left
// of it (the character just left of the caret included) and the first ">"
// from that character on, with neither "<" nor ">" between them and not a
// comment ("<!--" ... "-->"); as for a browser, the "<" must be followed
// by a letter, or by "/" and a letter. Its name runs to the first blank
// (space, tab or line break); a name holding "/" is an end tag (or "br/").
// For a good tag the style attribute is located too.
TagSpan FindTag(const QString &text, int caret);

// Where the style attribute of a tag's text lies, relative to the text:
// the first attribute named "style" (letter case ignored) as a browser
// reads the attributes, from the blank before it through its closing
// double quote or apostrophe; an unquoted value runs to the next blank, a
// quote never closed ends the span at "=". Without one: an empty span
// before the tag's end, before the " /" (or "/") that closes an empty
// element, and before a last attribute whose "=" has no value yet or whose
// quote is left open.
void LocateStyleAttribute(const QString &tagText, int &start, int &length);

// Finds the tag at the buffer's caret and selects its style attribute
// (or places the caret where one goes). A fault leaves the selection.
TagSpan SelectStyleAttribute(EditBuffer &buffer);

// The entries of a selected attribute: what follows its first "=", without
// its quotes and line breaks, split at ";", trimmed, empty pieces dropped.
QStringList ParseStyleAttribute(const QString &attribute);

// " style=" and the entries, each followed by ";", in double quotes; a
// double quote inside becomes an apostrophe.
QString ComposeStyleAttribute(const QStringList &entries);

// The attribute written in place of the selected one: as composed, with
// the blank the selection starts with kept (a tab or line break stays).
QString StyleAttributeText(const QString &selected, const QStringList &entries);

// An entry's property (before its first ":") and value (after it), both
// trimmed. False for an entry without ":", whose property is then the
// whole entry.
bool SplitEntry(const QString &entry, QString &property, QString &value);

// The property box's list: "(未指定)" and the 95 names.
const QStringList &PropertyRows();
// The value box's list for a property, compared exactly: "(未指定)" and the
// rows of the value table the input-support lists use.
QStringList ValueRows(const QString &property);

// Whether the register button is enabled after the value box changed:
// false for an empty value, "(未指定)" or one holding "["; true for any
// other value unless the property box is "(未指定)", which keeps `current`.
bool RegisterEnabled(const QString &property, const QString &value, bool current);

// Why an entry cannot be registered ("" when it can).
QString EntryFault(const QString &property, const QString &value);

} // namespace TagStyle

} // namespace kv

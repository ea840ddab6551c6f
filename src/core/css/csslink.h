#pragma once
// Texts and places of a reference to an external style sheet: the link
// element of an HTML head and the "@import" of a style sheet.
#include <QString>
#include <QStringView>

namespace kv {

// The link element, the address escaped for an attribute; " />" ends it in
// XHTML.
QString CssLinkElement(const QString &url, bool xhtml);

// The import statement, the address escaped for a CSS string.
QString CssImportRule(const QString &url);

// Position of the head start tag ("<head" followed by ">" or white space,
// so "<header" is not taken); -1 when none.
int FindHeadStartTag(QStringView t);

// Where the link element goes in an HTML text: before the head's first
// style element, else before "</head>"; -1 when the head has no end tag.
int CssLinkInsertPos(QStringView html);

// Where the import goes in a style sheet: after its leading @charset and
// @import statements (comments and blanks between them included); 0 when
// it has none.
int CssImportInsertPos(QStringView css);

// The address of an import from the text between "@import" and its ";",
// read as CSS reads it: the string or url( that begins it, quotes and
// escapes resolved, brackets inside kept, media queries after it left out.
// A text that begins with neither is given back trimmed.
QString ImportRuleAddress(QStringView body);

} // namespace kv

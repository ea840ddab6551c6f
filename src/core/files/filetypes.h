#pragma once
// The kinds of files the program knows, by extension: one table for the
// site tree's icons, the document kind of an opened file and the files
// whose text can hold a style sheet.
#include <QString>

namespace kv {

// Image number of a file node in the site tree: 3 HTML, 4 picture, 5 style
// sheet, 6 other text, 7 anything else. Without a dot the whole name counts
// as the extension.
int FileTypeIcon(const QString &fileName);

// DocKind of an opened file: 0 HTML, 1 CSS, 2 text, 3 JavaScript, 4 CGI,
// 9 anything else.
int DocKindOfName(const QString &fileName);

// A file whose text is read as the work area (HTML, CSS and the other
// texts); a name without a dot is none.
bool IsTextFile(const QString &fileName);

} // namespace kv

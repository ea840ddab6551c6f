#pragma once
// The page wizard's sample page: the chosen text, background and link
// styles on a fixed text, links imitated by SPAN.A1 to SPAN.A5 (general,
// unvisited, visited, active, hover), so nothing reacts to the mouse.
#include "core/rules/pagevalues.h"

#include <QString>
#include <QStringList>

namespace kv {

// The background image of the preview: the value without "url(", its
// parentheses, ";" and quotes, resolved against the document's folder,
// letter case kept; "" for a document never saved or a path that cannot be
// resolved.
QString PreviewImagePath(const QString &imageValue, const QString &documentPath);

// The twelve pieces of the page; most end with a line break of their own.
QStringList PreviewPieces(const PageValues &values, const QString &documentPath);
// The file's text: each piece followed by CR LF.
QString PreviewPageText(const PageValues &values, const QString &documentPath);

// Writes preview.html into the folder in Shift_JIS (a character Shift_JIS
// cannot hold becomes "?") and returns its path. Raises kv::RuntimeError
// when the folder is not set or the file cannot be written.
QString WritePreviewPage(const QString &folder, const PageValues &values,
                         const QString &documentPath);

} // namespace kv

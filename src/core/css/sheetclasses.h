#pragma once
// The class and ID entries the element and link dialogs offer: those of the
// document's own style sheet, then those of every local sheet the document
// links or imports. One implementation; the dialogs differ only in the
// element searched for, the ":" filter of the own sheet and their error tags.
#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

struct SheetClassKind
{
    QString element;                  // searched for followed by "." and "#"
    bool dropColonInOwnSheet = false; // pseudo-classes of the own sheet left out
    QString setTag;                   // error tags of the three procedures
    QString pathTag;
    QString classTag;
};

// The element dialog (dlgSelectClass) for an element name.
SheetClassKind ElementDialogClasses(const QString &element);
// The link dialog (dlgInsertLink): "A", pseudo-classes of the own sheet dropped.
SheetClassKind LinkDialogClasses();

// The linked and imported sheets of one dialog, rebuilt at every opening.
struct ImportList
{
    QStringList Addresses;   // as written in the document
    QStringList ImportPaths; // resolved against the document ("" when not possible)
    int ImportLastIndex = -1;
};

// The first entry: the element without class or ID.
QString NoClassEntry();

// Entries of a style text: classes in the text without url(...) spans, then
// IDs in the text as it is. Trimmed of blanks only.
QStringList SheetEntries(const QString &css, const QString &element, bool dropColonEntries);

// The addresses of the style sheets an HTML head links (rel of the one
// word stylesheet, in document order) and then those its @import rules name;
// for a text without head the @import rules of the whole text.
QStringList ImportAddresses(const QString &text);

// True for an address outside the local site: a scheme ("http:", "file:"
// ...), a path beginning with "/" (also "//"), or one holding "http".
bool IsOutsideAddress(const QString &address);

// A linked sheet's text as one line: decoded as a document would be, line
// breaks dropped.
QString JoinedSheetText(const QByteArray &bytes);

// The whole list of the dialog, "(クラス/IDなし)" first; no list for a
// document kind other than 0 (HTML) and 1 (style sheet). For HTML the work
// area is rebuilt first, which moves the design pane's caret to the start.
std::optional<QStringList> SetCmbClass(const SheetClassKind &kind, ImportList &imports);

// Fills the import list from the design pane's whole text.
void GetImportPath(const SheetClassKind &kind, ImportList &imports);

// Appends the entries of each linked sheet. A sheet outside the site is
// reported and skipped; a missing one is reported and ends the reading. A
// document never saved reads nothing.
void GetImportClass(const SheetClassKind &kind, const ImportList &imports, QStringList &entries);

// The element dialog's text for the entry chosen: the element with a class
// for ".name", with an ID for "#name", bare for anything else. The name is
// written as listed.
QString WrapInElement(const QString &element, const QString &entry, const QString &selected);

} // namespace kv

#pragma once
// The class and ID entries a style text defines for an element, found by
// plain text search as the class lists of the wizards and the element and
// link dialogs build them: the element name followed by "." (then by "#"),
// anywhere and without regard to letter case; the entry is the text from
// that "." or "#" up to the next "{". Entries keep their order and their
// duplicates.
#include <QString>
#include <QStringList>

namespace kv {

struct ClassScanOptions
{
    enum class IdPass {
        OnCutText,   // on the text with its url(...) spans removed
        OnUncutText, // on the text as given
        None,
    };
    IdPass ids = IdPass::OnCutText;
    // Leave out entries holding ":" (pseudo-classes such as .menu:hover).
    bool dropColonEntries = false;
    // Trim the entry like the work area (comments and line breaks out, tabs
    // as blanks) instead of trimming blanks only, so an entry read from a
    // style sheet whose "{" stands on the next line, or that carries a
    // comment, still names its rule.
    bool normaliseEntries = false;
};

// Every span from "url" (any letter case) to the next ")" removed; a "url"
// without ")" after it ends the removal.
QString RemoveUrlSpans(const QString &text);

// Class entries (beginning with ".") of the element, then its ID entries
// (beginning with "#"). An occurrence with no "{" after it ends its pass
// quietly, keeping the entries found.
QStringList ScanClassEntries(const QString &text, const QString &element,
                             const ClassScanOptions &options = ClassScanOptions());

// The menu wizard's list: the text after each "a.menu" up to the next "{",
// blanks removed, in the url-free text; entries holding ":" are left out.
// With normaliseEntries the entry is first trimmed like the work area.
QStringList ScanMenuClassEntries(const QString &text,
                                 const ClassScanOptions &options = ClassScanOptions());

} // namespace kv

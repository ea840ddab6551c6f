#pragma once
// The declaration line a value editor writes over the selected declaration,
// and that the wizards' rule writer composes for each property.
#include <QString>

namespace kv {

class EditBuffer;

// A read value and its priority part.
struct ValuePriority
{
    QString value;
    QString priority; // "!" and what follows, as written; "" when none
};
// Only a final "!important" (blanks allowed after the "!") is the priority,
// so a "!" inside a value (url(a!b.png)) stays in the value. The value is
// trimmed of blanks.
ValuePriority SplitPriority(const QString &text);
// The same, with the value before the priority left untrimmed.
ValuePriority SplitPriorityUntrimmed(const QString &text);

// "property : value priority ;" where value and priority are joined by one
// blank and trimmed of blanks (StyleScanner::trimmedBlanks) as a whole:
// ("color", "blue", "") gives "color : blue ;", ("border-width", "", "")
// gives "border-width :  ;". A value left open (StyleScanner::leftOpen)
// ends the line without " ;".
QString DeclarationLine(const QString &property, const QString &value, const QString &priority);

// What a selected declaration holds after its last character that is not a
// blank, tab, CR or LF: the line break and indentation that a declaration
// without ";" takes up to the "}".
QString DeclarationTail(const QString &selected);

// Replaces the buffer's selection by the declaration line, keeping the
// selection's tail after it (one change of the text).
void WriteDeclarationLine(EditBuffer &buffer, const QString &property, const QString &value,
                          const QString &priority);

} // namespace kv

#pragma once
// The adjust tool's rewrite of style text: statement at-rules first, rules
// of one selector (letter case ignored) merged into the first of them in a
// fixed layout, declarations of a property that the browser does not apply
// replaced by the marker comment, nested rules and block at-rules kept as
// written (block at-rules after the rules). Text the tool cannot read back
// the same (a string, url( or comment left open) stays as it is: a rule
// holding it keeps its place, what runs to the end stays at the end. Pure
// functions on the text; the command that reads and writes the design pane
// uses them.
#include <QString>
#include <QStringView>

namespace kv {

// What stands in place of every declaration of a property but the one that applies.
QString OrderCssMarker();

struct OrderedCss
{
    QString atRules; // each statement at-rule as written, followed by CRLF
    QString rules;   // merged rules, then the block at-rules, joined by CRLF
    QString tail;    // the text left open at the end, as written; it goes last
};

OrderedCss OrderCssParts(QStringView css);

// A whole style sheet: at-rules, CRLF, rules, CRLF, tail.
QString OrderCssText(QStringView css);

// A style element: `attributes` is the text between "<style" and ">", kept;
// `body` the text between the start tag and the end tag.
QString OrderCssElement(QStringView attributes, QStringView body);

} // namespace kv

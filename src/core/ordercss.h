#pragma once
// The adjust tool's rewrite of style text: statement at-rules first, rules
// of one selector (letter case ignored) merged into the first of them in a
// fixed layout, surplus declarations of a property replaced by the marker
// comment, block at-rules kept whole after the rules. Pure functions on the
// text; the command that reads and writes the design pane uses them.
#include <QString>
#include <QStringView>

namespace kv {

// What stands in place of every declaration of a property but the last.
QString OrderCssMarker();

struct OrderedCss
{
    QString atRules; // each statement at-rule as written, followed by CRLF
    QString rules;   // merged rules, then the block at-rules, joined by CRLF
};

OrderedCss OrderCssParts(QStringView css);

// A whole style sheet: at-rules, CRLF, rules, CRLF.
QString OrderCssText(QStringView css);

// A style element: `attributes` is the text between "<style" and ">", kept;
// `body` the text between the start tag and the end tag.
QString OrderCssElement(QStringView attributes, QStringView body);

} // namespace kv

#pragma once
// Switching the start tags of empty elements between the HTML form ("<br>")
// and the XHTML form ("<br />").
#include <QString>
#include <QStringView>

namespace kv::EmptyTags {

// The tag prefixes, in the order they are converted. One ending in ">"
// matches the element without attributes, one ending in a blank the
// element with attributes or with " />".
constexpr int PrefixCount = 22;
QLatin1String Prefix(int index);

// Converts every tag of one prefix in `text`, scanning from the end of the
// text towards its start as the tag-by-tag replacement did, and gives the
// number of tags changed.
// To XHTML, " /" goes directly before the tag's ">" unless the tag already
// ends in "/>". To HTML, the " /" directly before ">" is removed. Repeated
// " /" before ">" count as one, so both directions reach a fixed point: a
// second run changes nothing, and to HTML and back equals to XHTML once.
// A tag's ">" is the first one outside quoted attribute values, and it
// must lie before the next tag of the same element, in either form.
int HtoX(QString &text, QLatin1String prefix);
int XtoH(QString &text, QLatin1String prefix);

} // namespace kv::EmptyTags

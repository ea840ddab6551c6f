#pragma once
// The declaration line a value editor writes over the selected declaration,
// and that the wizards' rule writer composes for each property.
#include <QString>

namespace kv {

// "property : value priority ;" where value and priority are joined by one
// blank and trimmed as a whole: ("color", "blue", "") gives "color : blue ;",
// ("border-width", "", "") gives "border-width :  ;".
QString DeclarationLine(const QString &property, const QString &value, const QString &priority);

} // namespace kv

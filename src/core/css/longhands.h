#pragma once
// Which longhand properties a declaration sets: a shorthand sets every
// longhand of its family, any other property only itself. The rule writer
// uses it to keep the declaration that wins for each longhand.
#include <QString>
#include <QStringList>

namespace kv {

// The longhands `property` sets (lower case; a custom property as written).
QStringList Longhands(const QString &property);

} // namespace kv

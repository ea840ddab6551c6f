#pragma once
// Japanese captions of CSS properties and values.
#include <QString>
#include <QStringList>

namespace kv {

// The property's caption; the property itself when it has none.
QString GetPropertyCaption(const QString &property);
// The caption of a value of a property; the value itself when it has none.
QString GetValueCaption(const QString &property, const QString &value);

// Sizes of the two tables: captioned properties, and captioned
// property/value pairs.
int PropertyCaptionCount();
int ValueCaptionCount();

// Every captioned property in alphabetical order: the property lists of
// the input support and the tag-style dialog.
const QStringList &CaptionedProperties();

} // namespace kv

#pragma once
// Japanese captions of CSS properties and values.
#include <QString>

namespace kv {

// The property's caption; the property itself when it has none.
QString GetPropertyCaption(const QString &property);
// The caption of a value of a property; the value itself when it has none.
QString GetValueCaption(const QString &property, const QString &value);

} // namespace kv

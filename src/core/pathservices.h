#pragma once
// Settings-file values, shell opening and document-relative paths.
#include <QString>

namespace kv {

// The target's path relative to the open document (CurrentFilePath), with
// "/" separators; "" on failure.
QString GetRelativePath(const QString &target);
// The absolute path of a path relative to a base file; "" on failure.
QString GetAbsolutePath(const QString &base, const QString &relative);

} // namespace kv

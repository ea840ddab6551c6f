#pragma once
// Settings-file values, shell opening and document-relative paths.
#include <QString>

namespace kv {

// One value of a settings file; "" when the file, section or key is missing.
QString GetIniString(const QString &iniPath, const QString &section, const QString &key);
// Writes one value (the file and section are created when missing);
// non-zero on success.
int WriteIniString(const QString &iniPath, const QString &section, const QString &key,
                   const QString &value);

// The target's path relative to the open document (CurrentFilePath), with
// "/" separators; "" on failure.
QString GetRelativePath(const QString &target);
// A path inside the site folder (LocalSiteFolder) relative to it, with "/"
// separators; any other path as it is.
QString SiteRelativePath(const QString &path);
// The absolute path of a path relative to a base file; "" on failure, when
// the ".." steps go above the root, and for an address with a scheme.
QString GetAbsolutePath(const QString &base, const QString &relative);

} // namespace kv

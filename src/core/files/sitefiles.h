#pragma once
// Deleting and copying files of the site, with our own questions. Both
// return whether the operation happened; failures are reported to the author.
#include <QString>

#include <functional>

namespace kv {

// Moves a file or folder to the trash after asking; never deletes for good.
// goAhead runs once the author has agreed, before the move; false stops it.
bool sFileDelete(const QString &DelFile, const std::function<bool()> &goAhead = {});

// Copies a file into a folder (strTo an existing folder) or onto a path,
// asking before it replaces a file. A copy onto itself does nothing.
bool sFileCopy(const QString &strFrom, const QString &strTo);

// Whether a file lies inside the local site folder: cleaned absolute paths
// compared with letter case. With no site open every file is inside.
bool IsInsideSite(const QString &path);

// Copies a file from outside into the site's top folder; once it is copied,
// `copied` runs under the busy cursor (the caller rebuilds the site tree).
// The path of the file of that name in the top folder afterwards (the copy,
// or the file kept when the author declined to replace it); "" when none
// stands there (sFileCopy has told why).
QString CopyIntoSite(const QString &path, const std::function<void()> &copied);

} // namespace kv

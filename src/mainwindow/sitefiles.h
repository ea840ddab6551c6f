#pragma once
// Deleting and copying files of the site, with our own questions. Both
// return whether the operation happened; failures are reported to the author.
#include <QString>

class QWidget;

namespace kv {

// Moves a file or folder to the trash after asking; never deletes for good.
bool sFileDelete(QWidget *meForm, const QString &DelFile);

// Copies a file into a folder (strTo an existing folder) or onto a path,
// asking before it replaces a file. A copy onto itself does nothing.
bool sFileCopy(QWidget *meForm, const QString &strFrom, const QString &strTo);

} // namespace kv

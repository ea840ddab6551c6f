/*
 * Opens files and addresses through a replaceable handler or else the desktop, with the text
 * trimmed and blank text turned away before either sees it.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace kv {

namespace platform {

namespace {

ShellHandler &handler()
{
    static ShellHandler h;
    return h;
}

bool desktopOpen(const QString &target)
{
    // At least two characters must stand before the colon, so "C:/a.htm" is taken as a path and
    // "mailto:" as an address.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(target).hasMatch())
        return QDesktopServices::openUrl(QUrl(target));
    if (!QFileInfo::exists(target))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

} // namespace

bool ShellExecuteOpen(const QString &pathOrUrl, QWidget *)
{
    const QString target = pathOrUrl.trimmed();
    if (target.isEmpty())
        return false;
    return handler() ? handler()(target) : desktopOpen(target);
}

// An empty handler brings the desktop back; passing the returned one in again restores the former
// state.
ShellHandler setShellHandler(ShellHandler h)
{
    ShellHandler previous = handler();
    handler() = std::move(h);
    return previous;
}

} // namespace platform

void ShellOpen(const QString &pathOrUrl, QWidget *owner)
{
    platform::ShellExecuteOpen(pathOrUrl, owner);
}

} // namespace kv

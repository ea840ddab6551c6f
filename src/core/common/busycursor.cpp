/*
 * One flag, not a counter, guards Qt's stack of override cursors: repeated sets push a single wait
 * cursor, and the first reset pops it, even when BusyCursor scopes are nested.
 */
#include "core/common/busycursor.h"

#include "core/common/resetregistry.h"

#include <QCursor>
#include <QGuiApplication>

namespace kv {

namespace {
bool g_busyCursor = false;
const ResetEntry resetCursor([] { ResetBusyCursor(); });
} // namespace

void SetBusyCursor()
{
    if (g_busyCursor)
        return;
    g_busyCursor = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void ResetBusyCursor()
{
    if (!g_busyCursor)
        return;
    g_busyCursor = false;
    QGuiApplication::restoreOverrideCursor();
}

bool BusyCursorShown() { return g_busyCursor; }

} // namespace kv

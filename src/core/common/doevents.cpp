/*
 * Pumps Qt events from inside long loops, at most once per interval. Two depth counters steer it:
 * BusyScope objects raise one to keep user input out, and DoEvents raises the other so handlers
 * can tell they run inside it.
 */
#include "core/common/doevents.h"

#include "core/common/resetregistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kv {

namespace {
int g_busyDepth = 0;
int g_doEventsDepth = 0;
constexpr qint64 kIntervalMs = 15;

QElapsedTimer &lastRun()
{
    static QElapsedTimer timer;
    return timer;
}

const ResetEntry resetBusy([] {
    g_busyDepth = 0;
    g_doEventsDepth = 0;
    lastRun().invalidate();
});
} // namespace

void DoEvents()
{
    QElapsedTimer &timer = lastRun();
    if (timer.isValid() && timer.elapsed() < kIntervalMs)
        return;
    // Restarted before events run, so a handler that calls DoEvents within 15 ms returns at once.
    timer.start();
    if (!QCoreApplication::instance())
        return;
    ++g_doEventsDepth;
    struct Leave
    {
        // Runs on an exception too, keeping the depth balanced.
        ~Leave() { --g_doEventsDepth; }
    } leave;
    QCoreApplication::processEvents(g_busyDepth > 0 ? QEventLoop::ExcludeUserInputEvents
                                                    : QEventLoop::AllEvents);
}

bool InsideDoEvents() { return g_doEventsDepth > 0; }

BusyScope::BusyScope() { ++g_busyDepth; }
BusyScope::~BusyScope() { --g_busyDepth; }
bool BusyScope::active() { return g_busyDepth > 0; }

} // namespace kv

/*
 * Plays the application's beep, unless a handler is installed, in which case the handler is called
 * in its place.
 */
#include "platform/beep.h"

#include <QApplication>
#include <utility>

namespace kv::platform {

namespace {
BeepHandler &handler()
{
    static BeepHandler h;
    return h;
}
} // namespace

void Beep()
{
    if (handler())
        handler()();
    else
        QApplication::beep();
}

BeepHandler setBeepHandler(BeepHandler h)
{
    return std::exchange(handler(), std::move(h));
}

} // namespace kv::platform

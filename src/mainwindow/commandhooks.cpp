/*
 * Builds the hook set on first call; the reset entry empties it.
 */
#include "mainwindow/commandhooks.h"

#include "core/resetregistry.h"

namespace kv {

MainHooks &mainHooks()
{
    static MainHooks hooks;
    return hooks;
}

namespace {
const ResetEntry resetHooks([] {
    mainHooks() = MainHooks{};
});
} // namespace

} // namespace kv

/*
 * Keeps the reset callbacks and runs them in order of registration.
 */
#include "core/common/resetregistry.h"

#include <vector>

namespace kv {

namespace {
std::vector<std::function<void()>> &resets()
{
    // Created on first use, so ResetEntry globals in other files can register during start-up
    // whatever their initialisation order.
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void RegisterReset(std::function<void()> reset)
{
    if (reset)
        resets().push_back(std::move(reset));
}

void RunResets()
{
    for (const auto &reset : resets())
        reset();
}

} // namespace kv

#pragma once
// Globals outside the shared state (caches, flags, converter options)
// register how they go back to their start values, so that one call to
// mdlCSS::ResetState puts the whole program back as it started.
#include <functional>

namespace kv {

void RegisterReset(std::function<void()> reset);
// Runs every registered reset (mdlCSS::ResetState calls it).
void RunResets();

// Registers a reset at start-up: `static ResetEntry entry([] { ... });`
struct ResetEntry
{
    explicit ResetEntry(std::function<void()> reset) { RegisterReset(std::move(reset)); }
};

} // namespace kv

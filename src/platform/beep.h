#pragma once
// The system's default sound. Tests install a handler to count the beeps.
#include <functional>

namespace kv::platform {

void Beep();

using BeepHandler = std::function<void()>;
// Replaces the handler (empty: the real sound); returns the previous one.
BeepHandler setBeepHandler(BeepHandler handler);

} // namespace kv::platform

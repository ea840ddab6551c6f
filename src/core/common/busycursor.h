#pragma once
// The hourglass over the whole program. A wizard's opener shows it and the
// wizard resets it at the end of its load; BusyCursor resets it on every way
// out of a scope, so a window that throws never leaves it on.

namespace kv {

void SetBusyCursor();
// Safe to call when no busy cursor is shown.
void ResetBusyCursor();
bool BusyCursorShown();

class BusyCursor
{
public:
    BusyCursor() { SetBusyCursor(); }
    ~BusyCursor() { ResetBusyCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace kv

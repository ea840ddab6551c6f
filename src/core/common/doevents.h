#pragma once
// "Let pending window messages run" for long loops: processes events at
// most every few milliseconds so a loop stays fast and the window responds.
// While a rebuild runs, user input is excluded so nothing can re-enter the
// command that started it.

namespace kv {

void DoEvents();
// True while DoEvents runs the pending events: a handler reached from there
// runs in the middle of a command.
bool InsideDoEvents();

// Excludes user input from DoEvents while it lives.
class BusyScope
{
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
    static bool active();
};

} // namespace kv

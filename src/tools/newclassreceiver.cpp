/*
 * Keeps one receiver as a plain pointer, which each set replaces without deleting it.
 */
#include "tools/newclassreceiver.h"

namespace kv {

namespace {
NewClassReceiver *g_receiver = nullptr;
} // namespace

NewClassReceiver *newClassReceiver() { return g_receiver; }
void setNewClassReceiver(NewClassReceiver *receiver) { g_receiver = receiver; }

} // namespace kv

#include "mainwindow/windowlist.h"

#include "platform/windowregistry.h"

namespace kv {

void registerWindows()
{
    // One line per window: registerWindow("dlgName", &dlgName::Open);
}

} // namespace kv

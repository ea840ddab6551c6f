#include "mainwindow/windowlist.h"

#include "platform/windowregistry.h"
#include "tools/dlgdeprecated.h"

namespace kv {

void registerWindows()
{
    // One line per window: registerWindow("dlgName", &dlgName::Open);
    registerWindow(QStringLiteral("dlgDeprecated"), &dlgDeprecated::Open);
}

} // namespace kv

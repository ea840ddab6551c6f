#include "mainwindow/windowlist.h"

#include "platform/windowregistry.h"
#include "tools/dlgdeprecated.h"
#include "tools/dlgdoctype.h"
#include "tools/dlgempty.h"

namespace kv {

void registerWindows()
{
    // One line per window: registerWindow("dlgName", &dlgName::Open);
    registerWindow(QStringLiteral("dlgDeprecated"), &dlgDeprecated::Open);
    registerWindow(QStringLiteral("dlgDocType"), &dlgDocType::Open);
    registerWindow(QStringLiteral("dlgEmpty"), &dlgEmpty::Open);
}

} // namespace kv

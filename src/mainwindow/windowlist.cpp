#include "mainwindow/windowlist.h"

#include "pickers/dlg216color.h"
#include "pickers/dlg4values.h"
#include "pickers/dlgfreecolor.h"
#include "pickers/dlgvalue.h"
#include "platform/windowregistry.h"
#include "tools/dlgdeprecated.h"
#include "tools/dlgdoctype.h"
#include "tools/dlgempty.h"

namespace kv {

void registerWindows()
{
    // One line per window: registerWindow("dlgName", &dlgName::Open);
    registerWindow(QStringLiteral("dlg216Color"), &dlg216Color::Open);
    registerWindow(QStringLiteral("dlgDeprecated"), &dlgDeprecated::Open);
    registerWindow(QStringLiteral("dlgFreeColor"), &dlgFreeColor::Open);
    registerWindow(QStringLiteral("dlgValue"), &dlgValue::Open);
    registerWindow(QStringLiteral("dlg4Values"), &dlg4Values::Open);
    registerWindow(QStringLiteral("dlgDocType"), &dlgDocType::Open);
    registerWindow(QStringLiteral("dlgEmpty"), &dlgEmpty::Open);
}

} // namespace kv

#include "mainwindow/windowlist.h"

#include "mainwindow/commandhooks.h"
#include "platform/windowregistry.h"
#include "tools/dlgconv.h"
#include "tools/dlgdoctype.h"
#include "tools/dlgempty.h"
#include "tools/dlgfind.h"

namespace kv {

void registerWindows()
{
    // One line per window: registerWindow("dlgName", &dlgName::Open);
    registerWindow(QStringLiteral("dlgDocType"), &dlgDocType::Open);
    registerWindow(QStringLiteral("dlgEmpty"), &dlgEmpty::Open);
    // The modeless search windows open and close through the main hooks.
    MainHooks &h = mainHooks();
    h.ShowFind = &dlgFind::ShowWindow;
    h.ShowConv = &dlgConv::ShowWindow;
    h.UnloadFind = &dlgFind::Unload;
    h.UnloadConv = &dlgConv::Unload;
}

} // namespace kv

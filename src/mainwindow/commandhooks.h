#pragma once
// Entry points of windows and operations that live outside the main window's
// shell. The menu, toolbar and pop-up commands do their own preparation and
// then call the matching entry; an empty entry does nothing. The code that
// owns a window or operation installs its entry once at start-up.
#include "core/busycursor.h"

#include <QString>
#include <functional>

class QWidget;

namespace kv {

struct MainHooks
{
    using Action = std::function<void()>;

    // Modal windows open by name through the window registry
    // (platform/windowregistry.h); dlgSelectClass reads ElementName.

    // Modeless search windows without owner: show (again) and unload.
    Action ShowFind, ShowConv, UnloadFind, UnloadConv;

    // Operations of the documents, sites, style view, preview and help.
    Action DelTempFiles;
    Action GetCssWorkArea;
    Action SetCssView;
    Action InsCssLink;
    Action OrderCss;
    Action ExecDeprecated;
    Action GetNewSiteFolder;
    // Rebuilds the site tree.
    Action SetFileView;
    std::function<int()> ConfirmSaveChanges;   // 1 saved, 2 cancelled
    Action SetDefaultHtml;
    Action NewCssDocument;
    Action OpenFile;
    Action WriteFile;
    Action SaveFileAs;
    Action ShowHelpFile;
    Action ShowPreview;
    // Shows listProperty at CaretX/CaretY (the pop-up's property entry).
    Action ShowPropertyList;
    // Selects the style tree's root node.
    Action SelectStyleRoot;
    // The current item of the design pane's property list ("" for none).
    std::function<QString()> PropertyListText;
};

// The one set of entries of the program.
MainHooks &mainHooks();


} // namespace kv

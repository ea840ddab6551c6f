#pragma once
// Steps of the main window's start and stop that other parts of the window
// provide. An empty hook does nothing (SetDefaultHtml and ConfirmSaveChanges
// have built-in stand-ins).
#include <QString>
#include <functional>

namespace kv {

struct LifecycleHooks
{
    // The save prompt: 0 go on, 1 saved (or the save was tried), 2 stop.
    std::function<int()> ConfirmSaveChanges;
    // First enabling of what the menu items' names do not reach (toolbar
    // buttons, the pop-up menu's twins).
    std::function<void()> SetFirstEnabling;
    std::function<void()> SetPaneLayout;
    std::function<void()> SetWBMenu;
    std::function<void()> Set1stLScmb;
    std::function<void()> SetDefaultHtml;
    std::function<void()> UnloadPopupMenu;
    std::function<void()> DelTempFiles;
    // Closes the find, find-and-replace and picture preview windows.
    std::function<void()> CloseModelessWindows;
};

// The built-in new HTML document (18 lines joined by CRLF).
QString DefaultHtmlDocument();

// The main window's caption: the program title, then the text in brackets
// ("新規", "新規(CSS)", a site-relative path ...).
QString MainCaption(const QString &inBrackets);

} // namespace kv

#include <memory>

namespace kv {

namespace platform {
class SingleInstance;
}

// The running-instance test made before the main window loads. When another
// instance runs, shows "すでに起動しています." and gives null: the program
// then ends. Keep the result alive for the program's lifetime.
std::unique_ptr<platform::SingleInstance> CheckPreviousInstance();

} // namespace kv

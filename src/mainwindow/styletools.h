#pragma once
// The style menu's link, adjust and deprecated-markup entries wired to the
// window's services (the commands themselves are in tools/stylecommands.h).

namespace kv {

class frmMain;

// The menu entries, run through the window's services.
void connectStyleTools(frmMain &w);

} // namespace kv

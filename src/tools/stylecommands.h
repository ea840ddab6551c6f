#pragma once
// The style menu's link command and adjust tool, working on the design pane
// (mdlCSS::rtxDesign) and the document kind.

class QWidget;

namespace kv {

// Links an external style sheet: a link element in an HTML head, an
// "@import" in a style sheet. The address comes from the URL chooser
// (dlgImgUrl, code 30).
void InsCssLink(QWidget *mainWindow);

// Rewrites the document's style sheet in one change of the text. Asks
// nothing; mainWindow (may be null) is disabled while it runs.
void OrderCss(QWidget *mainWindow);

// The question of the style menu's adjust entry; true on OK.
bool ConfirmOrderCss();

} // namespace kv

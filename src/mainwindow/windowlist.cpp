/*
 * Fills the window registry, tying each dialog's name to its static Open function. Code elsewhere
 * can then open a dialog by a string, as the tag menu does, without including its header.
 * Form_Load runs this before the rest of the load. The names are plain strings, so the compiler
 * can't notice one that differs from the name a caller uses.
 */
#include "mainwindow/windowlist.h"

#include "pickers/dlg216color.h"
#include "pickers/dlg4border.h"
#include "pickers/dlg4color.h"
#include "pickers/dlg4styles.h"
#include "pickers/dlg2values.h"
#include "pickers/dlgbackground.h"
#include "pickers/dlgborder.h"
#include "pickers/dlgfont.h"
#include "pickers/dlgfontfamily.h"
#include "pickers/dlgfreecolor.h"
#include "pickers/dlgscrollbar.h"
#include "pickers/dlg4values.h"
#include "pickers/dlgvalue.h"
#include "platform/windowregistry.h"
#include "tools/dlgconv.h"
#include "tools/dlgdeprecated.h"
#include "tools/dlgdoctype.h"
#include "tools/dlgempty.h"
#include "tools/dlgselectclass.h"
#include "tools/dlgimgurl.h"
#include "tools/dlgnewclassname.h"
#include "tools/dlginsertimage.h"
#include "tools/dlginsertlink.h"
#include "tools/dlginsertlinkkw.h"
#include "tools/dlgfind.h"
#include "wizards/dlgbox.h"
#include "wizards/dlgcolumn.h"
#include "wizards/dlginline.h"
#include "wizards/dlgmenu.h"
#include "wizards/dlgtable.h"
#include "wizards/dlgpage.h"
#include "wizards/dlgtagstyle.h"

namespace kv {

// A new dialog needs its header above and a line here. The order of the lines carries no meaning,
// as each has a different name.
void registerWindows()
{
    // One line per window: registerWindow("dlgName", &dlgName::Open);
    registerWindow(QStringLiteral("dlg216Color"), &dlg216Color::Open);
    registerWindow(QStringLiteral("dlg4Border"), &dlg4Border::Open);
    registerWindow(QStringLiteral("dlg4Color"), &dlg4Color::Open);
    registerWindow(QStringLiteral("dlg4Styles"), &dlg4Styles::Open);
    registerWindow(QStringLiteral("dlg2Values"), &dlg2Values::Open);
    registerWindow(QStringLiteral("dlgBackground"), &dlgBackground::Open);
    registerWindow(QStringLiteral("dlgBorder"), &dlgBorder::Open);
    registerWindow(QStringLiteral("dlgFont"), &dlgFont::Open);
    registerWindow(QStringLiteral("dlgFontFamily"), &dlgFontFamily::Open);
    registerWindow(QStringLiteral("dlgDeprecated"), &dlgDeprecated::Open);
    registerWindow(QStringLiteral("dlgFreeColor"), &dlgFreeColor::Open);
    registerWindow(QStringLiteral("dlgScrollBar"), &dlgScrollBar::Open);
    registerWindow(QStringLiteral("dlgValue"), &dlgValue::Open);
    registerWindow(QStringLiteral("dlg4Values"), &dlg4Values::Open);
    registerWindow(QStringLiteral("dlgDocType"), &dlgDocType::Open);
    registerWindow(QStringLiteral("dlgEmpty"), &dlgEmpty::Open);
    // The tag menu opens this name for its element entries and for h1 to h6, after putting the
    // element in mdlCSS::ElementName.
    registerWindow(QStringLiteral("dlgSelectClass"), &dlgSelectClass::Open);
    registerWindow(QStringLiteral("dlgImgUrl"), &dlgImgUrl::Open);
    // This name and the two link names below also stand in the tag menu's table as the arg of
    // Window rows, so renaming one here means changing it there too.
    registerWindow(QStringLiteral("dlgInsertImage"), &dlgInsertImage::Open);
    registerWindow(QStringLiteral("dlgInsertLink"), &dlgInsertLink::Open);
    registerWindow(QStringLiteral("dlgInsertLinkKW"), &dlgInsertLinkKW::Open);
    registerWindow(QStringLiteral("dlgBox"), &dlgBox::Open);
    registerWindow(QStringLiteral("dlgNewClassName"), &dlgNewClassName::Open);
    registerWindow(QStringLiteral("dlgColumn"), &dlgColumn::Open);
    registerWindow(QStringLiteral("dlgMenu"), &dlgMenu::Open);
    registerWindow(QStringLiteral("dlgTable"), &dlgTable::Open);
    registerWindow(QStringLiteral("dlgPage"), &dlgPage::Open);
    registerWindow(QStringLiteral("dlgTagStyle"), &dlgTagStyle::Open);
    registerWindow(QStringLiteral("dlgInline"), &dlgInline::Open);
}

} // namespace kv

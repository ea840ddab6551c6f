/*
 * Connects three style menu actions to the window's services. The link and order actions first run
 * a shared preparation that selects the source tab and calls DelTempFiles, while the
 * deprecated-markup action runs directly. Actions that are null are skipped.
 */
#include "mainwindow/styletools.h"

#include "mainwindow/frmmain.h"
#include "tools/stylecommands.h"

#include <QAction>

namespace kv {

void connectStyleTools(frmMain &w)
{
    // The lambdas copy this pointer, and the window is also the connections' context, so they end
    // when it is destroyed.
    frmMain *win = &w;
    auto prepare = [win] {
        win->SelectSourceTab();
        win->Svc().DelTempFiles();
    };
    if (w.mnuCSSLink)
        QObject::connect(w.mnuCSSLink, &QAction::triggered, win, [win, prepare] {
            prepare();
            win->Svc().InsCssLink();
        });
    if (w.mnuOrderCss)
        QObject::connect(w.mnuOrderCss, &QAction::triggered, win, [win, prepare] {
            prepare();
            if (ConfirmOrderCss())
                win->Svc().OrderCss();
        });
    if (w.mnuNonRecom)
        QObject::connect(w.mnuNonRecom, &QAction::triggered, win, [win] { win->Svc().ExecDeprecated(); });
}

} // namespace kv

/*
 * Runs the deprecated-markup converter on the program's real windows: the converter calls back
 * through WindowUi for the dialog, the style ordering and the busy cursor.
 */
#include "tools/deprecatedrun.h"

#include "core/markup/deprecatedconverter.h"
#include "core/common/busycursor.h"
#include "platform/windowregistry.h"
#include "tools/dlgdeprecated.h"
#include "tools/stylecommands.h"

#include <QPointer>
#include <QWidget>

namespace kv {

namespace {

class WindowUi : public DeprecatedUi
{
public:
    explicit WindowUi(QWidget *mainWindow) : m_main(mainWindow) {}
    void ShowDialog() override { openWindow(QStringLiteral("dlgDeprecated"), m_main); }
    void UnloadDialog() override { dlgDeprecated::Unload(); }
    // The kv:: is needed, as the plain name would find this member instead of the free function.
    void OrderCss() override { kv::OrderCss(m_main); }
    void SetBusy(bool busy) override
    {
        if (busy)
            SetBusyCursor();
        else
            ResetBusyCursor();
    }

private:
    // Turns null if the main window is destroyed during the run; openWindow then looks for the top
    // window itself.
    QPointer<QWidget> m_main;
};

} // namespace

void ExecDeprecated(QWidget *mainWindow)
{
    WindowUi ui(mainWindow);
    DeprecatedConverter(ui).ExecDeprecated();
    ResetBusyCursor();
}

} // namespace kv

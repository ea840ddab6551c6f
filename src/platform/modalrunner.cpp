#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QDialog>
#include <utility>

namespace kv::platform {

namespace {
ModalHandler &handler()
{
    static ModalHandler h;
    return h;
}
} // namespace

int RunModal(QDialog *dialog)
{
    ModalHandler h;
    if (const WindowScript *byName = windowScript(dialog->objectName()))
        h = *byName;
    else
        h = handler();
    if (h) {
        // A scripted dialog is still shown, so that its show-time code runs.
        dialog->setModal(true);
        dialog->show();
        const int r = h(dialog);
        if (dialog->isVisible())
            dialog->done(r);
        return r;
    }
    return dialog->exec();
}

ModalHandler setModalHandler(ModalHandler h)
{
    return std::exchange(handler(), std::move(h));
}

} // namespace kv::platform

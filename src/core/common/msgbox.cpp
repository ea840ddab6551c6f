#include "core/common/msgbox.h"

#include <utility>

namespace kv {

namespace {
MsgBoxHandler &handler()
{
    // Without a display layer there is no one to ask: take the first button.
    static MsgBoxHandler h = [](const MsgBoxRequest &r) {
        switch (r.buttons()) {
        case vbYesNoCancel:
        case vbYesNo: return int(vbYes);
        case vbAbortRetryIgnore: return int(vbAbort);
        case vbRetryCancel: return int(vbRetry);
        default: return int(vbOK);
        }
    };
    return h;
}
} // namespace

int MsgBox(const QString &text, int style, const QString &title)
{
    MsgBoxRequest r;
    r.text = text;
    r.title = title;
    r.style = style;
    return handler()(r);
}

MsgBoxHandler setMsgBoxHandler(MsgBoxHandler h)
{
    return std::exchange(handler(), std::move(h));
}

} // namespace kv

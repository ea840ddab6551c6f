#pragma once
// The one message box of the program. Production shows a QMessageBox
// (installed by the platform layer); tests install a script of answers and
// read back every box that was shown.
#include <QString>
#include <functional>

namespace kv {

// Button sets, icons and flags are fixed values that add up to one style.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbSetForeground = 0x10000,
};

enum MsgAnswer : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MsgBoxRequest
{
    QString text;
    QString title;
    int style = 0;
    int buttons() const { return style & 0x7; }
    int icon() const { return style & 0x70; }
    int defaultButton() const { return style & 0x300; }
};

using MsgBoxHandler = std::function<int(const MsgBoxRequest &)>;

// Shows a box and returns the answer (vbOK, vbYes ...).
int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = QString());

// Replaces the handler; returns the previous one.
MsgBoxHandler setMsgBoxHandler(MsgBoxHandler handler);

} // namespace kv

#pragma once
// Every modal dialog is shown through RunModal. Production calls exec();
// a test installs a handler that receives the loaded dialog, sets its
// controls and accepts or rejects it.
#include <functional>

class QDialog;

namespace kv::platform {

using ModalHandler = std::function<int(QDialog *)>;

// Returns QDialog::Accepted or QDialog::Rejected.
int RunModal(QDialog *dialog);

ModalHandler setModalHandler(ModalHandler handler);

} // namespace kv::platform

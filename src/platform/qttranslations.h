#pragma once
// Qt's own texts (the file and folder dialogs, standard buttons, editing
// menus) in Japanese, like the rest of the program.
class QCoreApplication;

namespace kv::platform {

// Loads Qt's Japanese translations from Qt's translations folder and
// installs them in the application. False when they are not installed
// there (Qt's texts then stay in English).
bool InstallQtTranslations(QCoreApplication *app);

} // namespace kv::platform

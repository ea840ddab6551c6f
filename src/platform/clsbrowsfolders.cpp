#include "platform/clsbrowsfolders.h"

#include "platform/commondialogs.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

bool clsBrowsFolders::mShowDialog()
{
    // Without a folder of its own the tree starts at the top of the user's
    // files, as the desktop does.
    const QString start = m_useDir && !m_useInitDir.isEmpty() ? m_useInitDir : QDir::homePath();
    const QString chosen = platform::BrowseForFolder(m_target, m_title, start);
    m_pathName.clear();
    m_displayName.clear();
    if (!chosen.isEmpty()) {
        m_pathName = QDir::fromNativeSeparators(QDir::cleanPath(chosen));
        m_displayName = QFileInfo(m_pathName).fileName();
        if (m_displayName.isEmpty())
            m_displayName = m_pathName;
    }
    return !(m_pathName.isEmpty() && m_displayName.isEmpty());
}

} // namespace kv

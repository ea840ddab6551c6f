#include "platform/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace kv::platform {

SingleInstance::SingleInstance(const QString &lockPath)
{
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    m_lock = std::make_unique<QLockFile>(lockPath);
    // A lock left by a crashed run counts as stale (its process is gone);
    // a running instance keeps its file locked, so it is never taken over.
    m_first = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

} // namespace kv::platform

#pragma once
// The test for a running instance: a lock file in the per-user folder, held
// for the program's lifetime.
#include <QString>
#include <memory>

class QLockFile;

namespace kv::platform {

class SingleInstance
{
public:
    // Locks `lockPath` (its folder is created when missing).
    explicit SingleInstance(const QString &lockPath);
    ~SingleInstance();
    // True when no other instance holds the lock.
    bool isFirst() const { return m_first; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};

} // namespace kv::platform

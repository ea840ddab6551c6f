#pragma once
// Shared pieces of the benchmark programs: the offscreen platform, timing
// statistics and the process's peak memory.
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// Every benchmark runs without a display: the offscreen platform, chosen
// before the application object exists.
inline void useOffscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

struct Stats
{
    double median = 0;
    double p95 = 0;
    double worst = 0;
};

inline Stats stats(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    s.worst = v.back();
    return s;
}

// Peak resident memory of this process so far, in MB (VmHWM).
inline double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Exit status of a benchmark whose checks failed.
inline int fail(const char *what)
{
    std::fprintf(stderr, "CHECK FAILED: %s\n", what);
    return 1;
}

} // namespace bench

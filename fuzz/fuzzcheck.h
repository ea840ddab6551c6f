#pragma once
// Shared pieces of the fuzz targets: turning the fuzzer's bytes into texts,
// a check that stops the run with both sides printed, and the comparisons
// the properties are made of.
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/css/stylescanner.h"
#include "core/text/tagscan.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace fuzz {

// The bytes as text (invalid UTF-8 becomes U+FFFD).
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Writes the input to `path` for the readers that take a file; false when
// it cannot be written.
inline bool writeInput(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The text cut at U+0001 into exactly n pieces (missing ones empty, the
// rest of the text in the last), so one input can hold a selector, a
// search text and a document.
inline QStringList pieces(const QString &t, int n)
{
    QStringList out;
    qsizetype from = 0;
    for (int i = 0; i < n - 1; ++i) {
        const qsizetype at = t.indexOf(QChar(1), from);
        if (at < 0) {
            out << t.mid(from);
            from = t.size();
            continue;
        }
        out << t.mid(from, at - from);
        from = at + 1;
    }
    out << t.mid(from);
    return out;
}

// Control characters but LF are shown as \xNN, so the failure can be typed.
inline void printText(const char *label, const QString &t)
{
    QString shown;
    for (QChar c : t) {
        if ((c.unicode() < 0x20 && c != QLatin1Char('\n')) || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    std::fprintf(stderr, "--- %s (%lld chars):\n%s\n", label, static_cast<long long>(t.size()),
                 shown.toUtf8().constData());
}

// The input being run, for the findings kept by a run that goes on.
struct Input
{
    const uint8_t *data = nullptr;
    size_t size = 0;
};
inline Input &currentInput()
{
    static Input in;
    return in;
}

// Thrown past the target's code when a run goes on after a finding.
struct Failed
{
};

// A failed property stops the run, unless FUZZ_FINDINGS names a folder:
// then the first input that fails each check is written there (named after
// the check's file and line), that failure is printed, and the run goes on,
// so one finding does not keep a long run from the others.
inline const char *findingsFolder()
{
    const char *folder = std::getenv("FUZZ_FINDINGS");
    return folder && *folder ? folder : nullptr;
}

inline std::string checkName(const char *file, int line)
{
    const char *slash = std::strrchr(file, '/');
    return std::string(slash ? slash + 1 : file) + "-" + std::to_string(line);
}

inline bool firstFailure(const char *file, int line)
{
    static std::set<std::string> seen;
    return !findingsFolder() || seen.insert(checkName(file, line)).second;
}

[[noreturn]] inline void fail(const char *file, int line, const char *what, bool first)
{
    const char *folder = findingsFolder();
    if (!folder) {
        std::fprintf(stderr, "\nPROPERTY FAILED at %s:%d: %s\n", file, line, what);
        std::abort();
    }
    if (first) {
        const std::string name = std::string(folder) + "/" + checkName(file, line);
        std::fprintf(stderr, "\nPROPERTY FAILED at %s:%d: %s (input kept in %s)\n", file, line, what,
                     name.c_str());
        if (std::FILE *f = std::fopen(name.c_str(), "wb")) {
            std::fwrite(currentInput().data, 1, currentInput().size, f);
            std::fclose(f);
        }
    }
    throw Failed();
}

// Every message box answered with OK, silently; the shared state fresh.
inline void quietState()
{
    mdlCSS::ResetState();
    kv::setMsgBoxHandler([](const kv::MsgBoxRequest &) { return int(kv::vbOK); });
}

// `after` is `before` with one piece of text put in somewhere.
inline bool isInsertion(const QString &before, const QString &after)
{
    if (after.size() < before.size())
        return false;
    qsizetype head = 0;
    while (head < before.size() && before[head] == after[head])
        ++head;
    return after.endsWith(QStringView(before).mid(head));
}

// Each needle occurs in the haystack, in order and without overlapping.
inline qsizetype missingInOrder(const QStringList &needles, const QString &haystack)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < needles.size(); ++i) {
        const qsizetype at = haystack.indexOf(needles[i], from);
        if (at < 0)
            return i;
        from = at + needles[i].size();
    }
    return -1;
}

// Whether style text is read to its end with nothing left open.
inline bool sheetIsClosed(const QString &css)
{
    kv::StyleScanner sc(css);
    kv::StyleRuleSpan r;
    while (sc.nextRule(r)) {
        if (r.broken || r.close < 0)
            return false;
    }
    for (const kv::StyleAtRuleSpan &a : sc.atRules()) {
        if (a.broken)
            return false;
    }
    return sc.openTail() < 0;
}

} // namespace fuzz

// Defines the fuzzer's entry point around a body that sees `data` and `size`.
#define FUZZ_TARGET(data, size)                                               \
    static int fuzzBody(const uint8_t *data, size_t size);                    \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)   \
    {                                                                         \
        fuzz::currentInput() = {data, size};                                  \
        try {                                                                 \
            return fuzzBody(data, size);                                      \
        } catch (const fuzz::Failed &) {                                      \
            return 0;                                                         \
        }                                                                     \
    }                                                                         \
    static int fuzzBody(const uint8_t *data, size_t size)

// `show` prints what the failure needs to be understood ((void)0: nothing).
#define FUZZ_CHECK(cond, show)                                                \
    do {                                                                      \
        if (!(cond)) {                                                        \
            const bool first_ = fuzz::firstFailure(__FILE__, __LINE__);       \
            if (first_) {                                                     \
                show;                                                         \
            }                                                                 \
            fuzz::fail(__FILE__, __LINE__, #cond, first_);                    \
        }                                                                     \
    } while (0)

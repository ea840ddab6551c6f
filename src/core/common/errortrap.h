#pragma once
// Runs a procedure that traps its run-time errors: any error ends it and is
// reported through the common error box with the procedure's location tag.
// Every handler the user can start (menu, toolbar, tree, list) runs through
// here, so no exception reaches the event loop.
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"

#include <exception>
#include <utility>

namespace kv {

// The number shown for an error that is not one of the program's own.
constexpr int kForeignErrorNumber = 0;

// The number and description an error box shows for a caught error.
inline int ErrorNumber(const std::exception &e)
{
    const auto *rt = dynamic_cast<const RuntimeError *>(&e);
    return rt ? rt->number() : kForeignErrorNumber;
}

inline QString ErrorDescription(const std::exception &e)
{
    const auto *rt = dynamic_cast<const RuntimeError *>(&e);
    return rt ? rt->description() : QString::fromLocal8Bit(e.what());
}

// Reports an error caught by a procedure with the given location tag.
inline void ReportError(const QString &place, const std::exception &e)
{
    mdlCSS::ShowErrorInfo(place, ErrorNumber(e), ErrorDescription(e));
}

// Runs f; on an error runs onError (the procedure's own clean-up), then
// reports. True when f ran to its end.
template <typename F, typename G>
bool Trapped(const QString &place, F &&f, G &&onError)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception &e) {
        std::forward<G>(onError)();
        ReportError(place, e);
    } catch (...) {
        std::forward<G>(onError)();
        mdlCSS::ShowErrorInfo(place, kForeignErrorNumber, QString());
    }
    return false;
}

template <typename F>
bool Trapped(const QString &place, F &&f)
{
    return Trapped(place, std::forward<F>(f), [] {});
}

template <typename F>
bool Trapped(const char *place, F &&f)
{
    return Trapped(QString::fromLatin1(place), std::forward<F>(f));
}

} // namespace kv

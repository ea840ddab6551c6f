#pragma once
// Runs a procedure that traps its run-time errors: any error ends it and is
// reported through the common error box with the procedure's location tag.
#include "core/kverror.h"
#include "core/mdlcss.h"

#include <exception>
#include <utility>

namespace kv {

// Reports an error caught by a procedure with the given location tag.
inline void ReportError(const QString &place, const std::exception &e)
{
    if (const auto *rt = dynamic_cast<const RuntimeError *>(&e))
        mdlCSS::ShowErrorInfo(place, rt->number(), rt->description());
    else
        mdlCSS::ShowErrorInfo(place, 0, QString::fromLocal8Bit(e.what()));
}

template <typename F>
void Trapped(const QString &place, F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (const std::exception &e) {
        ReportError(place, e);
    }
}

template <typename F>
void Trapped(const char *place, F &&f)
{
    Trapped(QString::fromLatin1(place), std::forward<F>(f));
}

} // namespace kv

#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace VariablenUndMethoden {

/// The error report: flow log, clipboard report and the queued notice. Callable from any thread.
void Fehlerbehandlung(const QString& message, const QString& label,
                      std::exception_ptr error = nullptr);

} // namespace VariablenUndMethoden

namespace kvr {

/// Reports the exception being handled (call inside a catch block) under label.
void reportCurrentException(const QString& label);

/// Runs fn and reports any exception it throws under label; returns whether fn completed.
template <typename Fn> bool guarded(const QString& label, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        reportCurrentException(label);
        return false;
    }
}

} // namespace kvr

#pragma once

#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace VariablenUndMethoden {

/// The error report: flow log, clipboard report and the queued notice. Callable from any thread.
void Fehlerbehandlung(const QString& message, const QString& label,
                      std::exception_ptr error = nullptr);

} // namespace VariablenUndMethoden

namespace kvr {

/// Reports the exception being handled (call inside a catch block) under label; a shortage of
/// memory or threads is told by its notice instead (reportResourceShortage).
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

/// What the error report needs of the windowing side. Every member runs on the GUI thread; a
/// missing member does nothing (quit then asks QCoreApplication to quit).
struct ReportFrontEnd {
    /// Hides every program window behind the frontmost one when more than two are shown.
    std::function<void()> hideBehindFrontmost;
    /// Shows again the windows that reports hid.
    std::function<void()> showHiddenWindows;
    std::function<void(const QString&)> setClipboardText;
    std::function<void(const QUrl&)> openUrl;
    std::function<void()> quit;
};

/// Installs the windowing side of the report (kvrui installs the real one; tests a recorder).
void setReportFrontEnd(ReportFrontEnd frontEnd);

/// The oldest queued report text that is still to be shown, if any.
std::optional<QString> nextQueuedErrorText();
/// Removes the oldest queued text once it has been shown; when none is left, the windows that
/// reports hid come back.
void dropShownErrorText();

/// The mail link to the support address with the subject encoded as one query item.
QUrl supportMailLink(const QString& subject);

/// Tests: called with the report position as each step of a report begins; an exception it
/// throws takes the report's failure path. An empty function removes it.
void setReportStepProbe(std::function<void(int)> probe);

} // namespace kvr

namespace kvr::detail {

/// Runs action once the outermost error report of this thread has released its lock, or now
/// when no report runs on this thread.
void afterReport(std::function<void()> action);

} // namespace kvr::detail

#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace kvr::test {

/// Closes window, if any, and delivers the deferred deletions; true when the window is gone.
inline bool closeAndDelete(QWidget* window) {
    const QPointer<QWidget> guard(window);
    if (guard)
        guard->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !guard;
}

} // namespace kvr::test

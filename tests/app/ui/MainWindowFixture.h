#pragma once

#include "app/ui/Window1.h"
#include "gedcom/LoadSignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QSemaphore>

#include <atomic>

namespace kvr::test {

/// Closes window, if any, without the unsaved-changes question and deletes it.
inline void closeWithoutQuestion(const QPointer<Window1>& window) {
    if (window) {
        window->document().setContentsChanged(false);
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// Makes the encoding question of window hold the load's worker until release is released,
/// then cancel; asked is set when the question comes.
inline void holdAtEncodingQuestion(Window1& window, QSemaphore& release, std::atomic<bool>& asked) {
    window.askEncoding = [&release, &asked](const QRect&) {
        asked = true;
        release.acquire();
        kvr::loadSignals().EncodingAbfrageAbbruch = true;
    };
}

} // namespace kvr::test

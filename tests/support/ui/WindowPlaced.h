#pragma once

#include "preferences/ui/WindowGeometry.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include "WorkWaits.h"

namespace kvr::test {

/// Waits until window is exposed and has ended its frame check: the check keeps the window on a
/// screen once the window manager's frame is known, and may move it or size it down. True when
/// both came within the time; false when the window went meanwhile.
[[nodiscard]] inline bool waitForPlacement(QWidget* window) {
    const QPointer<QWidget> shown(window);
    return QTest::qWaitForWindowExposed(window, kWorkWaitMs) && shown &&
           QTest::qWaitFor([&shown] { return !shown || !kvr::awaitsFrameCheck(*shown); },
                           kWorkWaitMs) &&
           shown;
}

} // namespace kvr::test

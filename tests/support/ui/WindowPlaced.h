#pragma once

#include "preferences/ui/WindowGeometry.h"

#include <QTest>
#include <QWidget>

namespace kvr::test {

/// Waits until window is exposed and has ended its frame check: the check keeps the window on a
/// screen once the window manager's frame is known, and may move it or size it down. True when
/// both came within the time.
[[nodiscard]] inline bool waitForPlacement(QWidget* window) {
    constexpr int kMilliseconds = 10000;
    return QTest::qWaitForWindowExposed(window, kMilliseconds) &&
           QTest::qWaitFor([window] { return !kvr::awaitsFrameCheck(*window); }, kMilliseconds);
}

} // namespace kvr::test

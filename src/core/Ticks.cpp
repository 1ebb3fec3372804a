#include "core/Ticks.h"

#include <QElapsedTimer>

namespace kvr {

namespace {
const QElapsedTimer& startTimer() {
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
// Starts the counter while the program loads, so ticks count from program start.
[[maybe_unused]] const QElapsedTimer& startAtLoad = startTimer();
} // namespace

qint64 Ticks() {
    return startTimer().elapsed() * 60 / 1000;
}

} // namespace kvr

/*
 * Counts sixtieths of a second from a shared timer, unless an installed clock, guarded by a mutex,
 * supplies the value.
 */
#include "core/Ticks.h"

#include <QElapsedTimer>

#include <mutex>

namespace kvr {

namespace {
const QElapsedTimer& programTimer() {
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer;
}

// Started during static initialisation, so ticks count from program start.
[[maybe_unused]] const bool timerStarted = (programTimer(), true);

std::mutex clockMutex;
std::function<qint64()> injectedClock;
} // namespace

qint64 Ticks() {
    {
        std::lock_guard lock(clockMutex);
        // Runs under the lock, so the clock must not call Ticks() or setTickClock().
        if (injectedClock)
            return injectedClock();
    }
    // Multiplying first keeps precision: 50 ms gives 3000 / 1000 = 3.
    return programTimer().elapsed() * 60 / 1000;
}

void setTickClock(std::function<qint64()> clock) {
    std::lock_guard lock(clockMutex);
    injectedClock = std::move(clock);
}

} // namespace kvr

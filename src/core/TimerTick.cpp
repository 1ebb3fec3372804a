#include "core/TimerTick.h"

#include "core/ErrorReport.h"

#include <QTimer>

#include <mutex>

namespace kvr {

namespace {

std::mutex probeMutex;
std::function<void(const QString&)> tickProbe;

void probeTick(const QString& label) {
    std::function<void(const QString&)> probe;
    {
        std::lock_guard lock(probeMutex);
        probe = tickProbe;
    }
    if (probe)
        probe(label);
}

} // namespace

bool guardedTick(QTimer& timer, const QString& label, const std::function<void()>& tick,
                 const std::function<void()>& end) {
    // The label is the caller's and may go with the work: the report uses this copy.
    const QString reportLabel = label;
    try {
        probeTick(reportLabel);
        tick();
        return true;
    } catch (...) {
        timer.stop();
        if (end) {
            try {
                end();
            } catch (...) {
                // The failure reported is the tick's; the work has ended as far as it could.
            }
        }
        reportCurrentException(reportLabel);
        return false;
    }
}

void setTickProbe(std::function<void(const QString& label)> probe) {
    std::lock_guard lock(probeMutex);
    tickProbe = std::move(probe);
}

} // namespace kvr

#include "core/TimerTick.h"

#include "core/ErrorReport.h"
#include "core/TestProbe.h"

#include <QTimer>
#include <QVariant>

namespace kvr {

namespace {

TestProbe<std::function<void(const QString&)>>& tickProbe() {
    static TestProbe<std::function<void(const QString&)>> probe;
    return probe;
}

void probeTick(const QString& label) {
    tickProbe()(label);
}

/// The property of a heartbeat's timer that tells that its last tick failed.
constexpr char kTickFailed[] = "kvrTickFailed";

bool runTick(QTimer& timer, const QString& label, const std::function<void()>& tick,
             const std::function<void()>& end, bool heartbeat) {
    // The label is the caller's and may go with the work: the report uses this copy.
    const QString reportLabel = label;
    // Taken before the tick, which may end the work and its timer.
    const bool failedBefore = heartbeat && timer.property(kTickFailed).toBool();
    // The mark is a property, which allocates: a mark that cannot be set is left as it is.
    const auto markFailed = [&timer](bool failed) {
        try {
            timer.setProperty(kTickFailed, failed);
        } catch (...) {
        }
    };
    if (failedBefore)
        markFailed(false);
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
        // A failure that lasts reports at its first tick only.
        if (heartbeat)
            markFailed(true);
        if (!failedBefore)
            reportCurrentException(reportLabel);
        return false;
    }
}

} // namespace

bool guardedTick(QTimer& timer, const QString& label, const std::function<void()>& tick,
                 const std::function<void()>& end) {
    return runTick(timer, label, tick, end, false);
}

bool guardedHeartbeat(QTimer& timer, const QString& label, const std::function<void()>& tick) {
    return runTick(timer, label, tick, {}, true);
}

void setTickProbe(std::function<void(const QString& label)> probe) {
    tickProbe().set(std::move(probe));
}

} // namespace kvr

#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>

namespace kvr {

/// What a scan of the lines on a worker shares with the window that waits for it: the lines
/// scanned so far, the undecided lines toward the count at which it gives up, and the request
/// to stop.
struct ScanProgress {
    std::atomic<qint64> scanned{0};
    std::atomic<qint64> undecided{0};
    /// The undecided lines at which the scan gives up; 0 for a scan that never does.
    std::atomic<qint64> undecidedToGiveUp{0};
    std::atomic<bool> stop{false};

    /// Notes that the lines before line are scanned; whether the scan is to end there.
    bool stopsAt(qint64 line) {
        scanned.store(line, std::memory_order_relaxed);
        return stop.load(std::memory_order_relaxed);
    }

    /// How far the scan of lines lines is toward its nearer end, the last line or the give-up,
    /// in parts of scale.
    qint64 share(qint64 lines, qint64 scale) const {
        constexpr auto relaxed = std::memory_order_relaxed;
        const auto part = [scale](qint64 done, qint64 whole) {
            return whole > 0 ? std::clamp<qint64>(done, 0, whole) * scale / whole : 0;
        };
        return std::max(part(scanned.load(relaxed), lines),
                        part(undecided.load(relaxed), undecidedToGiveUp.load(relaxed)));
    }
};

} // namespace kvr

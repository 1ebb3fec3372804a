#pragma once

#include <QtGlobal>

#include <atomic>

namespace kvr {

/// What a scan of the lines on a worker shares with the window that waits for it: the lines
/// scanned so far, and the request to stop.
struct ScanProgress {
    std::atomic<qint64> scanned{0};
    std::atomic<bool> stop{false};

    /// Notes that the lines before line are scanned; whether the scan is to end there.
    bool stopsAt(qint64 line) {
        scanned.store(line, std::memory_order_relaxed);
        return stop.load(std::memory_order_relaxed);
    }
};

} // namespace kvr

#include "analysis/run/RunProgress.h"

#include "core/ErrorKinds.h"

#include <algorithm>

namespace kvr {

namespace {
/// Stores value unless it is already stored: the threads report every line, and an unchanged
/// value then costs a load instead of a write to a cache line that other threads share.
void storeChanged(std::atomic<qint64>& target, qint64 value) {
    if (target.load(std::memory_order_relaxed) != value)
        target.store(value, std::memory_order_relaxed);
}
} // namespace

bool RunProgress::RefreshData(qint64 row, qint64 value, qint64 maximum) {
    constexpr auto relaxed = std::memory_order_relaxed;
    if (row == -1) {
        PPIndex.store(1, relaxed);
        return false;
    }
    if (row == -2) {
        storeChanged(Maximum1, std::max<qint64>(1, maximum));
        storeChanged(Value1, std::max<qint64>(1, value));
        return true;
    }
    if (row < 0 || row >= kRows)
        throw OutOfBoundsException(QStringLiteral("RefreshData: row %1").arg(row));
    storeChanged(Maximum[row], std::max<qint64>(1, maximum));
    storeChanged(Value[row], std::max<qint64>(1, value));
    return PB[row].load(relaxed);
}

void RunProgress::reset() {
    for (int row = 0; row < kRows; ++row) {
        Value[row].store(0);
        Maximum[row].store(0);
        PB[row].store(row < kThreadRows);
        StoppedByUser[row].store(false);
    }
    StoppedAll.store(false);
    Value1.store(0);
    Maximum1.store(0);
    PPIndex.store(0);
}

void RunProgress::stopRow(int row) {
    if (row >= 0 && row < kRows)
        PB[row].store(false);
}

void RunProgress::stopRowByUser(int row) {
    if (row >= 0 && row < kRows && PB[row].exchange(false))
        StoppedByUser[row].store(true);
}

bool RunProgress::stoppedByUser() const {
    return std::any_of(StoppedByUser.begin(), StoppedByUser.end(),
                       [](const std::atomic<bool>& stopped) { return stopped.load(); });
}

} // namespace kvr

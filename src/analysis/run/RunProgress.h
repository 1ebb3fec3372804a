#pragma once

#include "analysis/run/ThreadRows.h"

#include <QtGlobal>

#include <array>
#include <atomic>

namespace kvr {

/// The progress state of one analysis run, written by its threads and read by the status
/// window's timer. Every member is an atomic; a report is a few relaxed stores and one load.
class RunProgress {
public:
    /// Rows 0 to kThreadRows - 1 belong to the check threads; rows up to 30 exist and never go on.
    static constexpr int kRows = 31;
    static constexpr int kThreadRows = kThreadRowCount;
    static_assert(kThreadRows <= kRows, "every check thread's row has its progress");

    RunProgress() { reset(); }

    /// The progress contract. Row -1 turns the window to its page of rows and returns false;
    /// row -2 stores the overall bar and returns true; rows 0 to 30 store the row's value and
    /// maximum and return whether the row may go on. Values and maxima are stored as at least 1.
    /// Throws OutOfBoundsException for any other row.
    bool RefreshData(qint64 row, qint64 value, qint64 maximum);

    /// Fresh state of a run: the check threads' rows may go on, the others not, every number 0,
    /// page 0, nothing stopped by the user.
    void reset();

    /// Clears one row's go-on flag (when its thread ends).
    void stopRow(int row);
    /// Clears one row's go-on flag at the user's request (its stop button). A row that was
    /// still going on is kept in StoppedByUser: its checks were left out.
    void stopRowByUser(int row);
    /// Notes that the user stopped every row ("Stop all").
    void stopAllByUser() { StoppedAll.store(true); }
    /// Whether the user stopped a row that was still going on.
    bool stoppedByUser() const;

    std::array<std::atomic<qint64>, kRows> Value;
    std::array<std::atomic<qint64>, kRows> Maximum;
    std::array<std::atomic<bool>, kRows> PB;
    std::atomic<qint64> Value1 = 0;
    std::atomic<qint64> Maximum1 = 0;
    std::atomic<int> PPIndex = 0;
    std::array<std::atomic<bool>, kRows> StoppedByUser;
    std::atomic<bool> StoppedAll = false;
};

} // namespace kvr

#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

namespace kvr {

/// The two rows one bisection over a list's line indexes gives for a target line.
struct RowBisection {
    /// The row of the target; without one, the last row before it; when every row lies after
    /// it, row 0 (for a list whose lines rise).
    qint64 atOrBefore = 0;
    /// The row of the target; without one, the row at which the search met the gap: the row
    /// before it when the last probe held a smaller line, the row after it when a greater one.
    qint64 atGap = 0;
};

/// The line index a row holds.
using LineOfRow = std::function<qint64(qint64 row)>;

/// Bisection over rowCount rows for target, halving its step before each use (never below 1).
/// Reads about 2 log2(rowCount) rows for rising lines and ends on any column, sorted or not.
/// Empty for fewer than two rows.
std::optional<RowBisection> bisectRows(qint64 rowCount, const LineOfRow& lineOf, qint64 target);

} // namespace kvr

#include "search/RowBisection.h"

#include <algorithm>

namespace kvr {

std::optional<RowBisection> bisectRows(qint64 rowCount, const LineOfRow& lineOf, qint64 target) {
    if (rowCount < 2)
        return std::nullopt;
    const qint64 last = rowCount - 1;
    qint64 mid = last / 2;
    qint64 step = mid;
    // Once the step is 1 every iteration moves mid one row in the same direction, so the loop
    // ends at the latest on the first or the last row.
    for (;;) {
        step = std::max<qint64>(1, step / 2);
        const qint64 value = lineOf(mid);
        if (value < target) {
            if (mid + 1 > last)
                return RowBisection{last, last};
            if (lineOf(mid + 1) > target)
                return RowBisection{mid, mid};
            mid = std::min(last, mid + step);
        } else if (value == target) {
            return RowBisection{mid, mid};
        } else {
            if (mid - 1 < 0)
                return RowBisection{0, 0};
            if (target > lineOf(mid - 1))
                return RowBisection{mid - 1, mid};
            mid = std::max<qint64>(0, mid - step);
        }
    }
}

} // namespace kvr

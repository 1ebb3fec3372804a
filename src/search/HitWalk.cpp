#include "search/HitWalk.h"

#include <unordered_map>

namespace kvr {

qint64 walkToLine(const WalkRows& rows, qint64 start, qint64 line) {
    // The row count at the last visit of each row passed: a walk may come back to a row after
    // an expansion below it, but coming back with nothing inserted would go on for ever.
    std::unordered_map<qint64, qint64> visits;
    qint64 r = start;
    for (;;) {
        const qint64 count = rows.rowCount();
        if (r < 0 || r >= count)
            return -1;
        const auto [visit, first] = visits.try_emplace(r, count);
        if (!first && visit->second == count)
            return -1;
        visit->second = count;
        const qint64 value = rows.lineOf(r);
        if (value == line)
            return r;
        if (value > line) {
            --r;
            if (r < 0)
                return -1;
            rows.expand(r);
            continue;
        }
        // A missing next row counts as one after line + 1: the line lies inside row r.
        if (r + 1 >= count || rows.lineOf(r + 1) > line + 1)
            rows.expand(r);
        ++r;
    }
}

} // namespace kvr

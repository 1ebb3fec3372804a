#include "app/RecordJump.h"

#include <algorithm>

namespace kvr {

RecordJump::RecordJump(const RecordDictionary& lineIndexes) {
    values_.reserve(lineIndexes.count());
    runningMaximum_.reserve(lineIndexes.count());
    for (const RecordDictionary::Entry& entry : lineIndexes) {
        values_.append(entry.value);
        runningMaximum_.append(runningMaximum_.isEmpty()
                                   ? entry.value
                                   : std::max(runningMaximum_.last(), entry.value));
    }
}

qint64 RecordJump::nextAfter(qint64 start) const {
    const auto found = std::upper_bound(runningMaximum_.begin(), runningMaximum_.end(), start);
    if (found == runningMaximum_.end())
        return -1;
    return values_.at(found - runningMaximum_.begin());
}

} // namespace kvr

/*
 * Finds the next entry after a line by bisecting a running maximum that is built once and then
 * kept.
 */
#include "app/RecordJump.h"

#include <algorithm>

namespace kvr {

void RecordJump::prepare() const {
    if (prepared_)
        return;
    QList<qint64> maximum;
    maximum.reserve(lineIndexes_.count());
    for (const RecordDictionary::Entry& entry : lineIndexes_)
        maximum.append(maximum.isEmpty() ? entry.value : std::max(maximum.last(), entry.value));
    runningMaximum_ = std::move(maximum);
    prepared_ = true;
}

qint64 RecordJump::nextAfter(qint64 start) const {
    prepare();
    const auto found = std::upper_bound(runningMaximum_.begin(), runningMaximum_.end(), start);
    if (found == runningMaximum_.end())
        return -1;
    return lineIndexes_.valueAt(found - runningMaximum_.begin());
}

} // namespace kvr

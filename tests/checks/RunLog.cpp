/*
 * Scans the shared run log entry by entry for a label, holding the report mutex until the search
 * ends.
 */
#include "RunLog.h"

#include "core/ReportBuffers.h"

#include <mutex>

namespace kvr::test {

bool logHolds(const QString& label) {
    auto& state = kvr::reportBuffers();
    std::lock_guard lock(state.reportMutex);
    for (const QString& entry : state.Ablaufprotokoll)
        if (entry.contains(label))
            return true;
    return false;
}

} // namespace kvr::test

/*
 * Calls each table entry's factory in turn, so every call gives fresh threads owned by the caller.
 */
#include "analysis/CheckThreads.h"

#include "analysis/CheckRows.h"

namespace kvr {

std::vector<std::unique_ptr<CheckThread>> makeCheckThreads() {
    std::vector<std::unique_ptr<CheckThread>> threads;
    threads.reserve(checkRows().size());
    for (const CheckRow& row : checkRows())
        threads.push_back(row.makeThread());
    return threads;
}

} // namespace kvr

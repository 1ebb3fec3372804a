#pragma once

#include "core/ParallelTasks.h"

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace kvr {

/// A range of positions [begin, end) split into parts of nearly equal size.
struct Part {
    qsizetype index = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

/// The number of parts for count items: one per core up to maxParts, each of at least
/// minPartSize items, at least one.
inline qsizetype partCountFor(qsizetype count, qsizetype minPartSize, qsizetype maxParts = 8) {
    const qsizetype cores = coreCount();
    const qsizetype bySize = count / std::max<qsizetype>(minPartSize, 1);
    return std::clamp<qsizetype>(std::min(bySize, std::min(cores, maxParts)), 1, maxParts);
}

/// The parts of count items, in order.
inline std::vector<Part> splitIntoParts(qsizetype count, qsizetype parts) {
    std::vector<Part> split;
    parts = std::max<qsizetype>(parts, 1);
    split.reserve(std::size_t(parts));
    for (qsizetype k = 0; k < parts; ++k)
        split.push_back(Part{k, count * k / parts, count * (k + 1) / parts});
    return split;
}

/// Runs work(part) for every part on the calling thread and the run's workers (runOnWorkers),
/// the first part on the calling thread, and returns when all have ended. work must not throw:
/// each part catches what its work may raise.
template <typename Work> void runParts(const std::vector<Part>& parts, Work&& work) {
    runOnWorkers(qsizetype(parts.size()),
                 [&work, &parts](qsizetype k) { work(parts[std::size_t(k)]); });
}

} // namespace kvr

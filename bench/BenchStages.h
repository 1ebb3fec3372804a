#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kvr::bench {

/// A stage of kvr-bench that works on the decoded lines of the file and returns a short
/// summary of what it did. New stages are added to the list in BenchStages.cpp.
struct Stage {
    const char* name;
    QString (*run)(const QStringList& lines);
};

/// The stages that run after the file has been indexed, in order.
const std::vector<Stage>& stages();

} // namespace kvr::bench

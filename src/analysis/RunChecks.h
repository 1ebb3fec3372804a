#pragma once

#include "analysis/RecordLines.h"

#include <QString>

#include <array>
#include <functional>

namespace kvr {

class AnalysisRun;

/// The checks an analysis run calls. The standard set binds the structure checks; tests put
/// stubs in. An empty entry is a check that does nothing.
struct RunChecks {
    /// The header record check, run by the driver before its pre-checks.
    using HeaderCheck = std::function<void(AnalysisRun& run)>;
    /// The check of one record: level 0, the index of its level-0 line and the context text.
    using RecordCheck = std::function<void(qint64 level, qint64 index, const QString& context)>;
    /// Makes the record check of one record thread; the check owns its checker, so no state
    /// is shared between threads.
    using RecordCheckFactory = std::function<RecordCheck(AnalysisRun& run)>;

    HeaderCheck header;
    std::array<RecordCheckFactory, kRecordTypes> records;

    /// The checks of a normal run.
    static RunChecks standard();
};

} // namespace kvr

#pragma once

#include "analysis/run/RecordLines.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class GEDCOMStrukturen;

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
    std::array<RecordCheckFactory, kRecordTypeCount> records;

    /// The checks of a normal run.
    static RunChecks standard();

    /// A checker bound to the run's lines, settings, message list and stop state; it reads the
    /// run's line table (lineTable), which the first checker made has built.
    static std::unique_ptr<GEDCOMStrukturen> checkerFor(AnalysisRun& run);
    /// Marks the run as failed when checker has failed: findings of the run are missing.
    static void markFailedCheck(AnalysisRun& run, const GEDCOMStrukturen& checker);
    /// The index checker reads the file's line at fileIndex at.
    static qint64 walkIndexOf(const GEDCOMStrukturen& checker, qint64 fileIndex);
    /// The record check that calls member on a checker of the thread's own, at the line the
    /// checker reads the record line at.
    template <typename Result>
    static RecordCheckFactory memberCheck(Result (GEDCOMStrukturen::*member)(qint64, qint64,
                                                                             const QString&)) {
        return [member](AnalysisRun& run) -> RecordCheck {
            std::shared_ptr<GEDCOMStrukturen> checker = checkerFor(run);
            return [&run, checker, member](qint64 level, qint64 index, const QString& context) {
                ((*checker).*member)(level, walkIndexOf(*checker, index), context);
                markFailedCheck(run, *checker);
            };
        };
    }
};

} // namespace kvr

#pragma once

#include <QString>

#include <vector>

namespace kvr {
class AnalysisRun;
class Document;
} // namespace kvr

namespace kvr::bench {

/// A stage of kvr-bench that works on the indexed document of the file, reading its lines by
/// the document's outline and index as the program's readers do, and returns a short summary
/// of what it did. New stages are added to the list in BenchStages.cpp.
struct Stage {
    const char* name;
    QString (*run)(const kvr::Document& document);
};

/// The stages that run after the file has been indexed, in order.
const std::vector<Stage>& stages();

/// The exit code of kvr-bench for a run that has ended, errors being the error messages counted
/// in its list and reports the error reports made while the file was read and analysed: 3 when
/// the analysis failed, 4 when AnalyseReady differs from errors, 5 when a report was made, else
/// 0.
int analysisExitCode(const AnalysisRun& run, qsizetype errors, int reports);

} // namespace kvr::bench

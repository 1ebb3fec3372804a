#pragma once

#include <QString>

namespace kvr {

class RunProgress;

/// The results list's footer at the end of a run with errors errors, in the language in force:
/// the finished run's text; when the user stopped a row that was still going on, that the
/// analysis was stopped with the errors found so far, and after single rows were stopped (not
/// "Stop all") the rows whose checks were left out, by their captions.
QString resultsFooter(qint64 errors, const RunProgress& progress);

} // namespace kvr

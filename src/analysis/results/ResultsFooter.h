#pragma once

#include "analysis/results/ResultListLook.h"

#include <QString>

#include <functional>

namespace kvr {

class RunProgress;

/// A footer as shown and as a whole.
struct Footer {
    QString shown;
    QString whole;
};

/// The footer of a result list at the end of a run that put count rows into it (errors into
/// the results list, notes into the notes list), in the language in force: the finished run's
/// text; when the user stopped a row that was still going on, that the analysis was stopped
/// with the rows found so far, and after single rows were stopped (not "Stop all") the rows
/// whose checks were left out, by their captions. Of these captions the shown footer names as
/// many as fits(footer) allows, in row order, and counts the rest behind "…" ("… +3").
Footer resultsFooter(ResultList list, qint64 count, const RunProgress& progress,
                     const std::function<bool(const QString& footer)>& fits);

} // namespace kvr

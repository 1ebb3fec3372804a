#include "analysis/results/ResultsFooter.h"

#include "analysis/run/CheckRows.h"
#include "analysis/run/RunProgress.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "i18n/CurrentText.h"

#include <QStringList>

namespace kvr {

QString resultsFooter(qint64 errors, const RunProgress& progress) {
    const QString count = Str(errors);
    if (!progress.stoppedByUser())
        return FillVars(currentText(entry::kAnalysisFinishedWithErrors), count);
    if (progress.StoppedAll.load())
        return FillVars(currentText(entry::kAnalysisStopped), count);
    QStringList leftOut;
    for (int row = 0; row < RunProgress::kThreadRows; ++row)
        if (progress.StoppedByUser[std::size_t(row)].load())
            leftOut << QString::fromLatin1(checkRowOf(row)->caption);
    return FillVars(currentText(entry::kAnalysisStoppedLeftOut), count,
                    leftOut.join(QStringLiteral(", ")));
}

} // namespace kvr

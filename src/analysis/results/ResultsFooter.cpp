#include "analysis/results/ResultsFooter.h"

#include "analysis/CheckRows.h"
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
    // A row is named by its caption without the word that every caption begins with, so that
    // the footer keeps to one short line.
    static constexpr QLatin1StringView kCaptionStart("Analyse ");
    QStringList leftOut;
    for (int row = 0; row < RunProgress::kThreadRows; ++row) {
        if (!progress.StoppedByUser[std::size_t(row)].load())
            continue;
        const QLatin1StringView caption(checkRowOf(row)->caption);
        leftOut << (caption.startsWith(kCaptionStart) ? caption.sliced(kCaptionStart.size())
                                                      : caption)
                       .toString();
    }
    return FillVars(currentText(entry::kAnalysisStoppedLeftOut), count,
                    leftOut.join(QStringLiteral(", ")));
}

} // namespace kvr

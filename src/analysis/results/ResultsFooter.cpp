/*
 * Builds the footer of a result list from the row count and the stop flags of the run. The list
 * picks one of two sets of text entries, and the flags pick the entry within the set: finished,
 * everything stopped, or single rows stopped. In the last case the captions of the stopped rows go
 * into the text, and the shown form is shortened step by step until the caller's fits accepts it.
 */
#include "analysis/results/ResultsFooter.h"

#include "analysis/CheckRows.h"
#include "analysis/run/RunProgress.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "i18n/CountForms.h"
#include "i18n/CurrentText.h"

#include <QStringList>

namespace kvr {

namespace {

/// The footer's entries of one list.
struct FooterEntries {
    qsizetype finished;
    qsizetype stopped;
    qsizetype stoppedLeftOut;
};

constexpr FooterEntries kResultsEntries{entry::kAnalysisFinishedWithErrors, entry::kAnalysisStopped,
                                        entry::kAnalysisStoppedLeftOut};
constexpr FooterEntries kNotesEntries{entry::kAnalysisFinishedWithNotes,
                                      entry::kAnalysisStoppedNotes,
                                      entry::kAnalysisStoppedNotesLeftOut};

/// The captions of the rows the user stopped while they were going on, in row order.
QStringList leftOutRows(const RunProgress& progress) {
    // A row is named by its caption without the word that every caption begins with, so that
    // the footer keeps to one short line.
    static constexpr QLatin1StringView kCaptionStart("Analyse ");
    QStringList leftOut;
    for (int row = 0; row < RunProgress::kThreadRows; ++row) {
        if (!progress.StoppedByUser[std::size_t(row)].load())
            continue;
        // "Analyse Links" would be named "Links"; a caption without that start is kept whole.
        const QLatin1StringView caption(checkRowOf(row)->caption);
        leftOut << (caption.startsWith(kCaptionStart) ? caption.sliced(kCaptionStart.size())
                                                      : caption)
                       .toString();
    }
    return leftOut;
}

} // namespace

Footer resultsFooter(ResultList list, qint64 count, const RunProgress& progress,
                     const std::function<bool(const QString& footer)>& fits) {
    const FooterEntries& entries = list == ResultList::Results ? kResultsEntries : kNotesEntries;
    const QString shownCount = Str(count);
    // count selects the form of the entry and, as shownCount, is also filled into it.
    const auto filled = [&](qsizetype entry, const QStringList& rows = {}) {
        return FillVars(currentText(countEntry(entry, count)), shownCount,
                        rows.join(QStringLiteral(", ")));
    };
    if (!progress.stoppedByUser()) {
        const QString text = filled(entries.finished);
        return {text, text};
    }
    // Tested before any row is collected, so that stopping everything lists no captions.
    if (progress.StoppedAll.load()) {
        const QString text = filled(entries.stopped);
        return {text, text};
    }
    const QStringList leftOut = leftOutRows(progress);
    Footer footer{QString(), filled(entries.stoppedLeftOut, leftOut)};
    // With rows A, B and C left out, the tries are "A, B, C", "A, B, … +1", "A, … +2" and "… +3".
    // The last one stays even when fits refuses it, and the whole text keeps all captions in any
    // case.
    for (qsizetype named = leftOut.size(); named >= 0; --named) {
        QStringList rows = leftOut.first(named);
        if (named < leftOut.size())
            rows << QStringLiteral("… +") + Str(leftOut.size() - named);
        footer.shown = filled(entries.stoppedLeftOut, rows);
        if (fits(footer.shown))
            break;
    }
    return footer;
}

} // namespace kvr

#include "analysis/ui/Analyse.h"

#include "analysis/results/ResultRow.h"
#include "analysis/results/ui/ResultRowsModel.h"
#include "core/ErrorReport.h"
#include "core/MemoryTuning.h"
#include "core/SharedTextBlocks.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/TimerTick.h"
#include "core/ui/BusyWheel.h"
#include "i18n/CountForms.h"
#include "i18n/CurrentText.h"
#include "i18n/LanguageTable.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <vector>

// The message pump: each tick moves the messages the run added since the last tick into the
// two lists, in one batch per list.

namespace {

/// Whether a message goes to the notes list.
bool isNote(const kvr::Message& message) {
    return message.kind != kvr::MessageKind::Closing &&
           message.kind != kvr::MessageKind::HeaderMissing &&
           message.severity == kvr::Severity::Note;
}

void reserveRows(std::vector<kvr::ResultRow>& rows, std::size_t count) {
    rows.reserve(count);
    kvr::adviseLargePages(rows.data(), rows.capacity() * sizeof(kvr::ResultRow));
}

/// Rows taken in one tick, appended to the lists once the tick is over (or fails).
struct PendingRows {
    ResultRowsModel* resultsModel;
    ResultRowsModel* notesModel;
    std::vector<kvr::ResultRow> results;
    std::vector<kvr::ResultRow> notes;

    /// Makes room for the rows of the messages and those the lists hold (which the lists put
    /// in front of them when they are fewer), in large pages where the system has them, as the
    /// rows are written at once.
    void reserve(const std::vector<QList<kvr::Message>>& messages) {
        std::size_t count = 0;
        std::size_t noteCount = 0;
        for (const QList<kvr::Message>& list : messages) {
            count += std::size_t(list.size());
            noteCount += std::size_t(std::count_if(list.begin(), list.end(), isNote));
        }
        reserveRows(notes, noteCount + std::size_t(notesModel->rowCount()));
        reserveRows(results, count - noteCount + 1 + std::size_t(resultsModel->rowCount()));
    }

    void flush() {
        resultsModel->appendRows(std::move(results));
        notesModel->appendRows(std::move(notes));
        results.clear();
        notes.clear();
    }
};

} // namespace

void Analyse::setCountedTabText(int tab, qsizetype caption, qsizetype count) {
    TabPanel1->setTabText(tab, kvr::currentText(kvr::countEntry(caption, count)) +
                                   QStringLiteral(" (") + kvr::Str(count) + QLatin1Char(')'));
}

void Analyse::showCounts(qsizetype notes) {
    const qint64 errors =
        std::max<qint64>(AnalyseReady - kvr::CorrectedErrorRows(AnalyseRows->allRows()), 0);
    setCountedTabText(0, kvr::entry::kErrors, errors);
    setCountedTabText(1, kvr::entry::kNotes, notes);
    showRunFooters(errors, notes, run->progress());
}

void Analyse::countRowsAfterChange() {
    if (countsShown_ && run)
        showCounts(HinweiseRows->rowCount());
}

void Analyse::closingSteps(qsizetype notesRows) {
    // The run has ended, whatever the counts below find room for.
    endBusyState();
    AnalyseReady = run->AnalyseReady.load();
    countsShown_ = true;
    showCounts(notesRows);
}

void Analyse::showRunCancelled() {
    // The run has ended, whatever the footers below find room for.
    endBusyState();
    countsShown_ = false;
    const QString cancelled = kvr::currentText(kvr::entry::kAnalysisCancelled);
    for (const kvr::ResultList list : {kvr::ResultList::Results, kvr::ResultList::Notes})
        showFooter(list, cancelled, cancelled);
}

void Analyse::Timer1_Action() {
    // A tick that fails ends the run as broken off: the pump stops before the notice, so the
    // notice comes once however long the shortage lasts.
    const auto stopRun = [this] {
        if (run)
            run->stop();
        showRunCancelled();
    };
    kvr::guardedTick(
        *Timer1, QStringLiteral("Analyse/Timer1/Action"),
        [&] {
            if (run) {
                // Read before the messages: a run that has failed adds none after its end.
                const bool failedEnd = run->finished() && run->failed();
                const std::vector<QList<kvr::Message>> entries =
                    run->Meldung().listsFrom(qsizetype(LastAddedMeldung + 1));
                bool closing = false;
                if (!entries.empty()) {
                    const kvr::TextTable& texts = run->Meldung().texts();
                    PendingRows pending{AnalyseRows, HinweiseRows, {}, {}};
                    pending.reserve(entries);
                    kvr::SharedTextBlocks blocks;
                    try {
                        for (const QList<kvr::Message>& list : entries)
                            for (const kvr::Message& entry : list) {
                                ++LastAddedMeldung;
                                if (entry.kind == kvr::MessageKind::Closing) {
                                    closing = true;
                                    closingSteps(HinweiseRows->rowCount() +
                                                 qsizetype(pending.notes.size()));
                                    if (AnalyseRows->rowCount() == 0 && pending.results.empty())
                                        pending.results.push_back(kvr::plainRow(
                                            kvr::currentText(kvr::entry::kOk),
                                            kvr::currentText(
                                                kvr::entry::kAnalysisFinishedNoErrors)));
                                } else if (entry.kind == kvr::MessageKind::HeaderMissing) {
                                    pending.results.push_back(kvr::headerRow(entry, texts, blocks));
                                    const QString cancelled =
                                        kvr::currentText(kvr::entry::kAnalysisCancelledNoHeader);
                                    showFooter(kvr::ResultList::Notes, cancelled, cancelled);
                                } else if (isNote(entry)) {
                                    pending.notes.push_back(kvr::notesRow(entry, texts, blocks));
                                } else {
                                    pending.results.push_back(
                                        kvr::resultsRow(entry, texts, blocks));
                                }
                            }
                    } catch (...) {
                        pending.flush();
                        throw;
                    }
                    pending.flush();
                }
                // A failed run has no count: both lists say that the analysis was broken off.
                if (failedEnd && !closing)
                    showRunCancelled();
            }
            if (Label8->isHidden() == Label8Visible)
                Label8->setVisible(Label8Visible);
        },
        stopRun);
}

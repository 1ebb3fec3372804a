#include "analysis/ui/Analyse.h"

#include "analysis/results/ResultRow.h"
#include "analysis/results/ui/ResultRowsModel.h"
#include "core/ErrorReport.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "core/ui/BusyWheel.h"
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

/// Rows taken in one tick, appended to the lists once the tick is over (or fails).
struct PendingRows {
    ResultRowsModel* resultsModel;
    ResultRowsModel* notesModel;
    std::vector<kvr::ResultRow> results;
    std::vector<kvr::ResultRow> notes;

    void flush() {
        resultsModel->appendRows(std::move(results));
        notesModel->appendRows(std::move(notes));
        results.clear();
        notes.clear();
    }
};

} // namespace

void Analyse::setCountedTabText(int tab, qsizetype caption, qsizetype count) {
    TabPanel1->setTabText(tab, kvr::currentText(caption) + QStringLiteral(" (") + kvr::Str(count) +
                                   QLatin1Char(')'));
}

void Analyse::closingSteps(qsizetype notesRows) {
    AnalyseReady = run->AnalyseReady.load();
    const QString errors = kvr::Str(AnalyseReady);
    setCountedTabText(0, 63, AnalyseReady);
    Label6->setText(
        kvr::FillVars(kvr::currentText(kvr::entry::kAnalysisFinishedWithErrors), errors));
    ProgressWheel1->hide();
    setOptionsEnabled(true);
    const QString notes = kvr::Str(notesRows);
    setCountedTabText(1, 385, notesRows);
    StaticText1->setText(
        kvr::FillVars(kvr::currentText(kvr::entry::kAnalysisFinishedWithNotes), notes));
    Timer1->stop();
}

void Analyse::Timer1_Action() {
    kvr::guarded(QStringLiteral("Analyse/Timer1/Action"), [&] {
        if (run) {
            // Read before the messages: a run that has failed adds none after its end.
            const bool failedEnd = run->finished() && run->failed();
            const QList<kvr::Message> entries =
                run->Meldung().entriesFrom(qsizetype(LastAddedMeldung + 1));
            bool closing = false;
            if (!entries.isEmpty()) {
                const kvr::TextTable& texts = run->Meldung().texts();
                PendingRows pending{AnalyseRows, HinweiseRows, {}, {}};
                const auto notes =
                    std::count_if(entries.begin(), entries.end(), [](const kvr::Message& entry) {
                        return entry.kind != kvr::MessageKind::Closing &&
                               entry.kind != kvr::MessageKind::HeaderMissing &&
                               entry.severity == kvr::Severity::Note;
                    });
                pending.notes.reserve(std::size_t(notes));
                pending.results.reserve(std::size_t(entries.size() - notes) + 1);
                try {
                    for (const kvr::Message& entry : entries) {
                        ++LastAddedMeldung;
                        if (entry.kind == kvr::MessageKind::Closing) {
                            closing = true;
                            closingSteps(HinweiseRows->rowCount() +
                                         qsizetype(pending.notes.size()));
                            if (AnalyseRows->rowCount() == 0 && pending.results.empty())
                                pending.results.push_back(kvr::plainRow(
                                    kvr::currentText(kvr::entry::kOk),
                                    kvr::currentText(kvr::entry::kAnalysisFinishedNoErrors)));
                        } else if (entry.kind == kvr::MessageKind::HeaderMissing) {
                            pending.results.push_back(kvr::headerRow(entry, texts));
                            StaticText1->setText(
                                kvr::currentText(kvr::entry::kAnalysisCancelledNoHeader));
                        } else if (entry.severity == kvr::Severity::Note) {
                            pending.notes.push_back(kvr::notesRow(entry, texts));
                        } else {
                            pending.results.push_back(kvr::resultsRow(entry, texts));
                        }
                    }
                } catch (...) {
                    pending.flush();
                    throw;
                }
                pending.flush();
            }
            if (failedEnd && !closing) {
                // A failed run has no count: both lists say that the analysis was broken off.
                Label6->setText(kvr::currentText(kvr::entry::kAnalysisCancelled));
                StaticText1->setText(kvr::currentText(kvr::entry::kAnalysisCancelled));
                endBusyState();
            }
        }
        if (Label8->isHidden() == Label8Visible)
            Label8->setVisible(Label8Visible);
    });
}

/*
 * Looks in the header for a level-1 SOUR line and a level-1 SUBM line and adds a finding when one
 * is absent. Both threads walk forward from the header line and end at the first hit or at the
 * next record line, where the header is over. A stopped run ends either search without a finding.
 */
#include "analysis/run/HeaderPresenceThreads.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/run/ThreadRows.h"
#include "checks/CheckLine.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace kvr {

AnalyseSOUR::AnalyseSOUR() : CheckThread(kRowSOUR, QStringLiteral("AnalyseSOUR/Run")) {}

void AnalyseSOUR::work(AnalysisRun& run) {
    const LineOutline& lines = *run.lineTable();
    if (lines.size() > 0) {
        bool found = false;
        for (qsizetype i = std::max<qint64>(run.headerLine(), 0); i < lines.size(); ++i) {
            if (run.stopped())
                return;
            if (i > run.headerLine() && lines.isRecordLine(i))
                break;
            if (isLineOf(lines, i, 1, u"SOUR")) {
                found = true;
                break;
            }
        }
        if (!found)
            run.Meldung().MeldungHinzu(run.text(entry::kProgramNameTitle), Severity::Note, 0,
                                       run.text(entry::kExportingProgramMissing),
                                       MessageKind::Finding, Repair::None,
                                       entry::kExportingProgramMissing);
    }
    closeRow(run, 1, 1);
}

AnalyseSUBM::AnalyseSUBM() : CheckThread(kRowSUBM, QStringLiteral("AnalyseSUBM/Run")) {}

void AnalyseSUBM::work(AnalysisRun& run) {
    const LineOutline& lines = *run.lineTable();
    const qint64 last = lines.size() - 1;
    if (last < 0)
        return;
    const ProgressScale scale = progressScaleFor(last);
    bool found = false;
    bool rowStopped = false;
    // Starting one line past the header line means the record line test below needs no exception
    // for the header line.
    for (qint64 i = std::max<qint64>(run.headerLine(), 0) + 1; i <= last; ++i) {
        if (run.stopped())
            return;
        // A stopped row leaves part of the header unread, so nothing can be said about an absent
        // line: rowStopped holds back the finding below.
        if (!report(run, i / scale.divisor, scale.maximum)) {
            rowStopped = true;
            break;
        }
        if (lines.isRecordLine(i))
            break;
        if (isLineOf(lines, i, 1, u"SUBM")) {
            found = true;
            break;
        }
    }
    closeRow(run, scale.maximum, scale.maximum);
    if (!found && !rowStopped)
        run.Meldung().MeldungHinzu(run.text(entry::kSubmitterTitle), Severity::Error, 0,
                                   run.text(entry::kSubmitterRecordMissing), MessageKind::Finding,
                                   Repair::None, entry::kSubmitterRecordMissing);
}

} // namespace kvr

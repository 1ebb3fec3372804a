#include "analysis/run/AnalyseThread.h"

#include "analysis/run/AnalysisRun.h"
#include "checks/CheckLine.h"
#include "checks/values/CharacterSetValue.h"
#include "core/ErrorReport.h"
#include "core/ParallelTasks.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "i18n/CountForms.h"

#include <optional>
#include <thread>
#include <vector>

namespace kvr {

namespace {

/// The value of a level-1 CHAR line, nothing for any other line. UTF-16 text read as single
/// bytes holds a NUL beside each character: such a line is read without them.
std::optional<QString> charLineValue(QStringView line) {
    if (line.contains(QChar(u'\0'))) {
        QString kept = line.toString();
        kept.remove(QChar(u'\0'));
        return charLineValue(kept);
    }
    if (!isLine(line, 1, u"CHAR"))
        return std::nullopt;
    return restAfterTag(line).toString();
}

/// The started check threads; clearing them joins their workers first.
struct StartedThreads {
    std::vector<std::unique_ptr<CheckThread>> threads;
    std::vector<std::jthread> workers;

    void joinAll() {
        workers.clear();
        threads.clear();
    }
};

} // namespace

bool AnalyseThread::hasByteOrderMark(const kvr::LineStore& lines, bool decodedAsUtf8) {
    if (!decodedAsUtf8 || lines.isEmpty())
        return false;
    return TrimView(lines.first()).startsWith(QChar(0xFEFF));
}

bool AnalyseThread::hasTrailer(const kvr::LineStore& lines) {
    // Text after the trailer (an address, a pasted signature) is no record of its own.
    qsizetype last = lines.size() - 1;
    while (last >= 0 && !isGedcomLine(TrimView(lines.at(last))))
        --last;
    return last >= 0 && EqualsNoCase(TrimView(lines.at(last)), u"0 TRLR");
}

void AnalyseThread::Run() {
    StartedThreads started;
    bool failedRun = false;
    try {
        runSteps(started.threads, started.workers);
    } catch (...) {
        failedRun = true;
        run.stop();
        try {
            reportCurrentException(QStringLiteral("AnalyseThread/Run"));
        } catch (...) {
        }
    }
    started.joinAll();
    try {
        run.Meldung().publishHeld();
    } catch (...) {
        // Findings that could not be published leave the run incomplete.
        failedRun = true;
    }
    failedRun = failedRun || run.threadFailed();
    if (failedRun)
        run.AnalyseIsRunning.store(false);
    run.markFinished(failedRun);
}

void AnalyseThread::runSteps(std::vector<std::unique_ptr<CheckThread>>& threads,
                             std::vector<std::jthread>& workers) {
    run.resetReadyFlags();
    run.Meldung().startSections(AnalysisRun::kSections);
    MessageBatch preChecks(run.Meldung(), AnalysisRun::kDriverSection);
    // Built before the checks, so that every checker of the run reads it.
    run.lineTable();
    if (run.checks().header)
        run.checks().header(run);
    run.AnalyseIsRunning.store(true);

    const kvr::LineStore& lines = run.GEDCOMzeilen;
    MessageSink& sink = run.Meldung();
    if (!hasTrailer(lines))
        sink.MeldungHinzu(run.text(entry::kTrailerTitle), Severity::Error, 0,
                          run.text(entry::kTrailerMissing), MessageKind::Finding, Repair::None,
                          entry::kTrailerMissing);
    if (!overallBar())
        return;

    bool stopped = false;
    const std::optional<qint64> header = headerLine(stopped);
    if (stopped)
        return;
    if (header) {
        run.setHeaderLine(*header);
        checkCharacterSets(*header, run.byteOrderMark);
        if (run.stopped())
            return;
        run.progress().RefreshData(-1, -1, -1);
        run.setRecordLines(RecordLines::list(*run.lineTable(), [this] { return run.stopped(); }));
        if (run.stopped())
            return;
        preChecks.finish();
        threads = makeThreads();
        workers.reserve(threads.size());
        // A check whose thread cannot start runs here, once the others have started.
        std::vector<CheckThread*> unstarted;
        unstarted.reserve(threads.size());
        for (const auto& thread : threads) {
            try {
                workers.push_back(startThread([worker = thread.get(), this] {
                    // A thread that waits while the run is stopped ends as a stopped one does.
                    if (!run.takeCheckPlace())
                        return;
                    worker->execute(run);
                    run.releaseCheckPlace();
                }));
            } catch (const ThreadStartFailure&) {
                unstarted.push_back(thread.get());
            }
        }
        for (CheckThread* thread : unstarted)
            thread->execute(run);
        // A failed check leaves the findings incomplete: the run closes without a count.
        if (!run.waitUntilAllReady() || run.threadFailed())
            return;
    } else {
        sink.MeldungHinzu(run.text(entry::kHeaderRecordTitle), Severity::Error, 0,
                          run.text(entry::kHeaderMissing), MessageKind::HeaderMissing, Repair::None,
                          entry::kHeaderMissing);
        preChecks.finish();
    }
    if (!run.threadFailed())
        countAndClose();
}

bool AnalyseThread::overallBar() {
    // The bar steps through the values that lines 1 to the last give it, each once.
    const qint64 last = run.GEDCOMzeilen.size() - 1;
    const ProgressScale scale = progressScaleFor(last);
    for (qint64 value = 1 / scale.divisor; last >= 1 && value <= last / scale.divisor; ++value) {
        if (run.stopped())
            return false;
        if (run.AnalyseIsRunning.load() && !run.progress().RefreshData(-2, value, scale.maximum))
            break;
    }
    return !run.stopped();
}

std::optional<qint64> AnalyseThread::headerLine(bool& stopped) {
    const kvr::LineStore& lines = run.GEDCOMzeilen;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (run.stopped()) {
            stopped = true;
            return std::nullopt;
        }
        if (isHeaderLine(TrimView(lines.at(i)), i))
            return i;
    }
    return std::nullopt;
}

void AnalyseThread::checkCharacterSets(qint64 header, bool byteOrderMark) {
    const kvr::LineStore& lines = run.GEDCOMzeilen;
    MessageSink& sink = run.Meldung();
    for (qsizetype j = header + 1; j < lines.size(); ++j) {
        if (run.stopped())
            return;
        const QStringView s = lines.at(j);
        if (isLevelZeroLine(s))
            return;
        const std::optional<QString> value = charLineValue(s);
        if (!value)
            continue;
        switch (characterSetOfValue(*value)) {
        case CharacterSet::Utf8:
            if (run.GEDCOM_L_Release > 0 && !byteOrderMark)
                sink.MeldungHinzu(run.text(entry::kHeaderRecordTitle), Severity::Error, header + 1,
                                  run.text(entry::kUtf8BomMissing), MessageKind::Finding,
                                  Repair::None, entry::kUtf8BomMissing);
            break;
        case CharacterSet::Ansi:
            sink.MeldungHinzu(run.text(entry::kCharacterEncodingTitle), Severity::Error, j + 1,
                              run.text(entry::kEncodingAnsiNotAllowed), MessageKind::Finding,
                              Repair::None, entry::kEncodingAnsiNotAllowed);
            break;
        case CharacterSet::Other:
            sink.MeldungHinzu(run.text(entry::kCharacterEncodingTitle), Severity::Error, j + 1,
                              FillVars(run.text(entry::kEncodingInvalid), quoteFileText(*value)),
                              MessageKind::Finding, Repair::None, entry::kEncodingInvalid);
            break;
        default:
            break;
        }
    }
}

void AnalyseThread::countAndClose() {
    if (run.stopped())
        return;
    MessageSink& sink = run.Meldung();
    const qsizetype count = sink.countSeverity(Severity::Error, [this] { return run.stopped(); });
    if (count < 0)
        return;
    run.AnalyseIsRunning.store(false);
    run.AnalyseReady.store(count);
    const qsizetype closing = countEntry(entry::kAnalysisFinishedWithNotes, count);
    sink.MeldungHinzu(QString(), Severity::None, 0, FillVars(run.text(closing), Str(count)),
                      MessageKind::Closing, Repair::None, qint32(closing));
}

} // namespace kvr

/*
 * Takes one analysis run from its first message to its finished mark. Run wraps runSteps so that,
 * whether the steps complete, return early or throw, the workers are joined, the held findings
 * published and the run marked finished, in that order. The steps share the run object: its line
 * table, header line and record lines are set before a check thread starts, because the threads
 * read them without a lock. Between steps the stop state is looked at, and a stopped run returns
 * without a count.
 */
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

/// The value of the header's line at index when it is a level-1 CHAR line, nothing for any
/// other line. UTF-16 text read as single bytes holds a NUL beside each character: such a line is
/// read on its own without them.
std::optional<QString> charLineValue(const LineOutline& outline, qsizetype index) {
    const QStringView line = outline.line(index);
    if (line.contains(QChar(u'\0'))) {
        QString kept = line.toString();
        kept.remove(QChar(u'\0'));
        const LineForm form = readLineForm(QStringView(kept));
        // A mistyped level is the one the outline settled.
        const qint64 level = form.kind == LineKind::Mistyped && outline.isMistyped(index)
                                 ? outline.level(index)
                                 : form.level;
        // The offsets of form apply to kept, not to the outline's line. In "1 CHAR UTF-8" the tag
        // starts at 2 and has length 4, so the value begins at 7, past the one separator; hasRest
        // is tested first because the cut relies on that separator.
        if (form.kind != LineKind::Text && level == 1 && form.hasRest &&
            EqualsNoCase(QStringView(kept).sliced(form.tagStart, form.tagLength), u"CHAR"))
            return kept.sliced(form.tagStart + form.tagLength + 1);
    }
    if (!isLineOf(outline, index, 1, u"CHAR"))
        return std::nullopt;
    return outline.rest(index).toString();
}

/// The started check threads; clearing them joins their workers first.
struct StartedThreads {
    std::vector<std::unique_ptr<CheckThread>> threads;
    // Each worker uses a CheckThread owned by threads through a plain pointer. Declared after it,
    // the workers are also destroyed, and so joined, first when joinAll was not reached.
    std::vector<std::jthread> workers;

    void joinAll() {
        workers.clear();
        threads.clear();
    }
};

} // namespace

bool AnalyseThread::hasByteOrderMark(const kvr::LineStore& lines, bool decodedAsUtf8) {
    // The mark counts only in text decoded as UTF-8. The caller has to pass the lines as loaded,
    // since the run's own copy has a mark at the very start removed.
    if (!decodedAsUtf8 || lines.isEmpty())
        return false;
    return TrimView(lines.first()).startsWith(QChar(0xFEFF));
}

bool AnalyseThread::endsWithTrailer(const kvr::LineStore& lines) {
    // Text after the trailer (an address, a pasted signature) is no record of its own.
    for (qsizetype last = lines.size() - 1; last >= 0; --last) {
        const QStringView line = lines.at(last);
        const LineForm form = readLineForm(line, last == 0);
        if (form.kind == LineKind::Text)
            continue;
        // The first line from the end that is no text decides alone: "0 TRLR" followed by loose
        // text gives true, "0 TRLR" followed by "1 NOTE x" gives false.
        return form.level == 0 && isTrailerForm(line, form);
    }
    return false;
}

// Compares tag and rest only; the level is left to the caller. The test of tagStart comes first,
// so that a line without a tag is not sliced.
bool AnalyseThread::isTrailerForm(QStringView line, const LineForm& form) {
    return form.tagStart > 0 && EqualsNoCase(line.sliced(form.tagStart, form.tagLength), u"TRLR") &&
           (!form.hasRest || TrimView(line.sliced(form.tagStart + form.tagLength)).isEmpty());
}

bool AnalyseThread::hasTrailer(const LineOutline& outline) {
    const qsizetype trailer = outline.trailerLine();
    return trailer >= 0 && TrimView(outline.rest(trailer)).isEmpty();
}

void AnalyseThread::Run() {
    // Lives outside the try block, so that threads started before an exception are still here to
    // be joined.
    StartedThreads started;
    bool failedRun = false;
    try {
        runSteps(started.threads, started.workers);
    } catch (...) {
        failedRun = true;
        // Stopping before the join lets the workers end at their next step instead of running
        // their checks to the end.
        run.stop();
        try {
            reportCurrentException(QStringLiteral("AnalyseThread/Run"));
        } catch (...) {
        }
    }
    // Also needed after an early return of runSteps, which can leave workers running. Once they
    // are joined, none can add a finding while the held ones are published.
    started.joinAll();
    try {
        run.Meldung().publishHeld();
    } catch (...) {
        // Findings that could not be published leave the run incomplete.
        failedRun = true;
    }
    // Read after the join, so that a failure marked by a worker in its last moments still counts.
    failedRun = failedRun || run.threadFailed();
    if (failedRun)
        run.AnalyseIsRunning.store(false);
    // Comes last: whoever sees finished() true finds the findings published and the failure state
    // settled.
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
    // Has to precede overallBar, which moves the bar only while this flag is set.
    run.AnalyseIsRunning.store(true);

    MessageSink& sink = run.Meldung();
    if (!hasTrailer(*run.lineTable()))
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
        // The listing may break off when the run is stopped, so the stop is tested again before a
        // thread can use the list.
        run.setRecordLines(RecordLines::list(*run.lineTable(), [this] { return run.stopped(); }));
        if (run.stopped())
            return;
        preChecks.finish();
        threads = makeThreads();
        // With the room taken beforehand, push_back needs no allocation that could fail once its
        // thread is running.
        workers.reserve(threads.size());
        // A check whose thread cannot start runs here, once the others have started.
        std::vector<CheckThread*> unstarted;
        // Reserved for the same reason: the handler below may run when resources are already
        // short.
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
        // These run one after another on the driver and take no check place; the wait for the
        // ready flags begins after the last one returns.
        for (CheckThread* thread : unstarted)
            thread->execute(run);
        // A failed check leaves the findings incomplete: the run closes without a count.
        if (!run.waitUntilAllReady() || run.threadFailed())
            return;
    } else {
        sink.MeldungHinzu(run.text(entry::kHeaderRecordTitle), Severity::Error, 0,
                          run.text(entry::kHeaderMissing), MessageKind::HeaderMissing, Repair::None,
                          entry::kHeaderMissing);
        // Without a header no check thread starts, but the run still counts its errors and closes
        // normally, so the batch is finished before the count.
        preChecks.finish();
    }
    if (!run.threadFailed())
        countAndClose();
}

bool AnalyseThread::overallBar() {
    // The bar steps through the values that lines 1 to the last give it, each once.
    const qint64 last = run.GEDCOMzeilen.size() - 1;
    const ProgressScale scale = progressScaleFor(last);
    // With 2501 lines and a divisor of 10 the values run from 1 / 10 = 0 to 2500 / 10 = 250. A
    // file of one line or none takes no step.
    for (qint64 value = 1 / scale.divisor; last >= 1 && value <= last / scale.divisor; ++value) {
        if (run.stopped())
            return false;
        if (run.AnalyseIsRunning.load() && !run.progress().RefreshData(-2, value, scale.maximum))
            break;
    }
    return !run.stopped();
}

std::optional<qint64> AnalyseThread::headerLine(bool& stopped) {
    if (run.stopped()) {
        // A stop and a missing header both return nothing; without this flag a stopped run would
        // go on to report a missing header.
        stopped = true;
        return std::nullopt;
    }
    const qsizetype header = run.lineTable()->headerLine();
    return header < 0 ? std::nullopt : std::optional<qint64>(header);
}

void AnalyseThread::checkCharacterSets(qint64 header, bool byteOrderMark) {
    const LineOutline& outline = *run.lineTable();
    MessageSink& sink = run.Meldung();
    for (qsizetype j = header + 1; j < outline.size(); ++j) {
        if (run.stopped())
            return;
        if (outline.isRecordLine(j))
            return;
        const std::optional<QString> value = charLineValue(outline, j);
        if (!value)
            continue;
        switch (characterSetOfValue(*value)) {
        case CharacterSet::Utf8:
            // The missing mark is reported only under a GEDCOM-L release, and at the header's
            // line, since the mark belongs at the start of the file and not at the CHAR line.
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
    // A negative count means that the run was stopped while counting; AnalyseReady then keeps its
    // -1.
    if (count < 0)
        return;
    // Cleared before the count is stored, so a reader that finds a count in AnalyseReady also
    // finds the run no longer running.
    run.AnalyseIsRunning.store(false);
    run.AnalyseReady.store(count);
    const qsizetype closing = countEntry(entry::kAnalysisFinishedWithNotes, count);
    sink.MeldungHinzu(QString(), Severity::None, 0, FillVars(run.text(closing), Str(count)),
                      MessageKind::Closing, Repair::None, qint32(closing));
}

} // namespace kvr

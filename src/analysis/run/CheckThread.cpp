/*
 * Runs a check task from start to end and splits large checks into parallel parts. execute wraps
 * work in a message batch and an exit path, so the row is settled whether work returns or throws.
 * checkInParts gives each part its own message capture and joins the results in part order;
 * PartedLinePassThread builds on it for checks that go line by line. The parts share the run's
 * stop state and the row's go-on flag, which goOn polls.
 */
#include "analysis/run/CheckThread.h"

#include "analysis/run/AnalysisRun.h"
#include "core/ErrorReport.h"
#include "core/ParallelParts.h"

#include <exception>

namespace kvr {

namespace {

/// Runs the exit path of a thread however its work ended.
class ExitPath {
public:
    ExitPath(AnalysisRun& run, int row) : run(run), row(row) {}
    // The failure is recorded before the row is marked ready, so it is already known when the row
    // counts as done. A stopped run gets no ready mark.
    ~ExitPath() {
        if (failed) {
            run.progress().stopRow(row);
            run.markThreadFailed();
        }
        if (!run.stopped())
            run.markReady(row);
    }
    bool failed = false;

private:
    AnalysisRun& run;
    const int row;
};

} // namespace

void CheckThread::execute(AnalysisRun& run) {
    // Declared outside the try block, so it is destroyed last: after the batch has ended and after
    // the handler has set failed.
    ExitPath exit(run, row);
    try {
        // Ends before the exit path sets the ready flag: the row's messages are handed over then.
        MessageBatch messages(run.Meldung(), AnalysisRun::sectionOfRow(row));
        work(run);
        // A hand-over that fails loses findings: the thread then ends as failed.
        messages.finish();
    } catch (...) {
        exit.failed = true;
        // Reporting can throw as well, for instance when memory runs out. That second exception is
        // dropped so that it does not leave execute; failed is set by then.
        try {
            reportCurrentException(label);
        } catch (...) {
        }
    }
}

// A stopped run also gives true here, so a caller that must notice it tests run.stopped() itself,
// as AnalyseSUBM::work does.
bool CheckThread::report(AnalysisRun& run, qint64 value, qint64 maximum) const {
    if (run.stopped() || !run.AnalyseIsRunning.load())
        return true;
    return run.progress().RefreshData(row, value, maximum);
}

void CheckThread::closeRow(AnalysisRun& run, qint64 value, qint64 maximum) const {
    if (run.stopped() || !run.AnalyseIsRunning.load())
        return;
    if (run.progress().RefreshData(row, value, maximum))
        run.progress().stopRow(row);
}

namespace {
/// Lines per part below which checking in parallel does not pay.
constexpr qint64 kLinesPerPart = 100000;
} // namespace

WorkPart::WorkPart(AnalysisRun& run, const CheckThread& thread, qint64 begin, qint64 end,
                   bool first, qint64 parts)
    : begin(begin), end(end), run(run), thread(thread), first(first), parts(parts),
      scale(progressScaleFor(run.GEDCOMzeilen.size() - 1)) {}

bool WorkPart::goOn(qint64 line) {
    if (run.stopped())
        return false;
    // Parts after the first only read the flag, which leaves progress to one thread. A relaxed
    // read may come late; the part then merely checks some items more.
    if (!first)
        return run.progress().PB[thread.row].load(std::memory_order_relaxed);
    const qint64 estimate = std::min<qint64>(line * parts, run.GEDCOMzeilen.size() - 1);
    return thread.report(run, estimate / scale.divisor, scale.maximum);
}

void checkInParts(AnalysisRun& run, const CheckThread& thread, qint64 count, qint64 perPart,
                  const std::function<void(WorkPart&)>& check) {
    const std::vector<Part> parts = splitIntoParts(count, partCountFor(count, perPart));
    // One slot per part, sized before the parts start, so the threads write to different elements
    // and need no lock.
    std::vector<QList<Message>> messages(parts.size());
    std::vector<std::exception_ptr> failures(parts.size());
    runParts(parts, [&](const Part& part) {
        const std::size_t k = std::size_t(part.index);
        try {
            MessageCapture capture(run.Meldung());
            // The inner handler catches a failing check while the capture still lives, so the
            // messages made before the failure can be taken. The outer one covers the capture
            // itself.
            try {
                WorkPart work(run, thread, part.begin, part.end, part.index == 0,
                              qint64(parts.size()));
                check(work);
            } catch (...) {
                failures[k] = std::current_exception();
            }
            messages[k] = capture.take();
        } catch (...) {
            failures[k] = std::current_exception();
        }
    });
    // If part 2 of parts 0 to 3 failed, the messages of parts 0, 1 and 2 are added, the exception
    // goes on to the caller, and those of part 3 are dropped.
    for (std::size_t k = 0; k < parts.size(); ++k) {
        run.Meldung().addAll(std::move(messages[k]));
        if (failures[k])
            std::rethrow_exception(failures[k]);
    }
}

void PartedLinePassThread::work(AnalysisRun& run) {
    const qint64 count = run.GEDCOMzeilen.size();
    // A line after the trailer belongs to no record: it has its one finding of that, no other.
    const qint64 trailer = run.lineTable()->trailerLine();
    // The trailer itself is still checked, hence the + 1: a trailer at index 99 gives 100 lines. A
    // negative index leaves the whole count.
    const qint64 checked = trailer >= 0 ? trailer + 1 : count;
    checkInParts(run, *this, checked, kLinesPerPart, [&](WorkPart& part) { checkPart(run, part); });
    if (run.stopped())
        return;
    const ProgressScale scale = progressScaleFor(count - 1);
    closeRow(run, scale.maximum, scale.maximum);
}

} // namespace kvr

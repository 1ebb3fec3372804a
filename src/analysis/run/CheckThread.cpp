#include "analysis/run/CheckThread.h"

#include "analysis/run/AnalysisRun.h"
#include "core/ErrorReport.h"

namespace kvr {

namespace {

/// Runs the exit path of a thread however its work ended.
class ExitPath {
public:
    ExitPath(AnalysisRun& run, int row) : run(run), row(row) {}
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
    ExitPath exit(run, row);
    // Ends before the exit path sets the ready flag: the row's messages are handed over then.
    MessageBatch messages(run.Meldung(), AnalysisRun::sectionOfRow(row));
    try {
        work(run);
        // A hand-over that fails loses findings: the thread then ends as failed.
        messages.finish();
    } catch (...) {
        exit.failed = true;
        try {
            reportCurrentException(label);
        } catch (...) {
        }
    }
}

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

void LinePassThread::work(AnalysisRun& run) {
    const qint64 last = run.GEDCOMzeilen.size() - 1;
    const ProgressScale scale = progressScaleFor(last);
    for (qint64 i = 0; i <= last; ++i) {
        if (run.stopped())
            return;
        if (!report(run, i / scale.divisor, scale.maximum))
            break;
        checkLine(run, i);
    }
    closeRow(run, scale.maximum, scale.maximum);
}

} // namespace kvr

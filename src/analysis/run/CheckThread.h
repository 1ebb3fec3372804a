#pragma once

#include "core/ProgressScale.h"

#include <QString>

namespace kvr {

class AnalysisRun;

/// One of the 22 check threads of a run: its row, its error label and the frame around its
/// work. Every thread ends through one exit path: an exception is reported under the label,
/// and the thread then still clears its row's go-on flag and marks the run as failed; while
/// the run is not stopped it sets its ready flag, so the run always ends. The object is the
/// thread's task, not a thread: the driver runs execute() on a std::jthread it starts.
class CheckThread {
public:
    CheckThread(int row, QString label) : row(row), label(std::move(label)) {}
    virtual ~CheckThread() = default;

    /// The thread's body: the work, then the exit path.
    void execute(AnalysisRun& run);

    const int row;
    const QString label;

protected:
    /// The thread's own work.
    virtual void work(AnalysisRun& run) = 0;

    /// Reports progress on the thread's row while the run goes on and is marked running;
    /// false when the row has been stopped. Without a report the row goes on.
    bool report(AnalysisRun& run, qint64 value, qint64 maximum) const;
    /// The final report: the row shows value of maximum, and its go-on flag is cleared when
    /// the row was still going on.
    void closeRow(AnalysisRun& run, qint64 value, qint64 maximum) const;
};

/// A thread with nothing to check: it only sets its ready flag.
class IdleThread : public CheckThread {
public:
    using CheckThread::CheckThread;

protected:
    void work(AnalysisRun&) override {}
};

/// The frame of a thread that checks every line: one step per line index, with progress on
/// its row; a stopped row or run ends the pass, and the row is closed at the end.
class LinePassThread : public CheckThread {
public:
    using CheckThread::CheckThread;

protected:
    void work(AnalysisRun& run) override;
    /// The check of one line.
    virtual void checkLine(AnalysisRun& run, qint64 index) = 0;
};

} // namespace kvr

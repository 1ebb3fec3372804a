#pragma once

#include "core/ProgressScale.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class AnalysisRun;

/// One of the check threads of a run, one per check row: its row, its error label and the frame
/// around its work. Every thread ends through one exit path: an exception is reported under the
/// label, and the thread then still clears its row's go-on flag and marks the run as failed; while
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

    friend class WorkPart;
};

/// Makes the check threads of a run, one per check row, in the order the driver starts them.
using CheckThreadMaker = std::vector<std::unique_ptr<CheckThread>> (*)();

/// A thread with nothing to check: it only sets its ready flag.
class IdleThread : public CheckThread {
public:
    using CheckThread::CheckThread;

protected:
    void work(AnalysisRun&) override {}
};

/// One part of a thread's work done in parallel with its other parts: a range of positions in
/// the thread's list of items (lines or records), and the test before each item.
class WorkPart {
public:
    WorkPart(AnalysisRun& run, const CheckThread& thread, qint64 begin, qint64 end, bool first,
             qint64 parts);

    const qint64 begin;
    const qint64 end;

    /// Whether the item whose line is at line is to be checked: false once the run or the row
    /// has been stopped. The first part reports the progress of the whole work, estimated from
    /// its own.
    bool goOn(qint64 line);

private:
    AnalysisRun& run;
    const CheckThread& thread;
    const bool first;
    const qint64 parts;
    const ProgressScale scale;
};

/// Splits count items into parts of at least perPart items and runs check on each in parallel,
/// the first part on the calling thread; then adds the parts' messages in the order of the
/// parts, so they come as one pass over all items would make them. An exception of a part is
/// raised after the messages of the parts before it and its own, as if the pass had ended there.
void checkInParts(AnalysisRun& run, const CheckThread& thread, qint64 count, qint64 perPart,
                  const std::function<void(WorkPart&)>& check);

/// The frame of a thread whose lines are checked each on its own (a part may read the lines
/// before its first): the lines are checked in parts in parallel (checkInParts). A stopped row
/// ends each part at its next line; a stopped run ends the pass without its messages. The row is
/// closed at the end.
class PartedLinePassThread : public CheckThread {
public:
    using CheckThread::CheckThread;

protected:
    void work(AnalysisRun& run) override;
    /// Checks the lines of part from its begin to its end in order, asking part.goOn(i) before
    /// line i. Called on several threads at once.
    virtual void checkPart(AnalysisRun& run, WorkPart& part) const = 0;
};

} // namespace kvr

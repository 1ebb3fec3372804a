#pragma once

#include "analysis/run/CheckThread.h"
#include "analysis/run/RecordLines.h"
#include "analysis/run/RunChecks.h"
#include "analysis/run/RunProgress.h"
#include "analysis/run/ThreadRows.h"
#include "checks/WalkLines.h"
#include "core/TextTable.h"
#include "findings/MessageSink.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "gedcom/RecordDictionary.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <semaphore>
#include <stop_token>
#include <thread>

namespace kvr {

/// What a run works on, taken when it starts: edits made afterwards never reach it.
struct RunInput {
    /// The lines (a copy of the loaded lines that shares their store).
    LineStore lines;
    /// The text was decoded as UTF-8 (not UTF-16, a code page or ANSEL).
    bool decodedAsUtf8 = false;
    /// The grammar checked against: GEDCOM 5.5.1 when true, 5.5 otherwise.
    bool GEDCOM551 = false;
    /// The GEDCOM-L release in force: 0 none, 1 R1, 2 R2.
    qint64 GEDCOM_L_Release = 0;
    /// The interface texts; none takes the table in force when the run is created.
    TextTable LanguageStrings;
    /// Copies of the record dictionaries of individuals and families (key → record line).
    RecordDictionary DictionaryINDIZeile;
    RecordDictionary DictionaryFAMZeile;
    /// The outline of lines, where the document has it: the run reads it instead of making its
    /// own when it reads the lines as they are given.
    std::shared_ptr<const LineOutline> outline;
};

/// One analysis run: its snapshot and settings, its message list, its ready flags, its
/// progress and stop state, and its threads. Shared by the windows that show it; it outlives
/// them. A run is started once; the next analysis is a new run.
class AnalysisRun {
    struct Private {};

public:
    static constexpr int kThreads = RunProgress::kThreadRows;

    static std::shared_ptr<AnalysisRun> create(RunInput input,
                                               RunChecks checks = RunChecks::standard());
    AnalysisRun(Private, RunInput input, RunChecks checks);
    ~AnalysisRun();
    AnalysisRun(const AnalysisRun&) = delete;
    AnalysisRun& operator=(const AnalysisRun&) = delete;

    /// Starts the driver thread (once), which makes the check threads with makeThreads and runs
    /// each check whose thread cannot start itself; without a thread for the driver, the calling
    /// thread drives the run itself, and start returns at the run's end.
    void start(CheckThreadMaker makeThreads);
    /// Stops the whole run, as closing the results window does: from now on nothing is added
    /// and every thread ends at its next step.
    void stop();
    /// Waits until the driver and every thread it started have ended.
    void join();

    bool stopped() const { return stopSource.stop_requested(); }
    std::stop_token stopToken() const { return stopSource.get_token(); }
    /// The driver has ended (normally, stopped or failed).
    bool finished() const { return finishedFlag.load(); }
    /// The run ended as failed: the driver or one of the check threads ended through an
    /// exception. Set with finished().
    bool failed() const { return failedFlag.load(); }

    /// Entry index of the run's text table.
    QString text(qsizetype index) const { return textAt(LanguageStrings, index); }

    /// The lines, line 0 without the byte-order mark that decoding leaves at its head: every
    /// check reads the file as it reads the same file without the mark.
    const LineStore GEDCOMzeilen;
    const bool decodedAsUtf8;
    /// Line 0 began with the UTF-8 byte-order mark (after leading blanks) in a UTF-8 text.
    const bool byteOrderMark;
    const bool GEDCOM551;
    const qint64 GEDCOM_L_Release;
    const TextTable LanguageStrings;
    const RecordDictionary DictionaryINDIZeile;
    const RecordDictionary DictionaryFAMZeile;

    /// The sections of the message list, in the order of the findings: the driver's messages
    /// first, then each thread's in the order of its row; the closing message follows them.
    static constexpr int kDriverSection = 0;
    static constexpr int sectionOfRow(int row) { return row + 1; }
    static constexpr int kSections = kThreads + 1;

    /// The message list of the run.
    MessageSink& Meldung() { return *messages; }
    std::shared_ptr<MessageSink> sink() const { return messages; }
    RunProgress& progress() { return progressState; }
    const RunChecks& checks() const { return checkSet; }

    /// The fields of the run's lines, parsed once: the outline given with the input where the
    /// run reads the lines as given, else built in parallel parts on the first call (a results
    /// window's checker made before the start, or the driver's before its checks), then shared
    /// read-only by every thread.
    const std::shared_ptr<const LineOutline>& lineTable();
    /// The line table once it has been taken or built, else none; never builds it.
    std::shared_ptr<const LineOutline> builtLineTable() const;
    /// The lines the structure checks walk (WalkLines of the line table), made with the table;
    /// empty before builtLineTable gives it.
    const WalkLines& walkLines() const { return walk; }

    /// The record lines by type, listed by the driver before it starts the threads.
    const RecordLines& recordLines() const { return records; }
    void setRecordLines(RecordLines lines) { records = std::move(lines); }
    /// The index of the header's line (the outline's headerLine), found by the driver before it
    /// starts the threads; -1 before then and in a file without a header.
    qint64 headerLine() const { return header; }
    void setHeaderLine(qint64 line) { header = line; }

    std::atomic<bool> AnalyseIsRunning = false;
    /// The error count of the finished run; -1 until then.
    std::atomic<qint64> AnalyseReady = -1;

    /// The ready flag of the thread on a row (0 to kThreads - 1, ThreadRow; the flag of kRowSOUR is
    /// the SOURReady of the threads' own names, and so on).
    std::atomic<bool>& readyFlag(int row);
    bool allReady() const;
    /// Clears the ready flags.
    void resetReadyFlags();
    /// Sets the ready flag of a row and wakes the driver's wait.
    void markReady(int row);
    /// Blocks until all ready flags are set (true) or the run is stopped (false). While it
    /// waits, a bounded address space that runs short ends the run as a shortage (false).
    bool waitUntilAllReady();

    /// Records that a check failed: an exception ended its thread, or a check reported one and
    /// left its record's findings incomplete. The run then ends as failed. Called before the
    /// thread sets its ready flag, after the failure was reported. A shortage of memory reported
    /// since the run was made stops the whole run, so that the other threads give their memory
    /// back instead of taking what is left.
    void markThreadFailed();
    /// A check of the run has failed.
    bool threadFailed() const { return threadFailedFlag.load(); }

    /// Marks the end of the driver; failed when it ended through an exception.
    void markFinished(bool failedRun);

    /// Waits for one of the places of the check threads that run at once: no more than twice
    /// the cores the process may use, so that on a machine of few cores the windows and the end
    /// still get their turn, while beside other programs the checks keep their share. False,
    /// with no place taken, once the run is stopped.
    bool takeCheckPlace();
    /// Gives back a place that takeCheckPlace took.
    void releaseCheckPlace();

private:
    std::shared_ptr<MessageSink> messages;
    RunProgress progressState;
    const RunChecks checkSet;
    RecordLines records;
    qint64 header = -1;
    std::once_flag lineTableBuilt;
    /// The outline of GEDCOMzeilen that came with them, if any.
    std::shared_ptr<const LineOutline> givenOutline;
    std::shared_ptr<const LineOutline> table;
    WalkLines walk;
    std::atomic<bool> tableBuilt = false;

    std::stop_source stopSource;
    std::atomic<bool> finishedFlag = false;
    std::atomic<bool> failedFlag = false;
    std::atomic<bool> threadFailedFlag = false;
    /// The process's shortage count when the run was made.
    const qint64 shortagesBefore;
    std::array<std::atomic<bool>, kThreads> readyFlags{};
    std::mutex readyMutex;
    std::condition_variable_any readyChanged;
    std::counting_semaphore<> checkPlaces;
    std::mutex startMutex;
    bool started = false;
    // Last member: destroyed first, so the driver is joined while the state is alive.
    std::jthread driver;
};

} // namespace kvr

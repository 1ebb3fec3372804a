#pragma once

#include "analysis/run/CheckThread.h"
#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace kvr {

class AnalysisRun;

/// The driver of one analysis run: the header record check, the whole-file pre-checks, the
/// overall bar, the check threads (one per check row, made by makeThreads) and their wait, the
/// error count and the closing message. It is no thread of its own: Run() runs on the driver
/// thread that AnalysisRun::start() makes (or on start's caller, when it may take it), and it
/// starts the check threads from there; a check whose thread the system cannot start runs on the
/// driver itself.
class AnalyseThread {
public:
    AnalyseThread(AnalysisRun& run, CheckThreadMaker makeThreads)
        : run(run), makeThreads(makeThreads) {}

    /// The whole run, on the driver's own thread. A stop ends it where it is; an exception
    /// stops and joins the threads started so far and ends the run as failed. A check thread
    /// that failed also ends the run as failed, once every thread has ended: no count and no
    /// closing message.
    void Run();

    /// Line 0 starts with the UTF-8 byte-order mark (after leading blanks) in a UTF-8 text.
    static bool hasByteOrderMark(const kvr::LineStore& lines, bool decodedAsUtf8);
    /// The last line that is no text, each read on its own (readLineForm), is a level-0 TRLR
    /// line with nothing after its tag but blanks: text after the trailer belongs to it.
    static bool endsWithTrailer(const kvr::LineStore& lines);
    /// The outline's trailer line holds nothing after its tag but blanks. A record or a text
    /// after the trailer has findings of its own; the trailer is there all the same.
    static bool hasTrailer(const LineOutline& outline);

private:
    static bool isTrailerForm(QStringView line, const LineForm& form);
    void runSteps(std::vector<std::unique_ptr<CheckThread>>& threads,
                  std::vector<std::jthread>& workers);
    /// The overall bar's pass over the lines; false when the run was stopped.
    bool overallBar();
    /// The index of the header line, if any; stopped is set when the run was stopped.
    std::optional<qint64> headerLine(bool& stopped);
    /// Judges the value of each level-1 CHAR line of the header record that begins at header.
    void checkCharacterSets(qint64 header, bool byteOrderMark);
    void countAndClose();

    AnalysisRun& run;
    const CheckThreadMaker makeThreads;
};

} // namespace kvr

#include "analysis/run/AnalysisRun.h"

#include "analysis/run/AnalyseThread.h"
#include "core/ErrorReport.h"
#include "core/ParallelParts.h"
#include "core/ParallelTasks.h"
#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "gedcom/EndOfFileMark.h"
#include "i18n/LanguageTable.h"

#include <chrono>

namespace kvr {

namespace {
/// The lines without a byte-order mark at the head of line 0; the document's lines keep it,
/// so that a save writes the file back as it was.
LineStore withoutByteOrderMark(LineStore lines) {
    if (!lines.isEmpty() && lines.first().startsWith(QChar::ByteOrderMark))
        lines.dropFront(0, 1);
    return lines;
}

/// The lines without an end-of-file mark that ends the last line after the trailer; the
/// document's lines keep it, so that a save writes the file back as it was.
LineStore withoutEndOfFileMark(LineStore lines) {
    if (lines.isEmpty())
        return lines;
    const qsizetype last = lines.size() - 1;
    const qsizetype mark = endOfFileMarkIn(lines.at(last));
    if (mark < 0)
        return lines;
    const QStringView before = lines.at(last).left(mark);
    LineStore kept = lines;
    if (TrimView(before).isEmpty())
        kept = lines.mid(0, last);
    else
        kept.replace(last, before.toString());
    return AnalyseThread::endsWithTrailer(kept) ? kept : lines;
}
} // namespace

std::shared_ptr<AnalysisRun> AnalysisRun::create(RunInput input, RunChecks checks) {
    return std::make_shared<AnalysisRun>(Private{}, std::move(input), std::move(checks));
}

AnalysisRun::AnalysisRun(Private, RunInput input, RunChecks checks)
    : GEDCOMzeilen(withoutEndOfFileMark(withoutByteOrderMark(input.lines))),
      decodedAsUtf8(input.decodedAsUtf8),
      byteOrderMark(AnalyseThread::hasByteOrderMark(input.lines, input.decodedAsUtf8)),
      GEDCOM551(input.GEDCOM551), GEDCOM_L_Release(input.GEDCOM_L_Release),
      LanguageStrings(input.LanguageStrings ? input.LanguageStrings
                                            : kvr::languageTable().LanguageStrings()),
      DictionaryINDIZeile(std::move(input.DictionaryINDIZeile)),
      DictionaryFAMZeile(std::move(input.DictionaryFAMZeile)),
      messages(std::make_shared<MessageSink>(LanguageStrings)), checkSet(std::move(checks)),
      shortagesBefore(resourceShortageCount()), checkPlaces(2 * coreCount()) {
    // The given outline is of the lines as given: it serves only where the run reads them so.
    const auto same = [this, &input](qsizetype i) {
        return GEDCOMzeilen.at(i).data() == input.lines.at(i).data() &&
               GEDCOMzeilen.at(i).size() == input.lines.at(i).size();
    };
    if (input.outline && input.outline->lines().size() == input.lines.size() &&
        GEDCOMzeilen.size() == input.lines.size() &&
        (GEDCOMzeilen.isEmpty() || (same(0) && same(GEDCOMzeilen.size() - 1))))
        givenOutline = std::move(input.outline);
}

const std::shared_ptr<const LineOutline>& AnalysisRun::lineTable() {
    std::call_once(lineTableBuilt, [this] {
        const auto filled = [this](LineStore lines) {
            return outlineOf(std::move(lines), [this] { return !stopped(); });
        };
        std::shared_ptr<const LineOutline> built =
            givenOutline ? std::move(givenOutline) : filled(GEDCOMzeilen);
        walk = WalkLines::of(built);
        table = std::move(built);
        tableBuilt.store(true, std::memory_order_release);
    });
    return table;
}

std::shared_ptr<const LineOutline> AnalysisRun::builtLineTable() const {
    return tableBuilt.load(std::memory_order_acquire) ? table : nullptr;
}

AnalysisRun::~AnalysisRun() {
    if (!finished())
        stop();
    join();
}

void AnalysisRun::start(CheckThreadMaker makeThreads) {
    {
        std::lock_guard lock(startMutex);
        if (started)
            return;
        started = true;
        try {
            driver = startThread([this, makeThreads] { AnalyseThread(*this, makeThreads).Run(); });
            return;
        } catch (const ThreadStartFailure&) {
            // Without a thread to spare the run is driven here.
        } catch (...) {
            // Without its driver the run ends at once as failed.
            stop();
            try {
                reportCurrentException(QStringLiteral("AnalysisRun/start"));
            } catch (...) {
            }
            markFinished(true);
            return;
        }
    }
    AnalyseThread(*this, makeThreads).Run();
}

void AnalysisRun::stop() {
    messages->setOpen(false);
    stopSource.request_stop();
}

void AnalysisRun::join() {
    std::lock_guard lock(startMutex);
    if (driver.joinable() && driver.get_id() != std::this_thread::get_id())
        driver.join();
}

std::atomic<bool>& AnalysisRun::readyFlag(int row) {
    return readyFlags.at(row);
}

bool AnalysisRun::allReady() const {
    for (const std::atomic<bool>& flag : readyFlags)
        if (!flag.load())
            return false;
    return true;
}

void AnalysisRun::resetReadyFlags() {
    std::lock_guard lock(readyMutex);
    for (std::atomic<bool>& flag : readyFlags)
        flag.store(false);
}

void AnalysisRun::markReady(int row) {
    {
        std::lock_guard lock(readyMutex);
        readyFlag(row).store(true);
    }
    readyChanged.notify_all();
}

bool AnalysisRun::waitUntilAllReady() {
    // How often the address space left is looked at while the checks run.
    constexpr std::chrono::milliseconds kMemoryWatch(10);
    std::unique_lock lock(readyMutex);
    while (!readyChanged.wait_for(lock, stopSource.get_token(), kMemoryWatch,
                                  [this] { return allReady(); })) {
        if (stopSource.stop_requested())
            return false;
        if (addressSpaceRunningShort()) {
            // Ended as a shortage before the last of the memory is taken, so that the windows
            // keep the room they paint in.
            lock.unlock();
            reportResourceShortage(QStringLiteral("AnalyseThread/Run"));
            markThreadFailed();
            return false;
        }
    }
    return true;
}

void AnalysisRun::markThreadFailed() {
    threadFailedFlag.store(true);
    if (resourceShortageCount() != shortagesBefore)
        stop();
}

bool AnalysisRun::takeCheckPlace() {
    constexpr std::chrono::milliseconds kStopLook(10);
    while (!checkPlaces.try_acquire_for(kStopLook)) {
        if (stopped())
            return false;
    }
    return true;
}

void AnalysisRun::releaseCheckPlace() {
    checkPlaces.release();
}

void AnalysisRun::markFinished(bool failedRun) {
    failedFlag.store(failedRun);
    finishedFlag.store(true);
}

} // namespace kvr

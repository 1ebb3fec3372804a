/*
 * Runs a load as one chain on the calling thread: read the bytes, decode them into lines, index
 * the lines. Each step moves the phase in LoadProgress on, from which shown() works out one rising
 * number for a window on another thread. A stop or a language file ends the chain early through
 * the outcome, while exceptions other than a stopped decode reach LoadGedcomFile, which turns them
 * into a failed result with a reason.
 */
#include "gedcom/FileLoad.h"

#include "core/ErrorKinds.h"
#include "core/Exceptions.h"
#include "core/FileBytes.h"
#include "core/QuotedText.h"
#include "core/ResourceShortage.h"
#include "core/TextEntries.h"
#include "gedcom/GedcomLines.h"
#include "gedcom/LoadFaults.h"
#include "gedcom/LoadSignals.h"
#include "i18n/CurrentText.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace kvr {

namespace {

/// The shares of a load's phases in LoadProgress::kScale, from their times over a large file.
constexpr int kReadingShare = 50;
constexpr int kDecodingShare = 720;
// The remainder, 1000 - 50 - 720 = 230, so the three shares add up to kScale whatever the other
// two are.
constexpr int kIndexingShare = LoadProgress::kScale - kReadingShare - kDecodingShare;

LoadedFile loadFile(const QString& path, const VariablenUndMethoden::EncodingQuestion& question,
                    LoadProgress& progress) {
    LoadedFile loaded;
    // The window's going and the user's Esc (EinlesenAbbrechen) stop each step.
    const StopFlags stop{&progress.stop, &loadSignals().EinlesenAbbrechen};
    QByteArray raw;
    if (const FileReadResult read = readRegularFile(path, raw, stop); !read.ok()) {
        loaded.outcome = read.stopped ? LoadOutcome::Stopped : LoadOutcome::Unreadable;
        loaded.failure = read.failure;
        return loaded;
    }
    loadStepReached(LoadStep::Reading);

    progress.phase = int(LoadPhase::Decoding);
    VariablenUndMethoden::GedcomLines text;
    try {
        text = VariablenUndMethoden::DecodeGedcomLines(std::move(raw), question, true,
                                                       &progress.decoding, stop);
    } catch (const PassStopped&) {
        loaded.outcome = LoadOutcome::Stopped;
        return loaded;
    }
    if (text.languageFile) {
        loaded.outcome = LoadOutcome::LanguageFile;
        return loaded;
    }
    loaded.decoding = std::move(text.decoding);
    loaded.lines = std::move(text.lines);
    loaded.blankLines = text.blankLines;
    loaded.blankGaps = std::move(text.blankGaps);
    // Must come before BuildRecordIndex, which trims loaded.lines in place.
    loaded.loadedLines = loaded.lines;

    // Set before the phase changes, because shown() divides by it while indexing; as long as it
    // reads 0, the bar rests at 770.
    progress.indexMaximum = progressScaleFor(loaded.lines.size() - 1).maximum;
    progress.phase = int(LoadPhase::Indexing);
    // The abort path and a cancelled question have taken the user's stop: their undecoded lines
    // are still indexed.
    const bool stopTaken = VariablenUndMethoden::tookTheUserStop(loaded.decoding.end);
    loaded.index = BuildRecordIndex(loaded.lines,
                                    {&progress.indexing, stopTaken ? stop.withoutCancel() : stop});
    progress.phase = int(LoadPhase::Done);
    // A stop during indexing leaves the decoding and lines filled in, so a caller must go by
    // outcome and not by whether there are lines.
    loaded.outcome = loaded.index.aborted ? LoadOutcome::Stopped : LoadOutcome::Loaded;
    return loaded;
}

} // namespace

int LoadProgress::shown() const {
    switch (LoadPhase(phase.load(std::memory_order_relaxed))) {
    case LoadPhase::Reading:
        return 0;
    case LoadPhase::Decoding:
        // A decode chain half done, at 500 of 1000, gives 50 + 500 * 720 / 1000 = 410.
        return kReadingShare +
               decoding.share() * kDecodingShare / VariablenUndMethoden::DecodeProgress::kScale;
    case LoadPhase::Indexing: {
        const qint64 last = indexMaximum.load(std::memory_order_relaxed);
        const qint64 done = std::clamp<qint64>(indexing.load(std::memory_order_relaxed), 0, last);
        // At 50 of 200 this is 50 + 720 + 50 * 230 / 200 = 827, the division rounding down; the
        // clamp above keeps the sum within kScale.
        return kReadingShare + kDecodingShare + int(last > 0 ? done * kIndexingShare / last : 0);
    }
    case LoadPhase::Done:
        break;
    }
    return kScale;
}

LoadedFile LoadGedcomFile(const QString& path,
                          const VariablenUndMethoden::EncodingQuestion& question,
                          LoadProgress& progress) {
    try {
        return loadFile(path, question, progress);
    } catch (...) {
        // What the failed steps held is freed by now.
        LoadedFile failed;
        // A fresh result is returned, so no lines or index of the broken load reach the caller.
        failed.outcome = LoadOutcome::Failed;
        failed.failure = LoadFailureReason(std::current_exception());
        return failed;
    }
}

QString LoadFailureReason(const std::exception_ptr& error) {
    // Shortages are tested first so that they get a translated text; an error without a message
    // still yields the name of its kind, so the reason is not left blank.
    if (isResourceShortage(error))
        return currentText(shortageOf(error) == Shortage::Threads ? entry::kOutOfThreads
                                                                  : entry::kOutOfMemory);
    const QString message = errorMessage(error);
    return message.isEmpty() ? errorKindName(error) : quoteFileText(message);
}

} // namespace kvr

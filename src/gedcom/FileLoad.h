#pragma once

#include "gedcom/decoding/EncodingSearch.h"
#include "gedcom/decoding/FileDecoding.h"
#include "gedcom/GedcomLines.h"
#include "gedcom/LineStore.h"
#include "gedcom/RecordIndex.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <exception>

namespace kvr {

/// The step a load is at, for the loading bar.
enum class LoadPhase : int { Reading, Decoding, Indexing, Done };

/// Shared between a load's worker and the window that shows its progress.
struct LoadProgress {
    /// The scale of shown().
    static constexpr int kScale = 1000;

    std::atomic<int> phase = int(LoadPhase::Reading);
    /// Progress of the decode chain (line ends, encoding, lines).
    VariablenUndMethoden::DecodeProgress decoding;
    /// Progress of the index pass (line index / divisor) and its value at the last line.
    std::atomic<qint64> indexing = 0;
    std::atomic<qint64> indexMaximum = 0;
    /// Set to stop the load in any step (the window that waits for it has gone); the user's
    /// stop is EinlesenAbbrechen, which an ANSEL conversion takes as its abort.
    std::atomic<bool> stop = false;

    /// How far the whole load has come, 0 to kScale: reading, the decode chain and the index
    /// pass one after the other, each with its share of a large file's loading time. Never
    /// falls while the load goes on.
    int shown() const;
};

enum class LoadOutcome {
    Unreadable,   ///< the file could not be opened or read, or is no regular file
    LanguageFile, ///< the lines are a language file; nothing else was done
    Loaded,       ///< the text was decoded, split, cleaned of blank lines and indexed
    Stopped,      ///< the load was stopped before its end (by stop or the user)
    Failed,       ///< a step failed (no memory, a thread that could not start, an error thrown)
};

struct LoadedFile {
    LoadOutcome outcome = LoadOutcome::Unreadable;
    /// Why an unreadable or failed load ended, for the user: the reason and the path for a file
    /// that is no regular file or could not be read (readRegularFile), "Out of memory"
    /// (entry::kOutOfMemory) for a lack of memory, "Out of threads" (entry::kOutOfThreads) for a
    /// thread that could not start.
    QString failure;
    VariablenUndMethoden::FileDecoding decoding;
    /// The lines of the decoded text, blank lines removed, trimmed by the index pass.
    LineStore lines;
    /// Number of inner blank lines removed.
    qsizetype blankLines = 0;
    /// The lines as decoded, before the index pass trimmed them (sharing their text), and for
    /// each inner blank line removed the index of the line it stood before.
    LineStore loadedLines;
    QList<qsizetype> blankGaps;
    RecordIndex index;
};

/// Reads a GEDCOM file whole and brings it into lines: line ends normalised, the language-file
/// test, the encoding settled and the text decoded (asking through question when the header
/// decides nothing), the lines split, blank lines removed and the record index built. Runs on a
/// worker. A failure at any step, on any of its threads, ends the load as Unreadable or Failed
/// with its reason and nothing else of it.
LoadedFile LoadGedcomFile(const QString& path,
                          const VariablenUndMethoden::EncodingQuestion& question,
                          LoadProgress& progress);

/// The reason a load failed through error, as LoadedFile::failure gives it: "Out of threads" for
/// a thread that could not start, "Out of memory" for another shortage, else the error's
/// message (bounded), else the name of its kind.
QString LoadFailureReason(const std::exception_ptr& error);

} // namespace kvr

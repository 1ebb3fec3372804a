#pragma once

#include "gedcom/EncodingSearch.h"
#include "gedcom/FileDecoding.h"
#include "gedcom/RecordIndex.h"

#include <QString>
#include <QStringList>

#include <atomic>

namespace kvr {

/// The step a load is at, for the loading bar.
enum class LoadPhase : int { Reading, Decoding, Indexing, Done };

/// Shared between a load's worker and the window that shows its progress.
struct LoadProgress {
    std::atomic<int> phase = int(LoadPhase::Reading);
    /// Progress of an ANSEL conversion on its own scale (kAnselProgressScale).
    std::atomic<int> decoding = 0;
    /// Progress of the index pass (line index / divisor) and the bar's maximum for it.
    std::atomic<qint64> indexing = 0;
    std::atomic<qint64> indexMaximum = 0;
    /// Set to stop the index pass (the window that waits for the load has gone).
    std::atomic<bool> stop = false;
};

enum class LoadOutcome {
    Unreadable,   ///< the file could not be opened or read
    LanguageFile, ///< the lines are a language file; nothing else was done
    Loaded,       ///< the text was decoded, split, cleaned of blank lines and indexed
    Stopped,      ///< the load was stopped before its end
};

struct LoadedFile {
    LoadOutcome outcome = LoadOutcome::Unreadable;
    VariablenUndMethoden::FileDecoding decoding;
    /// The lines of the decoded text, blank lines removed, trimmed by the index pass.
    QStringList lines;
    /// Number of inner blank lines removed.
    qsizetype blankLines = 0;
    RecordIndex index;
};

/// Reads a GEDCOM file whole and brings it into lines: line ends normalised, the language-file
/// test, the encoding settled and the text decoded (asking through question when the header
/// decides nothing), the lines split, blank lines removed and the record index built. Runs on a
/// worker; failures other than an unreadable file throw.
LoadedFile LoadGedcomFile(const QString& path,
                          const VariablenUndMethoden::EncodingQuestion& question,
                          LoadProgress& progress);

} // namespace kvr

#pragma once

#include "gedcom/decoding/EncodingSearch.h"
#include "gedcom/decoding/FileDecoding.h"

#include "gedcom/LineStore.h"
#include <QByteArray>

#include <atomic>

namespace VariablenUndMethoden {

/// How far a decode run on a worker has come, for a loading bar.
struct DecodeProgress {
    /// The scale of share().
    static constexpr int kScale = 1000;
    /// The steps of the chain done so far.
    std::atomic<int> steps = 0;
    /// Progress of the decoding on its own scale (kDecodeProgressScale).
    std::atomic<int> decoding = 0;
    /// The share of the chain done (0 to kScale): the steps done weighted by their usual cost,
    /// within the decoding step as far as the decoding has come.
    int share() const;
};

/// A file's bytes brought into lines.
struct GedcomLines {
    /// The undecoded lines are a language file; nothing else was done.
    bool languageFile = false;
    FileDecoding decoding;
    /// The decoded lines, blank lines removed.
    kvr::LineStore lines;
    /// Number of inner blank lines removed.
    qsizetype blankLines = 0;
    /// For each inner blank line removed, the index of the line it stood before.
    QList<qsizetype> blankGaps;
};

/// The reading chain of a GEDCOM file after its bytes: the language-file test (when
/// testLanguageFile) and the encoding settled on the first byte lines (line ends normalised to
/// CR), asking through question when the header decides nothing (no question counts as
/// cancelled); then the bytes decoded into lines in one pass, blank lines removed. Each step
/// done is counted on progress; a failure of a step is thrown on, and so is PassStopped once stop
/// is raised (as DecodeFileText takes it).
GedcomLines DecodeGedcomLines(QByteArray raw, const EncodingQuestion& question,
                              bool testLanguageFile, DecodeProgress* progress = nullptr,
                              const kvr::StopFlags& stop = {});

} // namespace VariablenUndMethoden

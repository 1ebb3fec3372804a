#pragma once

#include "gedcom/EncodingSearch.h"
#include "gedcom/FileDecoding.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>

namespace VariablenUndMethoden {

/// How far a decode run on a worker has come, for a loading bar.
struct DecodeProgress {
    /// The scale of share().
    static constexpr int kScale = 1000;
    /// The steps of the chain done so far.
    std::atomic<int> steps = 0;
    /// Progress of an ANSEL conversion on its own scale (kAnselProgressScale).
    std::atomic<int> ansel = 0;
    /// The share of the chain done (0 to kScale): the steps done weighted by their usual cost,
    /// within the decoding step as far as an ANSEL conversion has come.
    int share() const;
};

/// A file's bytes brought into lines.
struct GedcomLines {
    /// The undecoded lines are a language file; nothing else was done.
    bool languageFile = false;
    FileDecoding decoding;
    /// The decoded text split at CR, blank lines removed.
    QStringList lines;
    /// Number of inner blank lines removed.
    qsizetype blankLines = 0;
    /// For each line, its line in the decoded text; empty when no line was removed.
    QList<qint64> textLines;
};

/// The reading chain of a GEDCOM file after its bytes: line ends normalised to CR, the
/// language-file test (when testLanguageFile), the encoding settled and the text decoded
/// (asking through question when the header decides nothing; no question counts as cancelled),
/// the text split at CR and blank lines removed. Each step done is counted on progress.
GedcomLines DecodeGedcomLines(QByteArray raw, const EncodingQuestion& question,
                              bool testLanguageFile, DecodeProgress* progress = nullptr);

} // namespace VariablenUndMethoden

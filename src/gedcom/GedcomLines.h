#pragma once

#include "gedcom/EncodingSearch.h"
#include "gedcom/FileDecoding.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>

namespace VariablenUndMethoden {

/// A file's bytes brought into lines.
struct GedcomLines {
    /// The undecoded lines are a language file; nothing else was done.
    bool languageFile = false;
    FileDecoding decoding;
    /// The decoded text split at CR, blank lines removed.
    QStringList lines;
    /// Number of inner blank lines removed.
    qsizetype blankLines = 0;
};

/// The reading chain of a GEDCOM file after its bytes: line ends normalised to CR, the
/// language-file test (when testLanguageFile), the encoding settled and the text decoded
/// (asking through question when the header decides nothing; no question counts as cancelled),
/// the text split at CR and blank lines removed.
GedcomLines DecodeGedcomLines(QByteArray raw, const EncodingQuestion& question,
                              bool testLanguageFile, std::atomic<int>* progress = nullptr);

} // namespace VariablenUndMethoden

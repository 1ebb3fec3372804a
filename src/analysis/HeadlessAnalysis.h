#pragma once

#include "analysis/run/AnalysisRun.h"
#include "gedcom/LineStore.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace kvr {

class Document;

/// The lines of a GEDCOM file as the analysis reads them.
struct DecodedLines {
    LineStore lines;
    /// The text was decoded as UTF-8 (named so, or left undecoded, which reads it losslessly as
    /// UTF-8).
    bool utf8 = false;
};

/// Decodes the bytes of a GEDCOM file as opening it does, with no question asked (a header that
/// decides nothing leaves the text undecoded), and splits them into lines without blank lines.
/// A leading byte-order mark stays as U+FEFF in line 0.
DecodedLines decodeGedcomBytes(const QByteArray& bytes);

/// The snapshot of a document holding the lines, indexed (which trims them as the index pass
/// does): the input of a run with copies of its dictionaries.
RunInput indexedRunInput(DecodedLines decoded);
/// The same of document, which then holds the lines and their index.
RunInput indexedRunInput(DecodedLines decoded, Document& document);

/// Starts a run and waits for its end; the calling thread drives the run when the system starts
/// no thread for it. A run that could not finish (its driver or a check thread failed) is
/// failed() and has no closing message.
std::shared_ptr<AnalysisRun> runAnalysisToEnd(RunInput input,
                                              RunChecks checks = RunChecks::standard());

} // namespace kvr

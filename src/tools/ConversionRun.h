#pragma once

#include "tools/ConversionOptions.h"
#include "tools/FileCollection.h"

#include <QStringList>

#include <functional>
#include <stop_token>

namespace kvr {

/// The closing sentence of a run that saved count copies: the entries from entry::kNoFileSaved
/// on for 0 to 10, else the number and entry::kFilesSaved.
QString countSentence(qint64 count);

/// What a run tells its caller besides the protocol.
struct RunHooks {
    ConversionHooks file;
    /// File k of n (from 1) is about to be converted.
    std::function<void(qsizetype k, qsizetype n)> fileStarts;
    /// The line end of the file just read, when it has one.
    std::function<void(const QString& lineEnd)> lineEndFound;
};

/// A conversion run: each of the collected files in order through GEDCOMdateiLaden, the abort
/// flag of the ANSEL conversion cleared as each starts, a folder the collection passed over
/// with its protocol line, then the closing lines ("------", entry::kConversionFinished and the
/// count sentence). A stop request ends the run before the next file, or at a stop point of the
/// current one before its copy is complete, without closing lines; a shortage of memory reported
/// during a file ends it after that file with the shortage's text in place of the closing lines.
/// Returns the number of copies written.
qint64 runConversion(const CollectedFiles& collected, const ConversionFolders& folders,
                     const ConversionOptions& options, const RunHooks& hooks,
                     std::stop_token stop = {});

} // namespace kvr

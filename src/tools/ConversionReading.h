#pragma once

#include "tools/ConversionOptions.h"

#include <QString>

#include <stop_token>

namespace kvr {

/// What became of one file of a conversion run.
struct FileOutcome {
    /// The file's line end as LineEndSurvey names it; empty when the file holds none or was not
    /// read.
    QString lineEnd;
    /// A copy was written.
    bool saved = false;
};

/// A file larger than this is not read: its text, lines and copy would take several times its
/// size in memory.
constexpr qint64 kMaximumConvertedFileSize = qint64(1) << 31;

/// Converts one file of a run: passes it over without a word when options.gedOnly and its extension
/// is not "ged"; otherwise reads it, recognises UTF-16 and marked UTF-8 by the first bytes, names
/// its line end (LineEndSurvey), tests that it holds a header line (a text before it allowed, as
/// opening allows it), decides from the header's CHAR line and the options in which encoding the
/// text is taken and whether a copy is written, decodes it once, splits it into lines as opening
/// finds them (each line without its leading white space, as opening keeps it, every other
/// character kept), in one store on the decoded text, reads them by their one outline and hands
/// that to GEDCOMdateiSichern, which joins the lines with the file's line end; a file whose line
/// ends are mixed gets the protocol line entry::kMixedLineEndsUnified before its copy. Every step
/// goes to hooks.protocol; a file that cannot be read or written gets a protocol line with the
/// reason, and hooks.failed hears of it. ANSEL converts through ANSELToUTF8, which stops while
/// EinlesenAbbrechen is set: an incomplete text writes nothing. A stop request ends the file
/// between its steps and within the long ones (the read, the encoding search and the line-end
/// survey over the bytes, the decoding, the split of the lines, their outline) and in
/// GEDCOMdateiSichern's steps: no copy that is not yet complete is written.
FileOutcome GEDCOMdateiLaden(const QString& file, const ConversionFolders& folders,
                             const ConversionOptions& options, const ConversionHooks& hooks,
                             std::stop_token stop = {});

} // namespace kvr

#pragma once

#include "gedcom/LineStore.h"
#include "gedcom/RecordIndex.h"

#include <QString>

// Checks of an index pass that do not take its own code's word for where it ended.
namespace kvr::fuzz {

/// The first line that, without blanks, TABs, CRs and LFs at either end, reads "0 TRLR" in any
/// case; -1 when there is none. Found by a scan of its own, not by the index pass.
qsizetype firstTrailerLine(const LineStore& lines);

/// Fails unless the index of before (whose lines the pass left as after) ends at the first
/// trailer line with the trailer's plain row, took the leading white space of every line up to
/// it and left the lines after it as they were.
void requireIndexEnd(const RecordIndex& index, const LineStore& before, const LineStore& after);

/// Everything an index holds and the lines as its pass left them, as one text to compare.
QString indexText(const RecordIndex& index, const LineStore& lines);

} // namespace kvr::fuzz

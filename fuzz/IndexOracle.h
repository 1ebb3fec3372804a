#pragma once

#include "gedcom/LineStore.h"
#include "gedcom/RecordIndex.h"

#include <QString>

// Checks of an index pass that do not take its own code's word for where it ended.
namespace kvr::fuzz {

/// Fails unless the index of before (whose lines the pass left as after) ends at the trailer line
/// of the outline of after with the trailer's plain row, took the leading white space of every
/// line up to it and left each line after it as it was or without its leading white space.
void requireIndexEnd(const RecordIndex& index, const LineStore& before, const LineStore& after);

/// Everything an index holds and the lines as its pass left them, as one text to compare.
QString indexText(const RecordIndex& index, const LineStore& lines);

} // namespace kvr::fuzz

#pragma once

#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"
#include "tools/Anonymiser.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace kvr {

/// The lines of an anonymisation walk and the indexes of those it changed, ascending.
struct WalkResult {
    LineStore lines;
    std::vector<qsizetype> changed;
};

/// Whether options replace texts that people write: names, notes, occupations or contacts. Under
/// each of them a text that no reader reads (a stray line, the text of a level field after its
/// TAB) is masked, as it may hold any of these.
bool masksFreeText(const AnonymiseOptions& options);

/// The walk of anonymiseLines over the lines of outline, each read as the outline reads it
/// (its level, tag, cross-reference and value); a line the outline reads as a text is left as it
/// is, so it is meant for the lines of a file as mended, which hold none. Empty after a stop
/// request.
std::optional<WalkResult> anonymiseWalk(const LineOutline& outline, const AnonymiseOptions& options,
                                        std::stop_token stop);

} // namespace kvr

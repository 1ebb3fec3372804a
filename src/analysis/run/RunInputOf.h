#pragma once

#include "analysis/run/AnalysisRun.h"

namespace kvr {

class Document;

/// The snapshot of document for a run: its lines (shared, not copied), whether they were
/// decoded as UTF-8, and copies of the dictionaries of individuals and families. The grammar,
/// the release and the texts are left to the caller. Later edits of document never reach it.
RunInput runInputOf(const Document& document);

} // namespace kvr

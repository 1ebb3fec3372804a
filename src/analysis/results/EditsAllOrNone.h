#pragma once

#include <functional>

namespace kvr {

class Document;

/// Runs edits, which edit document, in one edit batch, all or none: when they throw, or when a
/// shortage of memory is reported while they run (by a step that caught its failure), the lines
/// they replaced and the changed state are put back as they were. Returns whether the edits were
/// kept; an exception of edits is thrown again once the lines are back. Not for use inside
/// another edit batch, whose announcement would come too late.
bool editAllOrNone(Document& document, const std::function<void()>& edits);

} // namespace kvr

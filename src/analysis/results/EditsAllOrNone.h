#pragma once

#include <functional>

namespace kvr {

class Document;

/// Runs edits, which edit document, in one edit batch, all or none: when they throw, or when a
/// shortage of memory is reported while they run (by a step that caught its failure), the batch
/// puts the lines and the changed state back as they were, by steps that cannot fail, and
/// announces nothing. Returns whether the edits were kept; an exception of edits is thrown again
/// once the lines are back, a shortage of memory as EditShortage.
bool editAllOrNone(Document& document, const std::function<void()>& edits);

} // namespace kvr

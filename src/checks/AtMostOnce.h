#pragma once

#include <QtGlobal>

namespace kvr {

/// The count of a tag that may stand at most once in its structure: each of its lines is
/// counted, and every line after the first repeats it, which the check reports at that line.
class AtMostOnce {
public:
    /// Counts one more line of the tag; true when a line was counted before it.
    bool repeats() { return ++lines > 1; }
    /// The lines counted so far.
    qint64 count() const { return lines; }

private:
    qint64 lines = 0;
};

} // namespace kvr

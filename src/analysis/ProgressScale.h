#pragma once

#include <QtGlobal>

namespace kvr {

/// The scale of a progress bar over the line indexes 0 to last: a power of ten as divisor so
/// that the maximum stays below 30000.
struct ProgressScale {
    qint64 divisor = 1;
    qint64 maximum = 0;

    /// The value shown for line index i.
    qint64 valueAt(qint64 index) const { return index / divisor; }
};

/// The scale for the last line index (-1 for no lines: divisor 1, maximum -1).
ProgressScale progressScaleFor(qint64 last);

} // namespace kvr

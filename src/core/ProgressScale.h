#pragma once

#include <QtGlobal>

namespace kvr {

/// Scale of a progress bar over the indexes 0 to last: the divisor is the smallest power of ten
/// that brings last / divisor below 30000, and the maximum is that quotient cut to a whole
/// number (0 when there is nothing to show).
struct ProgressScale {
    qint64 divisor = 1;
    qint64 maximum = 0;
};

constexpr ProgressScale progressScaleFor(qint64 last) {
    ProgressScale scale;
    while (last / scale.divisor >= 30000)
        scale.divisor *= 10;
    scale.maximum = last > 0 ? last / scale.divisor : 0;
    return scale;
}

} // namespace kvr

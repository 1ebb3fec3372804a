/*
 * Divides the last index by growing powers of ten: 300000 ends at divisor 100 and maximum 3000.
 */
#include "analysis/ProgressScale.h"

namespace kvr {

ProgressScale progressScaleFor(qint64 last) {
    ProgressScale scale;
    while (double(last) / double(scale.divisor) >= 30000.0)
        scale.divisor *= 10;
    scale.maximum = last / scale.divisor;
    return scale;
}

} // namespace kvr

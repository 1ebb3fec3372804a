/*
 * Compares each press with the stored time of the last single press.
 */
#include "help/DoubleClickTicks.h"

namespace kvr::help {

bool DoubleClickTicks::press(qint64 now, qint64 interval) {
    if (now - lastClickTicks_ <= interval)
        return true;
    lastClickTicks_ = now;
    return false;
}

} // namespace kvr::help

/*
 * Makes the shared buffers on first use, safely across threads.
 */
#include "core/ReportBuffers.h"

namespace kvr {

ReportBuffers& reportBuffers() {
    static ReportBuffers buffers;
    return buffers;
}

} // namespace kvr

#pragma once

#include <QtGlobal>

namespace kvr::bench {

/// The peak resident memory of the process in kB (VmHWM, or the peak working set), or -1 when
/// unknown.
qint64 peakMemoryKb();
/// The resident memory of the process in kB (VmRSS), or -1 when unknown.
qint64 residentMemoryKb();
/// Starts a new measurement of the peak memory where the system allows it (Linux): the peak is
/// the resident memory from here on.
void resetPeakMemory();

} // namespace kvr::bench

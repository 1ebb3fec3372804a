#pragma once

namespace kvr {

/// Puts the calling thread below the interface thread in the system's scheduling: the windows
/// and the end of the program then answer at once while every core checks. Linux: one nice step
/// above the interface thread's nice value, read while the program is loaded (at most 19), so a
/// thread started by a worker stands no lower; Windows: below normal. Elsewhere nothing. Never
/// raises a thread's priority.
void lowerThisThreadPriority();

} // namespace kvr

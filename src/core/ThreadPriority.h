#pragma once

namespace kvr {

/// Puts the calling thread below the interface thread in the system's scheduling: the windows
/// and the end of the program then answer at once while every core checks. Linux: the nice value
/// the process started with, raised by a few steps; Windows: below normal. Elsewhere nothing.
/// Never raises a thread's priority.
void lowerThisThreadPriority();

} // namespace kvr

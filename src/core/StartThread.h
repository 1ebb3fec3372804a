#pragma once

namespace kvr {

/// The calling thread is the one the program started on, the application's. Asks Qt nothing, so
/// it makes no Qt object on a thread Qt did not start (which fails short of memory).
bool onStartThread();

} // namespace kvr

#pragma once

namespace kvr {

/// Starts every thread of the process-wide QThreadPool now, each with a small stack, and keeps
/// them for the program's life. Qt's painting splits large fills and image conversions across
/// that pool and waits for every part; a part given to a thread the system could not start is
/// never done, so the window would wait for good. With every thread started and none expiring,
/// the pool never starts one again. False when not every thread could be started (the system
/// refused one): the program is then too short of memory or threads to paint safely.
bool startSharedPoolForLife();

} // namespace kvr

#pragma once

class QThreadPool;

namespace kvr {

/// Whether the system starts one more thread now: one of ours starts and ends, and its place is
/// free again when this returns.
bool threadCanStart();

/// How the start of a pool went.
struct PoolStart {
    /// The threads started and kept.
    int kept = 0;
    /// The pool could not start a thread that it counts as running: another process took the
    /// place between the look and the pool's start. Its tasks run on the threads kept, but the
    /// pool's end waits for that thread for good: the process must end without it.
    bool threadLost = false;
};

/// Starts the threads of pool now, as many as the system starts up to its maximum, each with a
/// small stack, and keeps them for the program's life: none expires, and the maximum is lowered
/// to the threads kept, so that the pool never starts one again. Each is started only after a
/// thread of ours (startThread) could start and has ended: a thread that the pool could not start
/// would still be counted by it, so that tasks given to it, and the pool's end, would wait for it
/// for good. The first start the pool could not make ends the starts.
PoolStart startPoolForLife(QThreadPool& pool);

/// startPoolForLife on the process-wide QThreadPool. Qt's painting splits large fills and image
/// conversions across that pool and waits for every part: with none of its threads kept (0), no
/// window may paint, since the pool would start one and wait for it.
PoolStart startSharedPoolForLife();

} // namespace kvr

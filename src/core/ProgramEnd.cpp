/*
 * Keeps one process-wide mark that the end has begun, and lets it decide whether a worker's thread
 * is joined or detached.
 */
#include "core/ProgramEnd.h"

#include <atomic>

namespace kvr {

namespace {
std::atomic<bool> ending = false;
// A signal handler may touch only a lock-free atomic.
static_assert(std::atomic<bool>::is_always_lock_free);
} // namespace

void markProgramEnding() {
    ending.store(true);
}

bool programEnding() {
    return ending.load();
}

const std::atomic<bool>& programEndingFlag() {
    return ending;
}

void joinUnlessEnding(std::jthread& thread, const std::function<bool()>& endedInTime) {
    if (!thread.joinable())
        return;
    if (!programEnding() && (!endedInTime || endedInTime()))
        thread.join();
    else
        thread.detach();
}

} // namespace kvr

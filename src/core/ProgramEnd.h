#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>

namespace kvr {

/// Marks that the program's end has begun (the quit, the main window's close, an end signal:
/// its handler marks it the moment it comes, before the event loop takes it); it stays marked.
/// Safe in a signal handler.
void markProgramEnding();
/// Whether the program's end has begun.
bool programEnding();
/// The mark itself, for a long pass that looks at stop flags: once the end has begun it ends at
/// its next look (the making of a large file's bytes for its save on the interface thread).
const std::atomic<bool>& programEndingFlag();

/// The end of a worker's thread that has been asked to stop: joined, unless the program's end has
/// begun or, asked only before it, endedInTime says that the worker has not ended in time; then it
/// is left to end by itself (detached), owning what it touches, and the end of the process frees
/// what it still holds. A thread that is not joinable is left as it is.
void joinUnlessEnding(std::jthread& thread, const std::function<bool()>& endedInTime = {});

/// Once the program's end has begun, takes what value holds and leaves it to the end of the
/// process, as the loaded document is: a worker stopped by the end then frees no structure of
/// many blocks on the end's way. Before that, value is left as it is, to be freed as usual.
template <typename T> void leaveToProgramEnd(T&& value) {
    if (programEnding())
        new std::remove_cvref_t<T>(std::forward<T>(value));
}

} // namespace kvr

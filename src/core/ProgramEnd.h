#pragma once

#include <atomic>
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
/// its next look (the view of a large file built on the interface thread).
const std::atomic<bool>& programEndingFlag();

/// Ends the process with code once the program's own end is done (the preferences written, the
/// windows gone, their stopped workers left to end by themselves): the temporary files of safe
/// writes such a worker still has in progress removed, standard output and error flushed, and
/// no destructor of a static object run, since a thread left to the end of the
/// process (a stopped build, a stopped load) may still use one (the workers, the date keys'
/// patterns).
[[noreturn]] void endProcess(int code);

/// Once the program's end has begun, takes what value holds and leaves it to the end of the
/// process, as the loaded document is: a worker stopped by the end then frees no structure of
/// many blocks on the end's way. Before that, value is left as it is, to be freed as usual.
template <typename T> void leaveToProgramEnd(T&& value) {
    if (programEnding())
        new std::remove_cvref_t<T>(std::forward<T>(value));
}

} // namespace kvr

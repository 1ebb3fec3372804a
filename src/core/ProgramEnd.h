#pragma once

#include <type_traits>
#include <utility>

namespace kvr {

/// Marks that the program's end has begun (the quit, the main window's close, an end signal);
/// it stays marked.
void markProgramEnding();
/// Whether the program's end has begun.
bool programEnding();

/// Once the program's end has begun, takes what value holds and leaves it to the end of the
/// process, as the loaded document is: a worker stopped by the end then frees no structure of
/// many blocks on the end's way. Before that, value is left as it is, to be freed as usual.
template <typename T> void leaveToProgramEnd(T&& value) {
    if (programEnding())
        new std::remove_cvref_t<T>(std::forward<T>(value));
}

} // namespace kvr

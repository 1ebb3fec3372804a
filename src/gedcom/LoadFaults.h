#pragma once

#include <functional>

namespace kvr {

/// The places of a file load at which a test can make it fail.
enum class LoadStep {
    Reading,       ///< the file's bytes have been read
    CountingLines, ///< a block of the bytes is counted for its lines, on a worker
    DecodingChunk, ///< a chunk of the bytes is decoded, on a worker
    IndexPart,     ///< a part of the lines is indexed, on a worker
    Viewing,       ///< the main list's view of the loaded index is made, on the load's worker
    Installing,    ///< the main window takes the loaded file
};

/// Tests: called at each step on the thread that runs it; an exception it throws is that step's
/// failure. An empty function removes it.
void setLoadFaultForTests(std::function<void(LoadStep)> fault);

/// Runs the fault set for tests at step, if any.
void loadStepReached(LoadStep step);

} // namespace kvr

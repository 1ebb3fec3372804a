#include "core/StartThread.h"

#include <thread>

namespace kvr {

namespace {
// Set while the program starts, before any thread of its own runs.
const std::thread::id startThread = std::this_thread::get_id();
} // namespace

bool onStartThread() {
    return std::this_thread::get_id() == startThread;
}

} // namespace kvr

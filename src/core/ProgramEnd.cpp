#include "core/ProgramEnd.h"

#include "core/EndSignals.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kvr {

namespace {
std::atomic<bool> ending = false;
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

void endProcess(int code) {
    // A stopped worker left to end by itself may be writing a copy still.
    removeTemporariesAtProcessEnd();
    std::fflush(nullptr);
#ifdef _WIN32
    std::_Exit(code);
#else
    // _exit rather than _Exit: the thread sanitizer ends its run in the former.
    ::_exit(code);
#endif
}

} // namespace kvr

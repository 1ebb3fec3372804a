#include "core/ProgramEnd.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kvr {

namespace {
std::atomic<bool> ending = false;
} // namespace

void markProgramEnding() {
    ending.store(true);
}

bool programEnding() {
    return ending.load();
}

void endProcess(int code) {
    std::fflush(nullptr);
#ifdef _WIN32
    std::_Exit(code);
#else
    // _exit rather than _Exit: the thread sanitizer ends its run in the former.
    ::_exit(code);
#endif
}

} // namespace kvr

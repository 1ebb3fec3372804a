#include "core/ProcessEnd.h"

#include "core/EndSignals.h"

#include <cstdio>
#include <cstdlib>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kvr {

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

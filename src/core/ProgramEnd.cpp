#include "core/ProgramEnd.h"

#include <atomic>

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

} // namespace kvr

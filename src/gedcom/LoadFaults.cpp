/*
 * Keeps one process-wide test callback and calls it with each load step reported here, on the
 * thread that reports it.
 */
#include "gedcom/LoadFaults.h"

#include "core/TestProbe.h"

namespace kvr {

namespace {

TestProbe<std::function<void(LoadStep)>>& injectedFault() {
    static TestProbe<std::function<void(LoadStep)>> probe;
    return probe;
}

} // namespace

void setLoadFaultForTests(std::function<void(LoadStep)> fault) {
    injectedFault().set(std::move(fault));
}

void loadStepReached(LoadStep step) {
    injectedFault()(step);
}

} // namespace kvr

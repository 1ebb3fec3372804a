#include "gedcom/LoadFaults.h"

#include <mutex>

namespace kvr {

namespace {

std::mutex faultMutex;
std::function<void(LoadStep)> injectedFault;

} // namespace

void setLoadFaultForTests(std::function<void(LoadStep)> fault) {
    const std::lock_guard lock(faultMutex);
    injectedFault = std::move(fault);
}

void loadStepReached(LoadStep step) {
    std::function<void(LoadStep)> fault;
    {
        const std::lock_guard lock(faultMutex);
        if (!injectedFault)
            return;
        fault = injectedFault;
    }
    fault(step);
}

} // namespace kvr

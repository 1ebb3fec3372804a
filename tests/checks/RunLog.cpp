#include "RunLog.h"

#include "core/ModuleState.h"

#include <mutex>

namespace kvr::test {

bool logHolds(const QString& label) {
    auto& state = VariablenUndMethoden::State();
    std::lock_guard lock(state.reportMutex);
    for (const QString& entry : state.Ablaufprotokoll)
        if (entry.contains(label))
            return true;
    return false;
}

} // namespace kvr::test

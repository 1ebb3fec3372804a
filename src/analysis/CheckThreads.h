#pragma once

#include "analysis/run/CheckThread.h"

#include <memory>
#include <vector>

namespace kvr {

/// The check threads of a run, one object per check row, in the order the driver starts them.
std::vector<std::unique_ptr<CheckThread>> makeCheckThreads();

} // namespace kvr

/*
 * Builds the normal run's set with every entry left empty.
 */
#include "analysis/RunChecks.h"

namespace kvr {

RunChecks RunChecks::standard() {
    RunChecks checks;
    return checks;
}

} // namespace kvr

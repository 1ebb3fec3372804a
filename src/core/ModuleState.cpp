/*
 * Holds the one state object, built on the first call.
 */
#include "core/ModuleState.h"

namespace VariablenUndMethoden {

ModuleState& State() {
    static ModuleState state;
    return state;
}

} // namespace VariablenUndMethoden

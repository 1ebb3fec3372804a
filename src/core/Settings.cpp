/*
 * Hands all callers one shared, mutable Settings.
 */
#include "core/Settings.h"

namespace kvr {

Settings& settings() {
    // Built on first call, once even if threads race.
    static Settings current;
    return current;
}

} // namespace kvr

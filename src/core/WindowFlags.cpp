/*
 * Keeps one shared WindowFlags, built on the first call of windowFlags().
 */
#include "core/WindowFlags.h"

namespace kvr {

WindowFlags& windowFlags() {
    static WindowFlags flags;
    return flags;
}

} // namespace kvr

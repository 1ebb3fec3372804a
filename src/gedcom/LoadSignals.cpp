/*
 * Hands out one shared instance, made at the first call.
 */
#include "gedcom/LoadSignals.h"

namespace kvr {

LoadSignals& loadSignals() {
    static LoadSignals current;
    return current;
}

} // namespace kvr

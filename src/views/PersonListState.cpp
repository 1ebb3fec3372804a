/*
 * Keeps one state object, built on the first call.
 */
#include "views/PersonListState.h"

namespace kvr {

PersonListState& personListState() {
    static PersonListState state;
    return state;
}

} // namespace kvr

#pragma once

namespace kvr {

/// The first index from first to end (exclusive) for which before answers false, where before
/// answers true up to some index and false from it on; end when it answers true throughout.
template <typename Index, typename Before>
Index firstNotBefore(Index first, Index end, Before before) {
    while (first < end) {
        const Index middle = first + (end - first) / 2;
        if (before(middle))
            first = middle + 1;
        else
            end = middle;
    }
    return first;
}

} // namespace kvr

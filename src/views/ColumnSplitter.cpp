/*
 * Does the arithmetic of dragging the column splitter; it keeps no state.
 */
#include "views/ColumnSplitter.h"

#include <algorithm>

namespace kvr {

bool splitterStepTaken(qint64 splitterLeft, qint64 step, qint64 windowWidth, qint64 minimumWidth) {
    return splitterLeft + step >= kLowestSplitterLeft && windowWidth + step >= minimumWidth;
}

qint64 personListMinimumWidth(qint64 splitterLeft) {
    constexpr qint64 kDesignMinimumWidth = 304;
    constexpr qint64 kFirstSplitterLeft = 149;
    // The difference is 155, so a splitter at 200 asks for 355, while one at 101 stays at 304.
    return std::max(kDesignMinimumWidth, splitterLeft + (kDesignMinimumWidth - kFirstSplitterLeft));
}

qint64 splitterStep(qint64 pressLeft, qint64 pressScreenX, qint64 screenX, qint64 left) {
    return pressLeft + (screenX - pressScreenX) - left;
}

} // namespace kvr

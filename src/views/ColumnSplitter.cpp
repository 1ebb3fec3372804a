#include "views/ColumnSplitter.h"

namespace kvr {

bool splitterStepTaken(qint64 splitterLeft, qint64 step, qint64 windowWidth, qint64 minimumWidth) {
    return splitterLeft + step >= kLowestSplitterLeft && windowWidth + step >= minimumWidth;
}

} // namespace kvr

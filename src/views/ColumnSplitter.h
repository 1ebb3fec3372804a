#pragma once

#include <QtGlobal>

namespace kvr {

/// The lowest left edge the person list's column splitter may take.
inline constexpr qint64 kLowestSplitterLeft = 101;

/// Whether the column splitter may move by step from splitterLeft: the step is taken whole
/// when the splitter stays at kLowestSplitterLeft or beyond and the window, which widens by
/// the same step, keeps at least its minimum width.
bool splitterStepTaken(qint64 splitterLeft, qint64 step, qint64 windowWidth, qint64 minimumWidth);

} // namespace kvr

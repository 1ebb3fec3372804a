#pragma once

#include <QtGlobal>

namespace kvr {

/// The lowest left edge the person list's column splitter may take.
inline constexpr qint64 kLowestSplitterLeft = 101;

/// Whether the column splitter may move by step from splitterLeft: the step is taken whole
/// when the splitter stays at kLowestSplitterLeft or beyond and the window, which widens by
/// the same step, keeps at least its minimum width.
bool splitterStepTaken(qint64 splitterLeft, qint64 step, qint64 windowWidth, qint64 minimumWidth);

/// The person list's minimum width with its splitter at splitterLeft: the design minimum, and
/// at least as much as keeps the given-name column and its scroll bar at their width beside
/// the splitter's first place.
qint64 personListMinimumWidth(qint64 splitterLeft);

/// The step that brings the splitter, which stood at pressLeft when the press was at screen x
/// pressScreenX, under the pointer at screen x screenX, from where it stands now (left). Screen
/// positions keep the step true when the window itself moves during the drag.
qint64 splitterStep(qint64 pressLeft, qint64 pressScreenX, qint64 screenX, qint64 left);

} // namespace kvr

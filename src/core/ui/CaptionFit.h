#pragma once

class QWidget;

namespace kvr::ui {

/// The width control needs to show its whole caption on one line as its style draws it: a
/// check box's or radio button's size hint; a push button's caption with the frame and margins
/// its style gives it; a tool button's caption with a blank on either side within its frame; a
/// one-line label's widest line with its margins. Any other control, a control without a caption
/// and a wrapping label need no more than their present width.
int captionWidth(const QWidget* control);

/// Widens control to captionWidth() when it is narrower, keeping its left edge; returns by
/// how much it grew.
int widenToCaption(QWidget* control);

} // namespace kvr::ui

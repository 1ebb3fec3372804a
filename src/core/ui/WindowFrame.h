#pragma once

#include <QSize>

class QWidget;

namespace kvr::ui {

/// Gives window the frame of a resizable secondary window: deleted on close, a title bar with
/// system menu, minimise and close buttons and no maximise button, at least minimum and at
/// first size.
void setSecondaryWindowFrame(QWidget* window, QSize minimum, QSize size);

} // namespace kvr::ui

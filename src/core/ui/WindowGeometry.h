#pragma once

#include <Qt>
#include <QtGlobal>

class QWidget;

namespace VariablenUndMethoden {

/// Gives window the rectangle saved in slot number (size first, then position) and keeps it on a
/// screen. Reads the Alt and Ctrl keys now. A number outside 0 to 63 is reported and the window
/// keeps the rectangle it was created with.
void FensterpositionSetzen(QWidget* window, qint64 number);
/// The same with the keys held given.
void FensterpositionSetzen(QWidget* window, qint64 number, Qt::KeyboardModifiers held);

} // namespace VariablenUndMethoden

namespace kvr {

/// Moves a window whose rectangle meets no screen's available area onto the nearest screen (or
/// the primary one) and makes it smaller where it does not fit. No animation.
void constrainWindowToScreen(QWidget* window);

/// For a close event: stores the window's height, width, top and left into slot number
/// (OutOfBoundsException for a number outside 0 to 63).
void storeWindowPosition(const QWidget& window, qint64 number);

} // namespace kvr

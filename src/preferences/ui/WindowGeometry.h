#pragma once

#include "preferences/WindowSlot.h"

#include <Qt>

class QWidget;

namespace VariablenUndMethoden {

/// Gives window the rectangle saved in its slot (size first, then position) and keeps it on a
/// screen. Reads the Alt and Ctrl keys now. A slot outside 0 to 63 is reported and the window
/// keeps the rectangle it was created with.
void FensterpositionSetzen(QWidget* window, kvr::WindowSlot slot);
/// The same with the keys held given.
void FensterpositionSetzen(QWidget* window, kvr::WindowSlot slot, Qt::KeyboardModifiers held);

} // namespace VariablenUndMethoden

namespace kvr {

/// Keeps a window usable on the screens' available areas (rectOnScreens): its size limited to
/// its screen, and a window not wholly on the screens with its title bar moved onto its screen.
/// No animation.
void constrainWindowToScreen(QWidget* window);

/// For a close event: stores the window's height, width, top and left into its slot
/// (OutOfBoundsException for a slot outside 0 to 63).
void storeWindowPosition(const QWidget& window, WindowSlot slot);

} // namespace kvr

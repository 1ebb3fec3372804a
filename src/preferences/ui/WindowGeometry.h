#pragma once

#include "preferences/WindowSlot.h"

#include <Qt>

class QRect;
class QWidget;

namespace VariablenUndMethoden {

/// Gives window the rectangle saved in its slot and keeps it on a screen (openingRect, with a
/// title bar as the style draws one, then once more with the window's own frame when the window
/// manager has framed it); where the screen is smaller than the window's minimum, the minimum
/// gives way. Reads the Alt and Ctrl keys now. A slot outside 0 to 63 is reported and the window
/// keeps the rectangle it was created with.
void FensterpositionSetzen(QWidget* window, kvr::WindowSlot slot);
/// The same with the keys held given.
void FensterpositionSetzen(QWidget* window, kvr::WindowSlot slot, Qt::KeyboardModifiers held);

} // namespace VariablenUndMethoden

namespace kvr {

/// Opens a window that has no slot at the place the slot rule gives it: its size as made, at
/// left 50, top 50 (Alt held or not), within its own limits and on a screen as
/// FensterpositionSetzen keeps it. Failures are reported as FensterpositionSetzen reports its
/// own.
void placeWindowWithoutSlot(QWidget* window);

/// Opens window as FensterpositionSetzen does, but beside neighbour (a frame rectangle, empty
/// for none) while the slot holds its default rectangle: right of the neighbour where its screen
/// has room, else left of it (rectBeside), else at the default; once framed, beside it again
/// with the window's own frame.
void placeBesideWhileUnsaved(QWidget* window, WindowSlot slot, const QRect& neighbour);

/// Gives window rect kept on a screen as FensterpositionSetzen keeps a window: sized down to the
/// screen, below the window's minimum too, and moved onto it, frame and all.
void keepWindowOnScreens(QWidget* window, const QRect& rect);

/// Whether window, placed before the window manager framed it, still looks for its frame to
/// keep it on a screen once more (for at most two seconds after it is shown).
bool awaitsFrameCheck(const QWidget& window);

/// For a close event: stores the window's height, width, top and left into its slot
/// (OutOfBoundsException for a slot outside 0 to 63).
void storeWindowPosition(const QWidget& window, WindowSlot slot);

} // namespace kvr

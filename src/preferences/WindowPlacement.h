#pragma once

#include "preferences/PreferenceDefaults.h"
#include "preferences/WindowSlot.h"

#include <QList>
#include <QMargins>
#include <QRect>
#include <QtGlobal>

#include <optional>

namespace kvr {

/// A window's own size bounds.
struct SizeLimits {
    qint64 minWidth = 0;
    qint64 minHeight = 0;
    qint64 maxWidth = 16777215;
    qint64 maxHeight = 16777215;
};

/// A window's size, width by height.
struct WindowSize {
    qint64 width;
    qint64 height;
};

/// The rectangle a window opens at from its saved slot rectangle: a negative left or top gives
/// 50; a saved width or height of 0 or less gives the window's default size (both sides);
/// the width is kept within 220 to 10000 and the height within 50 to 10000, then both within the
/// window's own minimum and maximum; Alt held without Ctrl puts it at top 50, left 50.
WindowRect placedWindowRect(const WindowRect& saved, WindowSize defaultSize,
                            const SizeLimits& limits, bool altHeld, bool ctrlHeld);

/// Where a window can be used on the screens, from its client rectangle window with frame
/// pixels of frame around it and the screens' available areas (the primary first). The window's
/// screen is the one its frame overlaps most, else the nearest (the first of equals). Its size
/// is limited to that screen less the frame, below the window's own minimum too; a window whose
/// frame then does not lie wholly on the screens is moved onto its screen, frame and all.
/// Without screens the rectangle stays.
QRect rectOnScreens(const QRect& window, const QList<QRect>& screens, const QMargins& frame);

/// The saved rectangle of a window that has no slot: no size and no position of its own.
inline constexpr WindowRect kNoSavedRect{-1, -1, 0, 0};

/// The rectangle a window opens at: placedWindowRect() of its saved rectangle (kNoSavedRect for
/// a window without a slot, which so takes defaultSize at left 50, top 50), kept on the screens
/// by rectOnScreens().
QRect openingRect(const WindowRect& saved, WindowSize defaultSize, const SizeLimits& limits,
                  bool altHeld, bool ctrlHeld, const QList<QRect>& screens, const QMargins& frame);

/// Where a window whose client rectangle is window opens beside a neighbour window (its frame
/// rectangle neighbour): right of it where the neighbour's screen has room for the window with
/// its frame, else left of it, the frames' tops level and the window kept on the screens by
/// rectOnScreens(); nothing when neither side has room.
std::optional<QRect> rectBeside(const QRect& neighbour, const QRect& window,
                                const QList<QRect>& screens, const QMargins& frame);

/// Whether window slot (0 to 63) has a default and holds its rectangle, as before any window was
/// closed in it (false for a slot without a default); throws OutOfBoundsException for another
/// slot.
bool slotHoldsItsDefault(WindowSlot slot);

/// The saved rectangle of window slot (0 to 63); throws OutOfBoundsException otherwise.
WindowRect windowSlot(WindowSlot slot);
/// Stores a window's rectangle into slot (0 to 63); throws OutOfBoundsException otherwise.
void storeWindowSlot(WindowSlot slot, const WindowRect& rect);

} // namespace kvr

#pragma once

#include "core/PreferenceDefaults.h"

#include <QtGlobal>

namespace kvr {

/// A window's own size bounds.
struct SizeLimits {
    qint64 minWidth = 0;
    qint64 minHeight = 0;
    qint64 maxWidth = 16777215;
    qint64 maxHeight = 16777215;
};

/// The rectangle a window opens at from its saved slot rectangle: a negative left or top gives
/// 50; the width is kept within 220 to 10000 and the height within 50 to 10000, then both
/// within the window's own minimum and maximum; Alt held without Ctrl puts it at top 50, left 50.
WindowRect placedWindowRect(const WindowRect& saved, const SizeLimits& limits, bool altHeld,
                            bool ctrlHeld);

/// The saved rectangle of window slot number (0 to 63); throws OutOfBoundsException otherwise.
WindowRect windowSlot(qint64 number);
/// Stores a window's rectangle into slot number (0 to 63); throws OutOfBoundsException otherwise.
void storeWindowSlot(qint64 number, const WindowRect& rect);

} // namespace kvr

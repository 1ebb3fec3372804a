#pragma once

#include "core/Rgba.h"
#include "preferences/Settings.h"

#include <QtGlobal>

namespace kvr {

/// An opaque colour; a component outside 0 to 255 is stored as the nearer bound.
Rgba opaqueColour(qint64 red, qint64 green, qint64 blue);

/// Sets element 0 of colours to base and derives elements 1 to 5, each from the element before
/// it as stored, 20 lighter in red, green and blue (capped at 255).
void setBaseColour(LevelColours& colours, Rgba base);

/// The default rectangle of window slot 0 to kNamedWindowSlots - 1 (OutOfBoundsException
/// otherwise).
WindowRect defaultWindowRect(int slot);

} // namespace kvr

namespace VariablenUndMethoden {

/// Sets the colour defaults and the window slots with defaults. Leaves the options alone; reports
/// its own failures.
void VorgabenSetzen();

} // namespace VariablenUndMethoden

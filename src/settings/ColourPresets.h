#pragma once

#include "preferences/Settings.h"

namespace kvr {

/// The two colour sets of the settings window.
enum class ColourPreset {
    /// The start-up colours, a base of its own for each record type.
    Colourful,
    /// Grey 160, 160, 160 for every record type.
    Grey,
};

/// Gives each colour array of preferences the preset's base colour and its shades
/// (kvr::setBaseColour), whatever they held before.
void applyColourPreset(ColourPreset preset, Settings& preferences);

} // namespace kvr

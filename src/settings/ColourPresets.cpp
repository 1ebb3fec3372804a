/*
 * Fills the record types' colour arrays from one of two presets, each through setBaseColour.
 */
#include "settings/ColourPresets.h"

#include "preferences/PreferenceDefaults.h"
#include "preferences/RecordTypeColours.h"

namespace kvr {

namespace {

constexpr Rgba kGreyBase{160, 160, 160, 255};

} // namespace

void applyColourPreset(ColourPreset preset, Settings& preferences) {
    const std::span<const RecordTypeColour> types = recordTypeColours();
    // The arrays are filled one after another by their presetRank.
    for (int rank = 0; rank < int(types.size()); ++rank) {
        // Types sharing a rank are filled in table order; a rank outside 0 to size - 1 would never
        // be reached.
        for (const RecordTypeColour& type : types) {
            if (type.presetRank == rank)
                setBaseColour(preferences.*type.colours,
                              preset == ColourPreset::Colourful ? type.defaultBase : kGreyBase);
        }
    }
}

} // namespace kvr

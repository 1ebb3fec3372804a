#include "settings/ColourPresets.h"

#include "core/PreferenceDefaults.h"

#include <array>

namespace kvr {

namespace {

constexpr Rgba kGreyBase{160, 160, 160, 255};

/// The order in which a preset fills the arrays, as indexes into recordColours(): FAM, HEAD,
/// INDI, NOTE, SUBM, OBJE, REPO, SOUR, SUBN, _LOC.
constexpr std::array<std::size_t, 10> kFillOrder{1, 0, 2, 4, 8, 3, 5, 6, 7, 9};

} // namespace

void applyColourPreset(ColourPreset preset, Settings& preferences) {
    const std::span<const RecordColour> types = recordColours();
    for (std::size_t index : kFillOrder) {
        const RecordColour& type = types[index];
        setBaseColour(preferences.*type.colours,
                      preset == ColourPreset::Colourful ? type.defaultBase : kGreyBase);
    }
}

} // namespace kvr

#pragma once

#include <array>
#include <cstdint>

namespace kvr {

/// A colour as kvrcore keeps it (no QColor here); components 0 to 255.
struct Rgba {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// Background colours of one record type, element n for level n.
using LevelColours = std::array<Rgba, 6>;

} // namespace kvr

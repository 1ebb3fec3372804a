#pragma once

#include "core/Rgba.h"

#include <QColor>

namespace kvr::ui {

/// The widget colour of a colour kept by the logic.
inline QColor colourOf(const Rgba& rgba) {
    return QColor(rgba.red, rgba.green, rgba.blue, rgba.alpha);
}

} // namespace kvr::ui

#pragma once

#include <QImage>

namespace VariablenUndMethoden {

/// The flag of the interface language in force, 20 x 20 pixels (null until a language is
/// applied); GUI thread only.
QImage& SprachFlagge();

} // namespace VariablenUndMethoden

#pragma once

#include <QIcon>

namespace VariablenUndMethoden {

/// The flag picture of the interface language in force (no picture until a language is
/// applied); GUI thread only.
QIcon& SprachFlagge();

} // namespace VariablenUndMethoden

#pragma once

#include <QtGlobal>

namespace kvr {

/// The tick counter: 1/60 s since the program started (the first call of any tick reader).
qint64 Ticks();

} // namespace kvr

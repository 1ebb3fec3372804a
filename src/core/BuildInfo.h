#pragma once

#include <QDateTime>

namespace kvr {

/// The moment the program was built (UTC), a constant of the build.
QDateTime buildDate();

} // namespace kvr

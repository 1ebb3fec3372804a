#pragma once

#include <QDateTime>

namespace kvr {

/// The moment the program was built (UTC), a constant of the build: the time of the commit its
/// sources were taken from.
QDateTime buildDate();

/// The release number of the program, from the build.
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int bug = 0;
};
ProgramVersion programVersion();

} // namespace kvr

/*
 * Turns macros set by the build into a date, read as ISO text, and a version number.
 */
#include "core/BuildInfo.h"

namespace kvr {

QDateTime buildDate() {
    return QDateTime::fromString(QStringLiteral(KVR_BUILD_DATE), Qt::ISODate);
}

ProgramVersion programVersion() {
    return {KVR_VERSION_MAJOR, KVR_VERSION_MINOR, KVR_VERSION_PATCH};
}

} // namespace kvr

#include "core/BuildInfo.h"

namespace kvr {

QDateTime buildDate() {
    return QDateTime::fromString(QStringLiteral(KVR_BUILD_DATE), Qt::ISODate);
}

} // namespace kvr

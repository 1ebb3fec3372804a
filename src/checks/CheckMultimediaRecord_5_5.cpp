/*
 * Leaves a valid line to passOverDeeper; an index that is no line comes back unchanged, a reported
 * exception gives 0.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/ErrorReport.h"

qint64 GEDCOMStrukturen::CheckMultimediaRecord_5_5(qint64 level, qint64 index, const QString&) try {
    if (!isLine(index))
        return index;
    return passOverDeeper(level, index);
} catch (...) {
    kvr::reportCurrentException(QStringLiteral("GEDCOMStrukturen/CheckMultimediaRecord_5_5"));
    return 0;
}

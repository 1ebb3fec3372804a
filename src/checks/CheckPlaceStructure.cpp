/*
 * Returns what passOverDeeper yields for a valid line, the index itself for no line, and 0 after a
 * reported exception.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/ErrorReport.h"

qint64 GEDCOMStrukturen::CheckPlaceStructure(qint64 level, qint64 index, const QString&) try {
    if (!isLine(index))
        return index;
    return passOverDeeper(level, index);
} catch (...) {
    kvr::reportCurrentException(QStringLiteral("GEDCOMStrukturen/CheckPlaceStructure"));
    return 0;
}

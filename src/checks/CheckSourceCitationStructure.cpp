/*
 * Passes level and index to passOverDeeper without using the other two arguments; no line returns
 * index, a reported exception 0.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/ErrorReport.h"

qint64 GEDCOMStrukturen::CheckSourceCitationStructure(qint64 level, qint64 index, const QString&,
                                                      bool) try {
    if (!isLine(index))
        return index;
    return passOverDeeper(level, index);
} catch (...) {
    kvr::reportCurrentException(QStringLiteral("GEDCOMStrukturen/CheckSourceCitationStructure"));
    return 0;
}

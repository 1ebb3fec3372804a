#include "checks/GEDCOMStrukturen.h"

qint64 GEDCOMStrukturen::CheckSchemaStructure(qint64 level, qint64 index) try {
    if (!isLine(index))
        return index;
    // The schema's lines pass unchecked: a line at another level ends them.
    return passOverChildren(level, index, [](qint64) {});
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckSchemaStructure"));
    return 0;
}

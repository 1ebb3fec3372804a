#include "checks/GEDCOMStrukturen.h"

qint64 GEDCOMStrukturen::CheckSchemaStructure(qint64 level, qint64 index) try {
    if (!isLine(index))
        return index;
    const auto end = walkChildren(level, index, [](qint64 next, QStringView) { return next; });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckSchemaStructure"));
    return 0;
}

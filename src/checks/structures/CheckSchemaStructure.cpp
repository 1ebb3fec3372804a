#include "checks/GEDCOMStrukturen.h"

qint64 GEDCOMStrukturen::CheckSchemaStructure(qint64 level, qint64 index) try {
    if (!isLine(index))
        return index;
    // The schema's lines pass unchecked: a line at another level ends them.
    qint64 i = index;
    while (true) {
        const qint64 next = i + 1;
        if (next > lastIndex())
            return next;
        if (stopRequested())
            return pastEnd();
        if (!kvr::isChildLevel(levelAt(next), level))
            return i;
        i = next;
    }
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckSchemaStructure"));
    return 0;
}

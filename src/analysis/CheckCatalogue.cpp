/*
 * Turns a row's catalogue of entry numbers into texts; the marker is tested before the lookup
 * because -1 is no entry number.
 */
#include "analysis/CheckCatalogue.h"

#include "analysis/CheckRows.h"

namespace kvr {

QStringList checkCatalogue(qint64 row, const TextTable& texts) {
    QStringList list;
    const CheckRow* checkRow = checkRowOf(row);
    if (!checkRow)
        return list;
    list.reserve(qsizetype(checkRow->catalogue.size()));
    for (const qsizetype entry : checkRow->catalogue)
        list.append(entry == kCatalogueMore ? QStringLiteral("...") : textAt(texts, entry));
    return list;
}

} // namespace kvr

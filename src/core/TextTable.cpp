/*
 * Builds and reads shared, immutable lists of interface texts.
 */
#include "core/TextTable.h"

namespace kvr {

TextTable emptyTextTable() {
    return std::make_shared<const QStringList>(QStringList(kTextTableSize));
}

QString textAt(const TextTable& table, qsizetype index) {
    // A null table reads as empty text too.
    if (!table || index < 0 || index >= table->size())
        return QString();
    return table->at(index);
}

} // namespace kvr

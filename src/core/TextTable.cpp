#include "core/TextTable.h"

#include "core/TextHelpers.h"

namespace kvr {

TextTable emptyTextTable() {
    return std::make_shared<const QStringList>(QStringList(kTextTableSize));
}

QString textAt(const TextTable& table, qsizetype index) {
    if (!table || index < 0 || index >= table->size())
        return QString();
    return table->at(index);
}

bool holdsText(QStringView text, const TextTable& table, qsizetype index) {
    const QString sought = textAt(table, index);
    return !sought.isEmpty() && InStr(text, sought) > 0;
}

} // namespace kvr

/*
 * Keeps the text table as an immutable shared snapshot: readers copy the pointer under the mutex,
 * and publishing swaps it, so a snapshot already taken never changes.
 */
#include "i18n/LanguageTable.h"

namespace kvr {

TextTable LanguageTable::LanguageStrings() const {
    std::lock_guard lock(languageMutex);
    return languageStrings;
}

QString LanguageTable::LanguageString(qsizetype index) const {
    return textAt(LanguageStrings(), index);
}

void LanguageTable::setLanguageStrings(QStringList table) {
    table.resize(kTextTableSize);
    auto snapshot = std::make_shared<const QStringList>(std::move(table));
    // Taken only for the swap; the table is resized and wrapped beforehand.
    std::lock_guard lock(languageMutex);
    languageStrings = std::move(snapshot);
}

LanguageTable& languageTable() {
    static LanguageTable table;
    [[maybe_unused]] static const bool installed = (installTextSource(&table), true);
    return table;
}

} // namespace kvr

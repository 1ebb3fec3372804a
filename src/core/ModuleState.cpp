#include "core/ModuleState.h"

namespace VariablenUndMethoden {

kvr::TextTable ModuleState::LanguageStrings() const {
    std::lock_guard lock(languageMutex);
    return languageStrings;
}

QString ModuleState::LanguageString(qsizetype index) const {
    return kvr::textAt(LanguageStrings(), index);
}

void ModuleState::setLanguageStrings(QStringList table) {
    table.resize(kvr::kTextTableSize);
    auto snapshot = std::make_shared<const QStringList>(std::move(table));
    std::lock_guard lock(languageMutex);
    languageStrings = std::move(snapshot);
}

ModuleState& State() {
    static ModuleState state;
    return state;
}

} // namespace VariablenUndMethoden

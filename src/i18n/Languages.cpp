/*
 * Searches kLanguages in order; the result points into that constant array, so callers never free
 * it.
 */
#include "i18n/Languages.h"

#include "core/TextHelpers.h"

namespace kvr::i18n {

const Language* languageOfName(QStringView name) {
    for (const Language& language : kLanguages) {
        if (EqualsNoCase(name, language.name))
            return &language;
    }
    return nullptr;
}

} // namespace kvr::i18n

#pragma once

#include "i18n/LanguageTable.h"

namespace kvr {

/// Entry of the text table in force (the windows' texts).
inline QString currentText(qsizetype entry) {
    return languageTable().LanguageString(entry);
}

} // namespace kvr

#pragma once

#include "preferences/StartupLanguage.h"

namespace kvr::i18n {

/// The language side of the start-up: the installed language interface and the language file
/// loader.
StartupLanguage& languageStartup();

} // namespace kvr::i18n

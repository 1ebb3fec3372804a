#pragma once

#include "i18n/ui/LanguageServices.h"

/// The language services of the running program: its menu bar, its flag pictures and its
/// windows.
kvr::i18n::LanguageServices programLanguageServices();

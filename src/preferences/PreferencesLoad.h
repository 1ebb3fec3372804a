#pragma once

#include "preferences/StartupLanguage.h"

#include <QString>

#include <functional>

namespace VariablenUndMethoden {

/// Start-up: with Ctrl held shows the language chooser and reads nothing; otherwise reads
/// "KVR.pref" from the first of its three places over the defaults, then loads the user's
/// language file ("language.txt" in the program folder, else beside the preferences file) or
/// shows the chooser, both through language. Reports its own failures with the number of the
/// step reached; a failure while the file is read leaves none of its preferences in force.
void Preferencesladen(kvr::StartupLanguage& language);

} // namespace VariablenUndMethoden

namespace kvr {

/// Called with each step number the loader enters, before the step's work (tests force a
/// failure at a given step through it); null for none.
void setPreferencesStepObserver(std::function<void(qint64 step)> observer);

} // namespace kvr

#include "preferences/Settings.h"

namespace kvr {

namespace {

Settings& current() {
    static Settings values;
    return values;
}

/// The edits now open; the outermost one announces when it ends.
int openEdits = 0;

/// The values when the outermost open edit began.
Settings& valuesBeforeEdit() {
    static Settings values;
    return values;
}

} // namespace

const Settings& settings() {
    return current();
}

SettingsEdit::SettingsEdit() {
    if (openEdits++ == 0)
        valuesBeforeEdit() = current();
}

SettingsEdit::~SettingsEdit() {
    if (--openEdits == 0 && current() != valuesBeforeEdit())
        settingsAnnouncer().announce();
}

Settings* SettingsEdit::operator->() const {
    return &current();
}

SettingsAnnouncer& settingsAnnouncer() {
    static SettingsAnnouncer announcer;
    return announcer;
}

} // namespace kvr

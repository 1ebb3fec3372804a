#include "preferences/Settings.h"

namespace kvr {

namespace {

Settings& current() {
    static Settings values;
    return values;
}

/// The edits now open; the outermost one announces when it ends.
int openEdits = 0;

} // namespace

const Settings& settings() {
    return current();
}

SettingsEdit::SettingsEdit() {
    ++openEdits;
}

SettingsEdit::~SettingsEdit() {
    if (--openEdits == 0)
        settingsAnnouncer().announce();
}

Settings& SettingsEdit::operator*() const {
    return current();
}

Settings* SettingsEdit::operator->() const {
    return &current();
}

SettingsAnnouncer& settingsAnnouncer() {
    static SettingsAnnouncer announcer;
    return announcer;
}

} // namespace kvr

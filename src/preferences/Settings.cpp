#include "preferences/Settings.h"

namespace kvr {

Settings& settings() {
    static Settings current;
    return current;
}

SettingsAnnouncer& settingsAnnouncer() {
    static SettingsAnnouncer announcer;
    return announcer;
}

} // namespace kvr

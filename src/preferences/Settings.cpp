#include "preferences/Settings.h"

#include <QScopeGuard>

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

void editSettings(const std::function<void(Settings&)>& write) {
    if (openEdits++ == 0)
        valuesBeforeEdit() = current();
    const auto end = qScopeGuard([] {
        if (--openEdits == 0 && current() != valuesBeforeEdit())
            settingsAnnouncer().announce();
    });
    write(current());
}

SettingsAnnouncer& settingsAnnouncer() {
    static SettingsAnnouncer announcer;
    return announcer;
}

} // namespace kvr

#pragma once

#include "core/Rgba.h"
#include "preferences/WindowSlot.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

namespace kvr {

/// One value for each window slot, by its number.
using WindowSlots = std::array<qint64, kWindowSlots>;

/// The user's preferences: the record colours, the window rectangles and the options. Read and
/// written on the GUI thread; the preferences file stores them and the settings window edits
/// them. An analysis run captures what it needs when it is created.
struct Settings {
    LevelColours Farbe_LOC{};
    LevelColours FarbeFAM{};
    LevelColours FarbeHEAD{};
    LevelColours FarbeINDI{};
    LevelColours FarbeNOTE{};
    LevelColours FarbeOBJE{};
    LevelColours FarbeREPO{};
    LevelColours FarbeSOUR{};
    LevelColours FarbeSUBM{};
    LevelColours FarbeSUBN{};

    WindowSlots FensterHoehe{};
    WindowSlots FensterLinks{};
    WindowSlots FensterOben{};
    WindowSlots FensterBreite{};

    bool AnalyseAutostart = false;
    /// The main list shows level-0 lines only.
    bool NurEbeneNull = false;
    /// The grammar of the next analysis: GEDCOM 5.5.1 when true, 5.5 otherwise. Set by the
    /// results window's version options.
    bool GEDCOM551 = false;
    /// The GEDCOM-L release of the next analysis: 0 none, 1 R1, 2 R2.
    qint64 GEDCOM_L_Release = 0;

    friend bool operator==(const Settings&, const Settings&) = default;
};

/// The preferences of the running program, to read. They are written through editSettings().
const Settings& settings();

/// Announces changes of settings() to the windows that show them; the windows follow changed().
/// Only an edit announces, so that every change is announced.
class SettingsAnnouncer : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed();

private:
    friend void editSettings(const std::function<void(Settings&)>& write);
    void announce() { Q_EMIT changed(); }
};

/// The one way to change settings(): calls write with the settings, and settingsAnnouncer()
/// announces the change when the outermost edit ends (write may edit again within), once for all
/// edits within it, and only when a value differs from what it was when that edit began; also
/// when write leaves by an exception. The reference is for the call only: a write through it
/// after write has returned is not announced. GUI thread only.
void editSettings(const std::function<void(Settings&)>& write);

/// The announcer of settings().
SettingsAnnouncer& settingsAnnouncer();

} // namespace kvr

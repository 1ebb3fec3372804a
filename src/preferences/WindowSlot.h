#pragma once

namespace kvr {

/// Number of window-rectangle slots.
constexpr int kWindowSlots = 64;

/// The slots of the windows that keep their rectangle, numbered as in the preferences file.
enum class WindowSlot : int {
    MainWindow = 0,
    Settings = 1,
    Search = 2,
    HeaderInfo = 3,
    AnalysisResults = 4,
    AddressViewer = 5,
    HitList = 6,
    /// Belongs to no window; it has a default and is read and written like the others.
    FamilyRecord = 7,
    About = 8,
    EncodingQuestion = 9,
    BatchConversion = 10,
    PersonList = 11,
    PersonDetails = 12,
    RegExHelp = 13,
    Anonymisation = 14,
};

/// Window slots 0 to 14 have defaults and are written to the preferences file.
inline constexpr int kNamedWindowSlots = int(WindowSlot::Anonymisation) + 1;

} // namespace kvr

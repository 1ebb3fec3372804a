#pragma once

#include <QtGlobal>

#include <array>

namespace kvr {

/// Number of window-rectangle slots.
constexpr int kWindowSlots = 64;

/// A window rectangle in screen pixels (client area).
struct WindowRect {
    qint64 top;
    qint64 left;
    qint64 width;
    qint64 height;
};

/// The one list of the windows that keep their rectangle, numbered as in the preferences file:
/// X(enumerator, the label that follows the slot's line in the preferences file, the default
/// rectangle as top, left, width, height). WindowSlot, the count of slots with defaults, the
/// labels and the defaults are made from it.
#define KVR_WINDOW_SLOTS(X)                                                                        \
    X(MainWindow, "Ausgabefenster", 50, 50, 656, 522)                                              \
    X(Settings, "Einstellungen", 50, 50, 269, 299)                                                 \
    X(Search, "Suchfenster", 50, 50, 510, 157)                                                     \
    X(HeaderInfo, "Info", 50, 50, 660, 362)                                                        \
    X(AnalysisResults, "Info", 50, 50, 800, 598)                                                   \
    X(AddressViewer, "Analyse", 50, 50, 613, 613)                                                  \
    X(HitList, "ZeigeAlle", 50, 50, 800, 560)                                                      \
    /* Belongs to no window; it has a default and is read and written like the others. */          \
    X(FamilyRecord, "FAM_Record", 50, 50, 600, 400)                                                \
    X(About, "AboutWindow", 50, 50, 335, 450)                                                      \
    X(EncodingQuestion, "EncodingAbfragen", 50, 50, 420, 163)                                      \
    X(BatchConversion, "ConvertDialog", 50, 50, 600, 560)                                          \
    X(PersonList, "Personenliste", 50, 50, 304, 495)                                               \
    X(PersonDetails, "InfoPerson", 50, 50, 500, 400)                                               \
    X(RegExHelp, "RegExHinweise", 50, 50, 751, 450)                                                \
    X(Anonymisation, "Anonymisieren", 50, 50, 545, 465)

#define KVR_WINDOW_SLOT_ENUMERATOR(name, label, top, left, width, height) name,
#define KVR_WINDOW_SLOT_ENTRY(name, label, top, left, width, height)                               \
    WindowSlotEntry{label, WindowRect{top, left, width, height}},

/// The slots of the windows that keep their rectangle.
enum class WindowSlot : int { KVR_WINDOW_SLOTS(KVR_WINDOW_SLOT_ENUMERATOR) };

/// What the preferences keep of a slot with a default.
struct WindowSlotEntry {
    /// Written after the slot's rectangle in the preferences file (Latin-1); never read.
    const char* label;
    /// The rectangle of the start-up defaults.
    WindowRect defaultRect;
};

/// The slots with defaults, by WindowSlot: they are the ones the preferences file is written with.
inline constexpr std::array kWindowSlotEntries{KVR_WINDOW_SLOTS(KVR_WINDOW_SLOT_ENTRY)};

#undef KVR_WINDOW_SLOT_ENTRY
#undef KVR_WINDOW_SLOT_ENUMERATOR

/// Window slots 0 to kNamedWindowSlots - 1 have defaults and are written to the preferences file.
inline constexpr int kNamedWindowSlots = int(kWindowSlotEntries.size());
static_assert(kNamedWindowSlots <= kWindowSlots);

} // namespace kvr

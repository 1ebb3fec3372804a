/*
 * Holds the default record colours and window rectangles as constant tables and writes them into
 * the settings. Each record type has one base colour, from which setBaseColour derives the lighter
 * levels. VorgabenSetzen applies both tables, overwriting the values the settings held for them.
 */
#include "core/PreferenceDefaults.h"

#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "core/Settings.h"

#include <algorithm>
#include <array>

namespace kvr {

namespace {

constexpr int kShadeStep = 20;

// Each entry carries a pointer to its Settings member, so one loop can fill them all. SUBN stands
// before SUBM here, unlike in RecordType, so this table must not be indexed by that type.
const std::array<RecordColour, 10> kRecordColours{{
    {u"FarbeHEAD(0)", &Settings::FarbeHEAD, {50, 180, 130, 255}},
    {u"FarbeFAM(0)", &Settings::FarbeFAM, {180, 200, 70, 255}},
    {u"FarbeINDI(0)", &Settings::FarbeINDI, {30, 150, 255, 255}},
    {u"FarbeOBJE(0)", &Settings::FarbeOBJE, {255, 20, 240, 255}},
    {u"FarbeNOTE(0)", &Settings::FarbeNOTE, {100, 180, 100, 255}},
    {u"FarbeREPO(0)", &Settings::FarbeREPO, {130, 130, 130, 255}},
    {u"FarbeSOUR(0)", &Settings::FarbeSOUR, {60, 180, 255, 255}},
    {u"FarbeSUBN(0)", &Settings::FarbeSUBN, {180, 100, 130, 255}},
    {u"FarbeSUBM(0)", &Settings::FarbeSUBM, {100, 100, 255, 255}},
    {u"Farbe_LOC(0)", &Settings::Farbe_LOC, {255, 128, 0, 255}},
}};

// Indexed by window slot, so the order of the rows matters. A row too many fails to compile, but a
// missing one does not: the last slots would silently get a default-made rectangle.
constexpr std::array<WindowRect, kNamedWindowSlots> kDefaultRects{{
    {50, 50, 656, 522}, // main window
    {50, 50, 269, 299}, // settings
    {50, 50, 510, 157}, // search and replace
    {50, 50, 660, 362}, // header information
    {50, 50, 800, 598}, // analysis results
    {50, 50, 613, 613}, // address viewer
    {50, 50, 800, 560}, // hit list
    {50, 50, 600, 400}, // no window
    {50, 50, 335, 450}, // about box
    {50, 50, 420, 163}, // encoding question
    {50, 50, 600, 560}, // batch conversion
    {50, 50, 304, 495}, // person list
    {50, 50, 500, 400}, // person details
    {50, 50, 751, 450}, // regular-expression help
    {50, 50, 545, 465}, // anonymisation
}};

int component(qint64 value) {
    return int(std::clamp<qint64>(value, 0, 255));
}

} // namespace

Rgba opaqueColour(qint64 red, qint64 green, qint64 blue) {
    return Rgba{component(red), component(green), component(blue), 255};
}

// Each level adds kShadeStep to the one before: 50, 180, 130 gives 70, 200, 150, then 90, 220,
// 170. A component that reaches 255 stays there while the others go on rising, so the hue may
// shift. Level 0 keeps the base's own alpha; the others are opaque.
void setBaseColour(LevelColours& colours, Rgba base) {
    colours[0] = base;
    for (std::size_t level = 1; level < colours.size(); ++level) {
        const Rgba& above = colours[level - 1];
        colours[level] =
            opaqueColour(above.red + kShadeStep, above.green + kShadeStep, above.blue + kShadeStep);
    }
}

std::span<const RecordColour> recordColours() {
    return kRecordColours;
}

WindowRect defaultWindowRect(int slot) {
    // Checked before the cast below, which would turn a negative slot into a huge index.
    if (slot < 0 || slot >= kNamedWindowSlots)
        throw OutOfBoundsException(QStringLiteral("window slot %1 has no default").arg(slot));
    return kDefaultRects[std::size_t(slot)];
}

} // namespace kvr

namespace VariablenUndMethoden {

void VorgabenSetzen() {
    kvr::guarded(QStringLiteral("VariablenUndMethoden/VorgabenSetzen"), [] {
        auto& state = kvr::settings();
        for (const kvr::RecordColour& type : kvr::recordColours())
            kvr::setBaseColour(state.*type.colours, type.defaultBase);

        for (int slot = 0; slot < kvr::kNamedWindowSlots; ++slot) {
            const kvr::WindowRect rect = kvr::defaultWindowRect(slot);
            state.FensterOben[slot] = rect.top;
            state.FensterLinks[slot] = rect.left;
            state.FensterBreite[slot] = rect.width;
            state.FensterHoehe[slot] = rect.height;
        }
    });
}

} // namespace VariablenUndMethoden

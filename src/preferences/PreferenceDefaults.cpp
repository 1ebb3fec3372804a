#include "preferences/PreferenceDefaults.h"

#include "core/ErrorReport.h"
#include "core/Exceptions.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"

#include <algorithm>
#include <array>

namespace kvr {

namespace {

constexpr int kShadeStep = 20;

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

void setBaseColour(LevelColours& colours, Rgba base) {
    colours[0] = base;
    for (std::size_t level = 1; level < colours.size(); ++level) {
        const Rgba& above = colours[level - 1];
        colours[level] =
            opaqueColour(above.red + kShadeStep, above.green + kShadeStep, above.blue + kShadeStep);
    }
}

WindowRect defaultWindowRect(int slot) {
    if (slot < 0 || slot >= kNamedWindowSlots)
        throw OutOfBoundsException(QStringLiteral("window slot %1 has no default").arg(slot));
    return kDefaultRects[std::size_t(slot)];
}

} // namespace kvr

namespace VariablenUndMethoden {

void VorgabenSetzen() {
    kvr::guarded(QStringLiteral("VariablenUndMethoden/VorgabenSetzen"), [] {
        const kvr::SettingsEdit edit;
        auto& state = *edit;
        for (const kvr::RecordTypeColour& type : kvr::recordTypeColours())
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

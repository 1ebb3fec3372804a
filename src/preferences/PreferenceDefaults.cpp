/*
 * Supplies the default colours and window rectangles and writes them into the settings.
 * VorgabenSetzen makes both changes within one editSettings call: each record type's shades grow
 * from its base colour through setBaseColour, and each named window slot takes its rectangle from
 * kWindowSlotEntries.
 */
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

// Clamps while the value is still 64 bits wide, so the narrowing to int cannot change it.
int component(qint64 value) {
    return int(std::clamp<qint64>(value, 0, 255));
}

} // namespace

Rgba opaqueColour(qint64 red, qint64 green, qint64 blue) {
    return Rgba{component(red), component(green), component(blue), 255};
}

void setBaseColour(LevelColours& colours, Rgba base) {
    colours[0] = base;
    // Each level builds on the clamped one before it: a red of 200 gives 200, 220, 240, 255, 255,
    // 255.
    for (std::size_t level = 1; level < colours.size(); ++level) {
        const Rgba& above = colours[level - 1];
        colours[level] =
            opaqueColour(above.red + kShadeStep, above.green + kShadeStep, above.blue + kShadeStep);
    }
}

WindowRect defaultWindowRect(int slot) {
    // Checked before the cast below, which would turn a negative slot into a huge index.
    if (slot < 0 || slot >= kNamedWindowSlots)
        throw OutOfBoundsException(QStringLiteral("window slot %1 has no default").arg(slot));
    return kWindowSlotEntries[std::size_t(slot)].defaultRect;
}

} // namespace kvr

namespace VariablenUndMethoden {

void VorgabenSetzen() {
    kvr::guarded(QStringLiteral("VariablenUndMethoden/VorgabenSetzen"), [] {
        kvr::editSettings([](kvr::Settings& state) {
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
    });
}

} // namespace VariablenUndMethoden

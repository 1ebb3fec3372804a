/*
 * Turns a saved window rectangle into the one to open at, and reads and writes saved rectangles in
 * the settings. The settings keep them as four parallel arrays, and slotIndex() checks the number
 * before either slot function touches them. placedWindowRect() works on its arguments alone and
 * stores nothing.
 */
#include "core/WindowPlacement.h"

#include "core/Exceptions.h"
#include "core/Settings.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr qint64 kPosition = 50;
constexpr qint64 kMinWidth = 220;
constexpr qint64 kMinHeight = 50;
constexpr qint64 kMaxSize = 10000;

std::size_t slotIndex(qint64 number) {
    if (number < 0 || number >= kvr::kWindowSlots)
        throw OutOfBoundsException(QStringLiteral("window number %1 outside 0 to 63").arg(number));
    return std::size_t(number);
}

// Raised to the lower bound first, then lowered to the upper bound, so an upper bound below the
// lower one wins.
qint64 bounded(qint64 value, qint64 lower, qint64 upper) {
    return std::min(std::max(value, lower), upper);
}

} // namespace

WindowRect placedWindowRect(const WindowRect& saved, const SizeLimits& limits, bool altHeld,
                            bool ctrlHeld) {
    WindowRect placed;
    placed.height =
        bounded(bounded(saved.height, kMinHeight, kMaxSize), limits.minHeight, limits.maxHeight);
    // The window's own limits are applied last and win: a saved width of 100 becomes 220, then 200
    // if maxWidth is 200.
    placed.width =
        bounded(bounded(saved.width, kMinWidth, kMaxSize), limits.minWidth, limits.maxWidth);
    if (altHeld && !ctrlHeld) {
        placed.top = kPosition;
        placed.left = kPosition;
    } else {
        // Only a negative coordinate is replaced; one beyond the right or bottom of the screen is
        // passed on as it is.
        placed.top = saved.top < 0 ? kPosition : saved.top;
        placed.left = saved.left < 0 ? kPosition : saved.left;
    }
    return placed;
}

WindowRect windowSlot(qint64 number) {
    const std::size_t i = slotIndex(number);
    const auto& state = kvr::settings();
    return WindowRect{state.FensterOben[i], state.FensterLinks[i], state.FensterBreite[i],
                      state.FensterHoehe[i]};
}

void storeWindowSlot(qint64 number, const WindowRect& rect) {
    const std::size_t i = slotIndex(number);
    auto& state = kvr::settings();
    state.FensterHoehe[i] = rect.height;
    state.FensterBreite[i] = rect.width;
    state.FensterOben[i] = rect.top;
    state.FensterLinks[i] = rect.left;
}

} // namespace kvr

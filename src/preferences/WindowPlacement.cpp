/*
 * Works out where a window opens and keeps the saved rectangles of the window slots in the
 * settings. openingRect() runs the whole path: placedWindowRect() settles size and position in
 * 64-bit numbers, coordinate() narrows them to int, and rectOnScreens() fits the result to the
 * screens. rectBeside() picks a side of a neighbour window and ends in rectOnScreens() as well.
 * The geometry works on client rectangles and adds or removes the frame margins where the outer
 * edge counts. QRect's right() and bottom() are the last pixel inside, which explains the + 1 and
 * - 1 terms.
 */
#include "preferences/WindowPlacement.h"

#include "core/Exceptions.h"
#include "preferences/PreferenceDefaults.h"
#include "preferences/Settings.h"

#include <algorithm>
#include <limits>

namespace kvr {

namespace {

constexpr qint64 kPosition = 50;
constexpr qint64 kMinWidth = 220;
constexpr qint64 kMinHeight = 50;
constexpr qint64 kMaxSize = 10000;
// Far beyond any screen, small enough that QRect arithmetic cannot overflow.
constexpr qint64 kCoordinateLimit = 16777215;

// Checks the number before it indexes the slot arrays, since a WindowSlot can be cast from a
// number outside them.
std::size_t slotIndex(WindowSlot slot) {
    const int number = int(slot);
    if (number < 0 || number >= kvr::kWindowSlots)
        throw OutOfBoundsException(QStringLiteral("window number %1 outside 0 to 63").arg(number));
    return std::size_t(number);
}

// Raised to the lower bound first, then lowered to the upper bound, so an upper bound below the
// lower one wins.
qint64 bounded(qint64 value, qint64 lower, qint64 upper) {
    // For example, 300 with bounds 400 and 350 gives 350. std::clamp would be undefined for such
    // crossed bounds.
    return std::min(std::max(value, lower), upper);
}

int coordinate(qint64 value) {
    return int(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    // One side is widened before the multiplication, so the area is computed in 64 bits.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 squaredDistance(const QRect& a, const QRect& b) {
    // The gap on an axis is 0 where the rectangles share a column or row, and 1 where they merely
    // touch: right edge 99 against left edge 100 gives 1.
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

/// Appends the parts of piece outside cut: piece itself, or up to four bands around cut.
void appendOutside(const QRect& piece, const QRect& cut, QList<QRect>& parts) {
    const QRect common = piece.intersected(cut);
    if (common.isEmpty()) {
        parts.append(piece);
        return;
    }
    // The bands above and below take the full width of piece; those to the left and right take
    // only the rows of common, so no two bands overlap.
    if (piece.top() < common.top())
        parts.append(QRect(piece.topLeft(), QPoint(piece.right(), common.top() - 1)));
    if (common.bottom() < piece.bottom())
        parts.append(QRect(QPoint(piece.left(), common.bottom() + 1), piece.bottomRight()));
    if (piece.left() < common.left())
        parts.append(
            QRect(QPoint(piece.left(), common.top()), QPoint(common.left() - 1, common.bottom())));
    if (common.right() < piece.right())
        parts.append(QRect(QPoint(common.right() + 1, common.top()),
                           QPoint(piece.right(), common.bottom())));
}

// Cuts each area out of what is left of rect. This accepts a rectangle that spans two adjoining
// screens though neither holds it alone.
bool coveredBy(const QRect& rect, const QList<QRect>& areas) {
    QList<QRect> uncovered{rect};
    for (const QRect& area : areas) {
        QList<QRect> rest;
        for (const QRect& piece : uncovered)
            appendOutside(piece, area, rest);
        uncovered = std::move(rest);
    }
    return uncovered.isEmpty();
}

/// The area of the screen a frame belongs to: the one it overlaps most, else the nearest.
const QRect* homeArea(const QRect& frame, const QList<QRect>& areas) {
    // The result points into areas, so the list must outlive it; an empty list gives null. The
    // strict comparisons below keep the first of equal areas.
    const QRect* home = nullptr;
    qint64 mostOverlap = 0;
    for (const QRect& area : areas) {
        const qint64 common = overlap(frame, area);
        if (common > mostOverlap) {
            home = &area;
            mostOverlap = common;
        }
    }
    if (home)
        return home;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const QRect& area : areas) {
        const qint64 distance = squaredDistance(frame, area);
        if (distance < nearest) {
            home = &area;
            nearest = distance;
        }
    }
    return home;
}

} // namespace

WindowRect placedWindowRect(const WindowRect& saved, WindowSize defaultSize,
                            const SizeLimits& limits, bool altHeld, bool ctrlHeld) {
    // One unset side discards both: a saved 800 by 0 gives defaultSize, not a mix.
    const WindowSize size =
        saved.width > 0 && saved.height > 0 ? WindowSize{saved.width, saved.height} : defaultSize;
    WindowRect placed;
    // The general range comes first and the window's own limits last, so the latter win: a width
    // of 100 becomes 220, then 200 if maxWidth is 200.
    placed.height =
        bounded(bounded(size.height, kMinHeight, kMaxSize), limits.minHeight, limits.maxHeight);
    placed.width =
        bounded(bounded(size.width, kMinWidth, kMaxSize), limits.minWidth, limits.maxWidth);
    if (altHeld && !ctrlHeld) {
        placed.top = kPosition;
        placed.left = kPosition;
    } else {
        // Only negative values count as unset; 0 is a valid edge and is kept.
        placed.top = saved.top < 0 ? kPosition : saved.top;
        placed.left = saved.left < 0 ? kPosition : saved.left;
    }
    return placed;
}

WindowRect windowSlot(WindowSlot slot) {
    const std::size_t i = slotIndex(slot);
    const auto& state = kvr::settings();
    return WindowRect{state.FensterOben[i], state.FensterLinks[i], state.FensterBreite[i],
                      state.FensterHoehe[i]};
}

void storeWindowSlot(WindowSlot slot, const WindowRect& rect) {
    const std::size_t i = slotIndex(slot);
    // All four values are written within one edit, so listeners never hear of a half-stored
    // rectangle.
    kvr::editSettings([&](kvr::Settings& state) {
        state.FensterHoehe[i] = rect.height;
        state.FensterBreite[i] = rect.width;
        state.FensterOben[i] = rect.top;
        state.FensterLinks[i] = rect.left;
    });
}

QRect rectOnScreens(const QRect& window, const QList<QRect>& screens, const QMargins& frame) {
    QList<QRect> areas;
    for (const QRect& screen : screens) {
        // An empty screen has no overlap with anything but could still be picked as the nearest,
        // so it is dropped.
        if (!screen.isEmpty())
            areas.append(screen);
    }
    const auto frameOf = [&frame](const QRect& client) { return client.marginsAdded(frame); };
    const QRect* home = homeArea(frameOf(window), areas);
    if (!home)
        return window;
    // The part of the screen open to the client rectangle once the frame is taken off.
    const QRect room = home->marginsRemoved(frame);
    QRect placed = window;
    // The lower bound of 1 keeps the size positive even where the frame leaves no room.
    placed.setWidth(std::max(1, std::min(window.width(), room.width())));
    placed.setHeight(std::max(1, std::min(window.height(), room.height())));
    // Tested after the size is cut, so a window that now fits keeps its position, even across two
    // screens.
    if (coveredBy(frameOf(placed), areas))
        return placed;
    // With room from 0 to 1919 and a width of 800, left ends up within 0 to 1120. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp requires.
    const int left = std::clamp(placed.left(), room.left(),
                                std::max(room.left(), room.right() + 1 - placed.width()));
    const int top = std::clamp(placed.top(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - placed.height()));
    placed.moveTo(left, top);
    return placed;
}

std::optional<QRect> rectBeside(const QRect& neighbour, const QRect& window,
                                const QList<QRect>& screens, const QMargins& frame) {
    QList<QRect> areas;
    for (const QRect& screen : screens) {
        if (!screen.isEmpty())
            areas.append(screen);
    }
    // neighbour already includes its frame, so no margins are added here.
    const QRect* home = homeArea(neighbour, areas);
    if (!home || neighbour.isEmpty())
        return std::nullopt;
    const int frameWidth = window.width() + frame.left() + frame.right();
    const int top = neighbour.top() + frame.top();
    // Right is tried before left. On a screen from 0 to 1919 with a frame width of 900, a
    // neighbour from 0 to 999 gives 1000 to 1899; one from 1000 to 1919 leaves no room on the
    // right and gives 100 to 999.
    for (const int frameLeft : {neighbour.right() + 1, neighbour.left() - frameWidth}) {
        // Only the horizontal fit is decided here; rectOnScreens() corrects the height and top,
        // with home as its sole screen.
        if (frameLeft >= home->left() && frameLeft + frameWidth - 1 <= home->right())
            return rectOnScreens(QRect(QPoint(frameLeft + frame.left(), top), window.size()),
                                 {*home}, frame);
    }
    return std::nullopt;
}

bool slotHoldsItsDefault(WindowSlot slot) {
    // Read first, so that a number outside the slots throws before the test for a default.
    const WindowRect saved = windowSlot(slot);
    const int number = int(slot);
    if (number >= kNamedWindowSlots)
        return false;
    const WindowRect start = defaultWindowRect(number);
    return saved.top == start.top && saved.left == start.left && saved.width == start.width &&
           saved.height == start.height;
}

QRect openingRect(const WindowRect& saved, WindowSize defaultSize, const SizeLimits& limits,
                  bool altHeld, bool ctrlHeld, const QList<QRect>& screens, const QMargins& frame) {
    const WindowRect placed = placedWindowRect(saved, defaultSize, limits, altHeld, ctrlHeld);
    // QRect takes left before top, the reverse of WindowRect. Each value is limited before it is
    // narrowed, so a saved 3000000000 becomes 16777215 instead of wrapping.
    const QRect window(coordinate(placed.left), coordinate(placed.top), coordinate(placed.width),
                       coordinate(placed.height));
    return rectOnScreens(window, screens, frame);
}

} // namespace kvr

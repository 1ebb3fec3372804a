/*
 * A window gets its rectangle from a numbered slot and gives it back to one. FensterpositionSetzen
 * reads the slot, has the size limits and held keys applied, sets the geometry and then lets
 * constrainWindowToScreen correct it. Reading and storing both use geometry(), which leaves out
 * the frame, so the window does not creep by the frame's width from one round to the next.
 */
#include "core/ui/WindowGeometry.h"

#include "core/ErrorReport.h"
#include "core/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// Far beyond any screen, small enough that QRect arithmetic cannot overflow.
constexpr qint64 kCoordinateLimit = 16777215;

// Clamping comes before narrowing: 5000000000 becomes 16777215 instead of wrapping round.
int coordinate(qint64 value) {
    return int(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// The gap on an axis is 0 where the rectangles overlap on it. With a spanning 0 to 99 and b
// starting at 200, dx is 101. The square is enough for comparing, and qint64 holds it where int
// would overflow.
qint64 squaredDistance(const QRect& a, const QRect& b) {
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

namespace VariablenUndMethoden {

void FensterpositionSetzen(QWidget* window, qint64 number) {
    FensterpositionSetzen(window, number, QGuiApplication::queryKeyboardModifiers());
}

void FensterpositionSetzen(QWidget* window, qint64 number, Qt::KeyboardModifiers held) {
    kvr::guarded(QStringLiteral("FensterpositionSetzen"), [&] {
        // The slot is read before the window is touched, so a throw here leaves its rectangle
        // alone.
        const kvr::WindowRect saved = kvr::windowSlot(number);
        if (!window)
            throw std::invalid_argument("no window to place");
        const QSize minimum = window->minimumSize();
        const QSize maximum = window->maximumSize();
        const kvr::SizeLimits limits{minimum.width(), minimum.height(), maximum.width(),
                                     maximum.height()};
        const kvr::WindowRect placed = kvr::placedWindowRect(
            saved, limits, held.testFlag(Qt::AltModifier), held.testFlag(Qt::ControlModifier));
        window->setGeometry(coordinate(placed.left), coordinate(placed.top),
                            coordinate(placed.width), coordinate(placed.height));
        kvr::constrainWindowToScreen(window);
    });
}

} // namespace VariablenUndMethoden

namespace kvr {

void constrainWindowToScreen(QWidget* window) {
    if (!window)
        return;
    const QRect rect = window->geometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* nearest = nullptr;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (QScreen* screen : screens) {
        const QRect area = screen->availableGeometry();
        // Any overlap ends the search, so a window that is mostly off screen, or larger than the
        // screen, stays as it is.
        if (area.intersects(rect))
            return;
        const qint64 distance = squaredDistance(rect, area);
        if (distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        nearest = QGuiApplication::primaryScreen();
    if (!nearest)
        return;
    const QRect area = nearest->availableGeometry();
    const int width = std::min(rect.width(), area.width());
    const int height = std::min(rect.height(), area.height());
    // The size is cut to the area first, which keeps the upper bound from falling below the lower
    // one, as std::clamp requires. On an area from 0 with width 1920, a window 800 wide at 2500
    // moves to 1120.
    const int left = std::clamp(rect.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(rect.top(), area.top(), area.top() + area.height() - height);
    window->setGeometry(left, top, width, height);
}

void storeWindowPosition(const QWidget& window, qint64 number) {
    const QRect rect = window.geometry();
    storeWindowSlot(number, WindowRect{rect.top(), rect.left(), rect.width(), rect.height()});
}

} // namespace kvr

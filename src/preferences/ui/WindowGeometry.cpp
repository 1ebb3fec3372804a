#include "preferences/ui/WindowGeometry.h"

#include "core/ErrorReport.h"
#include "preferences/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace {

// Far beyond any screen, small enough that QRect arithmetic cannot overflow.
constexpr qint64 kCoordinateLimit = 16777215;

int coordinate(qint64 value) {
    return int(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

/// The size of the slot's default rectangle, or for a slot without one the window's size as
/// it was made.
kvr::WindowSize defaultSize(const QWidget& window, kvr::WindowSlot slot) {
    const int number = int(slot);
    if (number >= 0 && number < kvr::kNamedWindowSlots) {
        const kvr::WindowRect rect = kvr::defaultWindowRect(number);
        return {rect.width, rect.height};
    }
    return {window.width(), window.height()};
}

/// The frame above a window's client area: its title bar as the style draws one.
int titleBarHeight(const QWidget& window) {
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

} // namespace

namespace VariablenUndMethoden {

void FensterpositionSetzen(QWidget* window, kvr::WindowSlot slot) {
    FensterpositionSetzen(window, slot, QGuiApplication::queryKeyboardModifiers());
}

void FensterpositionSetzen(QWidget* window, kvr::WindowSlot slot, Qt::KeyboardModifiers held) {
    kvr::guarded(QStringLiteral("FensterpositionSetzen"), [&] {
        const kvr::WindowRect saved = kvr::windowSlot(slot);
        if (!window)
            throw std::invalid_argument("no window to place");
        const QSize minimum = window->minimumSize();
        const QSize maximum = window->maximumSize();
        const kvr::SizeLimits limits{minimum.width(), minimum.height(), maximum.width(),
                                     maximum.height()};
        const kvr::WindowRect placed = kvr::placedWindowRect(saved, defaultSize(*window, slot),
                                                             limits, held.testFlag(Qt::AltModifier),
                                                             held.testFlag(Qt::ControlModifier));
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
    QList<QRect> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    const QRect placed = kvr::rectOnScreens(window->geometry(), areas, titleBarHeight(*window));
    if (placed != window->geometry())
        window->setGeometry(placed);
}

void storeWindowPosition(const QWidget& window, WindowSlot slot) {
    const QRect rect = window.geometry();
    storeWindowSlot(slot, WindowRect{rect.top(), rect.left(), rect.width(), rect.height()});
}

} // namespace kvr

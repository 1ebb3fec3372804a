#include "preferences/ui/WindowGeometry.h"

#include "core/ErrorReport.h"
#include "preferences/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace {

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

/// The frame a shown window has around its client area.
QMargins shownFrame(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

/// The frame around window's client area: its own once it is shown with one, else that of
/// another shown window of the program (the window manager frames them alike), else a title bar
/// as the style draws one.
QMargins frameMargins(const QWidget& window) {
    if (window.isVisible() && window.frameGeometry() != window.geometry())
        return shownFrame(window);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || other->windowType() != Qt::Window)
            continue;
        if (other->frameGeometry() != other->geometry())
            return shownFrame(*other);
    }
    return QMargins(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0,
                    0);
}

/// The screens' available areas, the primary first.
QList<QRect> screenAreas() {
    QList<QRect> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    return areas;
}

/// Opens window at openingRect() of saved.
void placeWindow(QWidget* window, const kvr::WindowRect& saved, kvr::WindowSize defaultSize,
                 Qt::KeyboardModifiers held) {
    if (!window)
        throw std::invalid_argument("no window to place");
    const QSize minimum = window->minimumSize();
    const QSize maximum = window->maximumSize();
    const kvr::SizeLimits limits{minimum.width(), minimum.height(), maximum.width(),
                                 maximum.height()};
    window->setGeometry(kvr::openingRect(saved, defaultSize, limits, held.testFlag(Qt::AltModifier),
                                         held.testFlag(Qt::ControlModifier), screenAreas(),
                                         frameMargins(*window)));
}

} // namespace

namespace VariablenUndMethoden {

void FensterpositionSetzen(QWidget* window, kvr::WindowSlot slot) {
    FensterpositionSetzen(window, slot, QGuiApplication::queryKeyboardModifiers());
}

void FensterpositionSetzen(QWidget* window, kvr::WindowSlot slot, Qt::KeyboardModifiers held) {
    kvr::guarded(QStringLiteral("FensterpositionSetzen"), [&] {
        const kvr::WindowRect saved = kvr::windowSlot(slot);
        placeWindow(window, saved, window ? defaultSize(*window, slot) : kvr::WindowSize{}, held);
    });
}

} // namespace VariablenUndMethoden

namespace kvr {

void placeWindowWithoutSlot(QWidget* window) {
    kvr::guarded(QStringLiteral("FensterpositionSetzen"), [&] {
        placeWindow(window, kNoSavedRect,
                    window ? WindowSize{window->width(), window->height()} : WindowSize{},
                    QGuiApplication::queryKeyboardModifiers());
    });
}

void storeWindowPosition(const QWidget& window, WindowSlot slot) {
    const QRect rect = window.geometry();
    storeWindowSlot(slot, WindowRect{rect.top(), rect.left(), rect.width(), rect.height()});
}

} // namespace kvr

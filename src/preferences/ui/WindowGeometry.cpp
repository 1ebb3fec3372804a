#include "preferences/ui/WindowGeometry.h"

#include "core/ErrorReport.h"
#include "preferences/WindowPlacement.h"

#include <QBasicTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <optional>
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

bool framed(const QWidget& window) {
    return window.isVisible() && window.frameGeometry() != window.geometry();
}

/// The frame around window's client area: its own once it is shown with one, else a title bar
/// as the style draws one (the window manager's frame is known only once it framed the window).
QMargins frameMargins(const QWidget& window) {
    if (framed(window))
        return shownFrame(window);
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

void placeFramed(QWidget* window, const QRect& neighbour);

/// Keeps a window on the screens once more when the window manager has framed it, and beside
/// its neighbour where it was placed beside one: the frame it was placed with was a guess. The
/// frame comes after the window is shown, without an event for it, so the check looks for it a
/// short while.
class FrameCheck : public QObject {
public:
    static constexpr const char* kName = "FrameCheck";

    explicit FrameCheck(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

    /// The frame rectangle the window was placed beside; empty for none.
    void setNeighbour(const QRect& neighbour) { neighbour_ = neighbour; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !timer_.isActive())
            timer_.start(kLookMilliseconds, this);
        return false;
    }

    void timerEvent(QTimerEvent*) override {
        if (framed(*window_)) {
            end();
            placeFramed(window_, neighbour_);
        } else if (++looks_ >= kLooks) {
            end();
        }
    }

private:
    static constexpr int kLookMilliseconds = 20;
    static constexpr int kLooks = 100;

    void end() {
        timer_.stop();
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QRect neighbour_;
    QBasicTimer timer_;
    int looks_ = 0;
};

/// Gives window the rectangle placed for it, its minimum size lowered where that is smaller
/// (a screen smaller than the window's design), and checks it again once it is framed: on the
/// screens, and beside neighbour (a frame rectangle) where one is given.
void setPlacedGeometry(QWidget* window, const QRect& placed, const QRect& neighbour = QRect()) {
    const QSize minimum = window->minimumSize();
    if (minimum.width() > placed.width() || minimum.height() > placed.height())
        window->setMinimumSize(minimum.boundedTo(placed.size()));
    window->setGeometry(placed);
    if (framed(*window))
        return;
    auto* check = static_cast<FrameCheck*>(
        window->findChild<QObject*>(QLatin1String(FrameCheck::kName), Qt::FindDirectChildrenOnly));
    if (!check)
        check = new FrameCheck(window);
    check->setNeighbour(neighbour);
}

/// Places a window that the window manager has framed once more with its frame: beside
/// neighbour where it was placed beside it and there is still room, else on the screens.
void placeFramed(QWidget* window, const QRect& neighbour) {
    const std::optional<QRect> beside =
        neighbour.isEmpty()
            ? std::nullopt
            : kvr::rectBeside(neighbour, window->geometry(), screenAreas(), shownFrame(*window));
    if (beside)
        setPlacedGeometry(window, *beside);
    else
        kvr::keepWindowOnScreens(window, window->geometry());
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
    setPlacedGeometry(window,
                      kvr::openingRect(saved, defaultSize, limits, held.testFlag(Qt::AltModifier),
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

void placeBesideWhileUnsaved(QWidget* window, WindowSlot slot, const QRect& neighbour) {
    VariablenUndMethoden::FensterpositionSetzen(window, slot);
    if (!window || neighbour.isEmpty())
        return;
    kvr::guarded(QStringLiteral("FensterpositionSetzen"), [&] {
        if (!kvr::slotHoldsItsDefault(slot))
            return;
        if (const std::optional<QRect> beside = kvr::rectBeside(
                neighbour, window->geometry(), screenAreas(), frameMargins(*window)))
            setPlacedGeometry(window, *beside, neighbour);
    });
}

void keepWindowOnScreens(QWidget* window, const QRect& rect) {
    setPlacedGeometry(window, kvr::rectOnScreens(rect, screenAreas(), frameMargins(*window)));
}

bool awaitsFrameCheck(const QWidget& window) {
    return window.findChild<QObject*>(QLatin1String(FrameCheck::kName),
                                      Qt::FindDirectChildrenOnly) != nullptr;
}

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

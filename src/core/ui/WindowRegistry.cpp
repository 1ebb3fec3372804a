/*
 * An event filter on the application keeps the program's windows in activation order, and the
 * other functions find, hide, reshow and close windows by it. Each shown or activated program
 * window goes to the front of order, from which windows() picks the living, visible ones.
 * hideBehindFrontmost fills hidden and showHidden empties it. Both lists hold QPointers, as a
 * window may be deleted while listed.
 */
#include "core/ui/WindowRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

#include <algorithm>

namespace kvr::ui {

bool isProgramWindow(const QWidget* widget) {
    if (!widget || !widget->isWindow() || qobject_cast<const QMessageBox*>(widget))
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::ForeignWindow:
        return false;
    default:
        return true;
    }
}

QWidget* blockedWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QList<QWidget*> shown = WindowRegistry::instance().windows();
    return shown.isEmpty() ? nullptr : shown.first();
}

QList<QPointer<QWidget>> guardedTopLevelWidgets() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return {windows.cbegin(), windows.cend()};
}

void closeOtherWindows(const QWidget* keep) {
    const QList<QPointer<QWidget>> windows = guardedTopLevelWidgets();
    for (qsizetype n = windows.size() - 1; n >= 0; --n) {
        QWidget* window = windows.at(n);
        if (window && window != keep && isProgramWindow(window))
            window->close();
    }
}

WindowRegistry::WindowRegistry(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

WindowRegistry& WindowRegistry::instance() {
    // The application owns the registry and deletes it; the QPointer then turns null and the next
    // call makes a new one, where a plain pointer would dangle.
    static QPointer<WindowRegistry> registry;
    if (!registry)
        registry = new WindowRegistry(qApp);
    return *registry;
}

QList<QWidget*> WindowRegistry::windows() const {
    QList<QWidget*> shown;
    for (const QPointer<QWidget>& window : order)
        if (window && window->isVisible())
            shown.append(window);
    // Windows shown before the registry existed count as behind the known ones.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && isProgramWindow(window) && !shown.contains(window))
            shown.append(window);
    return shown;
}

void WindowRegistry::hideBehindFrontmost() {
    const QList<QWidget*> shown = windows();
    if (shown.size() <= 2)
        return;
    // Index 0, the frontmost, is left out. Going from the back fills hidden back to front, the
    // order in which showHidden must show them.
    for (qsizetype i = shown.size() - 1; i >= 1; --i) {
        hidden.append(shown[i]);
        shown[i]->hide();
    }
}

void WindowRegistry::showHidden() {
    if (hidden.isEmpty())
        return;
    // The front window is noted before any show(), because each Show event moves its window to the
    // front of order.
    const QList<QWidget*> shown = windows();
    QWidget* front = shown.isEmpty() ? nullptr : shown.first();
    // hidden is emptied first, so a call arriving while the windows are being shown finds nothing
    // to repeat. With A, B, C in order, hidden is C, B; showing them gives B, C, A, and putting A
    // back in front restores A, B, C.
    const QList<QPointer<QWidget>> toShow = std::exchange(hidden, {});
    for (const QPointer<QWidget>& window : toShow)
        if (window)
            window->show();
    if (front) {
        front->raise();
        front->activateWindow();
        // Activation may come later or be refused by the window system, so the order is set here
        // directly.
        bringToFront(front);
    }
}

void WindowRegistry::bringToFront(QWidget* window) {
    // Entries of deleted windows are swept out along with the window's old place, so it is listed
    // once.
    order.removeIf([window](const QPointer<QWidget>& known) { return !known || known == window; });
    order.prepend(window);
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowActivate) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (isProgramWindow(widget))
            bringToFront(widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kvr::ui

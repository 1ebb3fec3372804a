#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kvr::ui {

/// The program's windows in activation order (Qt has no query for the stacking order): a window
/// moves to the front when it is shown or activated.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    /// The registry of the running application; the first call installs it.
    static WindowRegistry& instance();

    /// The shown program windows, frontmost first.
    QList<QWidget*> windows() const;

    /// With more than two windows shown, hides every one behind the frontmost (back to front)
    /// and remembers them.
    void hideBehindFrontmost();
    /// Shows the remembered windows again, keeping their order behind the frontmost.
    void showHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowRegistry(QObject* parent);
    void bringToFront(QWidget* window);

    QList<QPointer<QWidget>> order;
    QList<QPointer<QWidget>> hidden;
};

/// Whether widget is a window the registry counts (not a popup, tool tip or notice).
bool isProgramWindow(const QWidget* widget);

/// The window a notice or question shown now blocks, for it to stay in front of: the modal
/// window in front, else the active window, else the frontmost program window shown; null when
/// none is shown.
QWidget* blockedWindow();

/// The top-level widgets, each guarded: a loop that closes them, and so may run a question's
/// event loop in which other windows close and delete themselves, finds those null.
QList<QPointer<QWidget>> guardedTopLevelWidgets();

/// Closes every program window but keep, shown or hidden (windows an error report hid), the
/// last made first. A window's question may let others close and delete themselves meanwhile.
void closeOtherWindows(const QWidget* keep);

} // namespace kvr::ui

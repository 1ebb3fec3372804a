#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace kvr::ui {

/// Whether event is a key that closes a secondary window: Esc, or W in either case with the
/// command key held (Ctrl; Cmd on macOS, which Qt reports as Ctrl). W alone is none.
bool isCloseKey(const QKeyEvent& event);

/// Closes window on a close key pressed in it or in any of its controls, whichever holds the
/// focus. The key still goes on to the control as if nothing had been done with it.
class CloseKeys : public QObject {
public:
    /// Watches window and the controls it holds now; call it once the controls are made.
    explicit CloseKeys(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

} // namespace kvr::ui

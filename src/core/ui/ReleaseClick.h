#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kvr::ui {

/// Makes a control that takes no clicks of its own (a label, a painted shape) answer a click:
/// it takes the press of the left button, so that the release comes to the same control, and
/// runs the action when the button is released over it.
class ReleaseClick : public QObject {
public:
    /// Watches control, which owns the filter; action runs on each release.
    ReleaseClick(QWidget* control, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> action_;
};

} // namespace kvr::ui

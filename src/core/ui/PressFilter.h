#pragma once

#include <QObject>

class QWidget;

namespace kvr::ui {

/// Takes every mouse press and double click on a control, so that it places no caret and
/// selects nothing; the release still reaches the control, which reacts to it alone.
class PressFilter : public QObject {
public:
    /// Installs a filter, owned by control, on control.
    static void install(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace kvr::ui

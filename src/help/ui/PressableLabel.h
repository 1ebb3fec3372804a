#pragma once

#include <QLabel>

namespace kvr::help {

/// A label that reports a mouse press on it.
class PressableLabel : public QLabel {
    Q_OBJECT
public:
    explicit PressableLabel(QWidget* parent);

Q_SIGNALS:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace kvr::help

#pragma once

#include <QWidget>

#include <functional>

class QPainter;
class QWheelEvent;

/// A canvas of the person list: the window paints it and handles its wheel. It keeps every
/// press, so that the release comes to it too, and takes no focus from clicks or Tab.
class ListCanvas : public QWidget {
public:
    explicit ListCanvas(QWidget* parent);

    /// Paints the whole canvas.
    std::function<void(QPainter&)> paint;
    /// Handles a wheel event; it leaves the event ignored unless it accepts it.
    std::function<void(QWheelEvent&)> wheel;
    /// The pointer has come over the canvas.
    std::function<void()> entered;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

#pragma once

#include <QWidget>

#include <functional>

class QMouseEvent;
class QPainter;
class QWheelEvent;

/// A canvas of the person list: the window paints it and handles its wheel and mouse. It keeps
/// every press, so that the moves with the button held and the release come to it too (also
/// outside it), and takes no focus from clicks or Tab.
class ListCanvas : public QWidget {
public:
    explicit ListCanvas(QWidget* parent);

    /// Paints the whole canvas.
    std::function<void(QPainter&)> paint;
    /// Handles a wheel event; it leaves the event ignored unless it accepts it.
    std::function<void(QWheelEvent&)> wheel;
    /// The pointer has come over the canvas, or left it.
    std::function<void()> entered;
    std::function<void()> left;
    /// A button went down, the pointer moved (with or without a button held, moves without one
    /// only while mouse tracking is on), a button came up; positions in canvas coordinates.
    std::function<void(const QMouseEvent&)> pressed;
    std::function<void(const QMouseEvent&)> moved;
    std::function<void(const QMouseEvent&)> released;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

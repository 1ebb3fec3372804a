#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QFrame;

/// The grip between the hit list and the text: three marks on a transparent strip. While the
/// left button is held on it, it shows nothing yet keeps the mouse, and reports each move of
/// the pointer with its height inside the strip.
class HitGrip : public QWidget {
public:
    explicit HitGrip(QWidget* parent);

    /// The marks, from the design's order: at 4, 8 and 2 pixels below the top.
    const std::array<QFrame*, 3>& Sep() const { return sep_; }

    /// The button went down at height y.
    std::function<void(int y)> pressed;
    /// The pointer moved to height y while the button is down.
    std::function<void(int y)> dragged;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showMarks(bool shown);

    std::array<QFrame*, 3> sep_{};
    bool dragging_ = false;
};

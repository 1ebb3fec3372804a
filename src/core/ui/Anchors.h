#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace kvr::ui {

/// Edges of a control tied to the same edge of its container.
enum Lock : unsigned { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

/// Keeps controls at their design places while their container is resized: a locked right or
/// bottom edge keeps its distance to the container's edge, so a control locked on both sides
/// stretches. Left and top edges stay where they were drawn. Sizes never go below 0.
class Anchors : public QObject {
public:
    /// container is the widget whose size the locks refer to, designed at designSize.
    Anchors(QWidget* container, QSize designSize);
    /// For controls inside container (a page inside reference) whose design rectangles and
    /// locks refer to reference, designed at designSize: each is placed as if it lay on
    /// reference, mapped through container's position in it.
    Anchors(QWidget* container, QWidget* reference, QSize designSize);

    /// Places control at its design rectangle and ties it with locks (a Lock combination).
    void add(QWidget* control, QRect design, unsigned locks);
    /// Moves a control added before to rect, given at the container's present size; its locks
    /// then keep it there as they kept its design rectangle.
    void relocate(QWidget* control, QRect rect);
    /// Gives a control added before another width at the design size, its left edge where it
    /// was designed; for a control that stretches sideways the width at the design size.
    void setDesignWidth(QWidget* control, int width);
    /// Ties a control added before with other locks, its present rectangle its design place
    /// from now on.
    void setLocks(QWidget* control, unsigned locks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect design;
        unsigned locks;
    };
    void place(const Entry& entry, QSize size) const;

    QWidget* container_;
    QWidget* reference_;
    QSize designSize_;
    std::vector<Entry> entries_;
};

} // namespace kvr::ui

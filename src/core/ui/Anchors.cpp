/*
 * Lays out controls from design rectangles, kept in the reference widget's coordinates at the
 * design size. place() adds the reference's growth since that size to get the real rectangle;
 * relocate() does the reverse and takes the growth out of a present rectangle before storing it.
 * The event filter places the entries afresh from their designs, so rounding or clamping does not
 * build up over many resizes.
 */
#include "core/ui/Anchors.h"

#include <QEvent>

#include <algorithm>

namespace kvr::ui {

Anchors::Anchors(QWidget* container, QSize designSize)
    : Anchors(container, container, designSize) {}

Anchors::Anchors(QWidget* container, QWidget* reference, QSize designSize)
    : QObject(container), container_(container), reference_(reference), designSize_(designSize) {
    container->installEventFilter(this);
}

void Anchors::add(QWidget* control, QRect design, unsigned locks) {
    entries_.push_back(Entry{control, design, locks});
    place(entries_.back(), reference_->size());
}

void Anchors::relocate(QWidget* control, QRect rect) {
    const QSize size = reference_->size();
    const int wider = size.width() - designSize_.width();
    const int taller = size.height() - designSize_.height();
    for (Entry& entry : entries_) {
        if (entry.control != control)
            continue;
        // Takes out what place() will add. With a reference 100 wider than designed, a control
        // locked right only and put at left 500 is stored at left 400; one locked on both sides
        // with a width of 300 is stored with 200.
        QRect design = rect;
        const bool left = entry.locks & LockLeft;
        const bool right = entry.locks & LockRight;
        const bool top = entry.locks & LockTop;
        const bool bottom = entry.locks & LockBottom;
        if (left && right)
            design.setWidth(rect.width() - wider);
        else if (right)
            design.moveLeft(rect.left() - wider);
        if (top && bottom)
            design.setHeight(rect.height() - taller);
        else if (bottom)
            design.moveTop(rect.top() - taller);
        entry.design = design;
        place(entry, size);
    }
}

void Anchors::setDesignWidth(QWidget* control, int width) {
    for (Entry& entry : entries_) {
        if (entry.control != control)
            continue;
        entry.design.setWidth(width);
        place(entry, reference_->size());
    }
}

void Anchors::setLocks(QWidget* control, unsigned locks) {
    QRect rect = control->geometry();
    // The control's geometry is relative to the container, while designs are relative to the
    // reference, so the offset that place() subtracts is added here.
    if (container_ != reference_)
        rect.translate(container_->mapTo(reference_, QPoint(0, 0)));
    // The new locks must be stored before relocate() runs, since it reads them to work out the
    // design rectangle.
    for (Entry& entry : entries_) {
        if (entry.control == control)
            entry.locks = locks;
    }
    relocate(control, rect);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    // A move counts as well, because it changes the offset between container and reference.
    if (watched == container_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        const QSize size = reference_->size();
        for (const Entry& entry : entries_)
            place(entry, size);
    }
    return QObject::eventFilter(watched, event);
}

void Anchors::place(const Entry& entry, QSize size) const {
    // The pointer turns null when the control is deleted; its entry stays in the list and is
    // passed over.
    if (!entry.control)
        return;
    int width = entry.design.width();
    int height = entry.design.height();
    if ((entry.locks & LockLeft) && (entry.locks & LockRight))
        width += size.width() - designSize_.width();
    if ((entry.locks & LockTop) && (entry.locks & LockBottom))
        height += size.height() - designSize_.height();
    int left = entry.design.left();
    int top = entry.design.top();
    if ((entry.locks & LockRight) && !(entry.locks & LockLeft))
        left += size.width() - designSize_.width();
    if ((entry.locks & LockBottom) && !(entry.locks & LockTop))
        top += size.height() - designSize_.height();
    if (container_ != reference_) {
        const QPoint offset = container_->mapTo(reference_, QPoint(0, 0));
        left -= offset.x();
        top -= offset.y();
    }
    // Sizes are clamped only here, so the design keeps its own size and the control regains it
    // when the container grows again.
    entry.control->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

} // namespace kvr::ui

/*
 * Turns a press, moves and a release of the left button into calls of pressed and dragged. The
 * three handlers are joined by dragging_: a press sets it and hides the marks, a move is reported
 * only while it is set, and the release clears it and shows the marks again.
 */
#include "search/ui/HitGrip.h"

#include "core/ui/SplitterCursors.h"

#include <QFrame>
#include <QMouseEvent>

namespace {

QFrame* makeMark(QWidget* grip, int index, QRect rect) {
    auto* mark = new QFrame(grip);
    mark->setObjectName(QStringLiteral("Sep%1").arg(index));
    mark->setFrameShape(QFrame::HLine);
    mark->setFrameShadow(QFrame::Sunken);
    mark->setGeometry(rect);
    // A press over a mark goes straight to the grip, so the grip, which stays visible, holds the
    // mouse once the marks are hidden.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    return mark;
}

} // namespace

HitGrip::HitGrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Canvas1"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(kvr::ui::resizeVerticalCursor());
    sep_ = {makeMark(this, 0, QRect(9, 4, 63, 4)), makeMark(this, 1, QRect(9, 8, 63, 1)),
            makeMark(this, 2, QRect(9, 2, 63, 4))};
}

void HitGrip::showMarks(bool shown) {
    // The marks are children: hiding them leaves the grip's hold on the mouse alone.
    for (QFrame* mark : sep_)
        mark->setVisible(shown);
}

void HitGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    showMarks(false);
    if (pressed)
        pressed(int(event->position().y()));
    event->accept();
}

void HitGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    // A held button keeps the moves coming from outside the strip too, so the height can be
    // negative or beyond the bottom.
    if (dragged)
        dragged(int(event->position().y()));
    event->accept();
}

void HitGrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_)
        return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    showMarks(true);
    event->accept();
}

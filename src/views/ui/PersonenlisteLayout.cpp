// The person list's column splitter and its relayout after and while resizing.
#include "views/ui/Personenliste.h"

#include "core/ErrorReport.h"
#include "core/ui/Anchors.h"
#include "core/ui/Picture.h"
#include "core/ui/SplitterCursors.h"
#include "views/ColumnSplitter.h"
#include "views/GivenNameRows.h"
#include "views/PersonListState.h"
#include "views/SurnameIndexController.h"
#include "views/SurnameRows.h"
#include "views/ui/ListCanvas.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

using kvr::ui::LockBottom;
using kvr::ui::LockLeft;
using kvr::ui::LockRight;
using kvr::ui::LockTop;

constexpr unsigned kAllLocks = LockLeft | LockTop | LockRight | LockBottom;

/// How far the splitter and its line reach below the window's height.
constexpr int kSplitterShortfall = 30;

/// rect of a control inside Canvas3 in window coordinates.
QRect inWindow(const QWidget* control) {
    // Adds one parent position only, so the control's parent must lie directly in the window: a
    // line at x 3 in a Canvas3 at 150 gives 153.
    return control->geometry().translated(control->parentWidget()->pos());
}

} // namespace

void Personenliste::Canvas3_MouseEnter() {
    kvr::guarded(QStringLiteral("Personenliste/Canvas3/MouseEnter"),
                 [&] { Canvas3->setCursor(kvr::ui::resizeHorizontalCursor()); });
}

void Personenliste::Canvas3_MouseExit() {
    kvr::guarded(QStringLiteral("Personenliste/Canvas3/MouseExit"),
                 [&] { Canvas3->unsetCursor(); });
}

void Personenliste::Canvas3_MouseDown(const QMouseEvent& event) {
    // The drag counts as begun only when the whole press was handled; after a failure the moves
    // and the release are ignored.
    splitterDragging_ = kvr::guarded(QStringLiteral("Personenliste/Canvas3/MouseDown"), [&] {
        // Without the left lock Canvas2 follows the window's right edge at an unchanged width
        // while breiteanpassen widens the window. Canvas3_MouseUp puts the lock back.
        anchors_->setLocks(Canvas2, LockTop | LockRight | LockBottom);
        altx = qint64(event.position().x());
        splitterPressLeft_ = Canvas3->x();
        // Kept in screen coordinates because Canvas3 moves under the pointer during the drag,
        // which shifts its own coordinates.
        splitterPressScreenX_ = qint64(event.globalPosition().x());
    });
}

void Personenliste::Canvas3_MouseDrag(const QMouseEvent& event) {
    if (!splitterDragging_ || event.buttons() == Qt::NoButton)
        return;
    kvr::guarded(QStringLiteral("Personenliste/Canvas3/MouseDrag"), [&] {
        // Works from the press and the splitter's present left instead of the previous move, so a
        // step that breiteanpassen refused adds no lasting offset.
        const qint64 step = kvr::splitterStep(splitterPressLeft_, splitterPressScreenX_,
                                              qint64(event.globalPosition().x()), Canvas3->x());
        if (step != 0)
            breiteanpassen(step);
    });
}

void Personenliste::Canvas3_MouseUp(const QMouseEvent& event) {
    if (!splitterDragging_)
        return;
    // Cleared ahead of the guarded part, so a failure there cannot leave the drag running.
    splitterDragging_ = false;
    kvr::guarded(QStringLiteral("Personenliste/Canvas3/MouseUp"), [&] {
        anchors_->setLocks(Canvas2, kAllLocks);
        altx = qint64(event.position().x());
        update();
        kvr::personListState().ListenTrennerPosition = Canvas3->x();
    });
}

void Personenliste::breiteanpassen(qint64 d) {
    kvr::guarded(QStringLiteral("Personenliste/breiteanpassen"), [&] {
        const qint64 minimum = kvr::personListMinimumWidth(Canvas3->x() + d);
        // All limits are tested before anything is changed, so a refused step leaves every control
        // in place.
        if (!kvr::splitterStepTaken(Canvas3->x(), d, width(), minimum) ||
            width() + d > maximumWidth() || minimum > maximumWidth())
            return;
        const int step = int(d);
        // A smaller minimum has to be set before the resize, or Qt would hold the window at the
        // old one. A larger minimum waits until after the resize, since setting it first could
        // widen the window by itself.
        if (minimum < minimumWidth())
            setMinimumWidth(int(minimum));
        // Read before Canvas3 moves, because inWindow adds Canvas3's position. With Canvas3 at
        // 150, the line at 3 and a step of 10, the target is 163; read afterwards it would come
        // out as 173.
        const QRect line = inWindow(Separator1);
        anchors_->relocate(Canvas3, Canvas3->geometry().translated(step, 0));
        separatorAnchors_->relocate(Separator1, line.translated(step, 0));
        // The label's right edge keeps its distance to the window's, which moves by step too.
        const QRect label = StaticText1->geometry();
        anchors_->relocate(StaticText1, label.adjusted(step, 0, 0, 0));
        const QRect names = Canvas1->geometry();
        anchors_->relocate(Canvas1, names.adjusted(0, 0, step, 0));
        // Follows the relocations, so the relayout that the resize event starts already finds the
        // columns at their new places.
        resize(width() + step, height());
        setMinimumWidth(int(minimum));
    });
}

void Personenliste::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resize events can come before the timer exists; there is no relayout until then.
    if (!resizeEnd_)
        return;
    Event_Resizing();
    // Starting a running timer sets it back, so it runs out only after the last step of a resize.
    resizeEnd_->start();
}

void Personenliste::Event_Resizing() {
    kvr::guarded(QStringLiteral("Personenliste/Resizing"), [&] { relayout(false); });
}

void Personenliste::Event_Resized() {
    kvr::guarded(QStringLiteral("Personenliste/Resized"), [&] { relayout(true); });
}

void Personenliste::relayout(bool ended) {
    const kvr::SurnameIndex& index = controller_->index();
    const double row = rowHeight();
    // Has to precede Changed, which draws the surname rows into this picture. During a resize the
    // existing picture is used on.
    if (ended)
        newSurnamePicture();
    ScrollBar1->setPageStep(kvr::listPageStep(ScrollBar1->height(), row));
    setListRange(ScrollBar1, index.size(), Canvas1->height());
    ScrollBar2->setPageStep(kvr::listPageStep(ScrollBar2->height(), row));
    // A rebuild can leave the chosen surname beyond the index: no surname chosen then.
    if (VornamenAuswahl >= 0 && VornamenAuswahl < index.size())
        setListRange(ScrollBar2, index.Personenzahl.at(qsizetype(VornamenAuswahl)),
                     Canvas2->height());
    // Read after the new range is set, since a shorter range can lower the scroll value.
    Changed(ScrollBar1->value());
    if (ended)
        Canvas1->update();

    // Only a shown list gets a new picture: a picture stands for a chosen surname's list, and
    // one made before any choice would turn the first click on the first surname into a
    // repeated click.
    if (!PL_VornamenPicture.isNull())
        PL_VornamenPicture =
            VariablenUndMethoden::MyNewPicture(Canvas2->width(), Canvas2->height());
    // Tested again because the new picture can be null when it could not be made.
    if (!PL_VornamenPicture.isNull() && index.size() > 0) {
        drawGivenNameRows(ScrollBar2->value());
        Canvas2->update();
        // Takes the rows actually listed, which replaces the range set above from the index's
        // count.
        setListRange(ScrollBar2, liste.size(), Canvas2->height());
    }

    if (ended) {
        // A window 495 pixels high gives a splitter of 465; one lower than the shortfall gives 0
        // and no negative height.
        const int height = std::max(0, this->height() - kSplitterShortfall);
        const QRect line = inWindow(Separator1);
        anchors_->relocate(Canvas3, QRect(Canvas3->pos(), QSize(Canvas3->width(), height)));
        separatorAnchors_->relocate(Separator1, QRect(line.topLeft(), QSize(line.width(), height)));
    }
}

void Personenliste::setListRange(QScrollBar* bar, qsizetype rows, int height) {
    const qint64 maximum = kvr::surnameScrollRange(rows, height, rowHeight());
    // Scroll values count rows, not pixels. The maximum is capped because QScrollBar takes an int,
    // and Qt raises one below 0 to the minimum of 0.
    bar->setRange(0, int(std::min<qint64>(maximum, std::numeric_limits<int>::max())));
}

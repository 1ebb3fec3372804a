/*
 * Draws only the rows in the viewport of a text that may be long: the vertical scroll bar's value
 * is the index of the top line, from which painting, measuring and hit testing start. Mouse and
 * keys both change the selection through selectLines, which clamps it to the text and scrolls its
 * moving end into view. The selection is the whole lines between anchor_ and current_, both -1
 * while there is none. A new text, a resize and each scroll measure the rows in view to set the
 * horizontal range.
 */
#include "search/ui/LoadedTextView.h"

#include "core/ShownLine.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

constexpr int kMargin = 4;

// Scroll bars take int, so a larger line index stops at INT_MAX; a negative value, as when the
// text is shorter than the view, becomes 0.
int clampedToInt(qint64 value) {
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

} // namespace

LoadedTextView::LoadedTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
}

void LoadedTextView::setText(kvr::LoadedText text) {
    text_ = std::move(text);
    // Reset before the scroll bars move, since a change of their value measures through
    // scrollContentsBy and would keep the old text's width.
    anchor_ = current_ = -1;
    widest_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollRanges();
    viewport()->update();
}

int LoadedTextView::rowHeight() const {
    return std::max(1, fontMetrics().lineSpacing());
}

int LoadedTextView::rowsShown() const {
    return std::max(1, viewport()->height() / rowHeight());
}

qint64 LoadedTextView::firstShownLine() const {
    return verticalScrollBar()->value();
}

void LoadedTextView::setFirstShownLine(qint64 line) {
    verticalScrollBar()->setValue(clampedToInt(line));
}

qint64 LoadedTextView::lineAt(int y) const {
    // Division truncates toward zero, so with rows 15 high a y of -5 would give row 0; the
    // explicit -1 lets a drag above the top reach one line further up.
    const qint64 line = firstShownLine() + (y < 0 ? -1 : y / rowHeight());
    return std::clamp<qint64>(line, 0, std::max<qint64>(0, text_.lineCount() - 1));
}

void LoadedTextView::updateScrollRanges() {
    const int rows = rowsShown();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, clampedToInt(text_.lineCount() - rows));
    vertical->setPageStep(rows);
    vertical->setSingleStep(1);
    measureShownLines();
}

void LoadedTextView::measureShownLines() {
    const QFontMetrics metrics = fontMetrics();
    const qint64 first = firstShownLine();
    // One row more than fits whole, for the line cut off at the bottom edge. widest_ only grows
    // until the next setText, so the horizontal range does not shrink when a long line scrolls out
    // of view.
    const qint64 end = std::min(text_.lineCount(), first + rowsShown() + 1);
    for (qint64 k = first; k < end; ++k)
        widest_ = std::max(widest_, metrics.horizontalAdvance(kvr::shownLine(text_.line(k))));
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setRange(0, std::max(0, widest_ + 2 * kMargin - width));
    horizontal->setPageStep(width);
    horizontal->setSingleStep(std::max(1, metrics.averageCharWidth() * 2));
}

void LoadedTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

void LoadedTextView::scrollContentsBy(int, int) {
    measureShownLines();
    viewport()->update();
}

void LoadedTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const int height = rowHeight();
    const int ascent = fontMetrics().ascent();
    const int left = kMargin - horizontalScrollBar()->value();
    const qint64 first = firstShownLine();
    const qint64 end = std::min(text_.lineCount(), first + viewport()->height() / height + 1);
    const bool showSelection = hasFocus() && anchor_ >= 0;
    const qint64 selectedFrom = selectionFirst();
    const qint64 selectedTo = selectionLast();
    for (qint64 k = first; k < end; ++k) {
        const int top = int(k - first) * height;
        const bool selected = showSelection && k >= selectedFrom && k <= selectedTo;
        if (selected)
            painter.fillRect(QRect(0, top, viewport()->width(), height),
                             colours.brush(QPalette::Highlight));
        painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // drawText takes the baseline, hence the ascent added to the row's top.
        painter.drawText(QPoint(left, top + ascent), kvr::shownLine(text_.line(k)));
    }
}

qint64 LoadedTextView::selectionFirst() const {
    return anchor_ < 0 ? -1 : std::min(anchor_, current_);
}

qint64 LoadedTextView::selectionLast() const {
    return anchor_ < 0 ? -1 : std::max(anchor_, current_);
}

void LoadedTextView::selectLines(qint64 anchor, qint64 current) {
    const qint64 last = text_.lineCount() - 1;
    if (last < 0)
        return;
    anchor_ = std::clamp<qint64>(anchor, 0, last);
    current_ = std::clamp<qint64>(current, 0, last);
    const qint64 first = firstShownLine();
    if (current_ < first)
        setFirstShownLine(current_);
    else if (current_ >= first + rowsShown())
        setFirstShownLine(current_ - rowsShown() + 1);
    viewport()->update();
}

QString LoadedTextView::selectedText() const {
    QString text;
    // Without a selection the first index is -1 and the loop does not run. The lines come from
    // text_ itself, not through shownLine as in painting.
    for (qint64 k = selectionFirst(); k >= 0 && k <= selectionLast(); ++k) {
        if (k > selectionFirst())
            text.append(u'\n');
        text.append(text_.line(k));
    }
    return text;
}

void LoadedTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || text_.lineCount() == 0) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const qint64 line = lineAt(int(event->position().y()));
    // Shift keeps the anchor and moves only the other end; otherwise both ends land on the pressed
    // line.
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && anchor_ >= 0;
    selectLines(extend ? anchor_ : line, line);
}

void LoadedTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || anchor_ < 0)
        return;
    selectLines(anchor_, lineAt(int(event->position().y())));
}

void LoadedTextView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::SelectAll) {
        selectLines(0, text_.lineCount() - 1);
        return;
    }
    if (event == QKeySequence::Copy) {
        if (anchor_ >= 0)
            QApplication::clipboard()->setText(selectedText());
        return;
    }
    const qint64 from = current_ < 0 ? firstShownLine() : current_;
    qint64 to = from;
    switch (event->key()) {
    case Qt::Key_Up:
        to = from - 1;
        break;
    case Qt::Key_Down:
        to = current_ < 0 ? from : from + 1;
        break;
    case Qt::Key_PageUp:
        to = from - rowsShown();
        break;
    case Qt::Key_PageDown:
        to = from + rowsShown();
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = text_.lineCount() - 1;
        break;
    case Qt::Key_Left:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && anchor_ >= 0;
    selectLines(extend ? anchor_ : to, to);
}

void LoadedTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The highlight is painted only with focus, so a change of focus needs a repaint.
    viewport()->update();
}

void LoadedTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

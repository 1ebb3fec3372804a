/*
 * Draws each cell in layers: the background handler first, then the text handler, then the list's
 * style unless the text handler has drawn the item itself. Both handlers run through runSaved,
 * which puts the painter's state back and lets the failure guard catch what they throw, so one
 * failing handler does not stop the painting of the list. The handlers and the style share one
 * copy of the cell's option, which is how a font set by the text handler reaches the style. Tool
 * tips of cut check texts are made here as well.
 */
#include "analysis/results/ui/ResultListDelegate.h"

#include "analysis/results/ResultRow.h"
#include "analysis/results/ui/ResultListPaintFailures.h"
#include "core/ui/PlainText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

QStyle* styleOf(const QStyleOptionViewItem& cell) {
    return cell.widget ? cell.widget->style() : QApplication::style();
}

/// Whether the style cuts the cell's text: it lays the text out inside a margin on either side
/// of the text's rectangle.
bool textIsCut(const QStyleOptionViewItem& cell) {
    const QStyle* style = styleOf(cell);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    // Uses the same margin as the column fit, so a column with the full width its text needs shows
    // no tip.
    return QFontMetricsF(cell.font).horizontalAdvance(cell.text) > text.width() - 2 * margin;
}

/// The tip of a cut text: the whole text, a run of more than kTipRun characters without a
/// blank given a break chance (an invisible zero-width space) after every kTipRun of them, so
/// that the tip wraps within the screen.
QString tipOf(const QString& text) {
    constexpr qsizetype kTipRun = 64;
    QString tip;
    // Room for the text and the most breaks it can get, one for every 64 characters.
    tip.reserve(text.size() + text.size() / kTipRun);
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        // The break goes in front of the character that would exceed the run, and that character
        // starts the next one. A word of 130 characters gets breaks before its 65th and 129th; one
        // of exactly 64 gets none.
        if (run > kTipRun) {
            tip += QChar(0x200B);
            run = 1;
        }
        tip += c;
    }
    return kvr::ui::plainToolTip(tip);
}

/// Restores the painter's state when it goes out of scope.
class SavedPainter {
public:
    explicit SavedPainter(QPainter& painter) : painter(painter) { painter.save(); }
    ~SavedPainter() { painter.restore(); }
    // A copy would restore the painter a second time for a single save.
    SavedPainter(const SavedPainter&) = delete;
    SavedPainter& operator=(const SavedPainter&) = delete;

private:
    QPainter& painter;
};

} // namespace

ResultListDelegate::ResultListDelegate(QObject* parent, const QString& listLabel,
                                       std::shared_ptr<ResultListPaintFailures> failures,
                                       BackgroundPaint background, TextPaint text)
    : QStyledItemDelegate(parent),
      backgroundLabel(listLabel + QStringLiteral("/CellBackgroundPaint")),
      textLabel(listLabel + QStringLiteral("/CellTextPaint")), failures(std::move(failures)),
      background(std::move(background)), text(std::move(text)) {}

void ResultListDelegate::runSaved(QPainter& painter, const QString& label,
                                  const std::function<void()>& paint) const {
    // Lives outside the guarded call, so the state is restored after a handler that threw halfway,
    // too.
    const SavedPainter saved(painter);
    failures->guarded(label, paint);
}

void ResultListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (background) {
        runSaved(*painter, backgroundLabel,
                 [&] { background(*painter, cell.rect, index.row(), index.column()); });
    }
    // Stays false when the text handler throws or is not set, so the style then draws the cell.
    bool drawn = false;
    if (text) {
        runSaved(*painter, textLabel,
                 [&] { drawn = text(*painter, cell, index.row(), index.column()); });
    }
    if (!drawn)
        styleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

void ResultListDelegate::drawItemWithoutText(QPainter& g, const QStyleOptionViewItem& cell) {
    // Works on a copy, as the handler still needs the text of its own cell.
    QStyleOptionViewItem textless = cell;
    textless.text.clear();
    styleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &textless, &g, cell.widget);
}

bool ResultListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && view && event->type() == QEvent::ToolTip && index.column() == kvr::ColumnCheck) {
        QStyleOptionViewItem cell = option;
        // The option passed in lacks the cell's text and font until it is filled from the index.
        initStyleOption(&cell, index);
        if (textIsCut(cell)) {
            // Given the cell's rectangle, the tip goes away once the mouse leaves the cell.
            QToolTip::showText(event->globalPos(), tipOf(cell.text), view->viewport(), cell.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

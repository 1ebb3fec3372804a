/*
 * Works out the widths of the first columns of a result list and keeps the check column in step
 * with its rows. The fit listens to the model: new or changed rows raise the needed check width,
 * and a reset starts again from the base width. widths then caps the need by the room in the list,
 * and followCheck hands the result to the header as long as the column still has the width last
 * given. A resize of the list goes straight to followCheck, as the need stays the same and only
 * the cap moves.
 */
#include "analysis/results/ui/ResultColumnWidths.h"

#include "analysis/results/ResultListLook.h"
#include "analysis/results/ResultRow.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// The room a cell takes beside its text: the style draws the text inside a margin on either
/// side; the grid takes a pixel.
int cellPadding(const QTableView& list) {
    // With a focus margin of 2 and the grid shown, the padding is 2 * 3 + 1 = 7 pixels.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return 2 * margin + (list.showGrid() ? 1 : 0);
}

/// The width the check column may take in list: what its rows show, less a vertical scroll
/// bar (which comes with the rows), the result and line columns and the comment's heading.
int checkColumnBound(const QTableView& list, const ResultColumnWidths& widths) {
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // Taken from the list's outer width, which is already the new one when the event filter sees a
    // resize. A list 800 wide with a frame of 1 and a scroll bar of 16 shows 782; less 75, 70 and
    // a heading of 90, the check column may take 547.
    const int shown = list.width() - 2 * list.frameWidth() - scrollBar;
    return shown - widths[std::size_t(kvr::ColumnResult)] - widths[std::size_t(kvr::ColumnLine)] -
           list.horizontalHeader()->sectionSizeHint(kvr::ColumnComment);
}

} // namespace

ResultColumnWidths resultColumnWidths(const QTableView& list, const kvr::TextTable& texts) {
    ResultColumnWidths widths = kDesignColumnWidths;
    const int padding = cellPadding(list);
    const QFontMetricsF metrics(list.font());
    int& result = widths[std::size_t(kvr::ColumnResult)];
    // Only ever raises the design width: a text of 80.2 with a padding of 7 needs 81 + 7 = 88
    // pixels, more than 75.
    for (const QString& text : kvr::LongestResultTexts(texts))
        result = std::max(result, int(std::ceil(metrics.horizontalAdvance(text))) + padding);
    return widths;
}

void applyColumnWidths(QHeaderView& header, const ResultColumnWidths& widths) {
    for (int column = 0; column < int(widths.size()); ++column)
        header.resizeSection(column, widths[std::size_t(column)]);
}

ResultColumnFit::ResultColumnFit(QTableView* list, const ResultColumnWidths& needed)
    : QObject(list), list(list), base(needed), needed(needed), checkTexts(list->font()) {
    list->installEventFilter(this);
    QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { takeRows(first, last); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // A change counts when its span of columns includes the check column.
                if (from.column() <= kvr::ColumnCheck && to.column() >= kvr::ColumnCheck)
                    takeRows(from.row(), to.row());
            });
    // Emptied, or rows dropped: the check column fits the rows that are left.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // The need only grows while rows come and change, so it has to go back to the base before
        // the remaining rows are measured.
        this->needed[std::size_t(kvr::ColumnCheck)] = base[std::size_t(kvr::ColumnCheck)];
        takeRows(0, this->list->model()->rowCount() - 1);
        // takeRows leaves the header alone when no row needs more than the base; this call lets
        // the column shrink then, too.
        followCheck();
    });
    takeRows(0, model->rowCount() - 1);
    // Sets the columns unconditionally and records givenCheck, which followCheck needs for its
    // comparison.
    apply();
}

void ResultColumnFit::takeRows(int first, int last) {
    if (!list)
        return;
    const QAbstractItemModel* model = list->model();
    QString widestText;
    double widest = -1;
    // Only the row with the widest estimate is laid out in full, which keeps large batches cheap.
    // An empty range, such as 0 to -1 for a model without rows, measures nothing.
    for (int row = first; row <= last; ++row) {
        const QString text = model->index(row, kvr::ColumnCheck).data().toString();
        const double width = checkTexts.estimate(text);
        if (width > widest) {
            widest = width;
            widestText = text;
        }
    }
    if (widestText.isEmpty())
        return;
    const int width =
        int(std::ceil(std::max(widest, checkTexts.exact(widestText)))) + cellPadding(*list);
    int& check = needed[std::size_t(kvr::ColumnCheck)];
    if (width <= check)
        return;
    check = width;
    followCheck();
}

void ResultColumnFit::followCheck() {
    QHeaderView* header = list->horizontalHeader();
    // A size other than the last one given means the user has moved the column's edge, and it is
    // left there.
    if (header->sectionSize(kvr::ColumnCheck) != givenCheck)
        return;
    givenCheck = widths()[std::size_t(kvr::ColumnCheck)];
    header->resizeSection(kvr::ColumnCheck, givenCheck);
}

ResultColumnWidths ResultColumnFit::widths() const {
    ResultColumnWidths widths = needed;
    if (!list)
        return widths;
    int& check = widths[std::size_t(kvr::ColumnCheck)];
    // With a need of 600 and a bound of 547 the column gets 547; with a bound of 150 it gets the
    // design width of 220. needed itself stays uncapped, so the column can grow again with the
    // list.
    check = std::min(check, std::max(checkColumnBound(*list, widths),
                                     kDesignColumnWidths[std::size_t(kvr::ColumnCheck)]));
    return widths;
}

void ResultColumnFit::apply() {
    if (!list)
        return;
    const ResultColumnWidths fitted = widths();
    applyColumnWidths(*list->horizontalHeader(), fitted);
    givenCheck = fitted[std::size_t(kvr::ColumnCheck)];
}

bool ResultColumnFit::eventFilter(QObject* watched, QEvent* event) {
    // Only looks at the event; the list still handles it itself.
    if (list && watched == list && event->type() == QEvent::Resize)
        followCheck();
    return QObject::eventFilter(watched, event);
}

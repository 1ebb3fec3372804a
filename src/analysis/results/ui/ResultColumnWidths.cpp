#include "analysis/results/ui/ResultColumnWidths.h"

#include "analysis/results/ResultListLook.h"
#include "analysis/results/ResultRow.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

ResultColumnWidths resultColumnWidths(const QTableView& list, const kvr::TextTable& texts) {
    ResultColumnWidths widths = kDesignColumnWidths;
    // The style draws a cell's text inside a margin on either side; the grid takes a pixel.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int padding = 2 * margin + (list.showGrid() ? 1 : 0);
    const QFontMetricsF metrics(list.font());
    for (const int column : {kvr::ColumnCheck, kvr::ColumnResult})
        for (const QString& text : kvr::LongestCellTexts(column, texts))
            widths[std::size_t(column)] =
                std::max(widths[std::size_t(column)],
                         int(std::ceil(metrics.horizontalAdvance(text))) + padding);
    return widths;
}

void applyColumnWidths(QHeaderView& header, const ResultColumnWidths& widths) {
    for (int column = 0; column < int(widths.size()); ++column)
        header.resizeSection(column, widths[std::size_t(column)]);
}

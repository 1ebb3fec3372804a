#include "analysis/results/ui/ResultColumnWidths.h"

#include "analysis/results/ResultListLook.h"
#include "analysis/results/ResultRow.h"
#include "gedcom/Document.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// The widest cross-references of document's records in metrics, the advances of the characters
/// of ASCII measured once.
kvr::TitleReferences widestReferences(const kvr::Document& document, const QFontMetricsF& metrics) {
    std::array<double, 128> ascii;
    ascii.fill(-1);
    return kvr::WidestTitleReferences(document.lines(), document.Tabellen().rows, [&](QChar c) {
        if (c.unicode() >= ascii.size())
            return metrics.horizontalAdvance(c);
        double& advance = ascii[c.unicode()];
        if (advance < 0)
            advance = metrics.horizontalAdvance(c);
        return advance;
    });
}

/// The width the check column may take in list: what its rows show, less a vertical scroll
/// bar (which comes with the rows), the result and line columns and the comment's heading.
int checkColumnBound(const QTableView& list, const ResultColumnWidths& widths) {
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    const int shown = list.width() - 2 * list.frameWidth() - scrollBar;
    return shown - widths[std::size_t(kvr::ColumnResult)] - widths[std::size_t(kvr::ColumnLine)] -
           list.horizontalHeader()->sectionSizeHint(kvr::ColumnComment);
}

} // namespace

ResultColumnWidths resultColumnWidths(const QTableView& list, const kvr::TextTable& texts,
                                      const kvr::Document* document) {
    ResultColumnWidths widths = kDesignColumnWidths;
    // The style draws a cell's text inside a margin on either side; the grid takes a pixel.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int padding = 2 * margin + (list.showGrid() ? 1 : 0);
    const QFontMetricsF metrics(list.font());
    const kvr::TitleReferences references =
        document ? widestReferences(*document, metrics) : kvr::TitleReferences();
    for (const int column : {kvr::ColumnCheck, kvr::ColumnResult})
        for (const QString& text : kvr::LongestCellTexts(column, texts, references))
            widths[std::size_t(column)] =
                std::max(widths[std::size_t(column)],
                         int(std::ceil(metrics.horizontalAdvance(text))) + padding);
    return widths;
}

void applyColumnWidths(QHeaderView& header, const ResultColumnWidths& widths) {
    for (int column = 0; column < int(widths.size()); ++column)
        header.resizeSection(column, widths[std::size_t(column)]);
}

ResultColumnFit::ResultColumnFit(QTableView* list, const ResultColumnWidths& needed)
    : QObject(list), list(list), needed(needed) {
    list->installEventFilter(this);
    apply();
}

ResultColumnWidths ResultColumnFit::widths() const {
    ResultColumnWidths widths = needed;
    if (!list)
        return widths;
    int& check = widths[std::size_t(kvr::ColumnCheck)];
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
    if (list && watched == list && event->type() == QEvent::Resize) {
        QHeaderView* header = list->horizontalHeader();
        if (header->sectionSize(kvr::ColumnCheck) == givenCheck) {
            givenCheck = widths()[std::size_t(kvr::ColumnCheck)];
            header->resizeSection(kvr::ColumnCheck, givenCheck);
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "analysis/results/ui/ResultColumnWidths.h"

#include "analysis/results/ResultListLook.h"
#include "analysis/results/ResultRow.h"
#include "gedcom/Document.h"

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
    const int share = int(list.width() * kCheckColumnShare);
    int& check = widths[std::size_t(kvr::ColumnCheck)];
    check = std::min(check, std::max(share, kDesignColumnWidths[std::size_t(kvr::ColumnCheck)]));
    return widths;
}

void applyColumnWidths(QHeaderView& header, const ResultColumnWidths& widths) {
    for (int column = 0; column < int(widths.size()); ++column)
        header.resizeSection(column, widths[std::size_t(column)]);
}
